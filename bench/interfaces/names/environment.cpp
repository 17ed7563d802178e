// The environment of a daemon on a device: the stack unit from its file
// (under a scratch root), not from VYN_UNIT_ID, so that the parsers are
// timed with the unit question a device asks.
#include "support/device_environment.hpp"
