# The daemon of consumer.c built against an installed library, with
# pkg-config and with find_package, and run, and the example daemon of
# examples/ built and run; sourced by the install test and by
# scripts/package.sh. Needs $src (the source tree), $cc (a C compiler) and
# $scratch (a scratch directory); pkg-config is set up by the caller, and
# LDFLAGS, when set, goes to both builds.
#   consumers PREFIX LIBDIR ROOT [EXAMPLE]  (ROOT "" for an install outside a
#                                           root; EXAMPLE: the example's source)

expected="gigabitethernet 1/0/3
{\"vlans\":\"vlan 1-5,7\",\"interface\":\"gigabitethernet 1/0/3\"}
refused: %VYN_CONFIG-E-ERR: <VYNconfig_iface_parse_desc> VYNconfig_iface_parse_desc_try failed for 'gx1/0/3'"

# The example daemon's lines; its last one is a refusal with the library's
# reason, whatever its words.
example_expected="libVYNconfig 1.0.0
gi1/0/3: gigabitethernet 1/0/3, gi1/0/3, kernel gi1_3, ifindex 3
gigabitethernet 1/0/1.100: gigabitethernet 1/0/1.100, gi1/0/1.100, kernel gi1_1.64, ifindex 100100
gi1/0/1-3,po2: gi1_1 gi1_2 gi1_3 po2
vlan 7,1-5,3: 1-5,7 (6 VLANs, VLAN 4 in)
usb://stick:/backup/cfg.txt: usb, file cfg.txt, local /media/usb/stick/backup/cfg.txt, text usb://stick:/backup/cfg.txt
gx1/0/3: refused: "

# example PREFIX LIBDIR ROOT [SOURCE]: the example daemon (SOURCE, by default
# the tree's examples/daemon.c) built with pkg-config as its comment says,
# as pedantic C99 with warnings as errors, and run.
example() {
    libdir=$2 root=$3 source=${4:-$src/examples/daemon.c}
    dir=$scratch/example
    rm -rf "$dir" && mkdir -p "$dir"
    # shellcheck disable=SC2046
    "$cc" -std=c99 -pedantic -Wall -Wextra -Werror -o "$dir/vyn-example" "$source" \
        $(pkg-config --cflags --libs vynconfig) ${LDFLAGS:-}
    got=$(LD_LIBRARY_PATH="$root$libdir" "$dir/vyn-example")
    case $got in
    "$example_expected"?*) ;;
    *) printf 'the example daemon printed:\n%s\n' "$got" >&2; return 1 ;;
    esac
    [ "$(printf '%s\n' "$got" | wc -l)" -eq 7 ] || { printf 'the example daemon printed:\n%s\n' "$got" >&2; return 1; }
    rm -rf "$dir"
}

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
    example "$@"
}
