#!/usr/bin/env bash
# Builds the Debian packages (libvynconfig1, libvynconfig-dev, vynconfig)
# with dpkg-buildpackage from a copy of the work tree, installs them with
# `dpkg --root` into a scratch root beside Debian's own cJSON packages
# (fetched with apt-get download), and builds and runs the daemon of
# tests/install/consumer.c against the installed -dev package, with
# pkg-config and with find_package, the example daemon the package installs,
# and the installed tool.
#   scripts/package.sh [OUT]    packages and root in OUT (default build/package)
#
# The scratch root has no C library or shell of its own, so nothing runs
# inside it: dpkg is told to take the dependencies as given
# (--force-depends); the packages carry no maintainer scripts that would
# need to run there (the library's ldconfig trigger has no one interested
# in it in that root).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
./scripts/install-deps.sh build-essential debhelper dpkg-dev fakeroot cmake ninja-build pkg-config \
  libcjson-dev libcli11-dev libssl-dev libcrypt-dev
out=$(realpath -m "${1:-build/package}")
rm -rf "$out"
mkdir -p "$out/src"
git ls-files -co --exclude-standard | grep -v '^build/' | tar -cf - -T - | tar -xf - -C "$out/src"
(cd "$out/src" && dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) ||
  { tail -40 "$out/build.log" >&2; exit 1; }

root=$out/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
(cd "$out" && apt-get download -q libcjson1 libcjson-dev >/dev/null 2>&1)
dpkg --root="$root" --force-depends -i "$out"/libcjson1_*.deb "$out"/libcjson-dev_*.deb \
  "$out"/libvynconfig1_*.deb "$out"/libvynconfig-dev_*.deb "$out"/vynconfig_*.deb >"$out/dpkg.log"
dpkg --root="$root" -l | grep -E '^ii +(libvynconfig1|libvynconfig-dev|vynconfig) '

libdir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
cc=cc
scratch=$out
# shellcheck source=../tests/install/consumers.sh
. "$src/tests/install/consumers.sh"
# The linker looks for the libraries the library needs in the root too.
LDFLAGS="-Wl,-rpath-link,$root$libdir" \
  PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root$libdir/pkgconfig:$root/usr/share/pkgconfig" \
  consumers /usr "$libdir" "$root" "$root/usr/share/doc/libvynconfig-dev/examples/daemon.c"
LD_LIBRARY_PATH="$root$libdir" "$root/usr/bin/vynconfig" iface gi1/0/3 | grep -q '^ifindex *3$'
echo "package: $(cd "$out" && ls ./*.deb | grep -v dbgsym | tr '\n' ' ')installed under $root; a daemon built against it"
