#!/usr/bin/env bash
# run-fuzz.sh BUILD_DIR SECONDS: builds the native fuzz targets of the document model and
# of the editing surface's edit logic (random edit sequences) and fuzzes them side by side
# for SECONDS, each from its seed corpus (seeds/, edit-seeds/) and its working corpus kept
# in BUILD_DIR from run to run; fails on any finding (a failed check, a crash, a leak, an
# input that runs past the time bound).
# run-fuzz.sh BUILD_DIR merge: adds to seeds/ the inputs of the working corpora that reach
# code the seeds do not, so that they can be committed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${2:-45}
jobs=${JOBS:-3}
targets=(file model fragment edit)
max_len=8192
# The seeds and options of each target: the model's read markup, the edit logic's read
# sequences of edits.
seeds_of() { [ "$1" = edit ] && echo "$here/edit-seeds" || echo "$here/seeds"; }
dict_of() { [ "$1" = edit ] || echo "-dict=$here/html.dict"; }
# The Wine session's variables mean nothing to native programs.
unset WINEPREFIX WINEDEBUG WINEARCH WINEDLLOVERRIDES

# A build folder made for another source folder (the sources moved) is made again.
grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$build/CMakeCache.txt" || rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/build.ninja"
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/htmledit_fuzz_}" >"$build/build.log" 2>&1 ||
  { cat "$build/build.log"; exit 1; }
cd "$build"

if [ "$seconds" = merge ]; then
  for t in "${targets[@]}"; do
    [ -d "corpus-$t" ] || continue
    # Code reached, not counts of it, so that the seeds stay few.
    ./htmledit_fuzz_"$t" -merge=1 -use_counters=0 -max_len=$max_len "$(seeds_of "$t")" "corpus-$t" >"merge-$t.log" 2>&1 ||
      { tail -20 "merge-$t.log"; exit 1; }
    grep -E "MERGE-OUTER: [0-9]+ new files" "merge-$t.log" | sed "s/^/htmledit fuzz $t: /"
  done
  exit 0
fi

# Each target starts from the seeds and what it found before. A working corpus grown large
# is first cut down to the inputs that reach something the others do not, so that reading
# it back does not eat the time.
echo "fuzzing the document model and the surface's edits for ${seconds}s (${targets[*]})"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "corpus-$t"
  cp -n "$(seeds_of "$t")"/* "corpus-$t"/
  (
    if [ "$(find "corpus-$t" -type f | wc -l)" -gt 2000 ]; then
      rm -rf "corpus-$t.kept" && mkdir "corpus-$t.kept"
      ./htmledit_fuzz_"$t" -merge=1 -max_len=$max_len "corpus-$t.kept" "corpus-$t" >"merge-$t.log" 2>&1 &&
        rm -rf "corpus-$t" && mv "corpus-$t.kept" "corpus-$t"
    fi
    start=$(date +%s%N)
    status=0
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ./htmledit_fuzz_"$t" -max_total_time="$seconds" -max_len=$max_len -rss_limit_mb=4096 -timeout=10 \
      $(dict_of "$t") -print_final_stats=1 -artifact_prefix="$build/$t-" "corpus-$t" >"fuzz-$t.log" 2>&1 ||
      status=$?
    tenths=$((($(date +%s%N) - start) / 100000000))
    echo "$((tenths / 10)).$((tenths % 10))" >"time-$t"
    exit $status
  ) &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    tail -60 "fuzz-$t.log"
    echo "htmledit fuzz $t: FINDING after $(cat "time-$t")s (input saved in $build as $t-*)"
    [ "$t" = edit ] && echo "(EDIT_FUZZ_TRACE=1 $build/htmledit_fuzz_edit INPUT shows its steps)"
    failed=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "fuzz-$t.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "fuzz-$t.log")
  echo "htmledit fuzz $t: no finding in ${seconds}s, ${runs:-?} inputs, ${rate:-?} a second"
done
exit $failed
