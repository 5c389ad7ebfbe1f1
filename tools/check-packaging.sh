#!/usr/bin/env bash
# Checks grafo as a packager and another project would take it: `make
# install` into a staging directory puts the program and its man page in
# place and the installed program runs; and a separate CMake project that
# adds grafo with add_subdirectory builds, links grafo::lib, runs, and has
# none of grafo's tests.
set -euo pipefail
cd "$(dirname "$0")/.."

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

make install DESTDIR="$staging" PREFIX=/usr >/dev/null
for f in usr/bin/grafo usr/share/man/man1/grafo.1; do
  [ -f "$staging/$f" ] || { echo "check-packaging: $f was not installed" >&2; exit 1; }
  echo "installed: /$f"
done
# Each output is read with an x after it, which keeps its trailing newlines.
expected=$'0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx'
actual=$(cd examples && "$staging/usr/bin/grafo" && echo x)
[ "$actual" = "$expected" ] || { echo "check-packaging: the installed grafo printed: $actual" >&2; exit 1; }
echo "the installed grafo runs"

cmake -S examples/subproject -B build/subproject -DGRAFO_DIR="$PWD" >/dev/null
cmake --build build/subproject -j "$(nproc)" >/dev/null
expected=$'Info = 1\nInfo = 2\nInfo = 3\n--- fim da lista ---\n\nx'
actual=$(build/subproject/usa_lista && echo x)
[ "$actual" = "$expected" ] || { echo "check-packaging: the subproject printed: $actual" >&2; exit 1; }
tests=$(ctest --test-dir build/subproject -N | awk '/Total Tests:/ { print $3 }')
[ "$tests" = 0 ] || { echo "check-packaging: the subproject registered $tests of grafo's tests" >&2; exit 1; }
echo "as a subproject: grafo::lib links and runs, and no test of grafo's is registered"
