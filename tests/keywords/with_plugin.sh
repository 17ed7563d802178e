#!/bin/sh
# Runs a test program with the sample category plugin's directory ($1) first
# on the library path. Under the emulator, whose own -E LD_LIBRARY_PATH=...
# sets the program's library path, the directory goes in front of that one.
set -u
dir="$1"
shift
for arg in "$@"; do
    shift
    case "$arg" in
    LD_LIBRARY_PATH=*) arg="LD_LIBRARY_PATH=$dir:${arg#LD_LIBRARY_PATH=}" ;;
    esac
    set -- "$@" "$arg"
done
LD_LIBRARY_PATH="$dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" exec "$@"
