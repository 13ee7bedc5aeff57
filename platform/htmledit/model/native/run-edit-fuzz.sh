#!/usr/bin/env bash
# run-edit-fuzz.sh BUILD_DIR SECONDS: builds the native fuzz target of the editing
# surface's edit logic (in the same build folder as the model's) and fuzzes random edit
# sequences for SECONDS from its seeds; fails on any finding (a failed check, a crash, a
# leak, an input that runs past the time bound).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${2:-45}
jobs=${JOBS:-3}
# The Wine session's variables mean nothing to native programs.
unset WINEPREFIX WINEDEBUG WINEARCH WINEDLLOVERRIDES

grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$build/CMakeCache.txt" || rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/build.ninja"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" -j "$jobs" --target htmledit_edit_fuzz >"$build/edit-build.log" 2>&1 || { cat "$build/edit-build.log"; exit 1; }

# A fresh corpus each run, from our seeds only, so every run starts from the same place.
corpus="$build/edit-corpus"
rm -rf "$corpus" && mkdir -p "$corpus"
cp "$here"/edit-seeds/* "$corpus"/
cd "$build"
echo "fuzzing the editing surface's edits for ${seconds}s"
if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./htmledit_edit_fuzz -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/edit-" "$corpus" >edit-fuzz.log 2>&1; then
  tail -80 edit-fuzz.log
  echo "htmledit edit fuzz: FINDING (input saved in $build; EDIT_FUZZ_TRACE=1 $build/htmledit_edit_fuzz INPUT shows its steps)"
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' edit-fuzz.log)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' edit-fuzz.log)
echo "htmledit edit fuzz: no finding in ${seconds}s, ${runs:-?} inputs, ${rate:-?} a second"
