#!/usr/bin/env bash
# Counts, with callgrind, the instructions of a whole run of grafo on a
# 100 x 100 adjacency file and those of the floor program, and prints both and
# their ratio. Fails when the ratio is above the budget (LIMITE, default 2.0).
# Usage: bench/mede.sh BUILD_DIR   (a Release build holding grafo and piso)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
limite=${LIMITE:-2.0}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A deterministic 0/1 matrix at full capacity.
awk 'BEGIN {
  n = 100; print n
  for (i = 0; i < n; i++) {
    linha = ""
    for (j = 0; j < n; j++) linha = linha ((i * 7 + j * 13) % 5 == 0) " "
    print linha
  }
}' > "$dir/GrafoADJ.txt"

instrucoes() {
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" \
     2>&1 >/dev/null) | awk '/Collected :/ { print $NF }'
}

grafo=$(instrucoes "$build/grafo")
piso=$(instrucoes "$build/bench/piso")
[ -n "$grafo" ] && [ -n "$piso" ] || { echo "mede.sh: callgrind gave no count" >&2; exit 1; }

awk -v g="$grafo" -v p="$piso" -v l="$limite" 'BEGIN {
  r = g / p
  printf "grafo (100 x 100): %d instructions\n", g
  printf "piso (<iostream>): %d instructions\n", p
  printf "ratio: %.3f (budget %.1f)\n", r, l
  exit (r <= l) ? 0 : 1
}'
