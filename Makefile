# Polydra: top-level entry points. See README.md.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 30
FUZZ_LONG_SECONDS ?= 300
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# The build that install and uninstall use.
INSTALL_BUILD ?= build

.PHONY: all deps deps-run build dev build-asan build-fuzz build-perf test test-unit run bench fuzz fuzz-smoke \
  install uninstall deb windows test-windows clean

all: build

# Every package: building, running, testing, benchmarking, packaging.
deps:
	@tools/install-deps.sh tools/packages-run.txt tools/packages-build.txt tools/packages-test.txt

# What building and running the program needs, and nothing more.
deps-run:
	@tools/install-deps.sh tools/packages-run.txt tools/packages-build.txt

build: deps
	cmake -S . -B build -G Ninja -DPOLYDRA_BUILD_TESTS=ON -DPOLYDRA_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

# The edit loop: a Debug build without link-time optimisation, in which a
# one-file change rebuilds and relinks the tests in seconds.
dev: deps
	cmake -S . -B build-dev -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLYDRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-dev -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLYDRA_SANITIZE=ON \
	  -DPOLYDRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)

# Every test in the normal build, then again under the sanitizers, then each
# fuzz target briefly when clang is there; the last line counts them all.
test: build build-asan build-fuzz
	@tools/run-tests.sh $(JOBS) $(FUZZ_SECONDS)

test-unit: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

# Builds the program alone: a build/ that is not there yet is configured
# without the tests and the benchmarks (`make build` and `make test` turn them
# on again).
run: deps-run
	@[ -f build/build.ninja ] || cmake -S . -B build -G Ninja \
	  -DPOLYDRA_BUILD_TESTS=OFF -DPOLYDRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target polydra
	build/bin/polydra $(ARGS)

# The benchmarks measure what users run: a Release build with link-time
# optimisation, in build-perf/.
build-perf: deps
	cmake -S . -B build-perf -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLYDRA_BUILD_TESTS=OFF \
	  -DPOLYDRA_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build-perf -j $(JOBS)

bench: build-perf
	@for b in build-perf/bin/bench_*; do echo "== $$b"; "$$b" --benchmark_min_time=0.2; done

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

# Installs the programs (stripped), the manual page, the XScreenSaver
# configuration and the desktop entry under $(PREFIX), inside $(DESTDIR) when
# it is given. An existing build is brought up to date without being
# configured again, so that `sudo make install` after `make build` (or `make
# run`) compiles nothing as root; without one, only the programs are built.
install:
	@[ -f $(INSTALL_BUILD)/build.ninja ] || { $(MAKE) --no-print-directory deps-run && \
	  cmake -S . -B $(INSTALL_BUILD) -G Ninja -DPOLYDRA_BUILD_TESTS=OFF -DPOLYDRA_BUILD_BENCH=OFF $(CMAKE_FLAGS); }
	cmake --build $(INSTALL_BUILD) -j $(JOBS) --target polydra polydra-headless
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)" --strip

# Removes every file that the last `make install` wrote (CMake lists them in
# $(INSTALL_BUILD)/install_manifest.txt, under the prefix: give the same
# DESTDIR), then the folders it left empty: inside $(DESTDIR) when it is
# given, else only XScreenSaver's configuration folder.
uninstall:
	@tools/uninstall.sh $(INSTALL_BUILD)/install_manifest.txt "$(DESTDIR)" \
	  "$(if $(DESTDIR),$(DESTDIR),$(PREFIX)/share/xscreensaver)"

# The Debian package, built from a copy of the tree and checked by lintian,
# into build-deb/.
deb: deps
	tools/build-deb.sh build-deb

# polydra.scr, the program as a 64-bit Windows screen saver, cross-compiled with
# MinGW-w64 into build-windows/bin/ (make test-windows installs the compiler).
windows:
	@command -v x86_64-w64-mingw32-g++-posix >/dev/null || { echo "error: MinGW-w64 is missing:" \
	  "make test-windows installs it (tools/packages-windows.txt)" >&2; exit 1; }
	cmake -S windows -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/MinGW64Toolchain.cmake
	cmake --build build-windows -j $(JOBS)

# Installs MinGW-w64, Wine and Xvfb (tools/packages-windows.txt, only here),
# builds polydra.scr and runs it under Wine on a private Xvfb, and compares the
# traced build's drawing calls with polydra-headless's (from build/, configured
# without the tests when it is not there yet); the pictures land in
# build-windows/pictures/.
test-windows: deps-run
	@tools/install-deps.sh tools/packages-windows.txt
	$(MAKE) --no-print-directory windows
	@[ -f build/build.ninja ] || cmake -S . -B build -G Ninja \
	  -DPOLYDRA_BUILD_TESTS=OFF -DPOLYDRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target polydra-headless
	tests/windows/test-under-wine.sh build-windows/bin/polydra.scr build-windows/pictures \
	  build-windows/bin/polydra-traced.scr build/bin/polydra-headless

clean:
	rm -rf build build-asan build-fuzz build-deb build-windows
