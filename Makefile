# Thin front end over CMake and its presets (CMakePresets.json), which hold
# every build setting. Every target configures what it needs first, so each
# one works on a fresh clone. `make help` lists the targets and variables.
# Builds go under BUILD, which may lie outside the tree, so a read-only
# checkout builds and tests too: make BUILD=/tmp/grafo-build test
# The most jobs that any target runs at once, builds and tests alike; the
# scripts that targets call take the same JOBS from the environment.
JOBS         ?= $(shell nproc)
export JOBS
FUZZ_SECONDS ?= 60
BUILD        ?= build
# GNU's spelling and the older one; either sets where install puts files.
prefix       ?= /usr/local
PREFIX       ?= $(prefix)
# Where under the prefix, as GNU's makefiles name them; empty: CMake's
# defaults (bin, lib or lib/<multiarch>, share/man).
bindir       ?=
libdir       ?=
mandir       ?=
# SHARED=1: the library as libgrafo.so.<major>, and the program on it, in
# the release build that all, run, docs and install make.
SHARED       ?= 0
# ARCH=<a toolchain file of cmake/toolchains/, arm64 say>: bench and
# bench-scalar measure that architecture's cross build, under qemu-user.
ARCH         ?=
# V=1 shows the commands that the build runs, and what configuring says.
V            ?= 0
MAKEFLAGS    += --no-print-directory
VERSION      := $(shell tools/version.sh)
# The presets' names, each the name of a build tree under BUILD.
PRESETS      := $(shell sed -n 's/^ *"name": "\([a-z-]*\)",.*/\1/p' CMakePresets.json | sort -u)

QUIET        := $(if $(filter 1,$(V)),,>/dev/null)
# The compiler and linker flags of this command, as a distribution's build
# gives them: passed at every configure, so that they apply to this make
# alone and never stick in a build tree from an earlier one.
FLAGS_OPTIONS = -DCMAKE_CXX_FLAGS="$(strip $(CPPFLAGS) $(CXXFLAGS))" \
  -DCMAKE_EXE_LINKER_FLAGS="$(LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(LDFLAGS)"
# $(call CONFIGURE,PRESET[,OPTIONS[,TREE]]): configures the preset's build in
# $(BUILD)/TREE (TREE is PRESET unless given), with this command's flags and
# cmake OPTIONS if given.
CONFIGURE = cmake --preset $(1) -B "$(BUILD)/$(or $(3),$(1))" $(FLAGS_OPTIONS) $(2) $(QUIET)
CMAKE_BUILD = cmake --build "$(BUILD)/$(1)" -j $(JOBS) $(if $(filter 1,$(V)),--verbose)
# $(call TEST,PRESET): builds the preset's tests and runs them in the build
# under BUILD. Not through the test preset, whose build is the one under the
# source tree: ctest would then test, and write into, that one. No test run
# is a failure; a skipped test is named with its reason (tools/ctest.sh).
TEST = $(call CONFIGURE,$(1)) && $(call CMAKE_BUILD,$(1)) && \
  tools/ctest.sh "$(BUILD)/$(1)" -j $(JOBS) --output-on-failure --no-tests=error \
  $(if $(filter 1,$(V)),--verbose)
# $(call BENCH,PRESET): configures and builds the preset's programs, for
# ARCH's toolchain where ARCH is given, in a tree of their own under BUILD,
# and measures them.
BENCH_TREE = $(1)$(if $(ARCH),-$(ARCH))
BENCH = $(call CONFIGURE,$(1),$(if $(ARCH),-DCMAKE_TOOLCHAIN_FILE="$(CURDIR)/cmake/toolchains/$(ARCH).cmake"),$(BENCH_TREE)) && \
  $(call CMAKE_BUILD,$(BENCH_TREE)) --target grafo empty_iostream empty_static empty_static_pie gera_entrada $(QUIET) && \
  bench/measure.sh "$(BUILD)/$(BENCH_TREE)"
# The release build's form: static, or with SHARED=1 shared.
SHARED_ON = $(if $(filter 1,$(SHARED)),ON,OFF)
RELEASE_OPTIONS = -DBUILD_SHARED_LIBS=$(SHARED_ON) -DGRAFO_PROGRAM_SHARED=$(SHARED_ON)
# What install configures: the prefix and the directories given. One not
# given goes back to CMake's default (-U), rather than keeping what an
# earlier install was given.
INSTALL_DIR = $(if $(2),-DCMAKE_INSTALL_$(1)="$(2)",-UCMAKE_INSTALL_$(1))
INSTALL_OPTIONS = $(RELEASE_OPTIONS) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" $(call INSTALL_DIR,BINDIR,$(bindir)) \
  $(call INSTALL_DIR,LIBDIR,$(libdir)) $(call INSTALL_DIR,MANDIR,$(mandir))
