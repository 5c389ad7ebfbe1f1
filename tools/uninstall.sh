#!/usr/bin/env bash
# Removes what the installs from a build wrote, as their records in
# BUILD_DIR/installs/ list it (cmake/InstallRecord.cmake writes one per
# install, full or of one component, to any prefix, even one that failed
# half-way): the installs made under the DESTDIR given now (none: the real
# system), and with PREFIX set, only those to that prefix. DESTDIR and
# PREFIX are taken as the install took them (tools/install-records.sh).
#
# A file goes only if it is still the one that the install wrote (the same
# SHA-256, or a link to the same target), reached through the same
# directories as then: where a directory on its way is now a symbolic link
# that leads elsewhere, nothing is removed through it. Anything else is
# named and kept, and the run goes on. Then each directory that an install
# made goes, once empty; one that is not empty yet (a nested prefix's
# install is still in it) is kept in a record of its own, and a later
# uninstall under the same DESTDIR removes it once it is. A record that
# names a path outside its prefix and install directories, or one that is
# not normal (".."), is not acted on, and the run fails at its end.
#
# The records of the installs undone are dropped, so a second run fails.
# When none of their files is there (a DESTDIR mistyped), removes nothing,
# keeps the records and fails with one line saying so. An install whose
# record is gone (its build tree removed) is not known here.
# Usage: [DESTDIR=...] [PREFIX=...] tools/uninstall.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
# shellcheck source=tools/install-records.sh
. "$(dirname "$0")/install-records.sh"
destdir=$(normal_path "${DESTDIR:-}")
prefix=$(normal_path "${PREFIX:-}")
fail() { echo "uninstall: $*" >&2; exit 1; }
where="under '${destdir:-/}'${prefix:+ to the prefix $prefix}"

