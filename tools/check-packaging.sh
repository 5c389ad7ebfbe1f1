#!/usr/bin/env bash
# Checks grafo as a packager and other projects take it, each check once:
#  - `make install` into a staging directory puts the program, its man page,
#    the library, its headers (the generated version and export headers
#    among them), its CMake package and its pkg-config file in place; the
#    release build holds nothing that does not install; the installed
#    program runs, is a static PIE with packed relocations, and has the
#    hardening of a distribution's build (checked with readelf and objdump);
#    it starts without the C++ exception runtime, with no more relocations
#    than an empty static PIE, give or take 32;
#  - configuring without GoogleTest stops with a message that says what to do;
#  - examples/consumer, a program that loads a graph through the library and
#    uses its list, builds, links and runs with grafo found by find_package in
#    the staging directory, through pkg-config, by FetchContent from this
#    clone, and by add_subdirectory; the last two build no grafo program and
#    register none of grafo's tests;
#  - a shared build: libgrafo.so.<major> with its SONAME, exporting the API
#    and nothing internal, used by the consumer through find_package and
#    pkg-config, while the program still links statically unless asked;
#  - grafo.pc with an absolute include directory;
#  - `make clean` beside a file of the user's, which it leaves alone;
#  - `make dist` twice gives the same bytes, and the tarball, unpacked in a
#    fresh directory, builds and passes its tests (a distcheck);
#  - at the end, `make uninstall` with a wrong DESTDIR removes nothing and
#    fails, with the right one removes everything, and run again fails.
# Everything is built in a temporary directory, so the tree may be read-only.
# JOBS (default: every core) caps the jobs of its builds and of the makes it
# runs.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
staging=$work/staging
fail() { echo "check-packaging: $*" >&2; exit 1; }
jobs=${JOBS:-$(nproc)}
version=$(tools/version.sh)
# The SONAME: libgrafo.so.<major>.
soname=libgrafo.so.${version%%.*}

make install BUILD="$work/build" DESTDIR="$staging" prefix=/usr >/dev/null
libdir=$(dirname "$(cd "$staging" && find usr -name libgrafo.a)")
for f in usr/bin/grafo usr/share/man/man1/grafo.1 "$libdir/libgrafo.a" usr/include/grafo/Grafo.h \
  usr/include/grafo/ListaSE.h usr/include/grafo/Versao.h usr/include/grafo/Exporta.h \
  "$libdir/cmake/grafo/grafoConfig.cmake" "$libdir/cmake/grafo/grafoConfigVersion.cmake" \
  "$libdir/pkgconfig/grafo.pc"; do
  [ -f "$staging/$f" ] || fail "$f was not installed"
done
[ ! -e "$staging/usr/include/grafo/Escrita.h" ] || fail "a private header was installed"
[ ! -e "$work/build/release/bench" ] || fail "the release build built the benchmark"
grep -qF "#define GRAFO_VERSION \"$version\"" "$staging/usr/include/grafo/Versao.h" || fail "Versao.h has no version"
echo "installed, under $staging:"
(cd "$staging" && find . -type f | sort | sed 's/^\./  /')

# Each output is read with an x after it, which keeps its trailing newlines.
expected=$'0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx'
program=$staging/usr/bin/grafo
actual=$(cd examples && "$program" && echo x)
[ "$actual" = "$expected" ] || fail "the installed grafo printed: $actual"
# A static PIE where the toolchain links one, as configure found; a dynamic
# PIE elsewhere, held to what applies to it.
if grep -qx 'GRAFO_TOOLCHAIN_HAS_STATIC_PIE:INTERNAL=1' "$work/build/release/CMakeCache.txt"; then
  static_pie=1
  file "$program" | grep -q "static-pie linked" || fail "grafo is not a static PIE"
  echo "the installed grafo runs, and is a static PIE"
else
  static_pie=0
  file "$program" | grep -q "pie executable.*dynamically linked" || fail "grafo is not a PIE"
  echo "the installed grafo runs, and is a dynamic PIE: this toolchain links no static one"
fi

# The hardening, as the tools show it. Args: what, then a command whose
# output must match the pattern that follows.
shows() {
  local what=$1 pattern=$2 lines
  shift 2
  lines=$("$@" 2>/dev/null | grep -E -- "$pattern" || true)
  [ -n "$lines" ] || fail "no $what: nothing in \`$*\` matches $pattern"
  echo "$what:"
  sed -n 's/^ */    /; 1,2p' <<<"$lines"
}
# The disassembly of the program's own load from a file name, whose frame
# holds the reader's 4 KiB block: Grafo::LeMatrizADJ, and the helper that
# opens the file, wherever the compiler left it.
carga() {
  objdump -d --no-show-raw-insn -C "$program" |
    awk '/^[0-9a-f]+ <(Grafo::LeMatrizADJ\(|.*ComArquivo<Grafo::LeMatrizADJ).*>:$/,/^$/'
}
shows "full RELRO: a read-only segment" 'GNU_RELRO' readelf -lW "$program"
shows "full RELRO: binding at start" 'BIND_NOW|Flags: NOW' readelf -dW "$program"
shows "packed relocations (RELR)" '\(RELR\)' readelf -dW "$program"
shows "fortified calls, in the library" '__(snprintf|fprintf)_chk' nm "$staging/$libdir/libgrafo.a"
# What the instructions show, read as x86-64's.
if [ "$(uname -m)" = x86_64 ]; then
  shows "a stack protector, in the loader" '%fs:0x28' carga
  shows "stack clash protection, probing the loader's frame" 'orq +\$0x0,\(%rsp\)' carga
  shows "CET landing pads, in the loader" 'endbr64' carga
  # The linker keeps the CET note only when every object has it, and
  # Debian's libc.a does not: the static program cannot carry it.
  shows "CET notes, on the library's objects" 'x86 feature: IBT, SHSTK' readelf -nW "$staging/$libdir/libgrafo.a"
fi

# Its start: no C++ exception runtime, whose personality routine would come
# with it, and no more relocations than an empty C program linked the same
# way (bench/empty_static.c), give or take 32.
relocations() { tools/relocations.sh "$1"; }
if nm "$program" | grep -q ' T __gxx_personality_v0$'; then
  fail "grafo links the C++ exception runtime: $(nm "$program" | grep -c ' [TtWw] __cxa_') __cxa_ functions"
fi
if [ "$static_pie" = 0 ]; then
  if nm -D --undefined-only "$program" | grep -qE ' (__gxx_personality_v0|__cxa_throw|__cxa_begin_catch)'; then
    fail "grafo needs the C++ exception runtime"
  fi
  echo "grafo starts without the C++ exception runtime"
else
  cc -O2 -static-pie -Wl,--gc-sections -Wl,-z,pack-relative-relocs bench/empty_static.c -o "$work/empty"
  program_relocations=$(relocations "$program")
  empty_relocations=$(relocations "$work/empty")
  [ "$program_relocations" -le $((empty_relocations + 32)) ] ||
    fail "grafo has $program_relocations relocations to apply at start, an empty static PIE $empty_relocations"
  echo "grafo starts without the C++ exception runtime: $program_relocations relocations, an empty static PIE $empty_relocations"
fi

if cmake -S . -B "$work/no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/no-gtest.log" 2>&1; then
  fail "configuring without GoogleTest succeeded"
