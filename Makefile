# Thin front end over CMake: every target configures what it needs first, so
# each one works on a fresh clone.
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 60

CMAKE_BUILD = cmake --build $(1) -j $(JOBS)
# run and bench share one optimised build, so they must configure it alike.
CONFIGURA_RELEASE = cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DGRAFO_TESTS=OFF -DGRAFO_BENCH=ON >/dev/null

.PHONY: run test sanitize bench fuzz lint clean

## Build an optimised program and run it on examples/GrafoADJ.txt.
run:
	@$(CONFIGURA_RELEASE)
	@$(call CMAKE_BUILD,build/release) --target grafo >/dev/null
	@cd examples && ../build/release/grafo

## Build and run every test.
test:
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug >/dev/null
	$(call CMAKE_BUILD,build/debug)
	ctest --test-dir build/debug --output-on-failure -j $(JOBS)

## The same tests under AddressSanitizer, UBSan and LeakSanitizer, warnings as errors.
sanitize:
	cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DGRAFO_SANITIZE=ON -DGRAFO_WERROR=ON >/dev/null
	$(call CMAKE_BUILD,build/sanitize)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

## Instructions of whole runs against empty programs, with budgets; peak memory.
bench:
	$(CONFIGURA_RELEASE)
	$(call CMAKE_BUILD,build/release) --target grafo empty_iostream empty_static >/dev/null
	bench/measure.sh build/release

## Each fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer, ASan, UBSan).
fuzz:
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DGRAFO_TESTS=OFF -DGRAFO_FUZZ=ON >/dev/null
	$(call CMAKE_BUILD,build/fuzz) >/dev/null
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

## clang-tidy (checks in .clang-tidy) and cppcheck over src/; any finding fails.
lint:
	cmake -S . -B build/lint -DGRAFO_TESTS=OFF >/dev/null
	@# clang-tidy counts the warnings it hid in system headers; that line is noise.
	bash -o pipefail -c 'clang-tidy --quiet -p build/lint src/*.cpp 2>&1 | { grep -v "warnings generated\.$$" || true; }'
	@# The graph's file operations take their name by value: that is their interface.
	cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
	  --inline-suppr --suppress=passedByValue:src/Grafo.cpp --error-exitcode=1 --quiet -I src src

clean:
	rm -rf build
