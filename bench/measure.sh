#!/usr/bin/env bash
# Measures grafo against two empty programs: the floor (an empty <iostream>
# program, dynamically linked) and an empty static C program (what any
# process costs); and prints what the same program costs to start linked
# as grafo is. Counts instructions in an empty environment (every
# environment variable costs instructions at start) on its inputs, and
# fails when a ratio to the floor is above its budget in bench/budgets.txt,
# for the build's processor and the implementation its program uses. A
# native build is counted by callgrind; a cross build's programs run under the toolchain's emulator,
# qemu-user, which counts the target's own instructions: with -singlestep
# each instruction is a block of its own, which -d nochain,exec logs as one
# "Trace" line as it runs. Then checks that peak memory does not grow with
# the input, and, for a native build, if hyperfine is installed, prints the
# wall-clock ratios to the empty static C program of the 0/1 and the 3 x 3
# runs, without a budget: launching a process is most of them.
# Usage: bench/measure.sh BUILD_DIR   (a Release build with GRAFO_BENCH=ON;
#   make bench ARCH=arm64 makes and measures the arm64 cross build)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
# The target's processor, then the command that runs its programs here.
emulator=()
{
  IFS= read -r processor
  while IFS= read -r argument; do [ -z "$argument" ] || emulator+=("$argument"); done
} <"$build/bench/target.txt"
# A native build is counted by callgrind, a cross one by its emulator.
if [ ${#emulator[@]} -eq 0 ]; then native=1 counter=valgrind; else native=0 counter=${emulator[0]}; fi
for tool in "$counter" readelf /usr/bin/time; do
  command -v "$tool" >/dev/null ||
    { echo "measure.sh: $tool is missing; tools/install-dependencies.sh --ci installs it" >&2; exit 1; }
done
if [ "$native" = 0 ]; then
  emulator[0]=$(command -v "${emulator[0]}")
  # One instruction a block: qemu 8.1 renamed the option.
  if "${emulator[0]}" -h | grep -q -- -one-insn-per-tb; then one=-one-insn-per-tb; else one=-singlestep; fi
fi
examples=$(cd "$(dirname "$0")/../examples" && pwd)
grafo=$build/grafo
floor=$build/bench/empty_iostream
static=$build/bench/empty_static
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each input in a directory of its own, as GrafoADJ.txt: 100 x 100 of 0
# and 1, as adjacency matrices mostly are (zero-one), of 0 to 99 (small),
# of -999 to 9999 (mid) and of values spread over the whole 32-bit range
# (full-range), one space after each value; then each of them in the
# layouts people write (VALUES.LAYOUT): two spaces, columns right-aligned
# as "%*d" writes them, tabs and CRLF, indented rows with mixed runs of
# spaces and tabs. The tests' inputs (tests/Entradas.h), written by
# gera_entrada, a program of the build's, so run as its others.
values=(zero-one small mid full-range)
layouts=(two-spaces columns tabs-crlf mixed)
inputs=()
for v in "${values[@]}"; do inputs+=("$v"); done
for v in "${values[@]}"; do for l in "${layouts[@]}"; do inputs+=("$v.$l"); done; done
mkdir -p "$work"/{example,whitespace,run,run-none}
for name in "${inputs[@]}"; do
  mkdir -p "$work/$name"
  "${emulator[@]}" "$build/bench/gera_entrada" "${name%%.*}" \
    "$([ "${name#*.}" = "$name" ] && echo one-space || echo "${name#*.}")" >"$work/$name/GrafoADJ.txt"
done
cp "$examples/GrafoADJ.txt" "$work/example/GrafoADJ.txt"
# What a byte of whitespace costs: a megabyte of it, spaces, tabs and line
# ends mixed, before a one-vertex graph, against that graph alone.
awk 'BEGIN { for (i = 0; i < 200000; i++) printf "  \t\r\n"; print "1 7" }' >"$work/run/GrafoADJ.txt"
printf '1 7\n' >"$work/run-none/GrafoADJ.txt"
# 100 MB of whitespace before a one-vertex graph: memory must not follow it.
{ head -c 100000000 /dev/zero | tr '\0' ' '; printf '1 7\n'; } > "$work/whitespace/GrafoADJ.txt"

# Instructions of one run of PROGRAM in DIR, in an empty environment: by
# callgrind, or by the emulator's log of one block an instruction, written
# to descriptor 3 and counted as it comes.
instructions() {
  local dir=$1 program=$2
  if [ "$native" = 1 ]; then
    (cd "$dir" && env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null \
       "$program" 2>&1 >/dev/null) | awk '/Collected :/ { print $NF }'
  else
    (cd "$dir" && env -i "${emulator[@]}" "$one" -d nochain,exec -D /dev/fd/3 "$program" \
       3>&1 >/dev/null 2>/dev/null) | awk '/^Trace/ { n++ } END { if (n) print n }'
  fi
}

floor_count=$(instructions "$work/example" "$floor")
static_count=$(instructions "$work/example" "$static")
[ -n "$floor_count" ] && [ -n "$static_count" ] || { echo "measure.sh: $counter gave no count" >&2; exit 1; }
if [ "$native" = 1 ]; then how=callgrind; else how="${emulator[*]}, one Trace line an instruction"; fi
echo "instructions on $processor, $how, empty environment"
printf '  %-22s %10s\n' "floor (<iostream>)" "$floor_count" "empty static C" "$static_count"

# The implementation that the build's program reads and prints with,
# which picks the budgets' rows: scalar where GRAFO_SIMD is off; on x86-64,
# SSE2 where GRAFO_AVX2 is off or the processor lacks AVX2 (the program
# chooses at start-up), AVX2 otherwise; NEON on arm64.
cache=$build/CMakeCache.txt
if grep -qx 'GRAFO_SIMD:BOOL=OFF' "$cache"; then
  implementation=scalar
elif [ "$processor" = aarch64 ]; then
  implementation=neon
elif grep -qx 'GRAFO_AVX2:BOOL=OFF' "$cache" || ! grep -qw avx2 /proc/cpuinfo; then
  implementation=sse2
else
  implementation=avx2
fi
echo "build: $implementation"

# The budget of input NAME for this processor and implementation, from
# bench/budgets.txt.
budget() {
  awk -v p="$processor" -v i="$implementation" -v n="$1" '$1 == p && $2 == i && $3 == n {
      print $4; found = 1 }
    END { exit !found }' "$(dirname "$0")/budgets.txt" ||
    { echo "measure.sh: no budget for $processor $implementation $1 in bench/budgets.txt" >&2; exit 1; }
}

failed=0
printf '  %-22s %10s %9s %9s %8s\n' input grafo "/ floor" "/ static" budget
for name in "${inputs[@]}" example; do
  budget=$(budget "$name")
  count=$(instructions "$work/$name" "$grafo")
  [ -n "$count" ] || { echo "measure.sh: $counter gave no count for $name" >&2; exit 1; }
  awk -v c="$count" -v f="$floor_count" -v s="$static_count" -v b="$budget" -v l="$name" 'BEGIN {
    r = c / f
    printf "  %-22s %10d %9.4f %9.1f %8.4f%s\n", l, c, r, c / s, b, (r <= b ? "" : "  OVER BUDGET")
    exit (r <= b) ? 0 : 1
  }' || failed=1
done

# A run of whitespace, a byte: its budget is in instructions, not a ratio.
run_budget=$(budget whitespace)
run_count=$(instructions "$work/run" "$grafo")
none_count=$(instructions "$work/run-none" "$grafo")
awk -v c="$run_count" -v n="$none_count" -v b="$run_budget" 'BEGIN {
  r = (c - n) / 1000000
  printf "  %-22s %10.3f instructions a byte of whitespace, budget %.3f%s\n", "a run of whitespace", r, b,
    (r <= b ? "" : "  OVER BUDGET")
  exit (r <= b) ? 0 : 1
}' || failed=1

