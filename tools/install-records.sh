#!/bin/sh
# Prints, a path a line, oldest first, the records of the installs from
# BUILD_DIR (BUILD_DIR/installs/, cmake/InstallRecord.cmake writes them)
# made under DESTDIR (none: the real system), and with PREFIX set, only
# those to that prefix. Prints nothing when there are none.
# Usage: [DESTDIR=...] [PREFIX=...] tools/install-records.sh BUILD_DIR
set -eu
build=${1:?usage: $0 BUILD_DIR}
tab=$(printf '\t')
[ -d "$build/installs" ] || exit 0
find "$build/installs" -maxdepth 1 -name '*.txt' | sort | while IFS= read -r r; do
  # Only a record's own destdir and prefix lines, whole.
  grep -qxF "destdir$tab${DESTDIR:-}" "$r" || continue
  [ -z "${PREFIX:-}" ] || grep -qxF "prefix$tab$PREFIX" "$r" || continue
  printf '%s\n' "$r"
done
