#!/usr/bin/env bash
# Builds and tests grafo in each configuration that users and distributions
# build, one row at a time, each in a build tree of its own under BUILD, and
# prints each row's seconds. Any row that fails to configure, builds with a
# warning or fails its tests fails the whole run, after every row has run.
#   tools/test-matrix.sh BUILD configurations [ROW...]  the x86-64 rows
#   tools/test-matrix.sh BUILD cross [ARCH...]          cmake/toolchains/ARCH.cmake
#   tools/test-matrix.sh BUILD cross-sanitize [ARCH...] the same in Debug under
#     ASan and UBSan, the unit and corpus tests: the vector code of an
#     architecture that x86-64's sanitizer runs never build (arm64's NEON).
#     Only those: under qemu-user, LeakSanitizer cannot run, and ASan's
#     sigaltstack, which the cancellation tests reach, reports a false
#     overflow.
# With no ROW or ARCH, every one. JOBS (default: every core) caps the jobs
# of each build and test run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD configurations|cross [NAME...]}
kind=${2:?usage: $0 BUILD configurations|cross [NAME...]}
shift 2
jobs=${JOBS:-$(nproc)}
mkdir -p "$build"

# Each configuration: its name, then its cmake options, one a line.
configuration() {
  case $1 in
    release) printf '%s\n' -DCMAKE_BUILD_TYPE=Release ;;
    relwithdebinfo) printf '%s\n' -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
    minsizerel) printf '%s\n' -DCMAKE_BUILD_TYPE=MinSizeRel ;;
    clang-release) printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DGRAFO_WERROR=ON ;;
    # As Debian's packaging helpers configure: no build type, the flags
    # from dpkg-buildflags.
    debian)
      printf '%s\n' -DCMAKE_BUILD_TYPE=None \
        "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
        "-DCMAKE_SHARED_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" ;;
    dynamic) printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DGRAFO_STATIC=OFF ;;
    # How a distribution links the program to its own shared library.
    shared)
      printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DGRAFO_STATIC=OFF \
        -DGRAFO_PROGRAM_SHARED=ON -DGRAFO_WERROR=ON ;;
    *) return 1 ;;
  esac
}
configurations=(release relwithdebinfo minsizerel clang-release debian dynamic shared)
architectures=(arm64 armhf i386 ppc64el s390x riscv64 x86_64-no-avx2)
vector_architectures=(arm64)

case $kind in
  configurations) [ $# -gt 0 ] || set -- "${configurations[@]}" ;;
  cross) [ $# -gt 0 ] || set -- "${architectures[@]}" ;;
  cross-sanitize) [ $# -gt 0 ] || set -- "${vector_architectures[@]}" ;;
  *) echo "$0: no kind of row named $kind" >&2; exit 2 ;;
esac

# Fails, showing them, when the logs hold a warning of CMake's, the
# compiler's or the linker's: a row builds without any.
quiet() {
  local found
  found=$(grep -H -i 'warning' "$@" || true)
  [ -z "$found" ] || { echo "--- warnings:"; echo "$found"; return 1; }
}

failed=()
for row in "$@"; do
  options=()
  labels=()
  if [ "$kind" = configurations ]; then
    while IFS= read -r option; do options+=("$option"); done < <(configuration "$row" ||
      { echo "$0: no configuration named $row" >&2; exit 2; })
  else
    toolchain=cmake/toolchains/$row.cmake
    [ -f "$toolchain" ] || { echo "$0: no toolchain file $toolchain" >&2; exit 2; }
    options=(-DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain")
    if [ "$kind" = cross-sanitize ]; then
      options+=(-DCMAKE_BUILD_TYPE=Debug -DGRAFO_SANITIZE=ON -DGRAFO_WERROR=ON)
      labels=(-L 'unit|corpus')
    else
      options+=(-DCMAKE_BUILD_TYPE=Release)
    fi
  fi
  dir=$build/$kind-$row
  start=$SECONDS
  printf '\n--- %s: %s\n' "$row" "${options[*]}"
  if cmake -S . -B "$dir" "${options[@]}" >"$dir.configure.log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1 &&
    quiet "$dir.configure.log" "$dir.build.log" &&
    tools/ctest.sh "$dir" -j "$jobs" --output-on-failure --no-tests=error "${labels[@]}"; then
    echo "--- $row: passed in $((SECONDS - start)) s"
  else
    echo "--- $row: FAILED in $((SECONDS - start)) s (logs: $dir.configure.log, $dir.build.log)"
    tail -n 30 "$dir.configure.log" "$dir.build.log" 2>/dev/null || true
    failed+=("$row")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "$0: failed: ${failed[*]}" >&2
  exit 1
fi