# Start-up: what the empty C program costs linked as grafo is, and the
# relocations that each start applies one by one (tools/check-packaging.sh
# holds grafo to them).
relocations() { "$(dirname "$0")/../tools/relocations.sh" "$1"; }
pie=$build/bench/empty_static_pie
echo "start-up: the empty C program linked as grafo is, $(instructions "$work/example" "$pie")" \
  "instructions and $(relocations "$pie") relocations; grafo, $(relocations "$grafo") relocations"

# Peak resident memory, in KiB, of a run in DIR (under the emulator, the
# emulator's, which holds the program's).
peak_kib() {
  (cd "$1" && env -i /usr/bin/time -f '%M' "${emulator[@]}" "$grafo" 2>&1 >/dev/null | tail -n 1)
}
small=$(peak_kib "$work/example")
large=$(peak_kib "$work/whitespace")
echo "peak RSS: 3 x 3 example ${small} KiB, 100 MB of whitespace ${large} KiB (allowed: 1024 KiB more)"
if [ $((large - small)) -gt 1024 ]; then
  echo "  OVER BUDGET: memory grows with the input"
  failed=1
fi

if [ "$native" = 1 ] && command -v hyperfine >/dev/null; then
  # Five rounds, the inputs and the two programs interleaved, of 1,000
  # launches each; a round's ratio is grafo's median to the empty static C
  # program's, and the median of the five is printed. A run takes well under
  # a millisecond, so whatever else the machine does moves single rounds;
  # the median of rounds moves little.
  echo "wall clock (hyperfine, median of 5 rounds of 1,000 runs, ratio to the empty static C program, no budget):"
  for round in 1 2 3 4 5; do
    for name in zero-one example; do
      json=$work/$name.$round.json
      (cd "$work/$name" && hyperfine -N --warmup 50 --runs 1000 --export-json "$json" \
         "$static" "$grafo" >/dev/null 2>&1)
      awk '/"median"/ { gsub(/[^0-9.e-]/, "", $2); m[k++] = $2 } END { if (k >= 2) print m[1] / m[0] }' \
        "$json" >>"$work/$name.ratios"
    done
  done
  for name in zero-one example; do
    sort -g "$work/$name.ratios" | awk -v n="$name" '{ r[NR] = $1 } END { printf "  %-12s %.2f\n", n, r[3] }'
  done
fi
exit "$failed"
