#!/usr/bin/env bash
# The threads test under ThreadSanitizer: the library, its stand-ins and the
# one test program built with -fsanitize=thread (nothing else, to keep it
# short), then run for VYN_STRESS_MS milliseconds (default 20000). Fails on
# any race report, crash or torn result.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYN_TSAN=ON -DVYN_BUILD_TESTS=ON \
  -DVYN_BUILD_BENCH=OFF -DVYN_WERROR=ON >/dev/null
cmake --build build/tsan --target test_threads
TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  VYN_STRESS_MS=${VYN_STRESS_MS:-20000} ctest --test-dir build/tsan -R '^threads$' --output-on-failure
