#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that the project needs and the
# machine lacks; does nothing when all are present.
#   tools/install-dependencies.sh        what building and testing need
#   tools/install-dependencies.sh --ci   and what CI's other stages need too,
#                                        the cross builds' included
#   tools/install-dependencies.sh --cross  what the cross builds need:
#     Debian's cross compilers for the architectures of cmake/toolchains/,
#     qemu-user to run their tests, and GoogleTest's sources, which each
#     cross build compiles for its target
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev  # build and test (clang++ serves as well as g++)
)
cross=(
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-arm-linux-gnueabi g++-i686-linux-gnu
  g++-powerpc64le-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu g++-mips64el-linux-gnuabi64
  qemu-user googletest binutils
)
case "${1:-}" in
  --cross) packages+=("${cross[@]}") ;;
  --ci) packages+=("${cross[@]}" dpkg-dev) ;;  # dpkg-dev: the Debian row's dpkg-buildflags
esac
if [ "${1:-}" = --ci ]; then
  packages+=(
    clang                        # make test-clang, make fuzz
    libclang-rt-dev              # make fuzz: libFuzzer and the sanitizer runtimes
    valgrind time hyperfine      # make bench
    clang-tidy cppcheck          # make lint
    clang-format groff-base      # make lint: formatting and the man page
    pkg-config git               # tools/check-packaging.sh
    doxygen                      # make docs: the API reference
  )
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
