#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that the project needs and the
# machine lacks; does nothing when all are present.
#   tools/install-dependencies.sh        what building and testing need
#   tools/install-dependencies.sh --ci   and what CI's other stages need too,
#                                        the cross builds' included
#   tools/install-dependencies.sh --cross [ARCH...]  what the cross builds
#     need: Debian's cross compiler for each ARCH of cmake/toolchains/ (all
#     of them when none is named), qemu-user to run their tests, and
#     GoogleTest's sources, which each cross build compiles for its target
# With --print first, it lists those packages, one a line, and installs
# nothing.
set -euo pipefail
print=0
if [ "${1:-}" = --print ]; then print=1; shift; fi
mode=${1:-}

packages=(
  cmake make g++ libgtest-dev  # build and test (clang++ serves as well as g++)
)
# The cross compiler that the toolchain file of ARCH names; g++ for one
# that sets CMAKE_SYSTEM_PROCESSOR to this machine's and names none (the
# native toolchain, its tests run under qemu-user as another processor).
compiler() {
  local file=cmake/toolchains/$1.cmake triplet
  [ -f "$file" ] || { echo "$0: no toolchain file $file" >&2; exit 2; }
  triplet=$(sed -n 's/^set(GRAFO_TRIPLET \([^)]*\))$/\1/p' "$file")
  if [ -z "$triplet" ] && grep -qx "set(CMAKE_SYSTEM_PROCESSOR $(uname -m))" "$file"; then
    echo g++
    return
  fi
  [ -n "$triplet" ] || { echo "$0: $file names no GRAFO_TRIPLET" >&2; exit 2; }
  echo "g++-$triplet"
}
cd "$(dirname "$0")/.."
cross=()
# With no ARCH, every toolchain file's.
cross_for() {
  local arch
  if [ $# -eq 0 ]; then
    for file in cmake/toolchains/*.cmake; do
      arch=$(basename "$file" .cmake)
      [ "$arch" = debian-cross ] || set -- "$@" "$arch"
    done
  fi
  for arch in "$@"; do cross+=("$(compiler "$arch")"); done
  cross+=(qemu-user googletest binutils)
}
case "${1:-}" in
  --cross) shift; cross_for "$@"; packages+=("${cross[@]}") ;;
  --ci) cross_for; packages+=("${cross[@]}" dpkg-dev) ;;  # dpkg-dev: the Debian row's dpkg-buildflags
esac
if [ "$mode" = --ci ]; then
  packages+=(
    clang                        # make test-clang, make fuzz
    libclang-rt-dev              # make fuzz: libFuzzer and the sanitizer runtimes
    valgrind time hyperfine      # make bench
    clang-tidy cppcheck          # make lint
    clang-format groff-base      # make lint: formatting and the man page
    pkg-config git               # tools/check-packaging.sh
    doxygen                      # make docs: the API reference
    abigail-tools                # make abi: abidw and abidiff
  )
fi

if [ "$print" = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
