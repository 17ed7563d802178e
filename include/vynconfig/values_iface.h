/*
 * libVYNconfig typed values that carry an interface: IP sources and route
 * next hops. They embed the interface descriptor and read and print
 * interface names, so they build on <vynconfig/interfaces.h> and sit above
 * it; the plain typed values are in <vynconfig/values.h>, below it.
 */
#ifndef VYNCONFIG_VALUES_IFACE_H
#define VYNCONFIG_VALUES_IFACE_H

#include "vynconfig/values_iface/sources.h"
#include "vynconfig/values_iface/nexthops.h"

#endif
