#!/usr/bin/env bash
# run-fuzz.sh BUILD_DIR SECONDS: builds the native fuzz target and fuzzes the document
# model for SECONDS from the seed corpus; fails on any finding (a failed check, a crash,
# a leak, an input that runs past the time bound).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${2:-45}
jobs=${JOBS:-3}
# The Wine session's variables mean nothing to native programs.
unset WINEPREFIX WINEDEBUG WINEARCH WINEDLLOVERRIDES

# A build folder made for another source folder (the sources moved) is made again.
grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$build/CMakeCache.txt" || rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/build.ninja"
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" -j "$jobs" --target htmledit_fuzz >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

# A fresh corpus each run, from our seeds only, so every run starts from the same place.
corpus="$build/corpus"
rm -rf "$corpus" && mkdir -p "$corpus"
cp "$here"/seeds/* "$corpus"/
cd "$build"
echo "fuzzing the document model for ${seconds}s"
if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./htmledit_fuzz -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=4096 -timeout=10 \
  -dict="$here/html.dict" -print_final_stats=1 -artifact_prefix="$build/" "$corpus" >fuzz.log 2>&1; then
  tail -80 fuzz.log
  echo "htmledit fuzz: FINDING (input saved in $build)"
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' fuzz.log)
echo "htmledit fuzz: no finding in ${seconds}s, ${runs:-?} inputs"
