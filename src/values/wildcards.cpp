// IPv4 and MAC addresses with wildcard masks. The MAC form checks its
// arguments, keeps its flag and hands the work to the network library.
// Callers: the firewall and ACL daemons and the tool's value, through
// vynconfig/values/wildcards.h.
#include "vynconfig/values/wildcards.h"

#include "foundation/check.hpp"

#include <cstring>

// Keeps an address together with its wildcard mask: an IPv4 form made here from two dotted-decimal
// values, and a MAC form whose value the network library reads, prints and compares. Both records
// carry a flag beside the value, is_parsed or is_set, which init clears and a successful parse or
// create sets, and the validity checks rest on that flag. The init, parse, create and print
// functions give 0 for success and 1 for failure.
static_assert(sizeof(ip_address_wildcard) == 9 && alignof(ip_address_wildcard) == 1);
// Alignment 1 leaves no room for padding, so a member that changes size changes the 13 bytes and
// stops the build here instead of shifting the layout under callers.
static_assert(sizeof(mac_address_wildcard) == 13 && alignof(mac_address_wildcard) == 1);

namespace {

bool is_zero(const dot_decimal &d)
{
    return d.octets[0] == 0 && d.octets[1] == 0 && d.octets[2] == 0 && d.octets[3] == 0;
}

} // namespace

extern "C" int VYNconfig_init_ip_address_wildcard(ip_address_wildcard *ip)
{
    if (PTR_IS_NULL(ip))
        return 1;
    *ip = ip_address_wildcard{};
    return 0;
}

extern "C" int VYNconfig_ip_address_wildcard_parse(const char *address, const char *wildcard, ip_address_wildcard *ip)
{
    if (PTR_IS_NULL(address) || PTR_IS_NULL(wildcard) || PTR_IS_NULL(ip))
        return 1;
    // Both texts are read into a local record, so a good address followed by a bad wildcard
    // returns 1 and leaves *ip as it was.
    ip_address_wildcard read{};
    if (VYNconfig_dot_decimal_parse(address, &read.address) != 0 ||
        VYNconfig_dot_decimal_parse(wildcard, &read.wildcard) != 0)
        return 1;
    read.is_parsed = 1;
    *ip = read;
    return 0;
}

extern "C" int VYNconfig_ip_address_wildcard_stringize(const ip_address_wildcard *ip, char *address, size_t addr_size,
                                                       char *wildcard, size_t wildcard_size)
{
    // The sizes are unsigned, so these tests refuse exactly a size of 0.
    if (PTR_IS_NULL(ip) || PTR_IS_NULL(address) || IS_LE(addr_size, 0U) || PTR_IS_NULL(wildcard) ||
        IS_LE(wildcard_size, 0U))
        return 1;
    // The address is printed first and may already be in its buffer when the wildcard fails, so
    // use the two texts only after a 0.
    if (VYNconfig_dot_decimal_stringize(&ip->address, address, addr_size) != 0 ||
        VYNconfig_dot_decimal_stringize(&ip->wildcard, wildcard, wildcard_size) != 0)
        return 1;
    return 0;
}

extern "C" int VYNconfig_ip_address_wildcard_is_valid(const ip_address_wildcard *ip)
{
    // Null counts as valid and is tested without a check line; a record fresh from init gives 0.
    return ip == nullptr || ip->is_parsed != 0 ? 1 : 0;
}

extern "C" int VYNconfig_ip_address_wildcard_is_eq(const ip_address_wildcard *left, const ip_address_wildcard *right)
{
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    return left->is_parsed == right->is_parsed && std::memcmp(&left->address, &right->address, 4) == 0 &&
                   std::memcmp(&left->wildcard, &right->wildcard, 4) == 0
               ? 1
               : 0;
}

extern "C" int VYNconfig_ip_address_wildcard_is_any(const ip_address_wildcard *ip)
{
    // The flag takes no part, so a freshly initialised record gives 1 here.
    return ip != nullptr && is_zero(ip->address) && is_zero(ip->wildcard) ? 1 : 0;
}

