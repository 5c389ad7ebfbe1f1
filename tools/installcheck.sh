#!/bin/sh
# Checks what an install from BUILD_DIR put, inside DESTDIR if given: the
# installed program runs on the shipped example and prints what it should,
# and examples/consumer builds against the installed CMake package and runs.
# Usage: tools/installcheck.sh BUILD_DIR [DESTDIR]
set -eu
build=${1:?usage: $0 BUILD_DIR [DESTDIR]}
destdir=${2:-}
fail() { echo "installcheck: $*" >&2; exit 1; }
manifest=$build/install_manifest.txt
[ -f "$manifest" ] || fail "no $manifest: install first"

# Wherever bindir and libdir put them: the one file named grafo, and the
# CMake package.
program=$(grep '/grafo$' "$manifest" | head -n 1)
config=$(grep '/grafoConfig\.cmake$' "$manifest" | head -n 1)
[ -n "$program" ] && [ -n "$config" ] || fail "$manifest lists no program or no CMake package"
expected=$(printf '0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx')
actual=$(cd examples && "$destdir$program" && echo x) || fail "$destdir$program failed"
[ "$actual" = "$expected" ] || fail "$destdir$program printed: $actual"
echo "installcheck: $destdir$program runs on the example"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S examples/consumer -B "$work" -Dgrafo_DIR="$destdir$(dirname "$config")" >"$work.log" 2>&1 &&
  cmake --build "$work" >>"$work.log" 2>&1 || fail "the consumer did not build: $(tail -n 20 "$work.log")"
expected=$(printf '0,1,1,\n1,0,0,\n1,0,0,\nInfo = 2\nInfo = 1\nInfo = 1\n--- fim da lista ---\n\nx')
actual=$("$work/consumidor" && echo x) || fail "the consumer failed"
rm -f "$work.log"
[ "$actual" = "$expected" ] || fail "the consumer printed: $actual"
echo "installcheck: a consumer builds against $destdir$(dirname "$config") and runs"
