# A thin front for CMake and Ninja, and the home of the runtime targets that the compiler invokes.

.DEFAULT_GOAL := all
.PHONY: all site test bench format lint packages configure

# The release that laid out the code; a pinned one, so that every machine formats alike.
CLANG_FORMAT = clang-format-14

all: configure
	ninja -C build tools

test: configure
	ninja -C build
	ctest --test-dir build --output-on-failure -j $$(nproc)

bench: configure
	ninja -C build benchmarks
	build/bench/基准

format: packages
	git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

lint: configure
	@scripts/代码检查.sh

packages:
	@scripts/安装依赖.sh

configure: packages
	@test -f build/build.ninja || cmake -S . -B build -G Ninja

-include 运行时支持库/运行时.mk
