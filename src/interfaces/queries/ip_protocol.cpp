// IP protocol numbers and their names, both ways from one table.
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/hex_digits.hpp"
#include "foundation/log.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

struct ip_protocol {
    uint32_t number;
    std::string_view name;
    bool printed; // false: read by name but printed as a number
};

constexpr std::array<ip_protocol, 18> ip_protocols{{
    {0, "any", true},     {1, "icmp", true},    {2, "igmp", true},   {4, "ipip", true},  {6, "tcp", true},
    {9, "igrp", false},   {17, "udp", true},    {27, "rdp", false},  {46, "rsvp", true}, {47, "gre", true},
    {50, "esp", true},    {51, "ah", true},     {58, "icmp6", true}, {88, "eigrp", true}, {89, "ospf", true},
    {103, "pim", true},   {112, "vrrp", true},  {115, "l2tp", true},
}};

constexpr uint32_t max_protocol = 255;
constexpr std::string_view none_text = "---";

// Copies text into str, cut to size - 1 characters (size is at least 2).
void copy_cut(std::string_view text, char *str, size_t size)
{
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(str, text.data(), n);
    str[n] = '\0';
}

} // namespace

extern "C" int VYNconfig_stringize_ip_protocol(uint32_t protocol, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || IS_LE(size, 1u))
        return -1;
    if (protocol == VYN_IP_PROTOCOL_NONE) {
        copy_cut(none_text, str, size);
        return 0;
    }
    for (const ip_protocol &p : ip_protocols) {
        if (p.number == protocol && p.printed) {
            copy_cut(p.name, str, size);
            return 0;
        }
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
    for (const ip_protocol &p : ip_protocols)
        if (p.name == text)
            return p.number;
    std::string_view digits = text;
    if (digits.starts_with("0x") || digits.starts_with("0X"))
        digits.remove_prefix(2);
    uint32_t value = 0;
    for (const char c : digits) {
        const int d = vyn::hex::digit_value(c);
        if (d < 0)
            break;
        value = value * 16 + static_cast<uint32_t>(d);
        if (value > max_protocol)
            return VYN_IP_PROTOCOL_NONE;
    }
    return value;
}
