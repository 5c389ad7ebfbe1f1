#!/bin/sh
# Runs COMMAND so that files without write bits cannot be written: as the
# caller, or, when the caller is root (whom no mode stops), as nobody, with
# HOME and TMPDIR in WORK_DIR, which it makes and gives to nobody.
# WORK_DIR and the paths COMMAND uses must be reachable by nobody: their
# parents searchable by others.
#   tools/unprivileged.sh WORK_DIR COMMAND [ARG...]
#   tools/unprivileged.sh --who   prints the user that COMMAND would run as
set -eu
as_nobody() { [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; }

if [ "${1:-}" = --who ]; then
  if as_nobody; then echo nobody; else id -un; fi
  exit 0
fi
work=${1:?usage: $0 WORK_DIR COMMAND [ARG...]}
shift
[ $# -gt 0 ] || { echo "usage: $0 WORK_DIR COMMAND [ARG...]" >&2; exit 2; }
if as_nobody; then
  mkdir -p "$work/tmp"
  chown -R nobody "$work"
  exec runuser -u nobody -- env HOME="$work" TMPDIR="$work/tmp" "$@"
fi
exec "$@"
