#!/usr/bin/env bash
# Checks what the newest install from BUILD_DIR under DESTDIR (if given)
# put: the installed program runs on the shipped example and prints what it
# should, and examples/consumer builds against the installed CMake package
# and runs. The install is found by its record (tools/install-records.sh):
# the newest that holds the program and the CMake package; DESTDIR is taken
# as the install took it, relative to the working directory. A staged
# install is not where the dynamic linker looks, so a shared library there
# is found through LD_LIBRARY_PATH.
# Usage: tools/installcheck.sh BUILD_DIR [DESTDIR]
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [DESTDIR]}
# shellcheck source=tools/install-records.sh
. "$(dirname "$0")/install-records.sh"
destdir=$(normal_path "${2:-}")
fail() { echo "installcheck: $*" >&2; exit 1; }

program="" config="" library=""
while IFS= read -r r; do
  listed=$(files "$r")
  program=$(grep '/grafo$' <<<"$listed" | head -n 1 || true)
  config=$(grep '/grafoConfig\.cmake$' <<<"$listed" | head -n 1 || true)
  library=$(grep -E '/libgrafo\.(a|so\.[0-9.]*)$' <<<"$listed" | head -n 1 || true)
  [ -z "$program" ] || [ -z "$config" ] || break
done < <(DESTDIR=$destdir PREFIX='' records "$build" installs | sort -r)
[ -n "$program" ] && [ -n "$config" ] ||
  fail "no install of the program and the CMake package from $build under '${destdir:-/}': install first"
if [ -n "$destdir" ] && [ -n "$library" ]; then
  LD_LIBRARY_PATH=$destdir$(dirname "$library")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
  export LD_LIBRARY_PATH
fi

expected=$(printf '0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx')
actual=$(cd examples && "$destdir$program" && echo x) || fail "$destdir$program failed"
[ "$actual" = "$expected" ] || fail "$destdir$program printed: $actual"
echo "installcheck: $destdir$program runs on the example"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S examples/consumer -B "$work/build" -Dgrafo_DIR="$destdir$(dirname "$config")" >"$work/log" 2>&1 &&
  cmake --build "$work/build" >>"$work/log" 2>&1 || fail "the consumer did not build: $(tail -n 20 "$work/log")"
expected=$(printf '0,1,1,\n1,0,0,\n1,0,0,\nInfo = 2\nInfo = 1\nInfo = 1\n--- fim da lista ---\n\nx')
actual=$("$work/build/consumidor" && echo x) || fail "the consumer failed"
[ "$actual" = "$expected" ] || fail "the consumer printed: $actual"
echo "installcheck: a consumer builds against $destdir$(dirname "$config") and runs"
