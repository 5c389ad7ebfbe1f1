#!/bin/sh
# make dist, then the tarball unpacked in BUILD/distcheck, made read-only,
# built and tested with its build beside it: what a packager does with it.
# Run as root, the tests run as nobody (tools/unprivileged.sh), whom the
# modes do stop.
# Usage: tools/distcheck.sh BUILD VERSION
set -eu
build=${1:?usage: $0 BUILD VERSION}
version=${2:?usage: $0 BUILD VERSION}
check=$build/distcheck

tools/dist.sh "$check" "$version" >/dev/null
name=$(tools/dist-name.sh "$version")
rm -rf "$check/tree" "$check/build"
mkdir -p "$check/tree"
# Absolute from here on: whether nobody can reach a path is asked of the
# path itself, never of one relative to a directory that only root is in.
check=$(cd "$check" && pwd)
(cd "$check" && sha256sum -c --quiet "$name.tar.gz.sha256") || { echo "distcheck: bad checksum" >&2; exit 1; }
tar -xzf "$check/$name.tar.gz" -C "$check/tree"
unpacked=$check/tree/$name
chmod -R a-w "$unpacked"
# Root writes whatever the modes say: the tests then run as nobody, where
# nobody can reach the tree and the build beside it, from the root
# directory, so that nothing resolves through a directory that only root
# is in.
who=$(tools/unprivileged.sh --who)
if [ "$who" = nobody ] && ! (cd / && runuser -u nobody -- test -r "$unpacked/CMakeLists.txt" -a -x "$check"); then
  echo "distcheck: nobody cannot reach $unpacked: testing as root, in a tree read-only by its modes alone" >&2
  who=root
fi
status=0
if [ "$who" = nobody ]; then
  tools/unprivileged.sh "$check/build" make -C "$unpacked" test BUILD="$check/build" || status=$?
else
  make -C "$unpacked" test BUILD="$check/build" || status=$?
fi
chmod -R u+w "$unpacked"
[ "$status" -eq 0 ] || { echo "distcheck: the tarball's tests failed" >&2; exit 1; }
[ -z "$(cd "$unpacked" && find . -newer "$check/$name.tar.gz" -print | head -n 1)" ] ||
  { echo "distcheck: the tests wrote into the tree" >&2; exit 1; }
echo "distcheck: $name.tar.gz builds and passes its tests in a tree read-only to $who"
