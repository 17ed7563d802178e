// One interface from any of its names, and its forms.
#include "names.hpp"

#include <cjson/cJSON.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vyn::tool {
namespace {

bool all_digits(std::string_view s)
{
    // The empty test matters: all_of is true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string display_name(const iface_desc &desc, int short_form)
{
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    return VYNconfig_iface_stringize_desc(&desc, short_form, name, sizeof name) == 0 ? name : "";
}

} // namespace

// The order of attempts decides what a text means: digits are taken as an ifindex only after both
// name parsers have refused them. reason is written only on failure, and desc is meaningful only
// when the result is true.
bool read_interface(const std::string &input, iface_desc &desc, std::string &reason)
{
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_iface_parse_desc_try(input.c_str(), &desc) == 0)
        return true;
    // Starts the second parser from an unset descriptor, whatever the first attempt left in it.
    desc = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_ifname_parse_desc_try(input.c_str(), &desc) == 0)
        return true;
    if (!all_digits(input)) {
        reason = "neither an interface name nor a kernel interface name";
        return false;
    }
    std::uint32_t ifindex = 0;
    const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), ifindex);
    // With only digits in the input, overflow is what fails here: 4294967295 still fits in 32
    // bits, 4294967296 does not.
    if (ec != std::errc{} || end != input.data() + input.size()) {
        reason = "not an ifindex: too large";
        return false;
    }
    if (VYNconfig_iface_ifindex_to_desc(ifindex, &desc) != 0) {
        reason = "no interface has ifindex " + input;
        return false;
    }
    return true;
}

std::string long_name(const iface_desc &desc)
{
    return display_name(desc, 0);
}

std::string short_name(const iface_desc &desc)
{
    return display_name(desc, 1);
}

// A failed conversion gives the empty text, which json_text turns into null and brief_line into
// "-".
std::string kernel_name(const iface_desc &desc)
{
    char ifname[VYN_IFNAME_SIZE];
    return VYNconfig_iface_desc_to_ifname(&desc, ifname) == 0 ? ifname : "";
}

bool ifindex_of(const iface_desc &desc, std::uint32_t &ifindex)
{
    // The strict check runs first and stops the expression, so an interface that fails it never
    // reaches the ifindex conversion. Callers must test the result before using ifindex.
    return VYNconfig_iface_desc_is_valid_strict(&desc, nullptr, 0) == 1 &&
           VYNconfig_iface_desc_to_ifindex(&desc, &ifindex) == 0;
}

// The caller owns the returned object and frees it with cJSON_Delete, unless it adds it to a
// parent, which then owns it. The items added here belong to obj in the same way.
cJSON *json_interface(const iface_desc &desc)
{
    cJSON *obj = cJSON_CreateObject();
    cJSON_AddItemToObject(obj, "long", json_text(long_name(desc)));
    cJSON_AddItemToObject(obj, "short", json_text(short_name(desc)));
    cJSON_AddItemToObject(obj, "ifname", json_text(kernel_name(desc)));
    std::uint32_t ifindex = 0;
    const bool valid = VYNconfig_iface_desc_is_valid_strict(&desc, nullptr, 0) == 1;
    const bool has = valid && VYNconfig_iface_desc_to_ifindex(&desc, &ifindex) == 0;
    // cJSON keeps numbers as doubles, which hold every 32-bit ifindex exactly. An explicit null
    // keeps the key present when there is none.
    cJSON_AddItemToObject(obj, "ifindex", has ? cJSON_CreateNumber(ifindex) : cJSON_CreateNull());
    cJSON_AddBoolToObject(obj, "valid", valid);
    return obj;
}

std::string brief_line(std::string_view short_form, std::string_view ifname, const std::uint32_t *ifindex, bool valid)
{
    char line[160];
    const std::string index = ifindex != nullptr ? std::to_string(*ifindex) : "-";
    // The views need not end in a NUL, so each is printed with its size as the precision; an empty
    // one becomes "-" with precision 1. The widths 20, 16 and 10 only pad: a longer name is not
    // cut to its column but pushes the later ones right.
    std::snprintf(line, sizeof line, "%-20.*s %-16.*s %-10s %s\n", static_cast<int>(short_form.empty() ? 1 : short_form.size()),
                  short_form.empty() ? "-" : short_form.data(), static_cast<int>(ifname.empty() ? 1 : ifname.size()),
                  ifname.empty() ? "-" : ifname.data(), index.c_str(), valid ? "yes" : "no");
    return line;
}

std::string brief_line(const iface_desc &desc)
{
    std::uint32_t ifindex = 0;
    const bool valid = VYNconfig_iface_desc_is_valid_strict(&desc, nullptr, 0) == 1;
    const bool has = valid && VYNconfig_iface_desc_to_ifindex(&desc, &ifindex) == 0;
    // The pointer refers to a local, which is enough because the other overload reads it before
    // returning.
    return brief_line(short_name(desc), kernel_name(desc), has ? &ifindex : nullptr, valid);
}

cJSON *json_text(const char *text)
{
    // cJSON_CreateString copies the text, so callers may pass temporaries such as the result of
    // long_name.
    return text == nullptr || *text == '\0' ? cJSON_CreateNull() : cJSON_CreateString(text);
}

cJSON *json_text(const std::string &text)
{
    return json_text(text.c_str());
}

} // namespace vyn::tool
