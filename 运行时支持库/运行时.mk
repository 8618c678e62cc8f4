# The runtime libraries that compiled programs link with: static and shared, optimised and for debugging.
# The compiler runs `make qy_runtime_lib` in the working directory and links from 运行时支持库/; for
# WebAssembly it runs `make -C 运行时支持库 网页汇编库 网页汇编工具链=<WASI SDK>`, which reads this file
# through the folder's GNUmakefile.

.PHONY: qy_runtime_lib qy_runtime_clean 运行时 网页汇编库

QY_VERSION := v0.1.0rc2+0019
QY_RUNTIME_OUT ?= 运行时支持库
QY_RUNTIME_OBJ ?= build/运行时库
QY_RUNTIME_CXX ?= clang++
QY_RUNTIME_AR ?= llvm-ar

QY_RUNTIME_SOURCES := $(wildcard 运行时支持库/原生/系统/*.cpp 运行时支持库/原生/运行时/*.cpp)
QY_RUNTIME_HEADERS := $(wildcard 运行时支持库/原生/*.h 运行时支持库/原生/*/*.h)
# No exceptions, no RTTI and no C++ library at link time: programs are linked by plain clang.
QY_RUNTIME_FLAGS := -std=c++20 -fno-exceptions -fno-rtti -fPIC -fvisibility-inlines-hidden \
  -Wall -Wextra -Wno-missing-field-initializers -Werror
QY_RUNTIME_FLAGS_优化 := -O2 -DNDEBUG -g
QY_RUNTIME_FLAGS_调试 := -O0 -g

qy_runtime_objects = $(patsubst 运行时支持库/原生/%.cpp,$(QY_RUNTIME_OBJ)/$(1)/%.o,$(QY_RUNTIME_SOURCES))
qy_runtime_static = $(QY_RUNTIME_OUT)/lib琪语运行时$(1)$(QY_VERSION).a
# The core runtime of programs whose packages bring native code, linked after what their manifest names.
qy_runtime_package = $(QY_RUNTIME_OUT)/lib琪语运行时包$(1)$(QY_VERSION).a
qy_runtime_shared = $(QY_RUNTIME_OUT)/lib琪语运行时$(1)$(QY_VERSION).so

define qy_runtime_variant
$(QY_RUNTIME_OBJ)/$(1)/%.o: 运行时支持库/原生/%.cpp $(QY_RUNTIME_HEADERS)
	@mkdir -p $$(@D)
	$(QY_RUNTIME_CXX) $(QY_RUNTIME_FLAGS) $(QY_RUNTIME_FLAGS_$(1)) -c $$< -o $$@

$(call qy_runtime_static,$(1)): $(call qy_runtime_objects,$(1))
	@mkdir -p $$(@D)
	rm -f $$@ && $(QY_RUNTIME_AR) rcs $$@ $$^

$(call qy_runtime_package,$(1)): $(call qy_runtime_objects,$(1))
	@mkdir -p $$(@D)
	rm -f $$@ && $(QY_RUNTIME_AR) rcs $$@ $$^

$(call qy_runtime_shared,$(1)): $(call qy_runtime_objects,$(1))
	@mkdir -p $$(@D)
	$(QY_RUNTIME_CXX) -shared -nostdlib++ -o $$@ $$^

qy_runtime_lib: $(call qy_runtime_static,$(1)) $(call qy_runtime_shared,$(1))
运行时: $(call qy_runtime_package,$(1))
endef

$(eval $(call qy_runtime_variant,优化))
$(eval $(call qy_runtime_variant,调试))

qy_runtime_clean:
	rm -rf $(QY_RUNTIME_OBJ) $(QY_RUNTIME_DIR)/构建 $(foreach v,优化 调试,$(call qy_runtime_static,$(v)) \
	  $(call qy_runtime_package,$(v)) $(call qy_runtime_shared,$(v)))

# The WebAssembly runtime, built with the clang of a WASI SDK into 构建/网页汇编/运行时.a beside this file.
QY_RUNTIME_DIR := $(patsubst %/,%,$(dir $(lastword $(filter %运行时.mk,$(MAKEFILE_LIST)))))
网页汇编工具链 ?= $(QY_RUNTIME_DIR)/../qy_wasi_sdk
QY_WASM_OBJ ?= $(QY_RUNTIME_DIR)/构建/网页汇编
QY_WASM_SOURCES := $(wildcard $(QY_RUNTIME_DIR)/原生/系统/*.cpp $(QY_RUNTIME_DIR)/原生/运行时/*.cpp)
QY_WASM_FLAGS := --target=wasm32-wasip1 -mtail-call -std=c++20 -fno-exceptions -fno-rtti -O2 -DNDEBUG \
  -Wall -Wextra -Wno-missing-field-initializers -Werror
QY_WASM_OBJECTS := $(patsubst $(QY_RUNTIME_DIR)/原生/%.cpp,$(QY_WASM_OBJ)/%.o,$(QY_WASM_SOURCES))

$(QY_WASM_OBJ)/%.o: $(QY_RUNTIME_DIR)/原生/%.cpp $(wildcard $(QY_RUNTIME_DIR)/原生/*.h $(QY_RUNTIME_DIR)/原生/*/*.h)
	@mkdir -p $(@D)
	"$(网页汇编工具链)/bin/clang" $(QY_WASM_FLAGS) -c $< -o $@

$(QY_RUNTIME_DIR)/构建/网页汇编/运行时.a: $(QY_WASM_OBJECTS)
	@mkdir -p $(@D)
	rm -f $@ && $(QY_RUNTIME_AR) rcs $@ $^

网页汇编库: $(QY_RUNTIME_DIR)/构建/网页汇编/运行时.a
