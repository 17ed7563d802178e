#!/usr/bin/env bash
# The main job: install the dependencies, build the library and run its
# command-line client on this machine's board (the default board unless the
# factory settings say otherwise). Arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
exec ./build/release/tools/vyndemo/vyndemo "$@"
