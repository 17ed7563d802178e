#!/bin/sh
# The daemon author's road: the library installed, then a small C daemon
# (tests/install/consumer.c, which also uses cJSON itself and reads the
# reason of a failed parse) built against it with pkg-config and with
# find_package, and run. Twice:
#  - the built tree installed with `cmake --install --prefix DIR`;
#  - the source configured for /usr (Debian's multiarch libdir, such as
#    lib/x86_64-linux-gnu) and installed with DESTDIR into a scratch root
#    that holds the system's cJSON development files, as a real root would.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER
set -eu
build=$1 src=$2 cc=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$src/tests/install/consumers.sh"

# The platform stand-ins' headers stay out of the top of the include tree,
# and the library's headers name them <vynconfig/platform/...>, so nothing
# puts their directory on the include path.
no_platform_headers_on_top() {
    for h in network.h alarm.h lh.h nlapi.h cext.h; do
        [ ! -e "$1/$h" ] || { echo "$1/$h installed at the top" >&2; exit 1; }
    done
    [ -e "$1/vynconfig/platform/network.h" ]
    ! grep -rqE '#include [<"](network|lh|nlapi|cext|alarm|passwd|factory_settings|vyn_version)\.h' "$1/vynconfig" \
        --include='*.h' --exclude-dir=platform || { echo "a header names a platform header bare" >&2; exit 1; }
}
no_platform_include_path() {
    ! grep -q '^Cflags:.*vynconfig/platform' "$1" || { echo "$1 puts the platform headers on the path" >&2; exit 1; }
}

# 1. Relocated.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
no_platform_headers_on_top "$scratch/prefix/include"
grep -qx "libdir=$scratch/prefix/lib" "$scratch/prefix/lib/pkgconfig/vynconfig.pc"
no_platform_include_path "$scratch/prefix/lib/pkgconfig/vynconfig.pc"
! grep -q 'include/vynconfig/platform' "$scratch/prefix/lib/cmake/VYNconfig/VYNconfigTargets.cmake" ||
    { echo "the CMake package puts the platform headers on the path" >&2; exit 1; }
PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig" consumers "$scratch/prefix" "$scratch/prefix/lib" ""
echo "installed under a prefix: used through pkg-config and find_package"

# 2. /usr with the multiarch libdir, into a scratch root.
cmake -S "$src" -B "$scratch/usr-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_INSTALL_PREFIX=/usr -DVYN_BUILD_TESTS=OFF >/dev/null
cmake --build "$scratch/usr-build" >/dev/null
DESTDIR="$scratch/root" cmake --install "$scratch/usr-build" >/dev/null
libdir=/usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$scratch/usr-build/CMakeCache.txt")
root=$scratch/root
no_platform_headers_on_top "$root/usr/include"
grep -qx "libdir=$libdir" "$root$libdir/pkgconfig/vynconfig.pc"
grep -qx "prefix=/usr" "$root$libdir/pkgconfig/vynconfig.pc"
# cJSON's development files, as the root's own package would put them.
syscjson=$(pkg-config --variable=libdir libcjson)
mkdir -p "$root/usr/include" "$root$libdir/pkgconfig" "$root$libdir/cmake"
ln -s "$(pkg-config --variable=includedir libcjson)/cjson" "$root/usr/include/cjson"
for f in "$syscjson"/libcjson.so*; do ln -s "$f" "$root$libdir/"; done
cp "$syscjson/pkgconfig/libcjson.pc" "$root$libdir/pkgconfig/"
cp -r "$syscjson/cmake/cJSON" "$root$libdir/cmake/"
PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root$libdir/pkgconfig" consumers /usr "$libdir" "$root"
echo "installed to /usr ($libdir) under a scratch root: used through pkg-config and find_package"
