#!/usr/bin/env bash
# Holds the shared library's ABI to the dump kept of it in the repository,
# abi/<SONAME>.<machine>.abi, written by libabigail's abidw (Debian's
# abigail-tools). The library is built as a distribution builds it, shared
# and with debug information (RelWithDebInfo), which is where abidw reads
# the types from: those that the exported functions reach.
#   tools/abi.sh BUILD_DIR           compares the built library with the
#     dump of its SONAME, with abidiff; any difference fails, and the
#     message says whether it breaks callers
#   tools/abi.sh BUILD_DIR --update  writes that dump anew from the built
#     library; refuses when the dump of the same SONAME exists and the change
#     breaks callers, which needs a new major version (and so SONAME) first
# The dumps are those of one machine (x86_64); elsewhere it says so and
# checks nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD_DIR [--update]}
mode=${2:-check}
case $mode in check | --update) ;; *) echo "usage: $0 BUILD_DIR [--update]" >&2; exit 2 ;; esac
fail() { echo "abi: $*" >&2; exit 1; }
machine=$(uname -m)
if [ "$machine" != x86_64 ]; then
  echo "abi: the dumps are x86_64's; nothing compared on $machine"
  exit 0
fi
command -v abidiff >/dev/null && command -v abidw >/dev/null ||
  fail "abidw and abidiff are missing: install Debian's abigail-tools (tools/install-dependencies.sh --ci does)"

mkdir -p "$(dirname "$build")"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
  -DGRAFO_PROGRAM=OFF -DGRAFO_INSTALL=OFF -DCMAKE_CXX_FLAGS= -DCMAKE_SHARED_LINKER_FLAGS= >"$build.log" 2>&1 &&
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target grafo_lib >>"$build.log" 2>&1 ||
  fail "the shared library did not build: $(tail -n 20 "$build.log")"
library=$(find "$build" -maxdepth 1 -name 'libgrafo.so.*.*' -type f | head -n 1)
[ -n "$library" ] || fail "no libgrafo.so in $build"
soname=$(readelf -dW "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ -n "$soname" ] || fail "$library has no SONAME"
dump=abi/$soname.$machine.abi

# Compares the dump with the library; sets change to "same", "added"
# (functions or variables added, nothing else changed: callers still work)
# or "breaking". Not in a subshell, so that its fail ends the script.
# abidiff's status is a set of bits: 1 an error, 2 a usage error, 4 a change
# of the ABI, 8 a change it knows breaks callers. It sets only 4 for a class
# that grew, which callers allocate at the old size, so its summary lines
# decide: anything removed or changed breaks callers.
compare() {
  local status=0
  abidiff "$dump" "$library" >"$build.abidiff" 2>&1 || status=$?
  [ $((status & 3)) = 0 ] || fail "abidiff could not compare: $(cat "$build.abidiff")"
  if [ "$status" = 0 ]; then
    change=same
  elif [ $((status & 8)) = 0 ] && awk '/summary:/ && (/[1-9][0-9]* Removed/ || /[1-9][0-9]* Changed/) { found = 1 }
      END { exit found }' "$build.abidiff"; then
    change=added
  else
    change=breaking
  fi
}

if [ "$mode" = --update ]; then
  if [ -f "$dump" ]; then
    compare
    if [ "$change" = breaking ]; then
      cat "$build.abidiff"
      fail "this change breaks callers of $soname: raise the major version in CMakeLists.txt (a new SONAME) first"
    fi
  fi
  mkdir -p abi
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --out-file "$dump" "$library"
  echo "abi: wrote $dump"
  exit 0
fi

[ -f "$dump" ] ||
  fail "no dump of $soname's ABI ($dump): a new SONAME's is written by tools/abi.sh BUILD_DIR --update"
compare
if [ "$change" != same ]; then
  cat "$build.abidiff"
  if [ "$change" = breaking ]; then
    fail "$soname changed in a way that breaks its callers: that needs a new major version (a new SONAME) and its dump"
  fi
  fail "$soname's ABI changed (callers still work): raise the minor version and write the dump anew (make abi-update)"
fi
echo "abi: $soname is what $dump says: $(grep -c '<elf-symbol ' "$dump") exported symbols"
