# Polydra: top-level entry points. See README.md.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 30
FUZZ_LONG_SECONDS ?= 300
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build build-asan test test-unit test-asan run bench fuzz fuzz-smoke install clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B build -G Ninja $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLYDRA_SANITIZE=ON \
	  -DPOLYDRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)

# Every test in the normal build, then again under the sanitizers, then each
# fuzz target briefly when clang is there.
test: build build-asan
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

test-unit: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

run: build
	build/bin/polydra $(ARGS)

bench: build
	@for b in build/bin/bench_*; do echo "== $$b"; "$$b" --benchmark_min_time=0.2; done

build-fuzz: deps
	@if command -v clang++ >/dev/null; then \
	  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	    -DPOLYDRA_FUZZ=ON -DPOLYDRA_BUILD_TESTS=OFF -DPOLYDRA_BUILD_BENCH=OFF -DPOLYDRA_WERROR=OFF && \
	  cmake --build build-fuzz -j $(JOBS) --target fuzzers; \
	else echo "clang++ not found: fuzz targets skipped"; fi

fuzz-smoke: build-fuzz
	@tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

fuzz: build-fuzz
	@tools/run-fuzzers.sh build-fuzz $(FUZZ_LONG_SECONDS)

# Installs the programs, the manual page, the XScreenSaver configuration and
# the desktop entry under $(PREFIX), inside $(DESTDIR) when it is given. An
# existing build is brought up to date without being configured again, so
# that `sudo make install` after `make build` compiles nothing as root.
install:
	@[ -f build/build.ninja ] || $(MAKE) --no-print-directory build
	cmake --build build -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-asan build-fuzz
