#!/bin/sh
# Removes the build trees that make made under BUILD, make distcheck's
# folder, and its tarballs, and nothing else. A folder BUILD/PRESET goes
# only when it holds the CMakeCache.txt of a build of this source tree, and
# never when it is the source tree or holds a file that git tracks. BUILD
# goes once empty.
# Usage: tools/clean.sh BUILD VERSION PRESET...
set -eu
build=${1:?usage: $0 BUILD VERSION PRESET...}
version=${2:?usage: $0 BUILD VERSION PRESET...}
shift 2
source_dir=$(pwd -P)

for preset in "$@"; do
  dir=$build/$preset
  [ -f "$dir/CMakeCache.txt" ] || continue
  if ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source_dir" "$dir/CMakeCache.txt"; then
    echo "clean: $dir is not a build of $source_dir: left alone"
    continue
  fi
  real=$(cd "$dir" && pwd -P)
  if [ "$real" = "$source_dir" ] ||
    git -C "$source_dir" ls-files --error-unmatch -- "$real" >/dev/null 2>&1; then
    echo "clean: $dir holds grafo's own files: left alone"
    continue
  fi
  rm -rf -- "$dir"
  echo "removed $dir"
done
# make distcheck's folder, when it holds only what distcheck makes: the
# tarball and its checksum, the tree unpacked (read-only) and its build.
check=$build/distcheck
if [ -d "$check" ]; then
  others=$(find "$check" -mindepth 1 -maxdepth 1 ! -name tree ! -name build \
    ! -name "grafo-$version*.tar.gz" ! -name "grafo-$version*.tar.gz.sha256")
  if [ -n "$others" ]; then
    echo "clean: $check holds files that distcheck did not make: left alone"
  else
    chmod -R u+w -- "$check"
    rm -rf -- "$check"
    echo "removed $check"
  fi
fi
# The release's, the snapshots' and the dirty trees' tarballs, and their
# checksums.
for tarball in "$build/grafo-$version".tar.gz "$build/grafo-$version"[+-]*.tar.gz \
  "$build/grafo-$version".tar.gz.sha256 "$build/grafo-$version"[+-]*.tar.gz.sha256; do
  if [ -f "$tarball" ]; then
    rm -f -- "$tarball"
    echo "removed $tarball"
  fi
done
[ "$(cd "$build" 2>/dev/null && pwd -P)" = "$source_dir" ] || rmdir -- "$build" 2>/dev/null || true
