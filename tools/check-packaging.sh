#!/usr/bin/env bash
# Checks grafo as a packager and other projects take it:
#  - `make install` into a staging directory puts the program, its man page,
#    the library, its headers, its CMake package and its pkg-config file in
#    place, and the installed program runs and is a static PIE;
#  - configuring without GoogleTest stops with a message that says what to do;
#  - examples/consumer, a program that loads a graph through the library and
#    uses its list, builds, links and runs with grafo found by find_package in
#    the staging directory, through pkg-config, by FetchContent from this
#    clone, and by add_subdirectory; the last two register none of grafo's
#    tests;
#  - at the end, `make uninstall` takes everything the install put away again.
# Everything is built in a temporary directory, so the tree may be read-only.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
staging=$work/staging
fail() { echo "check-packaging: $*" >&2; exit 1; }

make install BUILD="$work/build" DESTDIR="$staging" prefix=/usr >/dev/null
libdir=$(dirname "$(cd "$staging" && find usr -name libgrafo.a)")
for f in usr/bin/grafo usr/share/man/man1/grafo.1 "$libdir/libgrafo.a" usr/include/grafo/Grafo.h \
  usr/include/grafo/ListaSE.h "$libdir/cmake/grafo/grafoConfig.cmake" \
  "$libdir/cmake/grafo/grafoConfigVersion.cmake" "$libdir/pkgconfig/grafo.pc"; do
  [ -f "$staging/$f" ] || fail "$f was not installed"
done
[ ! -e "$staging/usr/include/grafo/Escrita.h" ] || fail "a private header was installed"
echo "installed, under $staging:"
(cd "$staging" && find . -type f | sort | sed 's/^\./  /')

# Each output is read with an x after it, which keeps its trailing newlines.
expected=$'0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx'
actual=$(cd examples && "$staging/usr/bin/grafo" && echo x)
[ "$actual" = "$expected" ] || fail "the installed grafo printed: $actual"
file "$staging/usr/bin/grafo" | grep -q "static-pie linked" || fail "grafo is not a static PIE"
echo "the installed grafo runs, and is a static PIE"

if cmake -S . -B "$work/no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/no-gtest.log" 2>&1; then
  fail "configuring without GoogleTest succeeded"
fi
grep -q -- "-DGRAFO_TESTS=OFF" "$work/no-gtest.log" || fail "without GoogleTest, configure said: $(cat "$work/no-gtest.log")"
echo "without GoogleTest, configure stops and names -DGRAFO_TESTS=OFF"

# The consumer's output, and a check of it. Args: how it was built, the binary.
expected=$'0,1,1,\n1,0,0,\n1,0,0,\nInfo = 2\nInfo = 1\nInfo = 1\n--- fim da lista ---\n\nx'
runs() {
  local actual
  actual=$("$2" && echo x) || fail "$1: the consumer failed"
  [ "$actual" = "$expected" ] || fail "$1: the consumer printed: $actual"
}
# Builds the consumer with CMake. Args: the way, then options for cmake.
with_cmake() {
  local way=$1 dir=$work/consumer-$1
  shift
  cmake -S examples/consumer -B "$dir" -DGRAFO_VIA="$way" "$@" >"$dir.log" 2>&1 ||
    fail "$way: configure failed: $(tail -n 20 "$dir.log")"
  cmake --build "$dir" -j "$(nproc)" >>"$dir.log" 2>&1 || fail "$way: build failed: $(tail -n 20 "$dir.log")"
  runs "$way" "$dir/consumidor"
  tests=$(ctest --test-dir "$dir" -N | awk '/Total Tests:/ { print $3 }')
  [ "$tests" = 0 ] || fail "$way: grafo's $tests tests came along"
  echo "$way: the consumer builds, links grafo::lib and runs; none of grafo's tests come along"
}

with_cmake find_package -DCMAKE_PREFIX_PATH="$staging/usr"

mkdir -p "$work/consumer-pkg-config"
flags=$(PKG_CONFIG_PATH="$staging/$libdir/pkgconfig" pkg-config --cflags --libs grafo)
# shellcheck disable=SC2086  # the flags are words
c++ -std=c++17 examples/consumer/consumidor.cpp $flags -o "$work/consumer-pkg-config/consumidor"
runs pkg-config "$work/consumer-pkg-config/consumidor"
echo "pkg-config: the consumer builds with $flags and runs"

with_cmake FetchContent -DGRAFO_GIT="$PWD" -DGRAFO_GIT_TAG="$(git rev-parse HEAD)"
with_cmake add_subdirectory -DGRAFO_DIR="$PWD"

# Last, as the consumer found by find_package needs the staged install.
make uninstall BUILD="$work/build" DESTDIR="$staging" >/dev/null
left=$(cd "$staging" && find . -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
echo "make uninstall removes every file that make install put"