mapfile -t chosen < <(records "$build" installs)
mapfile -t leftover < <(records "$build" leftover)
[ ${#chosen[@]} -gt 0 ] || fail "no install from $build is recorded $where: nothing removed"

# Whether directory D lies in one of the roots given after it.
inside() {
  local d=$1 root
  shift
  for root in "$@"; do
    [ "$root" = / ] || [ "$d" = "$root" ] || [ "${d#"$root"/}" != "$d" ] && return 0
  done
  return 1
}

# Whether directory D lies above one of the roots given after it.
above() {
  local d=$1 root
  shift
  for root in "$@"; do
    [ "${root#"$d"/}" = "$root" ] || return 0
  done
  return 1
}

# The entries of the chosen records, newest first, a file once: what it is
# (file or link), its directory, where that led at the install, its name,
# and its SHA-256 or link target. Directories made: a path a line, with
# where each led.
kinds=() dirs=() reals=() names=() values=()
declare -A seen made_real
bad=()
read_record() {
  local r=$1 line key value dir="" real="" roots=()
  local -a entries=()
  local record_prefix
  record_prefix=$(header "$r" prefix)
  roots=("$record_prefix")
  while IFS= read -r line; do
    key=${line%%$tab*}
    value=${line#*$tab}
    case $key in
      root) roots+=("$value") ;;
      dir)
        dir=$value
        [ "$(normal_path "$dir")" = "$dir" ] || { bad+=("$r: $dir is not a normal path"); return; } ;;
      real) real=$value ;;
      made)
        # A directory it made: in a root, or above one (made for it).
        inside "$dir" "${roots[@]}" || above "$dir" "${roots[@]}" ||
          { bad+=("$r: $dir is outside its prefix"); return; }
        entries+=("made" "$dir" "$real" "" "") ;;
      file | link)
        inside "$dir" "${roots[@]}" || { bad+=("$r: $dir is outside its prefix"); return; }
        local name=${value%%$tab*} rest=${value#*$tab}
        if [ "$key" = file ]; then name=$rest rest=${value%%$tab*}; fi
        case $name in '' | . | .. | */*) bad+=("$r: a file named '$name'"); return ;; esac
        entries+=("$key" "$dir" "$real" "$name" "$rest") ;;
    esac
  done <"$r"
  # Only a record found sound is acted on.
  local i
  for ((i = 0; i < ${#entries[@]}; i += 5)); do
    if [ "${entries[i]}" = made ]; then
      made_real[${entries[i + 1]}]=${entries[i + 2]}
    elif [ -z "${seen[${entries[i + 1]}/${entries[i + 3]}]:-}" ]; then
      seen[${entries[i + 1]}/${entries[i + 3]}]=1
      kinds+=("${entries[i]}") dirs+=("${entries[i + 1]}") reals+=("${entries[i + 2]}")
      names+=("${entries[i + 3]}") values+=("${entries[i + 4]}")
    fi
  done
}
for ((k = ${#chosen[@]} - 1; k >= 0; k--)); do read_record "${chosen[k]}"; done
# Which of the directories are the chosen installs' own: of the others,
# left by earlier uninstalls, the ones still not empty are kept silently.
declare -A own
for d in "${!made_real[@]}"; do own[$d]=1; done
for r in "${leftover[@]}"; do read_record "$r"; done

present=0
for i in "${!names[@]}"; do
  f=$destdir${dirs[i]}/${names[i]}
  if [ -e "$f" ] || [ -L "$f" ]; then present=$((present + 1)); fi
done
if [ "$present" = 0 ] && [ ${#names[@]} -gt 0 ]; then
  fail "none of the ${#names[@]} files that $build installed $where is there: nothing removed"
fi

# Enters directory DIR (under DESTDIR) if it still leads to REAL, where it
# led at the install; otherwise prints why not, "missing" when it is gone,
# and fails.
enter() {
  local dir=$1 real=$2 now
  cd -P -- "$destdir$dir/" 2>/dev/null || { echo missing; return 1; }
  now=$(pwd -P)
  [ "$now" = "$real" ] || { echo "kept: $destdir$dir now leads to $now, not to $real as at the install"; return 1; }
}

# Removes one entry, from inside its directory once that is known to be the
# one the install wrote into; prints what became of it.
remove() {
  local kind=$1 dir=$2 real=$3 name=$4 value=$5
  enter "$dir" "$real" || return 0
  if [ "$kind" = link ]; then
    if [ -L "$name" ] && [ "$(readlink -- "$name")" = "$value" ]; then rm -f -- "$name" && echo removed; return; fi
  elif [ -f "$name" ] && [ ! -L "$name" ] && [ "$(sha256sum <"$name" | cut -c1-64)" = "$value" ]; then
    rm -f -- "$name" && echo removed
    return
  fi
  if [ -L "$name" ]; then
    echo "kept: now a symbolic link"
  elif [ -d "$name" ]; then
    echo "kept: now a directory"
  elif [ -e "$name" ]; then
    echo "kept: not the file installed, changed since"
  else
    echo missing
  fi
}
for i in "${!names[@]}"; do
  f=$destdir${dirs[i]}/${names[i]}
  outcome=$(remove "${kinds[i]}" "${dirs[i]}" "${reals[i]}" "${names[i]}" "${values[i]}")
  case $outcome in
    removed) echo "removed $f" ;;
    missing) echo "missing: $f" ;;
    *) echo "${outcome%%:*} $f:${outcome#*:}" ;;
  esac
done

# Removes directory D that an install made, if empty, from inside its
# parent once that is known to be where it was at the install; prints what
# became of it.
remove_dir() {
  local d=$1 real=$2 name=${1##*/}
  [ -d "$destdir$d" ] && [ ! -L "$destdir$d" ] || { echo gone; return; }
  local parent=${real%/*}
  enter "${d%/*}" "${parent:-/}" >/dev/null ||
    { enter "$d" "$real" || return 0; echo "kept: the directory above it no longer leads where it did"; return; }
  if rmdir -- "$name" 2>/dev/null; then echo removed; else echo "not empty"; fi
}
# The directories made, deepest first.
remaining=()
while IFS= read -r d; do
  [ -n "$d" ] || continue
  outcome=$(remove_dir "$d" "${made_real[$d]}")
  case $outcome in
    removed) echo "removed $destdir$d/" ;;
    "not empty") remaining+=("$d") ;;
    gone | missing) ;;
    *) echo "${outcome%%:*} $destdir$d/:${outcome#*:}" ;;
  esac
done < <(for d in "${!made_real[@]}"; do printf '%s\n' "$d"; done | sort -r)

for r in "${chosen[@]}" "${leftover[@]}"; do
  case " ${bad[*]} " in *" $r: "*) ;; *) rm -f -- "$r" ;; esac
done
if [ ${#remaining[@]} -gt 0 ]; then
  record=$build/installs/$(date -u +%Y%m%dT%H%M%S)-leftover-$$.txt
  {
    printf 'grafo-install-record\t2\ndestdir\t%s\nprefix\t\ncomponent\t\nstate\tleftover\n' "$destdir"
    for d in "${remaining[@]}"; do printf 'dir\t%s\nreal\t%s\nmade\n' "$d" "${made_real[$d]}"; done
  } >"$record.part"
  mv -f -- "$record.part" "$record"
  for d in "${remaining[@]}"; do
    [ -z "${own[$d]:-}" ] || echo "kept $destdir$d/: not empty (a later uninstall removes it once it is)"
  done
fi
[ ${#bad[@]} = 0 ] || fail "records not acted on, and kept: $(printf '%s; ' "${bad[@]}")"
