// Descriptors for the kernel-name tests.
#pragma once

#include <vynconfig/interfaces.h>

#include <cstdint>
#include <cstring>
#include <ostream>

namespace vyn::test {

// The defaults give unit 1, slot 0, number 0 and no vids. Designated initializers must name the
// members in this order.
struct fields {
    int number = 0;
    int vid = IFACE_VID_NONE;
    int innervid = IFACE_VID_NONE;
    int slot = 0;
    int unit = 1;
};

inline iface_desc desc(int type, fields f = {})
{
    iface_desc d = iface_desc_make(type);
    // Values are narrowed without a check: a unit of 256 would become 0.
    d.unit = static_cast<unsigned char>(f.unit);
    d.slot = static_cast<unsigned char>(f.slot);
    iface_desc_set_number(&d, static_cast<uint16_t>(f.number));
    iface_desc_set_vid(&d, static_cast<uint16_t>(f.vid));
    iface_desc_set_innervid(&d, static_cast<uint16_t>(f.innervid));
    return d;
}

// The neighbor is an IPv4 address as a number, its first octet in the top byte: 0x0a000001 is
// 10.0.0.1.
inline iface_desc pw_desc(int type, uint32_t id, uint32_t neighbor)
{
    iface_desc d = iface_desc_make(type);
    iface_desc_set_pw_id(&d, id);
    iface_desc_set_pw_neighbor(&d, neighbor);
    return d;
}

// Compares raw bytes, so differences outside the printed fields count too.
inline bool same(const iface_desc &a, const iface_desc &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace vyn::test

// Printed by gtest when a comparison fails.
inline std::ostream &operator<<(std::ostream &os, const iface_desc &d)
{
    // Converted to int so that byte-sized members print as numbers, not characters.
    return os << "{type " << int{d.type} << " unit " << int{d.unit} << " slot " << int{d.slot} << " vid "
              << iface_desc_get_vid(&d) << " innervid " << iface_desc_get_innervid(&d) << " number "
              << iface_desc_get_number(&d) << '}';
}
