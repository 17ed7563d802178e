#!/bin/sh
# Runs a test program in a private network and mount namespace with a fresh
# sysfs and a veth pair vyn_a/vyn_b, vyn_a carrying an alias. VYN_TEST_KERNEL
# is "ready" then, and otherwise tells why, so that the kernel tests skip.
set -u
prog="$1"
shift

if [ "${VYN_UNDER_EMULATION:-}" = 1 ]; then
    exec "$prog" "$@"
fi
if [ "$(id -u)" != 0 ] || ! unshare -n -m true 2>/dev/null; then
    VYN_TEST_KERNEL="run as root where unshare -n -m works" exec "$prog" "$@"
fi

exec unshare -n -m --propagation private sh -c '
    prog="$1"; shift
    if mount -t sysfs sysfs /sys 2>/dev/null &&
       ip link add vyn_a type veth peer name vyn_b 2>/dev/null &&
       ip link set dev vyn_a alias "S pppoe@isp alice@17"; then
        VYN_TEST_KERNEL=ready exec "$prog" "$@"
    fi
    VYN_TEST_KERNEL="cannot mount sysfs or create veth links in the namespace" exec "$prog" "$@"
' sh "$prog" "$@"
