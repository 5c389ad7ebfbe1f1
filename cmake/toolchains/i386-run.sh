#!/bin/sh
# Runs an i386 program on an x86-64 kernel: a static one as it is, a
# dynamic one through the cross toolchain's loader and libraries, which an
# x86-64 system need not have installed where the program looks for them.
# Usage: i386-run.sh PROGRAM [ARGUMENT...]
root=/usr/i686-linux-gnu/lib
if LC_ALL=C readelf -lW "$1" 2>/dev/null | grep -q 'Requesting program interpreter'; then
  exec "$root/ld-linux.so.2" --library-path "$root" "$@"
fi
exec "$@"
