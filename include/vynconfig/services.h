/*
 * libVYNconfig access control and system services: command modes and access
 * views, AAA method lists, the routing daemon's control client, namespace and
 * VRF walks, crypto object files, security zone numbers and prompt
 * templates. Each topic has its own header under vynconfig/services/.
 *
 * Result conventions are those of foundation.h unless a function says
 * otherwise.
 */
#ifndef VYNCONFIG_SERVICES_H
#define VYNCONFIG_SERVICES_H

#include "vynconfig/services/aaa.h"
#include "vynconfig/services/access.h"
#include "vynconfig/services/crypto.h"
#include "vynconfig/services/namespaces.h"
#include "vynconfig/services/prompt.h"
#include "vynconfig/services/routing.h"
#include "vynconfig/services/zones.h"

#endif