# $(call INSTALL,[--strip]): configures the release build for this install,
# builds and installs it, then configures it back to CMake's default
# directories, so that a later `cmake --install` of that tree is not given
# this one's.
# A line break in the prefix or DESTDIR would end the shell's command line;
# install refuses it here, as the install itself refuses a ';' or one.
define NEWLINE


endef
REFUSE_NEWLINE = $(if $(findstring $(NEWLINE),$(PREFIX)$(DESTDIR)),$(error prefix or DESTDIR holds a line \
  break, which the record of the install cannot hold, nor uninstall find again: nothing was installed))
INSTALL = $(REFUSE_NEWLINE)$(call CONFIGURE,release,$(INSTALL_OPTIONS)) && $(call CMAKE_BUILD,release) $(QUIET) && \
  DESTDIR="$(DESTDIR)" cmake --install "$(BUILD)/release" $(1) && \
  $(call CONFIGURE,release,$(RELEASE_OPTIONS) -UCMAKE_INSTALL_PREFIX -UCMAKE_INSTALL_BINDIR \
  -UCMAKE_INSTALL_LIBDIR -UCMAKE_INSTALL_MANDIR)
# The prefix that uninstall keeps to: the one given on make's command line,
# else every prefix.
UNINSTALL_PREFIX = $(if $(filter command line,$(origin prefix) $(origin PREFIX)),PREFIX="$(PREFIX)")
# The C++ files that clang-format keeps in shape.
FORMATTED = $(wildcard src/*.cpp src/*.h src/numeros/*.h src/numeros/*/*.h src/numeros/*/*.cpp include/grafo/*.h tests/*.cpp tests/*.h bench/*.cpp \
  bench/*.c fuzz/*.cpp examples/consumer/*.cpp)

.DEFAULT_GOAL := all
.PHONY: all help run test tests check test-scalar test-portable test-clang sanitize tsan bench bench-scalar fuzz lint docs abi abi-update \
  install install-strip installcheck uninstall dist distcheck clean

## Build the optimised program, build/release/grafo (BUILD sets build/); runs nothing.
all:
	@$(call CONFIGURE,release,$(RELEASE_OPTIONS))
	@$(call CMAKE_BUILD,release) --target grafo

## List the targets and what each does, and the variables they take.
help:
	@echo "targets:"
	@awk '/^## / { doc = substr($$0, 4); next } \
	  /^[a-z-]+:/ { if (doc != "") printf "  %-13s %s\n", substr($$1, 1, length($$1) - 1), doc; doc = "" }' \
	  Makefile
	@echo "variables (make VAR=value target):"
	@echo "  BUILD         where the build trees go (build)"
	@echo "  JOBS          parallel jobs ($(JOBS))"
	@echo "  V=1           show the build's commands and configure's output"
	@echo "  prefix        where install puts files (/usr/local); PREFIX is the same"
	@echo "  bindir, libdir, mandir  the directories under prefix, for install"
	@echo "  SHARED=1      a shared library, and the program on it, for all, run, docs and install"
	@echo "  CXXFLAGS, CPPFLAGS, LDFLAGS  compiler and linker flags, for this command only"
	@echo "  DESTDIR       a staging directory for install, installcheck and uninstall"
	@echo "  DIST_DIRTY=1  let dist archive a work tree with uncommitted changes"
	@echo "  FUZZ_SECONDS  how long fuzz runs each target ($(FUZZ_SECONDS))"
	@echo "  ARCH          a cross build for bench and bench-scalar (arm64: cmake/toolchains/arm64.cmake)"

## Build the optimised program and run it on examples/GrafoADJ.txt.
run:
	@$(call CONFIGURE,release,$(RELEASE_OPTIONS))
	@$(call CMAKE_BUILD,release) --target grafo >/dev/null
	@grafo="$$(cd "$(BUILD)/release" && pwd)/grafo" && cd examples && "$$grafo"

## Build and run every test.
test:
	$(call TEST,debug)

## The same as test.
check: test

## The same as test.
tests: test

## Every test with the vector paths of the reader and the printer off, as on other targets.
test-scalar:
	$(call TEST,scalar)

## Every test with the portable writer, which reads no glibc FILE internals.
test-portable:
	$(call TEST,portable)

## Every test built with clang++ instead, warnings as errors.
test-clang:
	$(call TEST,clang)

## The tests under AddressSanitizer, UBSan and LeakSanitizer, warnings as errors.
sanitize:
	$(call TEST,sanitize)

## The tests under ThreadSanitizer, warnings as errors.
tsan:
	$(call TEST,tsan)

## Instructions of whole runs against empty programs, with budgets; peak memory; wall-clock ratios; on x86-64, of the build that chooses AVX2 and of the SSE2 one. ARCH=arm64: the arm64 build's, under qemu-user.
bench:
	$(call BENCH,bench)
	$(if $(and $(if $(ARCH),,native),$(filter x86_64,$(shell uname -m))),$(call BENCH,bench-sse2))

## The same for the build with the vector paths off, against its own budgets.
bench-scalar:
	$(call BENCH,bench-scalar)

## Each fuzz target for FUZZ_SECONDS seconds (clang, libFuzzer, ASan, UBSan); the loader's also with the vector paths off.
fuzz:
	$(call CONFIGURE,fuzz)
	$(call CMAKE_BUILD,fuzz) >/dev/null
	$(call CONFIGURE,fuzz-scalar)
	$(call CMAKE_BUILD,fuzz-scalar) --target carga_fuzz >/dev/null
	fuzz/run_fuzzers.sh "$(BUILD)/fuzz" $(FUZZ_SECONDS) carga lista
	fuzz/run_fuzzers.sh "$(BUILD)/fuzz-scalar" $(FUZZ_SECONDS) carga

## clang-tidy (as x86-64 and as arm64 compile src/) and cppcheck over src/, clang-format, and groff on the man page; any finding fails.
lint:
	$(call CONFIGURE,lint)
	@# clang-tidy counts the warnings it hid in system headers; that line is noise.
	bash -o pipefail -c 'clang-tidy --quiet -p "$(BUILD)/lint" src/*.cpp src/numeros/*/*.cpp 2>&1 | { grep -v "warnings generated\.$$" || true; }'
	@# The NEON implementation is compiled for arm64 alone: the same checks
	@# again, for an arm64 target, with the arm64 cross compiler's headers
	@# (tools/install-dependencies.sh --cross arm64 installs them).
	bash -o pipefail -c 'clang-tidy --quiet -p "$(BUILD)/lint" --extra-arg=--target=aarch64-linux-gnu src/*.cpp src/numeros/*/*.cpp 2>&1 | { grep -v "warnings generated\.$$" || true; }'
	@# The graph's file operations take their name by value: that is their interface.
	cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
	  --inline-suppr --suppress=passedByValue:src/Grafo.cpp --error-exitcode=1 --quiet \
	  -I include -I "$(BUILD)/lint/include" -I src src
	clang-format --dry-run -Werror $(FORMATTED)
	@# groff exits 0 on warnings: any output at all is a finding.
	@out=$$(groff -man -ww -z "$(BUILD)/lint/grafo.1" 2>&1); echo "groff -man -ww -z grafo.1"; \
	  [ -z "$$out" ] || { echo "$$out"; exit 1; }

## The API reference from the public headers, in BUILD/release/docs/html (needs Doxygen); make install installs it once built.
docs:
	@$(call CONFIGURE,release,$(RELEASE_OPTIONS))
	$(call CMAKE_BUILD,release) --target docs

## Compare the shared library's ABI with its dump in abi/ (needs abigail-tools); any change fails, and says whether it breaks callers.
abi:
	tools/abi.sh "$(BUILD)/abi"

## Write the ABI dump anew after a change that keeps callers working (a new minor version), or for a new SONAME.
abi-update:
	tools/abi.sh "$(BUILD)/abi" --update

## Install the program, its man page and the library under PREFIX (or prefix; default /usr/local), inside DESTDIR if given.
install:
	@$(call INSTALL)

## The same as install, with the program and the shared library stripped.
install-strip:
	@$(call INSTALL,--strip)

## Check what make install put, inside DESTDIR if given: run the installed program, and build and run a consumer against the install.
installcheck:
	tools/installcheck.sh "$(BUILD)/release" "$(DESTDIR)"

## Remove what the installs from BUILD/release put inside DESTDIR (if given), to prefix if given, as their records list it.
uninstall:
	@DESTDIR="$(DESTDIR)" $(UNINSTALL_PREFIX) tools/uninstall.sh "$(BUILD)/release"

## Write BUILD/NAME.tar.gz and its .sha256 from the committed tree, the same bytes every time (NAME: grafo-VERSION for the release commit, else a snapshot's grafo-VERSION+gitDATE.COMMIT); refuses uncommitted changes unless DIST_DIRTY=1.
dist:
	@tools/dist.sh "$(BUILD)" "$(VERSION)"

## make dist, then build and test the tarball unpacked in a read-only tree, under BUILD/distcheck.
distcheck:
	tools/distcheck.sh "$(BUILD)" "$(VERSION)"

## Remove the build trees that make made under BUILD, make distcheck's folder, and its tarballs, and nothing else.
clean:
	@tools/clean.sh "$(BUILD)" "$(VERSION)" $(PRESETS)
