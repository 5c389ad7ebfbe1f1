#!/bin/sh
# Removes what an install put, as the build's install manifest lists it,
# inside DESTDIR when that is set: only files that the manifest names, that
# lie under the install prefix, and that are there. Says which are missing.
# When none of them is there (a mistyped DESTDIR, or an uninstall already
# done), removes nothing and fails with one line saying so. The manifest is
# always kept, so it can run again, after a partial uninstall too.
# Usage: DESTDIR=... tools/uninstall.sh MANIFEST PREFIX
set -eu

manifest=${1:?usage: $0 MANIFEST PREFIX}
prefix=${2%/}
destdir=${DESTDIR:-}
fail() { echo "uninstall: $*" >&2; exit 1; }

[ -f "$manifest" ] || fail "no $manifest: nothing was installed from this build"
[ -n "${2:-}" ] || fail "the install prefix of $manifest is not known"

# Whether the manifest's entry $1 is under the prefix; others are left alone.
under_prefix() {
  case $1 in "$prefix"/*) return 0 ;; *) return 1 ;; esac
}

listed=0 present=0
while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  listed=$((listed + 1))
  if under_prefix "$f" && { [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; }; then
    present=$((present + 1))
  fi
done <"$manifest"
[ "$present" -gt 0 ] ||
  fail "none of the $listed files in $manifest is under '$destdir$prefix': nothing removed"

while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  if ! under_prefix "$f"; then
    echo "left alone, outside $prefix: $f"
  elif [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then
    rm -f -- "$destdir$f"
    echo "removed $destdir$f"
  else
    echo "missing: $destdir$f"
  fi
done <"$manifest"

# The directories named after grafo that the install made, once empty.
while IFS= read -r f || [ -n "$f" ]; do
  d=$(dirname -- "$destdir$f")
  case $d in */grafo) rmdir -- "$d" 2>/dev/null || true ;; esac
done <"$manifest"
