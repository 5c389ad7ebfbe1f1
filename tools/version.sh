#!/bin/sh
# Prints grafo's version, as CMakeLists.txt's project() gives it.
# Usage: tools/version.sh (from anywhere)
set -eu
sed -n 's/^project.grafo VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
