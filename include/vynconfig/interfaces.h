/*
 * libVYNconfig interfaces: the interface descriptor and everything that
 * names, numbers, orders and converts interfaces.
 */
#ifndef VYNCONFIG_INTERFACES_H
#define VYNCONFIG_INTERFACES_H

#include "vynconfig/interfaces/types.h"
#include "vynconfig/interfaces/indexes.h"
#include "vynconfig/interfaces/board.h"
#include "vynconfig/interfaces/names.h"
#include "vynconfig/interfaces/display.h"
#include "vynconfig/interfaces/queries.h"
#include "vynconfig/interfaces/ifindex.h"
#include "vynconfig/interfaces/ports.h"
#include "vynconfig/interfaces/ranges.h"

#endif
