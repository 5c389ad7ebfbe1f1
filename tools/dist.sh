#!/bin/sh
# Writes BUILD/NAME.tar.gz from the committed tree, the same bytes every
# time, and BUILD/NAME.tar.gz.sha256 beside it, which it prints; NAME is
# what tools/dist-name.sh says: grafo-VERSION for the release commit, a
# snapshot's name for any other. Files that only the project's own CI needs
# are left out (.gitattributes); a snapshot's has snapshot.txt, its version
# and date. Fails with one line outside a git work
# tree, and on uncommitted changes to tracked files unless DIST_DIRTY=1,
# which archives the work tree as NAME-dirty.tar.gz.
# Usage: [DIST_DIRTY=1] tools/dist.sh BUILD VERSION
set -eu
build=${1:?usage: $0 BUILD VERSION}
version=${2:?usage: $0 BUILD VERSION}
fail() { echo "dist: $*" >&2; exit 1; }

# This tree's own repository: an unpacked tarball inside another project's
# work tree must not archive that project.
top=$(git rev-parse --show-toplevel 2>/dev/null) && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ] ||
  fail "not a git work tree, or one that git does not trust: a tarball is made from a clone"
name=$(tools/dist-name.sh "$version")
tree=HEAD
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  [ "${DIST_DIRTY:-}" = 1 ] ||
    fail "uncommitted changes; commit them, or DIST_DIRTY=1 archives the work tree as $name-dirty"
  name=$name-dirty
  tree=$(git stash create)
fi
mkdir -p "$build"
# A snapshot's tarball says what it is, for the man page's header
# (CMakeLists.txt reads it): its version and its commit's date, in UTC.
extra=
if [ "$name" != "grafo-$version" ]; then
  extra=$(mktemp -d)
  trap 'rm -rf "$extra"' EXIT
  printf 'version %s\ndate %s\n' "${name#grafo-}" \
    "$(TZ=UTC git log -1 --date=format-local:%Y-%m-%d --format=%cd HEAD)" >"$extra/snapshot.txt"
fi
git archive --format=tar --prefix="$name/" ${extra:+"--add-file=$extra/snapshot.txt"} "$tree" |
  gzip -n -9 >"$build/$name.tar.gz.part"
mv -f "$build/$name.tar.gz.part" "$build/$name.tar.gz"
(cd "$build" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256.part" &&
  mv -f "$name.tar.gz.sha256.part" "$name.tar.gz.sha256" && cat "$name.tar.gz.sha256")
