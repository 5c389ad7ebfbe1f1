#!/bin/sh
# Checks what the newest install from BUILD_DIR under DESTDIR (if given)
# put: the installed program runs on the shipped example and prints what it
# should, and examples/consumer builds against the installed CMake package
# and runs. The install is found by its record (tools/install-records.sh):
# the newest that holds the program and the CMake package. A staged install is not where the dynamic linker looks,
# so a shared library there is found through LD_LIBRARY_PATH.
# Usage: tools/installcheck.sh BUILD_DIR [DESTDIR]
set -eu
build=${1:?usage: $0 BUILD_DIR [DESTDIR]}
destdir=${2:-}
fail() { echo "installcheck: $*" >&2; exit 1; }
tab=$(printf '\t')

record=$(DESTDIR=$destdir PREFIX= "$(dirname "$0")/install-records.sh" "$build" | sort -r |
  while IFS= read -r r; do
    grep -q "^file$tab.*/grafo\$" "$r" && grep -q "^file$tab.*/grafoConfig\\.cmake\$" "$r" &&
      { printf '%s\n' "$r"; break; }
  done)
[ -n "$record" ] || fail "no install of the program and the CMake package from $build under '${destdir:-/}': install first"
program=$(sed -n "s/^file$tab\\(.*\\/grafo\\)\$/\\1/p" "$record" | head -n 1)
config=$(sed -n "s/^file$tab\\(.*\\/grafoConfig\\.cmake\\)\$/\\1/p" "$record" | head -n 1)
library=$(sed -n "s/^file$tab\\(.*\\/libgrafo\\.[as][o.0-9]*\\)\$/\\1/p" "$record" | head -n 1)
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
