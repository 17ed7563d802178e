/*
 * libVYNconfig: every public header of the library.
 */
#ifndef VYNCONFIG_H
#define VYNCONFIG_H

#include "vynconfig/version.h"
#include "vynconfig/foundation.h"
#include "vynconfig/interfaces.h"
#include "vynconfig/values.h"
#include "vynconfig/values_iface.h"
#include "vynconfig/bitsets.h"
#include "vynconfig/keywords.h"
#include "vynconfig/paths.h"
#include "vynconfig/upgrade.h"
#include "vynconfig/changelog.h"
#include "vynconfig/services.h"

#endif
