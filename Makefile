# Thin front end over CMake and its presets (CMakePresets.json), which hold
# every build setting: the configurations and the tests' environments. Every
# target configures what it needs first, so each one works on a fresh clone.
# `make help` lists them. Builds go under BUILD, which may lie outside the
# tree, so a read-only checkout builds too: make BUILD=/tmp/grafo-build test
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 60
BUILD        ?= build
# GNU's spelling and the older one; either sets where install puts files.
prefix       ?= /usr/local
PREFIX       ?= $(prefix)
MAKEFLAGS    += --no-print-directory
VERSION      := $(shell sed -n 's/^project.grafo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The presets' names, each the name of a build tree under BUILD.
PRESETS      := $(shell sed -n 's/^ *"name": "\([a-z-]*\)",.*/\1/p' CMakePresets.json | sort -u)

# $(call CONFIGURE,PRESET[,OPTIONS]): configures the preset's build in
# $(BUILD)/PRESET, with cmake OPTIONS if given.
CONFIGURE = cmake --preset $(1) -B "$(BUILD)/$(1)" $(2) >/dev/null
CMAKE_BUILD = cmake --build "$(BUILD)/$(1)" -j $(JOBS)
# $(call TEST,PRESET): builds the preset's tests and runs them in the build
# under BUILD. Not through the test preset, whose build is the one under the
# source tree: ctest would then test, and write into, that one. No test run
# is a failure.
TEST = $(call CONFIGURE,$(1)) && $(call CMAKE_BUILD,$(1)) && \
  ctest --test-dir "$(BUILD)/$(1)" -j $(JOBS) --output-on-failure --no-tests=error
# The C++ files that clang-format keeps in shape.
FORMATTED = $(wildcard src/*.cpp src/*.h include/grafo/*.h tests/*.cpp tests/*.h bench/*.cpp \
  bench/*.c fuzz/*.cpp examples/consumer/*.cpp)

.DEFAULT_GOAL := all
.PHONY: all help run test check test-scalar test-clang sanitize tsan bench fuzz lint install uninstall dist clean

## Build the optimised program, build/release/grafo (BUILD sets build/); runs nothing.
all:
	@$(call CONFIGURE,release)
	@$(call CMAKE_BUILD,release) --target grafo

## List the targets and what each does.
help:
	@awk '/^## / { doc = substr($$0, 4); next } \
	  /^[a-z-]+:/ { if (doc != "") printf "  %-11s %s\n", substr($$1, 1, length($$1) - 1), doc; doc = "" }' \
	  Makefile

## Build the optimised program and run it on examples/GrafoADJ.txt.
run:
	@$(call CONFIGURE,release)
	@$(call CMAKE_BUILD,release) --target grafo >/dev/null
	@grafo="$$(cd "$(BUILD)/release" && pwd)/grafo" && cd examples && "$$grafo"

## Build and run every test.
test:
	$(call TEST,debug)

## The same as test.
check: test

## Every test with the SSE2 paths of the reader and the printer off, as on other targets.
test-scalar:
	$(call TEST,scalar)

## Every test built with clang++ instead, warnings as errors.
test-clang:
	$(call TEST,clang)

## The tests under AddressSanitizer, UBSan and LeakSanitizer, warnings as errors.
sanitize:
	$(call TEST,sanitize)

## The tests under ThreadSanitizer, warnings as errors.
tsan:
	$(call TEST,tsan)

## Instructions of whole runs against empty programs, with budgets; peak memory.
bench:
	$(call CONFIGURE,bench)
	$(call CMAKE_BUILD,bench) --target grafo empty_iostream empty_static >/dev/null
	bench/measure.sh "$(BUILD)/bench"

## Each fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer, ASan, UBSan); the loader's also with the vector paths off.
fuzz:
	$(call CONFIGURE,fuzz)
	$(call CMAKE_BUILD,fuzz) >/dev/null
	$(call CONFIGURE,fuzz-scalar)
	$(call CMAKE_BUILD,fuzz-scalar) --target carga_fuzz >/dev/null
	fuzz/run_fuzzers.sh "$(BUILD)/fuzz" $(FUZZ_SECONDS) carga lista
	fuzz/run_fuzzers.sh "$(BUILD)/fuzz-scalar" $(FUZZ_SECONDS) carga

## clang-tidy and cppcheck over src/, clang-format, and groff on the man page; any finding fails.
lint:
	$(call CONFIGURE,lint)
	@# clang-tidy counts the warnings it hid in system headers; that line is noise.
	bash -o pipefail -c 'clang-tidy --quiet -p "$(BUILD)/lint" src/*.cpp 2>&1 | { grep -v "warnings generated\.$$" || true; }'
	@# The graph's file operations take their name by value: that is their interface.
	cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
	  --inline-suppr --suppress=passedByValue:src/Grafo.cpp --error-exitcode=1 --quiet \
	  -I include -I "$(BUILD)/lint/include" -I src src
	clang-format --dry-run -Werror $(FORMATTED)
	@# groff exits 0 on warnings: any output at all is a finding.
	@out=$$(groff -man -ww -z "$(BUILD)/lint/grafo.1" 2>&1); echo "groff -man -ww -z grafo.1"; \
	  [ -z "$$out" ] || { echo "$$out"; exit 1; }

## Install the program, its man page and the library under PREFIX (or prefix; default /usr/local), inside DESTDIR if given.
install:
	@$(call CONFIGURE,release,-DCMAKE_INSTALL_PREFIX="$(PREFIX)")
	@$(call CMAKE_BUILD,release) >/dev/null
	DESTDIR="$(DESTDIR)" cmake --install "$(BUILD)/release"

## Remove what the last make install put, as its install manifest lists it, inside DESTDIR if given.
uninstall:
	@DESTDIR="$(DESTDIR)" tools/uninstall.sh "$(BUILD)/release/install_manifest.txt" \
	  "$$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$(BUILD)/release/CMakeCache.txt" 2>/dev/null)"

## Write BUILD/grafo-VERSION.tar.gz from the committed tree, the same bytes every time.
dist:
	@mkdir -p "$(BUILD)"
	git archive --format=tar --prefix=grafo-$(VERSION)/ HEAD | gzip -n -9 > "$(BUILD)/grafo-$(VERSION).tar.gz"
	@cd "$(BUILD)" && sha256sum grafo-$(VERSION).tar.gz

## Remove the build trees and the tarball that make made under BUILD, and nothing else.
clean:
	rm -rf $(foreach p,$(PRESETS),"$(BUILD)/$(p)") "$(BUILD)/grafo-$(VERSION).tar.gz"
	@rmdir "$(BUILD)" 2>/dev/null || true
