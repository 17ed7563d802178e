# The daemon of consumer.c built against an installed library, with
# pkg-config and with find_package, and run; sourced by the install test and
# by scripts/package.sh. Needs $src (the source tree), $cc (a C compiler) and
# $scratch (a scratch directory); pkg-config is set up by the caller, and
# LDFLAGS, when set, goes to both builds.
#   consumers PREFIX LIBDIR ROOT   (ROOT "" for an install outside a root)

expected="gigabitethernet 1/0/3
{\"vlans\":\"vlan 1-5,7\",\"interface\":\"gigabitethernet 1/0/3\"}
refused: %VYN_CONFIG-E-ERR: <VYNconfig_iface_parse_desc> VYNconfig_iface_parse_desc_try failed for 'gx1/0/3'"

consumers() {
    prefix=$1 libdir=$2 root=$3
    dir=$scratch/consumer
    rm -rf "$dir" && mkdir -p "$dir"
    # shellcheck disable=SC2046
    "$cc" -o "$dir/with_pkg_config" "$src/tests/install/consumer.c" $(pkg-config --cflags --libs vynconfig) ${LDFLAGS:-}
    got=$(LD_LIBRARY_PATH="$root$libdir" "$dir/with_pkg_config")
    [ "$got" = "$expected" ] || { printf 'pkg-config build printed:\n%s\n' "$got" >&2; return 1; }

    sed "s|@CONSUMER_SOURCE@|$src/tests/install/consumer.c|" "$src/tests/install/CMakeLists.txt.in" \
        >"$dir/CMakeLists.txt"
    cmake -S "$dir" -B "$dir/build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_PREFIX_PATH="$root$prefix" \
        >"$scratch/consumer.log" 2>&1 || { cat "$scratch/consumer.log" >&2; return 1; }
    cmake --build "$dir/build" >/dev/null
    got=$(LD_LIBRARY_PATH="$root$libdir" "$dir/build/consumer")
    [ "$got" = "$expected" ] || { printf 'find_package build printed:\n%s\n' "$got" >&2; return 1; }
    rm -rf "$dir"
}
