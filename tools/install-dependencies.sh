#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that the project needs and the
# machine lacks; does nothing when all are present.
#   tools/install-dependencies.sh        what building and testing need
#   tools/install-dependencies.sh --ci   and what CI's other stages need too
set -euo pipefail

packages=(
  cmake make g++ libgtest-dev  # build and test (clang++ serves as well as g++)
)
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
