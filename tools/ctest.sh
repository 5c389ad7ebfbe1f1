#!/usr/bin/env bash
# Runs ctest on TEST_DIR with the arguments given, then names each test that
# did not run and why: the reason its output gave ("skipped: <why>", as the
# memcheck tests print, or the message after GoogleTest's "Skipped"), which
# ctest itself leaves out. Exits as ctest did.
# Usage: tools/ctest.sh TEST_DIR [CTEST_ARG...]
set -uo pipefail
dir=${1:?usage: $0 TEST_DIR [CTEST_ARG...]}
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ctest --test-dir "$dir" "$@" | tee "$out"
status=${PIPESTATUS[0]}
# ctest lists them as "  <n> - <name> (Skipped)" after "did not run:".
skipped=$(sed -n '/^The following tests did not run:/,/^$/s/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$out")
if [ -n "$skipped" ]; then
  echo "Why they were skipped:"
  while IFS= read -r name; do
    reason=$(awk -v name="$name" '
      $0 ~ /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); current = $0; next }
      current != name { next }
      /^<end of output>$/ { current = ""; next }
      after_skip { print; exit }
      /^skipped: / { sub(/^skipped: /, ""); print; exit }
      /: Skipped$/ { after_skip = 1 }' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null)
    echo "  $name: ${reason:-(it gave no reason)}"
  done <<<"$skipped"
fi
exit "$status"
