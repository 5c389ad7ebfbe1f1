#!/bin/sh
# make dist, then the tarball unpacked in BUILD/distcheck, made read-only,
# built and tested with its build beside it: what a packager does with it.
# Usage: tools/distcheck.sh BUILD VERSION
set -eu
build=${1:?usage: $0 BUILD VERSION}
version=${2:?usage: $0 BUILD VERSION}
check=$build/distcheck

tools/dist.sh "$check" "$version" >/dev/null
name=$(tools/dist-name.sh "$version")
rm -rf "$check/tree" "$check/build"
mkdir -p "$check/tree"
(cd "$check" && sha256sum -c --quiet "$name.tar.gz.sha256") || { echo "distcheck: bad checksum" >&2; exit 1; }
tar -xzf "$check/$name.tar.gz" -C "$check/tree"
unpacked=$check/tree/$name
chmod -R a-w "$unpacked"
status=0
make -C "$unpacked" test BUILD="$(cd "$check" && pwd)/build" || status=$?
chmod -R u+w "$unpacked"
[ "$status" -eq 0 ] || { echo "distcheck: the tarball's tests failed" >&2; exit 1; }
echo "distcheck: $name.tar.gz builds and passes its tests in a read-only tree"
