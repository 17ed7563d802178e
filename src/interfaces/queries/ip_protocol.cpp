// IP protocol numbers and their names, both ways from one table. Callers: the
// firewall and ACL daemons through vynconfig/interfaces/queries.h, and the
// keywords' name lookups (keywords/names.cpp).
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

namespace kw = vyn::kw;

// Names marked parse_only are read by name but printed as a number.
constexpr kw::row<uint32_t> ip_protocol_rows[] = {
    {0, "any"},     {1, "icmp"},   {2, "igmp"},  {4, "ipip"},  {6, "tcp"},
    {9, "igrp", kw::parse_only},   {17, "udp"},  {27, "rdp", kw::parse_only},
    {46, "rsvp"},   {47, "gre"},   {50, "esp"},  {51, "ah"},   {58, "icmp6"},
    {88, "eigrp"},  {89, "ospf"},  {103, "pim"}, {112, "vrrp"}, {115, "l2tp"},
};
constexpr auto ip_protocols = kw::table<ip_protocol_rows>();

constexpr std::string_view none_text = "---";

// Copies text into str when it fits in size - 1 characters; else leaves
// str cut to size - 1 characters and terminated, and returns false.
bool copy_whole(std::string_view text, char *str, size_t size)
{
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(str, text.data(), n);
    str[n] = '\0';
    return n == text.size();
}

} // namespace

extern "C" int VYNconfig_stringize_ip_protocol(uint32_t protocol, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || IS_LE(size, 1u))
        return -1;
    std::string_view name;
    if (protocol == VYN_IP_PROTOCOL_NONE)
        name = none_text;
    else if (const auto p = ip_protocols.find_code(protocol))
        name = p->keyword;
    if (!name.empty()) {
        if (copy_whole(name, str, size))
            return 0;
        VYN_ERROR_LINE("buffer overflow");
        return -1;
    }
    const int n = std::snprintf(str, size, "0x%x", static_cast<unsigned>(protocol));
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        VYN_ERROR_LINE("buffer overflow");
        return -1;
    }
    return 0;
}

extern "C" uint32_t VYNconfig_parse_ip_protocol(const char *str)
{
    if (PTR_IS_NULL(str) || *str == '\0')
        return VYN_IP_PROTOCOL_NONE;
    const std::string_view text{str};
    if (const auto p = ip_protocols.find_word(text))
        return p->code;
    // Otherwise the leading hex digits (after an optional "0x"), 0 when there
    // are none; a number past the last protocol is no protocol.
    std::string_view digits = text;
    uint8_t value = 0;
    if (vyn::num::parse_prefix(digits, value, 16, vyn::num::allow_hex_prefix) == vyn::num::status::overflow)
        return VYN_IP_PROTOCOL_NONE;
    return value;
}
