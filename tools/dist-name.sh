#!/bin/sh
# Prints the name that `make dist` gives the tarball of this work tree's
# HEAD, without .tar.gz: grafo-VERSION for the release commit, the one that
# gave VERSION its date in CHANGELOG.md (the repository has no tags), and
# grafo-VERSION+gitYYYYMMDD.COMMIT for any other, from the commit's date in
# UTC and its short hash, so that a snapshot never passes for the release.
# Usage: tools/dist-name.sh VERSION
set -eu
version=${1:?usage: $0 VERSION}
# The oldest commit that changed a line "## [VERSION] - DATE": the one that
# gave the entry its date.
pattern="^## \\[$(printf '%s' "$version" | sed 's/\./\\./g')\\] - [0-9]"
release=$(git log --format=%H -G"$pattern" -- CHANGELOG.md | tail -n 1)
if [ -n "$release" ] && [ "$release" = "$(git rev-parse HEAD)" ]; then
  echo "grafo-$version"
else
  date=$(TZ=UTC git log -1 --date=format-local:%Y%m%d --format=%cd HEAD)
  echo "grafo-$version+git$date.$(git rev-parse --short=7 HEAD)"
fi
