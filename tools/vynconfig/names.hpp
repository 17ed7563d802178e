// Reading one interface from any of the forms people and logs use, and the
// forms it is shown in; shared by iface, range and fold.
#pragma once

#include <cjson/cJSON.h>
#include <vynconfig.h>

#include <cstdint>
#include <string>

namespace vyn::tool {

// Reads input as a display name (long, short or spaced), then as a kernel
// name, then, when it is all digits, as an ifindex. Stores the reason and
// returns false when it is none of them.
bool read_interface(const std::string &input, iface_desc &desc, std::string &reason);

// One form of desc, or the empty text when it has none.
std::string long_name(const iface_desc &desc);
std::string short_name(const iface_desc &desc);
std::string kernel_name(const iface_desc &desc);

// The ifindex of desc when it has one (only interfaces that pass the strict
// check do).
bool ifindex_of(const iface_desc &desc, std::uint32_t &ifindex);

// A JSON string of text, or null when it is empty (or a null pointer).
cJSON *json_text(const char *text);
cJSON *json_text(const std::string &text);

} // namespace vyn::tool
