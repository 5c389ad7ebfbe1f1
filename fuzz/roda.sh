#!/usr/bin/env bash
# Runs each fuzz target for SECONDS seconds on a working copy of its seed
# corpus. Fails on any crash, leak, sanitizer report or disagreement with the
# reference; the input that caused it is left in BUILD_DIR/artefatos/TARGET/.
# Usage: fuzz/roda.sh BUILD_DIR SECONDS
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR SECONDS}" && pwd)
segundos=${2:?usage: $0 BUILD_DIR SECONDS}
fontes=$(cd "$(dirname "$0")" && pwd)

falhou=0
for alvo in carga lista; do
  corpus="$build/corpus/$alvo"        # grows with what the fuzzer finds
  artefatos="$build/artefatos/$alvo"
  log="$build/$alvo.log"
  mkdir -p "$corpus" "$artefatos"
  opcoes=(-max_total_time="$segundos" -timeout=10 -print_final_stats=1
          -artifact_prefix="$artefatos/")
  [ -f "$fontes/$alvo.dict" ] && opcoes+=(-dict="$fontes/$alvo.dict")

  echo "fuzzing $alvo for ${segundos}s"
  if "$build/fuzz/${alvo}_fuzz" "${opcoes[@]}" "$corpus" "$fontes/corpus/$alvo" >"$log" 2>&1; then
    execucoes=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    echo "$alvo: clean, ${execucoes:-?} executions"
  else
    falhou=1
    tail -n 40 "$log"
    echo "$alvo: FAILED; the input is in $artefatos/, the whole log in $log"
  fi
done
exit "$falhou"
