// Reading one interface from any of the forms people and logs use, and the
// forms it is shown in; shared by iface, range and fold.
#pragma once

#include <cjson/cJSON.h>
#include <vynconfig.h>

#include <cstdint>
#include <string>
#include <string_view>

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

// One interface as a JSON object, the shape every "interfaces" list holds:
// long, short, ifname, ifindex (null when it has none) and valid.
cJSON *json_interface(const iface_desc &desc);

// The brief line of one interface, as ip -br lists links: short name,
// kernel name, ifindex and validity in columns; "-" where it has none.
std::string brief_line(std::string_view short_name, std::string_view ifname, const std::uint32_t *ifindex, bool valid);
std::string brief_line(const iface_desc &desc);

// A JSON string of text, or null when it is empty (or a null pointer).
cJSON *json_text(const char *text);
cJSON *json_text(const std::string &text);

} // namespace vyn::tool
