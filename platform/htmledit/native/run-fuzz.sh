#!/usr/bin/env bash
# run-fuzz.sh BUILD_DIR SECONDS: builds the native fuzz target and benchmark with clang
# and fuzzes the document model for SECONDS; fails on any finding.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-20}
# The Wine session's variables mean nothing to native programs.
unset WINEPREFIX WINEDEBUG WINEARCH WINEDLLOVERRIDES

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >/dev/null
fi
cmake --build "$build" -j 2 >"$build.log" 2>&1 || { cat "$build.log"; exit 1; }

corpus="$build/corpus"
mkdir -p "$corpus"
cp -n "$here"/seeds/* "$corpus"/ 2>/dev/null || true
cd "$build"
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
  ./htmledit_fuzz -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=4096 -timeout=10 \
  -print_final_stats=1 "$corpus" 2>fuzz.log || { tail -60 fuzz.log; exit 1; }
grep -E '^stat::number_of_executed_units' fuzz.log || true