fi
grep -q -- "-DBUILD_TESTING=OFF" "$work/no-gtest.log" || fail "without GoogleTest, configure said: $(cat "$work/no-gtest.log")"
echo "without GoogleTest, configure stops and names -DBUILD_TESTING=OFF"

# The consumer's output, and a check of it. Args: how it was built, the binary.
expected=$'0,1,1,\n1,0,0,\n1,0,0,\nInfo = 2\nInfo = 1\nInfo = 1\n--- fim da lista ---\n\nx'
runs() {
  local actual
  actual=$("$2" && echo x) || fail "$1: the consumer failed"
  [ "$actual" = "$expected" ] || fail "$1: the consumer printed: $actual"
}
# Builds the consumer with CMake. Args: a name for the build, the way, then
# options for cmake.
with_cmake() {
  local name=$1 way=$2 dir=$work/consumer-$1
  shift 2
  cmake -S examples/consumer -B "$dir" -DGRAFO_VIA="$way" "$@" >"$dir.log" 2>&1 ||
    fail "$name: configure failed: $(tail -n 20 "$dir.log")"
  cmake --build "$dir" -j "$jobs" >>"$dir.log" 2>&1 || fail "$name: build failed: $(tail -n 20 "$dir.log")"
  runs "$name" "$dir/consumidor"
  tests=$(ctest --test-dir "$dir" -N | awk '/Total Tests:/ { print $3 }')
  [ "$tests" = 0 ] || fail "$name: grafo's $tests tests came along"
  programs=$(find "$dir" -type f -name grafo)
  [ -z "$programs" ] || fail "$name: the consumer's build made grafo's program: $programs"
  echo "$name: the consumer builds, links grafo::grafo and runs; no grafo program or test comes along"
}
# Builds the consumer with pkg-config. Args: a name, the directory of
# grafo.pc, and for a staged install the staging directory, which
# pkg-config is given as the sysroot.
with_pkg_config() {
  local flags dir=$work/consumer-$1
  mkdir -p "$dir"
  flags=$(PKG_CONFIG_SYSROOT_DIR="${3:-}" PKG_CONFIG_LIBDIR="$2" pkg-config --cflags --libs grafo)
  # shellcheck disable=SC2086  # the flags are words
  c++ -std=c++17 examples/consumer/consumidor.cpp $flags -o "$dir/consumidor"
  runs "$1" "$dir/consumidor"
  echo "$1: the consumer builds with $flags and runs"
}

with_cmake find_package find_package -DCMAKE_PREFIX_PATH="$staging/usr"
with_pkg_config pkg-config "$staging/$libdir/pkgconfig" "$staging"
with_cmake FetchContent FetchContent -DGRAFO_GIT="$PWD" -DGRAFO_GIT_TAG="$(git rev-parse HEAD)"
with_cmake add_subdirectory add_subdirectory -DGRAFO_DIR="$PWD"

# A shared build, installed on its own, with the consumer found both ways;
# the program beside it is still a static PIE.
shared=$work/shared
cmake -S . -B "$shared/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib >"$shared.log" 2>&1 &&
  cmake --build "$shared/build" -j "$jobs" >>"$shared.log" 2>&1 &&
  DESTDIR="$shared/staging" cmake --install "$shared/build" >>"$shared.log" 2>&1 ||
  fail "the shared build failed: $(tail -n 20 "$shared.log")"
so=$shared/staging/usr/lib/$soname
[ -L "$shared/staging/usr/lib/libgrafo.so" ] && [ -f "$shared/staging/usr/lib/libgrafo.so.$version" ] ||
  fail "no libgrafo.so.$version and its links"
shows "the shared library's SONAME" "SONAME.*\\[${soname//./\\.}\\]" readelf -dW "$so"
exported=$(nm -DC --defined-only "$so")
for name in 'Grafo::CarregaMatrizADJ' 'ListaSE::InsereNoFim' 'Nodo::getInfo' 'grafo::Leitor::LeInteiros' \
  'grafo::EncerraSaida'; do
  grep -q "$name" <<<"$exported" || fail "the shared library does not export $name"
done
internal=$(grep -E 'grafo::interno::|anonymous namespace' <<<"$exported" || true)
[ -z "$internal" ] || fail "the shared library exports internal names: $internal"
# No private member either: the exported symbols are those of the ABI dump,
# exactly (the dump is x86_64's, whose mangled names it holds).
if [ "$(uname -m)" = x86_64 ]; then
  dump=abi/$soname.x86_64.abi
  [ -f "$dump" ] || fail "no ABI dump $dump"
  unlisted=$(comm -3 <(nm -D --defined-only "$so" | awk 'NF == 3 { print $3 }' | sort -u) \
    <(sed -n "s/.*<elf-symbol name='\([^']*\)'.*/\1/p" "$dump" | sort -u) | c++filt)
  [ -z "$unlisted" ] || fail "the exported symbols are not those of $dump; on one side only: $unlisted"
  echo "$soname exports the API and nothing else: the $(grep -c '<elf-symbol ' "$dump") symbols of $dump"
else
  echo "$soname exports the API and nothing internal"
fi
[ "$static_pie" = 0 ] || file "$shared/staging/usr/bin/grafo" | grep -q "static-pie linked" ||
  fail "in a shared build, grafo no longer links the static library"
LD_LIBRARY_PATH=$shared/staging/usr/lib with_cmake shared-find_package find_package \
  -DCMAKE_PREFIX_PATH="$shared/staging/usr"
LD_LIBRARY_PATH=$shared/staging/usr/lib with_pkg_config shared-pkg-config "$shared/staging/usr/lib/pkgconfig" \
  "$shared/staging"
# Asked to, the program links the shared library instead.
cmake -S . -B "$shared/program" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
  -DGRAFO_PROGRAM_SHARED=ON >>"$shared.log" 2>&1 && cmake --build "$shared/program" -j "$jobs" >>"$shared.log" 2>&1 ||
  fail "the program linked to the shared library failed to build: $(tail -n 20 "$shared.log")"
readelf -dW "$shared/program/grafo" | grep -q "NEEDED.*${soname//./\\.}" || fail "GRAFO_PROGRAM_SHARED: grafo does not need $soname"
actual=$(cd examples && "$shared/program/grafo" && echo x)
[ "$actual" = $'0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx' ] || fail "GRAFO_PROGRAM_SHARED: grafo printed: $actual"
echo "with GRAFO_PROGRAM_SHARED, grafo links $soname and runs"

# An absolute include directory: grafo.pc names it as it is.
absolute=$work/absolute
cmake -S . -B "$absolute/build" -DBUILD_TESTING=OFF -DGRAFO_PROGRAM=OFF -DCMAKE_INSTALL_PREFIX="$absolute/prefix" \
  -DCMAKE_INSTALL_INCLUDEDIR="$absolute/headers" >"$absolute.log" 2>&1 &&
  cmake --build "$absolute/build" -j "$jobs" >>"$absolute.log" 2>&1 &&
  cmake --install "$absolute/build" >>"$absolute.log" 2>&1 || fail "the absolute-directory build failed: $(tail -n 20 "$absolute.log")"
pc=$(find "$absolute/prefix" -name grafo.pc)
PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags grafo | grep -q -- "-I$absolute/headers" ||
  fail "grafo.pc does not name the absolute include directory: $(cat "$pc")"
