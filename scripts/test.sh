#!/usr/bin/env bash
# The test command: install the dependencies, build the library with its
# tests and run the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYN_BUILD_TESTS=ON -DVYN_BUILD_BENCH=ON -DVYN_WERROR=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure
