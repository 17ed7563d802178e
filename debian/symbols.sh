#!/bin/sh
# Writes the symbols file of libvynconfig1 from the export list (one name a
# line, # comments): every name of libVYNconfig.so.1 with its version node,
# and the platform libraries of the package, whose names any version of the
# package provides.
# Usage: debian/symbols.sh abi/libVYNconfig.symbols VERSION
set -eu
list=$1 version=$2
echo "libVYNconfig.so.1 libvynconfig1 #MINVER#"
echo "* Build-Depends-Package: libvynconfig-dev"
echo " VYNCONFIG_1@VYNCONFIG_1 $version"
grep '^[A-Za-z_]' "$list" | sed "s/.*/ &@VYNCONFIG_1 $version/"
for lib in VYNalarm VYNcext VYNfactory VYNhelpers VYNlogging VYNnetlink VYNnetwork VYNversion; do
    echo "lib$lib.so.1 libvynconfig1 #MINVER#"
    echo " (regex)\".\" $version"
done
