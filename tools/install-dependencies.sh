#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian package the build, the tests and the
# CI stages need and the machine lacks. Does nothing when all are present.
set -euo pipefail

packages=(
  cmake make g++            # build
  libgtest-dev libgmock-dev # tests
  valgrind time             # make bench
  clang libclang-rt-14-dev  # make fuzz (libFuzzer and the sanitizer runtimes)
  clang-tidy cppcheck       # make lint
)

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
