// Descriptors for the interface tests: building them and comparing them byte
// for byte.
#pragma once

#include <vynconfig/interfaces.h>

#include <cstdint>
#include <cstring>

namespace vyn::test {

inline iface_desc desc_of(int type, unsigned unit, unsigned slot, unsigned number,
                          unsigned vid = IFACE_VID_NONE, unsigned innervid = IFACE_VID_NONE)
{
    iface_desc d = iface_desc_make(type);
    d.unit = static_cast<unsigned char>(unit);
    d.slot = static_cast<unsigned char>(slot);
    d.number = static_cast<std::uint16_t>(number);
    d.vid = static_cast<std::uint16_t>(vid);
    d.innervid = static_cast<std::uint16_t>(innervid);
    return d;
}

// A pseudowire (or dynamic pseudowire) by id and neighbour address.
inline iface_desc pw_of(int type, std::uint32_t id, std::uint32_t neighbor)
{
    iface_desc d = iface_desc_make(type);
    iface_desc_set_pw_id(&d, id);
    iface_desc_set_pw_neighbor(&d, neighbor);
    return d;
}

inline bool same(const iface_desc &a, const iface_desc &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace vyn::test