with_pkg_config absolute-includedir "$(dirname "$pc")"

# The sharp edges, a row each: a command that once did harm or passed
# without doing its work, and the check that it no longer does. A row is a
# function that prints what it saw and fails when grafo misbehaves.
clone=$work/clone
git clone -q . "$clone"

# P1: a test run can never pass having run no test: the second run of the
# same command tests as the first did.
row_test_twice() {
  local i out
  for i in 1 2; do
    out=$(make -C "$clone" test BUILD="$work/twice" 2>&1) || { echo "run $i failed"; return 1; }
    grep -q "tests passed, 0 tests failed out of [1-9]" <<<"$out" || { echo "run $i: $(tail -n 3 <<<"$out")"; return 1; }
  done
  echo "make test, twice: $(grep -o '[0-9]* tests failed out of [0-9]*' <<<"$out"), both times"
}
# P2: a source tree that the tester cannot write: an unprivileged user's,
# where the machine has one, or the tester's own made read-only. The test
# run writes nothing into it.
row_read_only_tree() {
  local ro=$work/read-only out who
  git clone -q . "$ro"
  chmod 755 "$work"
  chmod -R a-w "$ro"
  who=$(tools/unprivileged.sh --who)
  # Its TMPDIR, in the build, is its own: the caller's may not be
  # writable by nobody.
  out=$(tools/unprivileged.sh "$work/ro-build" make -C "$ro" test BUILD="$work/ro-build" 2>&1) ||
    { chmod -R u+w "$ro"; echo "failed: $(tail -n 5 <<<"$out")"; return 1; }
  chmod -R u+w "$ro"
  [ -z "$(git -C "$ro" status --porcelain --ignored)" ] || { echo "it wrote into the tree"; return 1; }
  echo "a read-only tree, as $who: $(grep -o '[0-9]* tests failed out of [0-9]*' <<<"$out")"
}
# P3: make clean removes only grafo's own build trees.
row_clean() {
  mkdir -p "$work/home/release" "$work/user"
  echo mine >"$work/home/release/NOTES"
  echo mine >"$work/user/notes.txt"
  make -C "$clone" clean BUILD=. >/dev/null
  [ -z "$(git -C "$clone" status --porcelain)" ] && [ -d "$clone/bench" ] && [ -d "$clone/fuzz" ] ||
    { echo "BUILD=. removed grafo's own folders"; return 1; }
  make clean BUILD="$work/home" >/dev/null
  [ -f "$work/home/release/NOTES" ] || { echo "removed a user's release/NOTES"; return 1; }
  make BUILD="$work/user" >/dev/null
  make BUILD="$work/user" clean >/dev/null
  [ "$(cat "$work/user/notes.txt" 2>/dev/null)" = mine ] &&
    [ -z "$(find "$work/user" -mindepth 1 ! -name notes.txt)" ] || { echo "a build beside a user's file"; return 1; }
  echo "BUILD=. keeps the tracked folders, a user's release/NOTES stays, a build beside a user's file goes"
}
# P4: make dist fails outside the repository and on uncommitted changes.
row_dist() {
  local copy=$work/no-git out
  mkdir -p "$copy" && git archive HEAD | tar -x -C "$copy"
  if out=$(make -C "$copy" dist BUILD="$work/no-git-dist" 2>&1) || [ -e "$work/no-git-dist" ]; then
    echo "outside git: $out"; return 1
  fi
  echo "x" >>"$clone/README.md"
  if make -C "$clone" dist BUILD="$work/dirty" >/dev/null 2>&1; then echo "a dirty tree was archived"; return 1; fi
  DIST_DIRTY=1 make -C "$clone" dist BUILD="$work/dirty" >/dev/null || { echo "DIST_DIRTY=1 failed"; return 1; }
  git -C "$clone" checkout -q README.md
  local name
  name=$(cd "$clone" && tools/dist-name.sh "$version")
  [ -f "$work/dirty/$name-dirty.tar.gz" ] || { echo "no $name-dirty tarball"; return 1; }
  echo "outside git: $(grep -m1 '^dist:' <<<"$out"); a dirty tree is refused, and archived as -dirty when asked"
}
# P4b: only the release commit names a tarball after the release; any
# other is a snapshot, dated and hashed; a checksum file lies beside it.
row_dist_name() {
  local name snapshot
  name=$(cd "$clone" && tools/dist-name.sh "$version")
  [[ $name =~ ^grafo-$version(\+git[0-9]{8}\.[0-9a-f]{7})?$ ]] || { echo "HEAD's tarball is $name"; return 1; }
  make -C "$clone" dist BUILD="$work/named" >/dev/null
  (cd "$work/named" && sha256sum -c --quiet "$name.tar.gz.sha256") || { echo "no good $name.tar.gz.sha256"; return 1; }
  git -C "$clone" -c user.name=check -c user.email=check@invalid commit -q --allow-empty -m snapshot
  snapshot=$(cd "$clone" && tools/dist-name.sh "$version")
  git -C "$clone" reset -q --hard HEAD~1
  [[ $snapshot =~ ^grafo-$version\+git[0-9]{8}\.[0-9a-f]{7}$ ]] || { echo "a later commit's tarball is $snapshot"; return 1; }
  echo "HEAD makes $name.tar.gz and its .sha256; a later commit makes $snapshot"
}
# P5: the uninstall target undoes a plain CMake install, whatever its prefix.
row_uninstall_prefix() {
  cmake --install "$absolute/build" --prefix "$work/local" >/dev/null
  cmake --build "$absolute/build" --target uninstall >/dev/null || { echo "the target failed"; return 1; }
  [ ! -e "$work/local" ] || { echo "left: $(find "$work/local")"; return 1; }
  echo "cmake --install --prefix, then the uninstall target: nothing left, the prefix's folder neither"
}
# P6: the build tree is a package.
row_build_tree_package() {
  with_cmake build-tree find_package -Dgrafo_DIR="$work/build/release" >/dev/null
  echo "-Dgrafo_DIR=<build tree>: the consumer builds and runs"
}
# P7: a build type in lower case is still an optimised, fortified build.
row_build_type_case() {
  cmake -S . -B "$work/lower" -DCMAKE_BUILD_TYPE=release -DBUILD_TESTING=OFF >/dev/null
  grep -q -- '-D_FORTIFY_SOURCE=2' "$work/lower/compile_commands.json" || { echo "no _FORTIFY_SOURCE"; return 1; }
  echo "CMAKE_BUILD_TYPE=release compiles with -D_FORTIFY_SOURCE=2"
}
# P8: a shared build's tests run against the shared library it installs,
# and build with warnings as errors.
row_shared_tests() {
  cmake -S . -B "$work/shared-tests" -DBUILD_SHARED_LIBS=ON -DGRAFO_WERROR=ON >/dev/null &&
    cmake --build "$work/shared-tests" -j "$jobs" --target GrafoTest_shared >/dev/null || { echo "build failed"; return 1; }
  readelf -dW "$work/shared-tests/tests/GrafoTest_shared" | grep -q "NEEDED.*${soname//./\\.}" ||
    { echo "GrafoTest_shared does not link $soname"; return 1; }
  "$work/shared-tests/tests/GrafoTest_shared" >/dev/null || { echo "GrafoTest_shared failed"; return 1; }
  echo "GrafoTest_shared links $soname and passes"
}
# P9: the conventions that distributions and other projects count on.
row_build_testing() {
  cmake -S . -B "$work/no-tests" -DBUILD_TESTING=OFF >/dev/null
  cmake -S . -B "$work/no-tests-alias" -DGRAFO_TESTS=OFF >/dev/null
  [ ! -d "$work/no-tests/tests" ] && [ ! -d "$work/no-tests-alias/tests" ] || { echo "tests configured"; return 1; }
  echo "BUILD_TESTING=OFF, and GRAFO_TESTS=OFF, configure no test"
}
row_components() {
  cmake --install "$work/build/release" --component Runtime --prefix "$work/runtime" >/dev/null
  cmake --install "$work/build/release" --component Development --prefix "$work/development" >/dev/null
  local runtime development
  runtime=$(cd "$work/runtime" && find . -type f | sort | tr '\n' ' ')
  development=$(cd "$work/development" && find . -type f | wc -l)
  [ "$runtime" = "./bin/grafo ./share/doc/grafo/CHANGELOG.md ./share/doc/grafo/README.md ./share/man/man1/grafo.1 " ] ||
    { echo "Runtime: $runtime"; return 1; }
  [ -f "$work/development/include/grafo/Grafo.h" ] && [ ! -e "$work/development/bin" ] ||
    { echo "Development: $(cd "$work/development" && find . -type f)"; return 1; }
  echo "Runtime: $runtime; Development: $development files, no program"
}
row_nothing_global() {
  [ ! -e "$work/consumer-add_subdirectory/compile_commands.json" ] || { echo "compile commands for the consumer"; return 1; }
  echo "as a subproject, grafo sets nothing of the consumer's (no compile_commands.json)"
}
row_fetch_url_quiet() {
  local tarball hash
  make -C "$clone" dist BUILD="$work/release-tarball" >/dev/null
  tarball=$work/release-tarball/$(cd "$clone" && tools/dist-name.sh "$version").tar.gz
  hash=$(sha256sum "$tarball" | cut -d' ' -f1)
  with_cmake FetchContent-URL FetchContent -DGRAFO_URL="$tarball" -DGRAFO_URL_HASH="SHA256=$hash" >/dev/null
  if grep -qi 'warning' "$work/consumer-FetchContent-URL.log"; then
    echo "$(grep -i -A3 warning "$work/consumer-FetchContent-URL.log" | head -n 5)"; return 1
  fi
  echo "the README's FetchContent form, from the release tarball, builds with no warning"
}
row_directories() {
  make install BUILD="$work/dirs" DESTDIR="$work/dirs-staging" prefix=/usr bindir=sbin libdir=lib64 \
    mandir=man >/dev/null
  local f
  for f in usr/sbin/grafo usr/lib64/libgrafo.a usr/man/man1/grafo.1; do
    [ -f "$work/dirs-staging/$f" ] || { echo "no $f"; return 1; }
  done
  make install-strip BUILD="$work/dirs" DESTDIR="$work/dirs-stripped" prefix=/usr >/dev/null
  # The directories given before do not stick: bin/ again.
  file "$work/dirs-stripped/usr/bin/grafo" | grep -q ', stripped' || { echo "install-strip did not strip"; return 1; }
  echo "bindir, libdir and mandir are honoured; install-strip strips"
}
# P10: install settings and flags belong to the command that gives them.
row_settings_do_not_stick() {
  make install BUILD="$work/stick" DESTDIR="$work/stick-1" prefix=/usr libdir=/usr/lib64 >/dev/null
  make install BUILD="$work/stick" DESTDIR="$work/stick-2" prefix=/usr >/dev/null
  [ -f "$work/stick-1/usr/lib64/libgrafo.a" ] && [ ! -e "$work/stick-2/usr/lib64" ] ||
    { echo "libdir stuck: $(cd "$work/stick-2" && find . -name libgrafo.a)"; return 1; }
  make BUILD="$work/stick" CXXFLAGS=-DGRAFO_MARCA_DA_CHECAGEM >/dev/null
  grep -q GRAFO_MARCA_DA_CHECAGEM "$work/stick/release/compile_commands.json" ||
    { echo "CXXFLAGS given later were ignored"; return 1; }
  make BUILD="$work/stick" >/dev/null
  ! grep -q GRAFO_MARCA_DA_CHECAGEM "$work/stick/release/compile_commands.json" ||
    { echo "CXXFLAGS stuck"; return 1; }
  echo "libdir and CXXFLAGS apply to the make that gives them, and go with the next one"
}
# P11: installcheck follows the install wherever bindir and libdir put it;
# uninstall reads its manifest a line at a time.
row_installcheck_games() {
  make install BUILD="$work/games" DESTDIR="$work/games-staging" prefix=/usr bindir=/usr/games \
    libdir=lib64 >/dev/null
  make installcheck BUILD="$work/games" DESTDIR="$work/games-staging" >/dev/null ||
    { echo "installcheck failed after bindir=/usr/games"; return 1; }
  echo "installcheck after bindir=/usr/games libdir=lib64"
}
row_uninstall_spaces() {
  local prefix="$work/two words"
  echo mine >"$work/two"
  make install BUILD="$work/spaces" prefix="$prefix" >/dev/null
  [ -f "$prefix/bin/grafo" ] || { echo "no $prefix/bin/grafo"; return 1; }
  make uninstall BUILD="$work/spaces" >/dev/null || { echo "uninstall failed"; return 1; }
  [ "$(cat "$work/two")" = mine ] || { echo "removed $work/two"; return 1; }
  [ ! -e "$prefix" ] || { echo "left: $(find "$prefix")"; return 1; }
  echo "a prefix with a space: every installed file removed, a file named after its first word kept"
}
# P12: the headers say that they need C++17 (the README's compile line is
# with_pkg_config's).
row_cxx17() {
  local include=$staging/usr/include out
  printf '#include <grafo/Grafo.h>\nint main() {}\n' >"$work/cxx14.cpp"
  if out=$(c++ -std=c++14 -I"$include" -c "$work/cxx14.cpp" -o "$work/cxx14.o" 2>&1); then
    echo "a C++14 consumer compiled"; return 1
  fi
  grep -q "need C++17" <<<"$out" || { echo "C++14: $(head -n 3 <<<"$out")"; return 1; }
  # That error alone: the rest of the headers is left out.
  [ "$(grep -c ': error' <<<"$out")" = 1 ] || { echo "C++14, more than one error: $out"; return 1; }
  echo "C++14, one error: $(grep -m1 -o '"[^"]*C++17[^"]*"' <<<"$out")"
}
row_make_targets() {
  local out
  make installcheck BUILD="$work/build" DESTDIR="$staging" >/dev/null || { echo "installcheck failed"; return 1; }
  out=$(make help)
  for word in BUILD DESTDIR prefix bindir V=1 DIST_DIRTY; do
    grep -q "$word" <<<"$out" || { echo "make help names no $word"; return 1; }
  done
  # Whole outputs, read after the command ends: grep -q would stop it early.
  out=$(make V=1 BUILD="$work/build" all 2>&1)
  grep -q 'Makefile2' <<<"$out" || { echo "V=1 shows nothing"; return 1; }
  out=$(make -n tests BUILD="$work/build")
  grep -q 'ctest' <<<"$out" || { echo "make tests runs no test"; return 1; }
  make distcheck BUILD="$work/distcheck" >"$work/distcheck.log" 2>&1 ||
    { echo "distcheck: $(tail -n 20 "$work/distcheck.log")"; return 1; }
  grep -q "read-only to $(tools/unprivileged.sh --who)\$" "$work/distcheck.log" ||
    { echo "distcheck: $(tail -n 1 "$work/distcheck.log")"; return 1; }
  make clean BUILD="$work/distcheck" >/dev/null
  [ ! -e "$work/distcheck/distcheck" ] || { echo "make clean left distcheck's folder"; return 1; }
  echo "installcheck passes on the staged install; help names the variables; V=1 shows the build; tests tests; distcheck passes read-only to $(tools/unprivileged.sh --who), and make clean removes it"
}

