#!/usr/bin/env bash
# Reads the records of the installs from a build, which
# cmake/InstallRecord.cmake writes in BUILD_DIR/installs/ (that file says
# what a record holds):
#   tools/install-records.sh BUILD_DIR  the records of the installs made
#     under DESTDIR (none: the real system), and with PREFIX set, only those
#     to that prefix; a path a line, oldest first; nothing when there are none
#   tools/install-records.sh --leftover BUILD_DIR  the records under DESTDIR
#     of directories that an uninstall could not remove yet, as they were not
#     empty (tools/uninstall.sh)
#   tools/install-records.sh --files RECORD  the files and links that RECORD
#     lists, a path a line, without DESTDIR
#   tools/install-records.sh --normal PATH  PATH as a record holds one:
#     absolute from the working directory, with no ".", "..", doubled or
#     trailing "/", as CMake takes a relative DESTDIR or prefix
# DESTDIR and PREFIX are taken as the install took them: relative to the
# working directory, with any trailing "/".
set -euo pipefail
tab=$'\t'

normal_path() {
  local path=$1 part out=""
  local -a parts kept=()
  [ -n "$path" ] || { echo ""; return; }
  case $path in /*) ;; *) path=$PWD/$path ;; esac
  IFS=/ read -r -a parts <<<"$path"
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..) [ ${#kept[@]} = 0 ] || unset 'kept[${#kept[@]}-1]' ;;
      *) kept+=("$part") ;;
    esac
  done
  for part in "${kept[@]}"; do out+="/$part"; done
  echo "${out:-/}"
}

# The value of KEY in RECORD's header.
header() { sed -n "s/^$2$tab//p;/^dir$tab/q" "$1" | head -n 1; }

records() {
  local build=$1 kind=$2 destdir prefix r
  destdir=$(normal_path "${DESTDIR:-}")
  prefix=$(normal_path "${PREFIX:-}")
  [ -d "$build/installs" ] || return 0
  find "$build/installs" -maxdepth 1 -name '*.txt' | sort | while IFS= read -r r; do
    [ "$(head -n 1 "$r")" = "grafo-install-record${tab}2" ] || continue
    grep -qxF "destdir$tab$destdir" "$r" || continue
    if [ "$kind" = leftover ]; then
      grep -qxF "state${tab}leftover" "$r" || continue
    else
      ! grep -qxF "state${tab}leftover" "$r" || continue
      [ -z "$prefix" ] || [ "$(header "$r" prefix)" = "$prefix" ] || continue
    fi
    printf '%s\n' "$r"
  done
}

files() {
  local dir="" line
  while IFS= read -r line; do
    case $line in
      "dir$tab"*) dir=${line#dir$tab} ;;
      "file$tab"*) line=${line#file$tab}; printf '%s/%s\n' "$dir" "${line#*$tab}" ;;
      "link$tab"*) line=${line#link$tab}; printf '%s/%s\n' "$dir" "${line%%$tab*}" ;;
    esac
  done <"$1"
}

# Sourced (tools/uninstall.sh, tools/installcheck.sh), it only defines the
# functions above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
case ${1:-} in
  --leftover) records "${2:?usage: $0 --leftover BUILD_DIR}" leftover ;;
  --files) files "${2:?usage: $0 --files RECORD}" ;;
  --normal) normal_path "${2?usage: $0 --normal PATH}" ;;
  '' | -*) echo "usage: $0 BUILD_DIR | --leftover BUILD_DIR | --files RECORD | --normal PATH" >&2; exit 2 ;;
  *) records "$1" installs ;;
esac