extern "C" int VYNconfig_mac_address_init_wildcard(mac_address_wildcard *mac)
{
    if (PTR_IS_NULL(mac) || network_mac_address_wildcard_init(&mac->value) != 0)
        return 1;
    mac->is_set = 0;
    return 0;
}

extern "C" int VYNconfig_mac_address_wildcard_create(const network_mac_address *address,
                                                     const network_mac_address *wildcard, mac_address_wildcard *mac)
{
    // The null tests must stay ahead of the library call, which takes the address of mac->value.
    // When the library refuses, is_set keeps its earlier value.
    if (PTR_IS_NULL(address) || PTR_IS_NULL(wildcard) || PTR_IS_NULL(mac) ||
        network_mac_address_wildcard_create(address, wildcard, &mac->value) != 0)
        return 1;
    mac->is_set = 1;
    return 0;
}

extern "C" int VYNconfig_mac_address_wildcard_parse(const char *address_wildcard, mac_address_wildcard *mac)
{
    if (PTR_IS_NULL(address_wildcard) || PTR_IS_NULL(mac) ||
        network_mac_address_wildcard_parse(address_wildcard, &mac->value) != 0)
        return 1;
    mac->is_set = 1;
    return 0;
}

extern "C" int VYNconfig_mac_address_wildcard_stringize(const mac_address_wildcard *mac, char *address_wildcard,
                                                        size_t size)
{
    if (PTR_IS_NULL(mac) || PTR_IS_NULL(address_wildcard))
        return 1;
    // The size is passed on unchecked, and whatever nonzero code the library gives becomes 1.
    return network_mac_address_wildcard_stringize(&mac->value, address_wildcard, size) != 0 ? 1 : 0;
}

extern "C" int VYNconfig_mac_address_wildcard_stringize_separate(const mac_address_wildcard *mac, char *address,
                                                                 size_t address_size, char *wildcard_str,
                                                                 size_t wildcard_size)
{
    if (PTR_IS_NULL(mac) || PTR_IS_NULL(address) || PTR_IS_NULL(wildcard_str))
        return 1;
    return network_mac_address_wildcard_stringize_separate(&mac->value, address, address_size, wildcard_str,
                                                           wildcard_size) != 0
               ? 1
               : 0;
}

extern "C" int VYNconfig_mac_address_wildcard_stringize_address(const mac_address_wildcard *mac, char *address,
                                                                size_t size)
{
    if (PTR_IS_NULL(mac) || PTR_IS_NULL(address))
        return 1;
    return network_mac_address_wildcard_stringize_address(&mac->value, address, size) != 0 ? 1 : 0;
}

extern "C" int VYNconfig_mac_address_wildcard_stringize_wildcard(const mac_address_wildcard *mac, char *wildcard_str,
                                                                 size_t size)
{
    if (PTR_IS_NULL(mac) || PTR_IS_NULL(wildcard_str))
        return 1;
    return network_mac_address_wildcard_stringize_wildcard(&mac->value, wildcard_str, size) != 0 ? 1 : 0;
}

extern "C" int VYNconfig_mac_address_wildcard_is_valid(const mac_address_wildcard *mac)
{
    // Null is valid here as in the IPv4 form.
    if (mac == nullptr)
        return 1;
    // A record whose flag is clear is not valid whatever its bytes hold, so the library is not
    // asked about it.
    return mac->is_set != 0 ? network_mac_address_wildcard_is_valid(&mac->value) : 0;
}

extern "C" int VYNconfig_mac_address_wildcard_is_any(const mac_address_wildcard *mac)
{
    if (PTR_IS_NULL(mac))
        return 0;
    return network_mac_address_wildcard_is_any(&mac->value);
}

extern "C" int VYNconfig_mac_address_wildcard_compare(const mac_address_wildcard *l_mac,
                                                      const mac_address_wildcard *r_mac)
{
    if (PTR_IS_NULL(l_mac) || PTR_IS_NULL(r_mac))
        return -1;
    // Just the two values are compared; is_set is left out.
    return network_mac_address_wildcard_cmp(&l_mac->value, &r_mac->value);
}
