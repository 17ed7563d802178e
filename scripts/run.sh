#!/usr/bin/env bash
# The main job: install the dependencies, build the library and run its
# command-line client, vynconfig, on this machine's board (the default board
# unless the factory settings say otherwise). With arguments, runs vynconfig
# with them; without, shows a few examples.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYN_BUILD_TESTS=OFF >/dev/null
if ! cmake --build build/release >build/release/build.log 2>&1; then
  cat build/release/build.log
  exit 1
fi
vynconfig=./build/release/tools/vynconfig/vynconfig
if [ $# -gt 0 ]; then
  exec "$vynconfig" "$@"
fi
example() {
  echo "\$ vynconfig $*"
  "$vynconfig" "$@" || true
  echo
}
example board
example --board 25 --json board
example iface gi1/0/3 "port-channel 2" gi1_2.64 50004095
example iface gi1/0/9
example range --ifname gi1/0/1-4,po2
example range --ifindex vlan 1-3,4094
example fold gi1/0/3 gi1/0/1 gi1_2 po2 po3 1003
example vlans vlan 7,1-5,3,100-200
