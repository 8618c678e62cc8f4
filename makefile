# A thin front for CMake and Ninja, and the home of the runtime targets that the compiler invokes.

.DEFAULT_GOAL := all
.PHONY: all site test bench format lint packages configure

SOURCES = git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h'

all: configure
	ninja -C build tools

test: configure
	ninja -C build
	ctest --test-dir build --output-on-failure -j $$(nproc)

bench: configure
	ninja -C build benchmarks
	build/bench/基准

format: packages
	$(SOURCES) | xargs -0 clang-format -i

lint: configure
	git ls-files -z '*.cpp' | xargs -0 -n 4 -P $$(nproc) clang-tidy-19 -p build --quiet

packages:
	@scripts/安装依赖.sh

configure: packages
	@test -f build/build.ninja || cmake -S . -B build -G Ninja

-include 运行时支持库/运行时.mk
