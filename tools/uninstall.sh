#!/bin/sh
# Removes what the installs from a build put, as the build's install
# manifests list them (install_manifest.txt, and install_manifest_<component>.txt
# for an install of one component): each path as the install wrote it,
# whatever prefix it used, inside DESTDIR when that is set. Only files that
# a manifest names and that are there; says which are missing. When none of
# them is there (a mistyped DESTDIR, or an uninstall already done), removes
# nothing and fails with one line saying so. The manifests are kept, so it
# can run again, after a partial uninstall too.
# Usage: DESTDIR=... tools/uninstall.sh BUILD_DIR
set -eu

build=${1:?usage: $0 BUILD_DIR}
destdir=${DESTDIR:-}
fail() { echo "uninstall: $*" >&2; exit 1; }

# Every path the manifests list, once, absolute ones only: what an install
# writes there. Read a line at a time, so a path is never split.
[ -n "$(find "$build" -maxdepth 1 -name 'install_manifest*.txt')" ] ||
  fail "no install manifest in $build: nothing was installed from this build"
paths=$(mktemp)
trap 'rm -f "$paths"' EXIT
find "$build" -maxdepth 1 -name 'install_manifest*.txt' -exec sh -c 'for m; do cat "$m"; echo; done' sh {} + |
  { grep '^/' || true; } | sort -u >"$paths"

listed=0 present=0
while IFS= read -r f; do
  listed=$((listed + 1))
  if [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then present=$((present + 1)); fi
done <"$paths"
[ "$present" -gt 0 ] ||
  fail "none of the $listed files that $build installed is under '${destdir:-/}': nothing removed"

while IFS= read -r f; do
  if [ -e "$destdir$f" ] || [ -L "$destdir$f" ]; then
    rm -f -- "$destdir$f"
    echo "removed $destdir$f"
  else
    echo "missing: $destdir$f"
  fi
done <"$paths"

# The directories named after grafo that the install made, once empty.
while IFS= read -r f; do
  d=$(dirname -- "$destdir$f")
  while :; do
    case $d in */grafo | */grafo/html) rmdir -- "$d" 2>/dev/null || break ;; *) break ;; esac
    d=$(dirname -- "$d")
  done
done <"$paths"