# P13: each install from a build is undone by uninstall, exactly, and
# only it: installs to several prefixes, one over another, a component's,
# in any order; the directories they made go once empty, and one that was
# there before stays.
row_uninstall_records() {
  local b=$work/records r=$work/records-roots
  mkdir -p "$r/kept/share/man"
  if command -v doxygen >/dev/null; then make docs BUILD="$b" >/dev/null; fi
  make install BUILD="$b" prefix="$r/A" >/dev/null
  make install BUILD="$b" prefix="$r/B C" >/dev/null
  make install BUILD="$b" prefix="$r/B C" >/dev/null
  cmake --install "$b/release" --component Runtime --prefix "$r/kept" >/dev/null
  make install BUILD="$b" prefix="$r/D" >/dev/null
  make uninstall BUILD="$b" prefix="$r/A" >/dev/null || { echo "uninstall prefix=A failed"; return 1; }
  [ ! -e "$r/A" ] || { echo "prefix=A left: $(cd "$r/A" && find . | head -n 5)"; return 1; }
  [ -f "$r/B C/bin/grafo" ] && [ -f "$r/kept/bin/grafo" ] && [ -f "$r/D/lib/libgrafo.a" ] ||
    { echo "uninstall prefix=A removed another install's files"; return 1; }
  make uninstall BUILD="$b" >/dev/null || { echo "uninstall failed"; return 1; }
  [ ! -e "$r/B C" ] && [ ! -e "$r/D" ] || { echo "left: $(find "$r/B C" "$r/D" 2>/dev/null | head -n 5)"; return 1; }
  [ "$(cd "$r/kept" && find . | sort | tr '\n' ' ')" = ". ./share ./share/man " ] ||
    { echo "the component's install left, or the uninstall took: $(cd "$r/kept" && find . | sort | tr '\n' ' ')"; return 1; }
  if make uninstall BUILD="$b" >/dev/null 2>&1; then echo "a third uninstall succeeded"; return 1; fi
  echo "four prefixes, one installed twice, one a component's beside a directory of its own: uninstall prefix=A takes A alone, then uninstall the rest, the API reference's directories too, and the older directory stays"
}
# P14: a shared program starts wherever it is installed: RUNPATH to its
# libdir outside the system's, none inside.
row_shared_anywhere() {
  local b=$work/shared-anywhere p="$work/shared prefix" system=$work/shared-system actual runpath
  make install SHARED=1 BUILD="$b" prefix="$p" >/dev/null || { echo "install failed"; return 1; }
  readelf -dW "$p/bin/grafo" | grep -q "NEEDED.*${soname//./\\.}" || { echo "grafo does not need $soname"; return 1; }
  runpath=$(readelf -dW "$p/bin/grafo" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  actual=$(cd examples && env -u LD_LIBRARY_PATH "$p/bin/grafo" && echo x) || { echo "$p/bin/grafo failed"; return 1; }
  [ "$actual" = $'0,1,1,\n1,0,0,\n1,0,0,\n\n\n\nx' ] || { echo "it printed $actual"; return 1; }
  make installcheck BUILD="$b" >/dev/null || { echo "installcheck failed"; return 1; }
  make install SHARED=1 BUILD="$b" prefix=/usr DESTDIR="$system" >/dev/null
  if readelf -dW "$system/usr/bin/grafo" | grep -qE 'RPATH|RUNPATH'; then echo "a RUNPATH under /usr"; return 1; fi
  make installcheck BUILD="$b" DESTDIR="$system" >/dev/null || { echo "installcheck of the staged /usr failed"; return 1; }
  echo "SHARED=1 to a prefix of its own: RUNPATH $runpath, it runs, installcheck passes; to /usr: no RUNPATH, installcheck passes staged"
}
# P15: grafo.pc as a distribution's: the prefix the install was given, so
# that pkg-config leaves out the system's directories; a staged one through
# the sysroot (with_pkg_config above); --prefix at install time honoured.
row_pc() {
  local pc=$staging/$libdir/pkgconfig/grafo.pc flags other
  grep -qx 'prefix=/usr' "$pc" || { echo "grafo.pc: $(head -n 1 "$pc")"; return 1; }
  flags=$(PKG_CONFIG_LIBDIR=$(dirname "$pc") pkg-config --cflags --libs grafo | xargs)
  [ "$flags" = "-lgrafo" ] || { echo "for /usr, pkg-config gives $flags"; return 1; }
  cmake --install "$work/build/release" --component Development --prefix "$work/pc-prefix" >/dev/null
  other=$(find "$work/pc-prefix" -name grafo.pc)
  grep -qx "prefix=$work/pc-prefix" "$other" || { echo "with --prefix: $(head -n 1 "$other")"; return 1; }
  echo "for /usr: prefix=/usr and pkg-config gives $flags; cmake --install --prefix P: prefix=P"
}
# P16: directories given to make install are not kept for a later
# cmake --install of the same tree.
row_directories_do_not_stick() {
  make install BUILD="$work/later" DESTDIR="$work/later-1" prefix=/usr libdir=lib64 bindir=sbin >/dev/null
  cmake --install "$work/later/release" --prefix "$work/later-2" >/dev/null
  [ -f "$work/later-2/bin/grafo" ] && [ ! -e "$work/later-2/lib64" ] && [ ! -e "$work/later-2/sbin" ] ||
    { echo "cmake --install after make install libdir=lib64 bindir=sbin: $(cd "$work/later-2" && find . -name 'grafo' -o -name 'libgrafo.a')"; return 1; }
  echo "make install libdir=lib64 bindir=sbin, then cmake --install: bin/ and CMake's libdir"
}
# P17: installcheck leaves nothing behind when it fails, and points at no
# file that it removed.
row_installcheck_fails_cleanly() {
  local tmp=$work/installcheck-tmp out
  mkdir -p "$tmp"
  make install BUILD="$work/build" DESTDIR="$work/broken" prefix=/usr >/dev/null
  rm -f "$work/broken/$libdir/cmake/grafo/grafoTargets.cmake"
  if out=$(TMPDIR=$tmp make installcheck BUILD="$work/build" DESTDIR="$work/broken" 2>&1); then
    echo "installcheck passed without grafoTargets.cmake"; return 1
  fi
  [ -z "$(ls -A "$tmp")" ] || { echo "left in TMPDIR: $(ls -A "$tmp")"; return 1; }
  grep -q 'grafoTargets.cmake' <<<"$out" || { echo "the failure says: $(tail -n 3 <<<"$out")"; return 1; }
  echo "a broken install: installcheck fails, says why, and leaves nothing in TMPDIR"
}
# P18: the installed documents say what is so: the man page is filled in
# and names the README where it installs; a snapshot's carries its own
# version and date.
row_documents() {
  local man=$staging/usr/share/man/man1/grafo.1 snapshot tarball
  ! grep -q '@[A-Z_]*@' "$man" || { echo "grafo.1: $(grep '@[A-Z_]*@' "$man")"; return 1; }
  grep -q '/usr/share/doc/grafo/README\.md' "$man" && [ -f "$staging/usr/share/doc/grafo/README.md" ] ||
    { echo "grafo.1 names no installed README"; return 1; }
  GIT_COMMITTER_DATE=2026-01-02T03:04:05Z git -C "$clone" -c user.name=check -c user.email=check@invalid \
    commit -q --allow-empty -m snapshot
  snapshot=$(cd "$clone" && tools/dist-name.sh "$version")
  make -C "$clone" dist BUILD="$work/snapshot" >/dev/null
  git -C "$clone" reset -q --hard HEAD~1
  mkdir -p "$work/snapshot/tree"
  tar -xzf "$work/snapshot/$snapshot.tar.gz" -C "$work/snapshot/tree"
  cmake -S "$work/snapshot/tree/$snapshot" -B "$work/snapshot/build" -DBUILD_TESTING=OFF >/dev/null
  grep -q "^\.TH GRAFO 1 \"2026-01-02\" \"grafo ${snapshot#grafo-}\"" "$work/snapshot/build/grafo.1" ||
    { echo "a snapshot's man page: $(grep '^\.TH' "$work/snapshot/build/grafo.1")"; return 1; }
  # Every script or folder the README names is in the tarball, or the
  # README says it is a clone's.
  tarball=$(tar -tzf "$work/release-tarball/"*.tar.gz | sed 's|^[^/]*/||')
  local path missing=()
  while IFS= read -r path; do
    grep -qxF -e "$path" -e "$path/" <<<"$tarball" || grep -F -- "$path" README.md | grep -q 'clone' ||
      missing+=("$path")
  done < <(grep -oE '(^|[` (])(\.ci|tools|cmake|bench|fuzz|man|examples)/[A-Za-z0-9_./-]*[A-Za-z0-9_]' README.md |
    sed 's/^[` (]//' | sort -u)
  [ ${#missing[@]} = 0 ] || { echo "the README names, and the tarball lacks: ${missing[*]}"; return 1; }
  echo "grafo.1 is filled in and names the installed README; a snapshot's says $(grep '^\.TH' "$work/snapshot/build/grafo.1" | cut -d' ' -f4-6); the tarball has what the README names"
}
# P19: a cross build's dependencies are its architecture's alone.
row_cross_dependencies() {
  local listed
  listed=$(tools/install-dependencies.sh --print --cross arm64 | grep -E '^g\+\+-.*-linux-' | tr '\n' ' ')
  [ "$listed" = "g++-aarch64-linux-gnu " ] || { echo "--cross arm64 installs $listed"; return 1; }
  echo "--cross arm64: $listed"
}
# P20: without valgrind, the memcheck tests are there, and skipped.
row_memcheck_without_valgrind() {
  local out
  cmake -S . -B "$work/no-valgrind" -DGRAFO_VALGRIND=OFF >/dev/null
  out=$(ctest --test-dir "$work/no-valgrind" -R '^memcheck\.' 2>&1) || { echo "$out"; return 1; }
  [ "$(grep -c '\*\*\*Skipped' <<<"$out")" = 2 ] || { echo "$out"; return 1; }
  echo "without valgrind, both skipped: $(ctest --test-dir "$work/no-valgrind" -R '^memcheck\.Construcao$' -V 2>&1 |
    sed -n 's/^[0-9]*: skipped: //p' | head -n 1)"
}

# The rows of 3.0.0: each install and uninstall promise, and the tooling's.
# U: one release build that their installs share, configured for the
# default prefix; u_built builds it where no row has yet.
u=$work/u
u_built() { [ -f "$u/release/cmake_install.cmake" ] || make all BUILD="$u" >/dev/null; }
# P21: the exported symbols are the ABI dump's, of the SONAME that the
# version says; the README says what moves which number.
row_versioning() {
  local dump=abi/$soname.x86_64.abi
  [ -f "$dump" ] || { echo "no ABI dump $dump for version $version"; return 1; }
  grep -q "soname='$soname'" "$dump" || { echo "$dump is not $soname's"; return 1; }
  grep -q '^### Versions and the ABI' README.md || { echo "the README has no versioning policy"; return 1; }
  echo "version $version, SONAME $soname, its dump $dump; the README's policy"
}
# P22: a DESTDIR or prefix that a record cannot hold is refused before
# anything is written, by make install and cmake --install alike.
row_uninstall_unholdable() {
  local d=$work/semi out prefix
  mkdir -p "$d"
  echo mine >"$d/semi"
  u_built
  for prefix in "$d/semi;colon" "$d/new"$'\n'"line"; do
    if out=$(make install BUILD="$work/u-refused" prefix="$prefix" 2>&1); then
      echo "make install to $prefix succeeded"; return 1
    fi
    grep -q "holds a \(';' or a \)\?line break" <<<"$(tr -s '[:space:]' ' ' <<<"$out")" || { echo "make install said: $(tail -n 3 <<<"$out")"; return 1; }
    if out=$(cmake --install "$u/release" --prefix "$prefix" 2>&1); then
      echo "cmake --install to $prefix succeeded"; return 1
    fi
    grep -q "holds a ';' or a line break" <<<"$(tr -s '[:space:]' ' ' <<<"$out")" || { echo "cmake --install said: $(tail -n 3 <<<"$out")"; return 1; }
  done
  [ "$(cat "$d/semi")" = mine ] && [ "$(find "$d" | wc -l)" = 2 ] || { echo "written: $(find "$d")"; return 1; }
  [ ! -e colon ] && [ ! -e "$d/new" ] || { echo "wrote under a piece of the prefix"; return 1; }
  echo "a prefix with ';' or a line break: refused by make install and cmake --install, nothing written"
}
# P23: uninstall removes a file only if it is still the one installed;
# whatever took a recorded path is named and kept, and the run goes on.
row_uninstall_kept() {
  local p=$work/kept-prefix out
  make install BUILD="$u" prefix="$p" >/dev/null
  echo mine >>"$p/include/grafo/Nodo.h"
  rm "$p/share/doc/grafo/README.md" && echo mine >"$p/share/doc/grafo/README.md"
  rm "$p/bin/grafo" && mkdir "$p/bin/grafo"
  out=$(make uninstall BUILD="$u" prefix="$p" 2>&1) || { echo "uninstall failed: $(tail -n 3 <<<"$out")"; return 1; }
  grep -q 'mine' "$p/include/grafo/Nodo.h" && [ "$(cat "$p/share/doc/grafo/README.md")" = mine ] &&
    [ -d "$p/bin/grafo" ] || { echo "removed a file that was not the installed one"; return 1; }
  [ "$(grep -c '^kept .*: \(not the file installed\|now a directory\)' <<<"$out")" = 3 ] ||
    { echo "did not name the three: $out"; return 1; }
  [ ! -e "$p/lib/libgrafo.a" ] && [ ! -e "$p/include/grafo/Grafo.h" ] || { echo "stopped early"; return 1; }
  if out=$(make uninstall BUILD="$u" prefix="$p" 2>&1); then echo "a second uninstall succeeded"; return 1; fi
  grep -q 'no install from' <<<"$out" || { echo "a second uninstall said: $out"; return 1; }
  echo "a changed header, a README written anew, a directory for the program: named, kept; the rest removed; run again, nothing recorded"
}
# P24: nothing is removed through a directory that is now a symbolic link,
# nor outside the prefix; a record that says otherwise is not acted on.
row_uninstall_links_and_records() {
  local p=$work/link-prefix other=$work/link-other record out
  mkdir -p "$other"
  echo theirs >"$other/README.md"
  echo theirs >"$other/CHANGELOG.md"
  make install BUILD="$u" prefix="$p" >/dev/null
  rm -r "$p/share/doc/grafo" && ln -s "$other" "$p/share/doc/grafo"
  out=$(make uninstall BUILD="$u" prefix="$p" 2>&1) || { echo "uninstall failed: $(tail -n 3 <<<"$out")"; return 1; }
  [ "$(cat "$other/README.md" "$other/CHANGELOG.md")" = $'theirs\ntheirs' ] ||
    { echo "removed through $p/share/doc/grafo, a link"; return 1; }
  [ ! -e "$p/bin/grafo" ] || { echo "left the program"; return 1; }
  # Records that reach outside: through "..", and a directory outside.
  echo secret >"$work/outside.txt"
  local hash dir
  hash=$(sha256sum <"$work/outside.txt" | cut -c1-64)
  for dir in "$p/../.." "$work"; do
    make install BUILD="$u" prefix="$p" >/dev/null
    record=$(DESTDIR='' PREFIX="$p" tools/install-records.sh "$u/release" | tail -n 1)
    printf 'dir\t%s\nreal\t%s\nfile\t%s\toutside.txt\n' "$dir" "$work" "$hash" >>"$record"
    if out=$(make uninstall BUILD="$u" prefix="$p" 2>&1); then echo "a record naming $dir was acted on"; return 1; fi
    [ -f "$work/outside.txt" ] && [ -f "$p/bin/grafo" ] || { echo "a record naming $dir removed files"; return 1; }
    grep -q 'records not acted on' <<<"$out" || { echo "it said: $out"; return 1; }
    rm -f "$record"
  done
  echo "a doc directory turned into a link: its target's files kept; records naming $p/../.. or $work: not acted on, and said"
}
# P25: a failed install leaves the record of what it wrote.
row_uninstall_failed_install() {
  local p=$work/failed-prefix
  mkdir -p "$p/share"
  echo mine >"$p/share/man"
  if make install BUILD="$u" prefix="$p" >/dev/null 2>&1; then echo "the install succeeded"; return 1; fi
  [ -f "$p/bin/grafo" ] || { echo "it wrote nothing to undo"; return 1; }
  make uninstall BUILD="$u" prefix="$p" >/dev/null || { echo "uninstall failed"; return 1; }
  [ "$(cd "$p" && find . | sort | tr '\n' ' ')" = ". ./share ./share/man " ] ||
    { echo "left: $(cd "$p" && find . | sort | tr '\n' ' ')"; return 1; }
  echo "an install stopped by a file where share/man must be: what it wrote is recorded and removed, the file stays"
}
# P26: DESTDIR and the prefix are taken as the install took them.
row_uninstall_paths() {
  local out c=$work/u-clone
  make -C "$clone" install BUILD="$c" prefix=local-rel >/dev/null
  [ -f "$clone/local-rel/bin/grafo" ] || { echo "prefix=local-rel went elsewhere"; return 1; }
  make -C "$clone" uninstall BUILD="$c" prefix=local-rel >/dev/null || { echo "uninstall prefix=local-rel failed"; return 1; }
  [ ! -e "$clone/local-rel" ] || { echo "prefix=local-rel left $(find "$clone/local-rel" | head -n 3)"; return 1; }
  make install BUILD="$u" prefix="$work/slash/" >/dev/null
  make uninstall BUILD="$u" prefix="$work/slash" >/dev/null || { echo "prefix=$work/slash/ not found as $work/slash"; return 1; }
  [ ! -e "$work/slash" ] || { echo "left $work/slash"; return 1; }
  make -C "$clone" install BUILD="$c" DESTDIR=stage-rel prefix=/usr >/dev/null
  out=$(make -C "$clone" installcheck BUILD="$c" DESTDIR=stage-rel 2>&1) || { echo "installcheck: $(tail -n 3 <<<"$out")"; return 1; }
  make -C "$clone" uninstall BUILD="$c" DESTDIR="$clone/./stage-rel/" >/dev/null ||
    { echo "DESTDIR=stage-rel not found as $clone/./stage-rel/"; return 1; }
  [ -z "$(find "$clone/stage-rel" -mindepth 1)" ] || { echo "left $(find "$clone/stage-rel" | head -n 3)"; return 1; }
  rmdir "$clone/stage-rel"
  echo "prefix=local-rel, prefix=<dir>/ and DESTDIR=stage-rel: found again as written otherwise; installcheck DESTDIR=stage-rel"
}
# P27: nested prefixes uninstalled in either order leave nothing they made.
row_uninstall_nested() {
  local order first second
  for order in "nest nest/share/sub" "nest/share/sub nest"; do
    read -r first second <<<"$order"
    make install BUILD="$u" prefix="$work/$first" >/dev/null
    make install BUILD="$u" prefix="$work/$second" >/dev/null
    make uninstall BUILD="$u" prefix="$work/$first" >/dev/null && make uninstall BUILD="$u" prefix="$work/$second" >/dev/null ||
      { echo "installed $order: uninstall failed"; return 1; }
    [ ! -e "$work/nest" ] || { echo "installed $order, uninstalled the same order: left $(find "$work/nest" | head -n 3)"; return 1; }
  done
  echo "nest and nest/share/sub, installed and uninstalled in either order: nothing left"
}
# P28: an install to another prefix than configured follows it, or is
# refused, saying how to configure; a prefix with a space works through
# grafo.pc (for a Makefile) and the man page; a Runtime install's man page
# says which component has the API reference.
row_install_prefixes() {
  local out p="$work/with space" man text
  u_built
  if out=$(DESTDIR="$work/to-usr" cmake --install "$u/release" --prefix /usr 2>&1); then
    echo "cmake --install --prefix /usr over a /usr/local tree succeeded"; return 1
  fi
  grep -q 'DCMAKE_INSTALL_PREFIX=/usr' <<<"$out" || { echo "refused, saying: $(tail -n 5 <<<"$out")"; return 1; }
  [ ! -e "$work/to-usr" ] || { echo "refused, having written $(find "$work/to-usr" -type f | head -n 3)"; return 1; }
  cmake --install "$u/release" --component Runtime --prefix "$p" >/dev/null
  man=$p/share/man/man1/grafo.1
  text=$(groff -man -Tascii -rLL=300n "$man" 2>/dev/null | sed 's/.\x08//g')
  grep -qF "$p/share/doc/grafo/README.md" <<<"$text" || { echo "the man page names: $(grep -o '/[^ ]*README.md' <<<"$text")"; return 1; }
  grep -q 'Development *component' <<<"$text" || { echo "a Runtime install's man page does not say where html/ comes from"; return 1; }
  cmake --install "$u/release" --component Development --prefix "$p" >/dev/null
  cat >"$work/pc.mk" <<'EOF'
FLAGS := $(shell pkg-config --cflags --libs grafo)
consumidor: ; c++ -std=c++17 examples/consumer/consumidor.cpp $(FLAGS) -o "$(OUT)"
EOF
  PKG_CONFIG_LIBDIR="$p/lib/pkgconfig" make -s -f "$work/pc.mk" OUT="$work/pc-consumer" >/dev/null 2>&1 ||
    { echo "a Makefile consumer did not build with: $(PKG_CONFIG_LIBDIR="$p/lib/pkgconfig" pkg-config --cflags --libs grafo)"; return 1; }
  runs "a Makefile consumer" "$work/pc-consumer"
  echo "--prefix /usr over /usr/local: refused, naming -DCMAKE_INSTALL_PREFIX=/usr; '$p': the man page names it, a Runtime one says Development has html/, a Makefile builds with grafo.pc"
}
# P29: no line of a document longer than lintian allows (512).
row_document_lines() {
  local long
  long=$(awk 'length > 512 { print FILENAME ":" FNR ": " length }' README.md CHANGELOG.md ARCHITECTURE.md \
    LICENSE man/grafo.1.in)
  [ -z "$long" ] || { echo "lines too long: $long"; return 1; }
  echo "every line of the documents within 512 characters"
}
# P30: make distcheck as root, from a checkout in a directory that nobody
# cannot enter, with the relative BUILD a user gives: tested as root, and
# passes.
row_distcheck_locked() {
  local locked=$work/locked out
  if [ "$(tools/unprivileged.sh --who)" != nobody ]; then echo "not root: nobody is not used"; return 0; fi
  mkdir -p "$locked" && chmod 700 "$locked"
  git clone -q . "$locked/clone"
  out=$(make -C "$locked/clone" distcheck 2>&1) || { echo "failed: $(tail -n 5 <<<"$out")"; return 1; }
  grep -q 'nobody cannot reach' <<<"$out" || { echo "it did not say where it tested: $(tail -n 2 <<<"$out")"; return 1; }
  echo "from a directory of mode 700: $(grep '^distcheck: ' <<<"$out" | tr '\n' ' ')"
}
# P31: each skipped test is named with its reason; the memcheck tests run
# in a clang build.
row_skipped_and_memcheck() {
  local out
  [ -d "$work/no-valgrind" ] || cmake -S . -B "$work/no-valgrind" -DGRAFO_VALGRIND=OFF >/dev/null
  out=$(tools/ctest.sh "$work/no-valgrind" -R '^memcheck\.' 2>&1) || { echo "$out"; return 1; }
  grep -q '^  memcheck.Construcao: no valgrind' <<<"$out" || { echo "no reason shown: $out"; return 1; }
  grep -q 'tools/ctest.sh' <<<"$(make -n test BUILD="$work/no-valgrind")" || { echo "make test does not name them"; return 1; }
  cmake -S . -B "$work/clang-memcheck" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  out=$(ctest --test-dir "$work/clang-memcheck" -R '^memcheck\.' --show-only=json-v1)
  grep -q '"command" *: *\[[^]]*valgrind' <<<"$(tr -d '\n' <<<"$out")" || { echo "clang: memcheck is not run"; return 1; }
  echo "make test names each skipped test and why; a clang build runs memcheck"
}
# P32: JOBS caps the jobs of every target and script; the README's
# commands take it; the NEON implementation's cost is stated.
row_jobs_and_documents() {
  local out bare
  out=$(make -n test JOBS=3 BUILD="$work/jobs")
  [ "$(grep -o -- '-j 3' <<<"$out" | wc -l)" -ge 2 ] || { echo "make test JOBS=3: $out"; return 1; }
  bare=$(grep -n '$(nproc)' tools/*.sh .ci/run | grep -v 'JOBS:-$(nproc)' || true)
  [ -z "$bare" ] || { echo "nproc without JOBS: $bare"; return 1; }
  bare=$(grep -nE -- '(^| )-j( |$)' README.md | grep -vE -- '-j "\$\{JOBS:-\$\(nproc\)\}"' || true)
  [ -z "$bare" ] || { echo "the README's -j without JOBS: $bare"; return 1; }
  tr '\n' ' ' <README.md | grep -qi 'NEON.*qemu-user.*no arm64 hardware' &&
    tr '\n' ' ' <ARCHITECTURE.md | grep -qi 'NEON.*qemu-user.*no arm64 hardware' ||
    { echo "the README or ARCHITECTURE.md does not say what NEON costs, and how it was measured"; return 1; }
  echo "JOBS=3 gives -j 3; no script or README command runs every core unasked; NEON's cost in the README and ARCHITECTURE.md"
}

rows=(row_test_twice row_read_only_tree row_clean row_dist row_dist_name row_uninstall_prefix
  row_build_tree_package row_build_type_case row_shared_tests row_build_testing row_components
  row_nothing_global row_fetch_url_quiet row_directories row_settings_do_not_stick
  row_installcheck_games row_uninstall_spaces row_cxx17 row_make_targets row_uninstall_records
  row_shared_anywhere row_pc row_directories_do_not_stick row_installcheck_fails_cleanly row_documents
  row_cross_dependencies row_memcheck_without_valgrind row_versioning row_uninstall_unholdable
  row_uninstall_kept row_uninstall_links_and_records row_uninstall_failed_install row_uninstall_paths
  row_uninstall_nested row_install_prefixes row_document_lines row_distcheck_locked row_skipped_and_memcheck
  row_jobs_and_documents)
failed=()
for r in "${rows[@]}"; do
  if out=$("$r" 2>&1); then
    echo "ok   ${r#row_}: $out"
  else
    echo "FAIL ${r#row_}: $out" >&2
    failed+=("${r#row_}")
  fi
done
[ ${#failed[@]} = 0 ] || fail "a sharp edge is back: ${failed[*]}"

# The release tarball: the same bytes twice.
make dist BUILD="$work/dist1" >/dev/null
make dist BUILD="$work/dist2" >/dev/null
tarball=$(cd "$work/dist1" && ls grafo-*.tar.gz)
cmp -s "$work/dist1/$tarball" "$work/dist2/$tarball" || fail "make dist is not reproducible"
echo "make dist: $tarball, $(sha256sum <"$work/dist1/$tarball" | cut -c1-16)..., the same twice"

# Last, as the consumers found by find_package need the staged install.
if make uninstall BUILD="$work/build" DESTDIR="$work/wrong" >"$work/uninstall.log" 2>&1; then
  fail "make uninstall with a wrong DESTDIR succeeded"
fi
[ -f "$work/build/release/install_manifest.txt" ] || fail "make uninstall with a wrong DESTDIR dropped the manifest"
[ -f "$staging/usr/bin/grafo" ] || fail "make uninstall with a wrong DESTDIR removed the real install"
echo "make uninstall, wrong DESTDIR: $(grep uninstall: "$work/uninstall.log")"
make uninstall BUILD="$work/build" DESTDIR="$staging" >/dev/null
left=$(cd "$staging" && find . -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
echo "make uninstall removes every file that make install put"
if make uninstall BUILD="$work/build" DESTDIR="$staging" >"$work/uninstall.log" 2>&1; then
  fail "make uninstall, run again, succeeded"
fi
echo "make uninstall, again: $(grep uninstall: "$work/uninstall.log")"
