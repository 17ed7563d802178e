#!/bin/sh
# Installs the built tree into a scratch prefix, then builds a small C
# program against it twice, with pkg-config and with find_package, and runs
# both. Usage: install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER
set -eu
build=$1 src=$2 cc=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null

export PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig"
# shellcheck disable=SC2046
"$cc" -o "$scratch/with_pkg_config" "$src/tests/install/consumer.c" \
    $(pkg-config --cflags --libs vynconfig) -Wl,-rpath,"$scratch/prefix/lib"
[ "$("$scratch/with_pkg_config")" = "gigabitethernet 1/0/3" ]

mkdir "$scratch/project"
sed "s|@CONSUMER_SOURCE@|$src/tests/install/consumer.c|" "$src/tests/install/CMakeLists.txt.in" \
    >"$scratch/project/CMakeLists.txt"
cmake -S "$scratch/project" -B "$scratch/project/build" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/project/build" >/dev/null
[ "$("$scratch/project/build/consumer")" = "gigabitethernet 1/0/3" ]
echo "installed library used through pkg-config and find_package"
