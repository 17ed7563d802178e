// Display names of the interfaces created per connection (ovpn, ra_wireguard,
// ppp): read from the alias of their kernel interface. Its one caller is
// display.cpp.
#pragma once

#include "interfaces/display/display.hpp"

namespace vyn::ifc::display {

// Puts the name of desc (type 53, 54 or 55). Returns nullptr, or on failure
// (logged) the name of the step that failed, for the caller's own line.
const char *alias_name(const iface_desc &desc, name_builder &b);

} // namespace vyn::ifc::display
