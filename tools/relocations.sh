#!/bin/sh
# Prints how many relocations the dynamic linker, or a static PIE's own
# start-up code, applies to FILE when it starts: the entries of .rela.dyn
# plus the addresses that packed (RELR) relocations stand for.
# Usage: tools/relocations.sh FILE
set -eu
file=${1:?usage: $0 FILE}
readelf -Wr "$file" | awk '/^Relocation section .\.rela\.dyn/ { n += $(NF - 1) }
                           /^ *[0-9]+ offsets$/ { n += $1 } END { print n + 0 }'
