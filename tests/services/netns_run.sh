#!/bin/sh
# Runs a test program in a private mount namespace with a fresh /run that
# holds two named network namespaces, vyn_a and vyn_b. VYN_TEST_NETNS is
# "ready" then, and otherwise tells why, so that the namespace tests skip.
set -u
prog="$1"
shift

if [ "${VYN_UNDER_EMULATION:-}" = 1 ]; then
    exec "$prog" "$@"
fi
if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
    VYN_TEST_NETNS="run as root where unshare -m works" exec "$prog" "$@"
fi

exec unshare -m --propagation private sh -c '
    prog="$1"; shift
    if mount -t tmpfs tmpfs /run 2>/dev/null && ip netns add vyn_a 2>/dev/null && ip netns add vyn_b 2>/dev/null; then
        VYN_TEST_NETNS=ready exec "$prog" "$@"
    fi
    VYN_TEST_NETNS="cannot mount /run or add network namespaces" exec "$prog" "$@"
' sh "$prog" "$@"
