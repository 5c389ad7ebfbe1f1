# Thin front end over CMake: every target configures what it needs first, so
# each one works on a fresh clone. `make help` lists them.
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX       ?= /usr/local

CMAKE_BUILD = cmake --build $(1) -j $(JOBS)
# all, run, bench and install share one optimised build, so they must
# configure it alike.
CONFIGURE_RELEASE = cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DGRAFO_TESTS=OFF -DGRAFO_BENCH=ON >/dev/null
# The C++ files that clang-format keeps in shape.
FORMATTED = $(wildcard src/*.cpp src/*.h tests/*.cpp tests/*.h bench/*.cpp bench/*.c fuzz/*.cpp \
  examples/subproject/*.cpp)

.DEFAULT_GOAL := all
.PHONY: all help run test check test-clang sanitize tsan bench fuzz lint install clean

## Build the optimised program, build/release/grafo; runs nothing.
all:
	@$(CONFIGURE_RELEASE)
	@$(call CMAKE_BUILD,build/release) --target grafo

## List the targets and what each does.
help:
	@awk '/^## / { doc = substr($$0, 4); next } \
	  /^[a-z-]+:/ { if (doc != "") printf "  %-11s %s\n", substr($$1, 1, length($$1) - 1), doc; doc = "" }' \
	  $(firstword $(MAKEFILE_LIST))

## Build the optimised program and run it on examples/GrafoADJ.txt.
run:
	@$(CONFIGURE_RELEASE)
	@$(call CMAKE_BUILD,build/release) --target grafo >/dev/null
	@cd examples && ../build/release/grafo

## Build and run every test.
test:
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug >/dev/null
	$(call CMAKE_BUILD,build/debug)
	ctest --test-dir build/debug --output-on-failure -j $(JOBS)

## The same as test.
check: test

## Every test built with clang++ instead, warnings as errors, in build/clang.
test-clang:
	cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DGRAFO_WERROR=ON >/dev/null
	$(call CMAKE_BUILD,build/clang)
	ctest --test-dir build/clang --output-on-failure -j $(JOBS)

## The tests under AddressSanitizer, UBSan and LeakSanitizer, warnings as errors.
sanitize:
	cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DGRAFO_SANITIZE=ON -DGRAFO_WERROR=ON >/dev/null
	$(call CMAKE_BUILD,build/sanitize)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

## The tests under ThreadSanitizer, warnings as errors, in build/tsan.
tsan:
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DGRAFO_TSAN=ON -DGRAFO_WERROR=ON >/dev/null
	$(call CMAKE_BUILD,build/tsan)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir build/tsan --output-on-failure -j $(JOBS)

## Instructions of whole runs against empty programs, with budgets; peak memory.
bench:
	$(CONFIGURE_RELEASE)
	$(call CMAKE_BUILD,build/release) --target grafo empty_iostream empty_static >/dev/null
	bench/measure.sh build/release

## Each fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer, ASan, UBSan).
fuzz:
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DGRAFO_TESTS=OFF -DGRAFO_FUZZ=ON >/dev/null
	$(call CMAKE_BUILD,build/fuzz) >/dev/null
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

## clang-tidy and cppcheck over src/, clang-format, and groff on the man page; any finding fails.
lint:
	cmake -S . -B build/lint -DGRAFO_TESTS=OFF >/dev/null
	@# clang-tidy counts the warnings it hid in system headers; that line is noise.
	bash -o pipefail -c 'clang-tidy --quiet -p build/lint src/*.cpp 2>&1 | { grep -v "warnings generated\.$$" || true; }'
	@# The graph's file operations take their name by value: that is their interface.
	cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
	  --inline-suppr --suppress=passedByValue:src/Grafo.cpp --error-exitcode=1 --quiet -I src src
	clang-format --dry-run -Werror $(FORMATTED)
	@# groff exits 0 on warnings: any output at all is a finding.
	@out=$$(groff -man -ww -z build/lint/grafo.1 2>&1); echo "groff -man -ww -z grafo.1"; \
	  [ -z "$$out" ] || { echo "$$out"; exit 1; }

## Install grafo and its man page under PREFIX (default /usr/local), inside DESTDIR if given.
install:
	@$(CONFIGURE_RELEASE)
	@$(call CMAKE_BUILD,build/release) --target grafo >/dev/null
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

## Remove every build directory.
clean:
	rm -rf build
