#!/bin/sh
# Removes what the installs from a build put, as their records in
# BUILD_DIR/installs/ list it (cmake/InstallRecord.cmake writes one per
# install, full or of one component, to any prefix): the installs made
# under the DESTDIR given now (none: the real system), and with PREFIX set,
# only those to that prefix. For each, the files it wrote that are still
# there, then the directories it made, once they are empty; files already
# gone are named as missing. The records of the installs undone are then
# dropped, so a second run fails. When none of their files is there (a
# DESTDIR mistyped), removes nothing, keeps the records and fails with one
# line saying so. An install whose record is gone (its build tree removed)
# is not known here, and nothing of it is removed.
# Usage: [DESTDIR=...] [PREFIX=...] tools/uninstall.sh BUILD_DIR
set -eu

build=${1:?usage: $0 BUILD_DIR}
destdir=${DESTDIR:-}
prefix=${PREFIX:-}
fail() { echo "uninstall: $*" >&2; exit 1; }
tab=$(printf '\t')

# The records of the installs chosen, one path a line.
records=$(mktemp)
paths=$(mktemp)
dirs=$(mktemp)
trap 'rm -f "$records" "$paths" "$dirs"' EXIT
"$(dirname "$0")/install-records.sh" "$build" >"$records"
where="under '${destdir:-/}'${prefix:+ to the prefix $prefix}"
[ -s "$records" ] || fail "no install from $build is recorded $where: nothing removed"

while IFS= read -r r; do
  sed -n "s/^file$tab//p" "$r" >>"$paths"
  sed -n "s/^dir$tab//p" "$r" >>"$dirs"
done <"$records"
sort -u -o "$paths" "$paths"
# Deepest first.
sort -u -r -o "$dirs" "$dirs"

listed=0 present=0
while IFS= read -r f; do
  listed=$((listed + 1))
  if [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then present=$((present + 1)); fi
done <"$paths"
[ "$present" -gt 0 ] ||
  fail "none of the $listed files that $build installed $where is there: nothing removed"

while IFS= read -r f; do
  if [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then
    rm -f -- "$destdir$f"
    echo "removed $destdir$f"
  else
    echo "missing: $destdir$f"
  fi
done <"$paths"
while IFS= read -r d; do
  if rmdir -- "$destdir$d" 2>/dev/null; then echo "removed $destdir$d/"; fi
done <"$dirs"
while IFS= read -r r; do rm -f -- "$r"; done <"$records"
