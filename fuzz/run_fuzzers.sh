#!/usr/bin/env bash
# Runs each fuzz target named (all by default) for SECONDS seconds on a
# working copy of its seed corpus. Fails on any crash, leak, sanitizer report or disagreement with the
# reference; the input that caused it is left in BUILD_DIR/crashes/TARGET/.
# Save such an input into fuzz/corpus/TARGET/ and `make test` replays it.
# Usage: fuzz/run_fuzzers.sh BUILD_DIR SECONDS [TARGET...]
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR SECONDS [TARGET...]}" && pwd)
seconds=${2:?usage: $0 BUILD_DIR SECONDS [TARGET...]}
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(carga lista)
sources=$(cd "$(dirname "$0")" && pwd)

failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"        # grows with what the fuzzer finds
  crashes="$build/crashes/$target"
  log="$build/$target.log"
  mkdir -p "$corpus" "$crashes"
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
          -artifact_prefix="$crashes/")
  [ -f "$sources/$target.dict" ] && options+=(-dict="$sources/$target.dict")

  echo "fuzzing $target for ${seconds}s, in $(basename "$build")"
  if "$build/fuzz/${target}_fuzz" "${options[@]}" "$corpus" "$sources/corpus/$target" >"$log" 2>&1; then
    executions=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    echo "$target: clean, ${executions:-?} executions"
  else
    failed=1
    tail -n 40 "$log"
    echo "$target: FAILED; the input is in $crashes/, the whole log in $log"
  fi
done
exit "$failed"
