# A thin front for CMake and Ninja, and the home of the runtime targets that the compiler invokes.

.DEFAULT_GOAL := all
.PHONY: all site test kill-test bench fuzz format lint packages configure

# The release that laid out the code; a pinned one, so that every machine formats alike.
CLANG_FORMAT = clang-format-14
# Parallel jobs of the build and the tests, e.g. `make test JOBS=4` on a shared machine.
JOBS ?= $(shell nproc)

all: configure
	ninja -C build -j $(JOBS) tools

# Every test, then the C++ tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan.
test: configure
	scripts/网页汇编工具链.sh
	ninja -C build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	@test -f build-asan/build.ninja || cmake -S . -B build-asan -G Ninja -DQY_SANITIZE=ON
	ninja -C build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# The long form of the kill test of `make test`: KILLS runs killed at random moments, from the seed SEED.
KILLS ?= 300
SEED ?= 1
kill-test: all
	python3 tests/故障/中断恢复.py --build build --kills $(KILLS) --seed $(SEED)

# Documents the standard library into dist/标准库 and the extension library, which depends on it, into
# dist/拓展库, replacing the last ones.
site: configure
	ninja -C build -j $(JOBS) tools
	rm -rf dist/标准库 dist/拓展库
	build/qy文档网站生成器 构建包 标准库/标准库。包。琪 dist/标准库
	build/qy文档网站生成器 构建包 拓展库/拓展库。包。琪 dist/拓展库
	@echo "Open file://$(CURDIR)/dist/标准库/index.html and file://$(CURDIR)/dist/拓展库/index.html"

# The stage benchmarks, the growth of a cold run with the size of each input shape, and the comparison with
# cargo where cargo is installed; also how far a cold run is from merely writing its files; then compiled
# programs and the collector.
bench: configure
	ninja -C build -j $(JOBS) benchmarks collector_benchmark tools
	build/bench/基准
	python3 bench/增长.py
	python3 bench/写文件下限.py
	python3 bench/对比cargo.py
	python3 bench/编译程序.py
	build/bench/基准_回收

# The libFuzzer targets, built apart in build-fuzz with clang and the sanitizers, run side by side for
# FUZZ_SECONDS each; e.g. `make fuzz FUZZ_SECONDS=60`.
fuzz: all
	FUZZ_JOBS=$(if $(filter-out 1 2 3,$(JOBS)),4,$(JOBS)) tests/模糊测试/运行.sh

format: packages
	git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

lint: configure
	@JOBS=$(JOBS) scripts/代码检查.sh

packages:
	@scripts/安装依赖.sh

configure: packages
	@test -f build/build.ninja || cmake -S . -B build -G Ninja

-include 运行时支持库/运行时.mk
