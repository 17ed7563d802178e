#!/usr/bin/env bash
# Runs every fuzz target for a while.
#   scripts/fuzz.sh [SECONDS]   default 600 seconds per target
# Each target keeps its corpus under fuzz/corpus/<target>/; crashes are kept
# in build/fuzz/crashes/. Prints one summary line per target and fails when
# any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVYN_BUILD_FUZZ=ON -DVYN_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz
mkdir -p build/fuzz/crashes
status=0
for target in build/fuzz/fuzz/bin/*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=fuzz/corpus/$name
  mkdir -p "$corpus"
  log=build/fuzz/$name.log
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix=build/fuzz/crashes/"$name"- -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $name: ok, $runs runs in ${seconds}s, corpus $(ls "$corpus" | wc -l) inputs"
  else
    echo "fuzz $name: FAILED (see $log)"
    tail -n 30 "$log"
    status=1
  fi
done
exit $status
