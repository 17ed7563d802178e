#!/usr/bin/env bash
# Runs every fuzz target for a while.
#   scripts/fuzz.sh [SECONDS] [JOBS]
# SECONDS per target (default 600, a soak); JOBS targets at once (default 1).
# Each target keeps its corpus under fuzz/corpus/<target>/; crashes are kept
# in build/fuzz/crashes/. Prints one summary line per target and fails when
# any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}
./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVYN_BUILD_FUZZ=ON -DVYN_BUILD_TESTS=OFF -DVYN_WERROR=ON >/dev/null
cmake --build build/fuzz
mkdir -p build/fuzz/crashes

# One target: its run, then its summary line (and the end of its log on a
# finding). Exit status 1 on a finding.
run_target() {
  local target=$1 name corpus log runs
  name=$(basename "$target")
  corpus=fuzz/corpus/$name
  log=build/fuzz/$name.log
  mkdir -p "$corpus"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix=build/fuzz/crashes/"$name"- -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $name: ok, $runs runs in ${seconds}s, corpus $(ls "$corpus" | wc -l) inputs"
  else
    echo "fuzz $name: FAILED (see $log)"
    tail -n 30 "$log"
    return 1
  fi
}
export -f run_target
export seconds

targets=()
for target in build/fuzz/fuzz/bin/*; do
  [ -x "$target" ] && targets+=("$target")
done
printf '%s\n' "${targets[@]}" | xargs -r -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}
