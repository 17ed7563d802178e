// Descriptors for the parsing tests: building them and comparing them byte
// for byte.
#pragma once

#include <vynconfig/interfaces.h>

#include <cstdint>
#include <cstring>
#include <ostream>

namespace vyn::test {

// Arguments are narrowed to the member widths without a check, so the caller keeps unit and slot
// within a byte and the rest within 16 bits.
inline iface_desc desc(int type, int unit, int slot, int number, int vid = IFACE_VID_NONE,
                       int innervid = IFACE_VID_NONE)
{
    iface_desc d = iface_desc_make(type);
    d.unit = static_cast<unsigned char>(unit);
    d.slot = static_cast<unsigned char>(slot);
    d.number = static_cast<std::uint16_t>(number);
    d.vid = static_cast<std::uint16_t>(vid);
    d.innervid = static_cast<std::uint16_t>(innervid);
    return d;
}

// Only the id and neighbour are set; the rest stays as iface_desc_make leaves it.
inline iface_desc pw_desc(int type, std::uint32_t id, std::uint32_t neighbour)
{
    iface_desc d = iface_desc_make(type);
    iface_desc_set_pw_id(&d, id);
    iface_desc_set_pw_neighbor(&d, neighbour);
    return d;
}

// A record no parse starts from.
inline iface_desc sentinel()
{
    // A 16-bit field then reads 0x5a5a (23130), so fields a parse left alone can be told from
    // those it wrote.
    iface_desc d;
    std::memset(&d, 0x5a, sizeof d);
    return d;
}

// Bytes outside the named fields take part as well.
inline bool same(const iface_desc &a, const iface_desc &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace vyn::test

// Kept in the global namespace beside iface_desc, so gtest finds it by argument-dependent lookup.
inline std::ostream &operator<<(std::ostream &os, const iface_desc &d)
{
    return os << "{type " << int{d.type} << ", unit " << int{d.unit} << ", slot " << int{d.slot} << ", number "
              << unsigned{d.number} << ", vid " << unsigned{d.vid} << ", innervid " << unsigned{d.innervid} << "}";
}
