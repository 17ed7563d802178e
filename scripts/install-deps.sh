#!/usr/bin/env bash
# Installs everything the build, the tests, the benchmarks and the fuzz
# targets need, from Debian 12's own packages. Run as root; does nothing when
# every package is already there.
#   scripts/install-deps.sh             the native build's packages
#   scripts/install-deps.sh PACKAGE...  just these (other stages' own lists)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  iproute2
  libcjson-dev libcli11-dev libssl-dev libcrypt-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  util-linux openssl
  groff-base bash-completion
)
if [ $# -gt 0 ]; then
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing ${missing[*]}; run as root" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
