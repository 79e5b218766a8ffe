#!/usr/bin/env bash
# Builds the test libraries of the clang build (GoogleTest with GoogleMock, Google Benchmark) with
# clang 14 and libc++, once, into a cache outside the clone, and prints the prefix:
#   $RIDDLEBOX_CACHE (default ~/.cache/riddlebox)/libcxx-libs/<key>/prefix
# Debian ships both built against libstdc++, whose std:: names do not link with libc++'s.
# GoogleTest comes from Debian's own copy of its sources (/usr/src/googletest, package googletest),
# Google Benchmark from Debian's source package. The key covers both versions, the compiler's and
# this file (which holds every option), so a change to any of them builds a new prefix beside the
# old ones. A warm cache needs no network; a cold one fetches the benchmark's sources with apt
# (deb-src entries of its own, the machine's apt lists untouched, as tools/web/build-libs.sh does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${RIDDLEBOX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/riddlebox}
root=$cache/libcxx-libs
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cxx=clang++-14 cc=clang-14
mkdir -p "$root"
log() { echo "libcxx-libs: $*" >&2; }

command -v "$cxx" >/dev/null || { log "no $cxx: run scripts/deps"; exit 1; }
gtest_src=/usr/src/googletest
gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || true)
[ -f "$gtest_src/CMakeLists.txt" ] && [ -n "$gtest_version" ] || { log "no $gtest_src: run scripts/deps"; exit 1; }

source "$here/../debsrc/source-apt.sh"
bench_version=$(version_of benchmark)
[ -n "$bench_version" ] || { log "no source package benchmark in the lists"; exit 1; }

compiler=$("$cxx" --version | head -1)
key=$(printf '%s\n' "googletest $gtest_version" "benchmark $bench_version" "$compiler" "$(cat "$0")" |
  sha256sum | cut -c1-16)
out=$root/$key
if [ -f "$out/done" ]; then
  echo "$out/prefix"
  exit 0
fi

log "building into $out ($jobs jobs): googletest $gtest_version, benchmark $bench_version, $compiler"
started=$SECONDS
rm -rf "$out"
mkdir -p "$out/src" "$out/build" "$out/prefix"
prefix=$out/prefix

fetch() { (cd "$out/src" && apt-get "${apt_opts[@]}" source -qq "benchmark=$bench_version" >"$out/src/benchmark.log" 2>&1); }
if ! fetch; then
  # The lists may name a version the archive has since replaced: read them again, once.
  apt_update
  bench_version=$(version_of benchmark)
  fetch || { log "cannot fetch benchmark (see $out/src/benchmark.log)"; exit 1; }
fi
# dpkg-source unpacks into <package>-<upstream version>.
bench_upstream=${bench_version#*:}
bench_upstream=${bench_upstream%-*}
bench_src=$out/src/benchmark-$bench_upstream

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -Wno-dev)
opts_googletest=(-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON)
# Debian's patches take the version from GIT_VERSION, as its own build passes it.
opts_benchmark=(-DGIT_VERSION="$bench_upstream" -DBENCHMARK_USE_LIBCXX=ON -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_INSTALL_DOCS=OFF)
build() {
  local name=$1 src=$2 var=opts_$1
  local -n opts=$var
  local b=$out/build/$name
  {
    cmake -S "$src" -B "$b" "${common[@]}" "${opts[@]}"
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
  } >"$out/build/$name.log" 2>&1 || { log "$name failed (see $out/build/$name.log)"; return 1; }
}
build googletest "$gtest_src"
build benchmark "$bench_src"

printf '%s\n' "googletest $gtest_version" "benchmark $bench_version" "$compiler" >"$out/manifest.txt"
rm -rf "$out/src" "$out/build"
touch "$out/done"
log "libraries built in $((SECONDS - started)) s"
echo "$prefix"
