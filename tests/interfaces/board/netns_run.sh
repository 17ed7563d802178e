#!/bin/sh
# Runs a test program in a private network namespace that holds the ports of
# a family 41 board (gi1_1..gi1_24, te1_1..te1_24, fo1_1..fo1_24) as kernel
# interfaces. Without root or namespaces the program runs as it is, with
# VYN_TEST_NETNS telling why, so that the tests that need them skip.
set -u
prog="$1"
shift

if [ "$(id -u)" != 0 ] || ! unshare -n true 2>/dev/null; then
    VYN_TEST_NETNS="run as root where unshare -n works" exec "$prog" "$@"
fi

exec unshare -n sh -c '
    prog="$1"; shift
    links=""
    for kind in gi te fo; do
        n=1
        while [ $n -le 24 ]; do links="$links ${kind}1_$n"; n=$((n + 1)); done
    done
    # dummy links where the kernel has them, else plain ifb links
    for type in dummy ifb; do
        ok=1
        for l in $links; do
            ip link add "$l" type $type 2>/dev/null || { ok=0; break; }
        done
        [ $ok = 1 ] && exec "$prog" "$@"
        for l in $links; do ip link del "$l" 2>/dev/null; done
    done
    VYN_TEST_NETNS="cannot create links in the namespace" exec "$prog" "$@"
' sh "$prog" "$@"
