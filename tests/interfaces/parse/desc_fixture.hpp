// Descriptors for the parsing tests, on those of the interface tests.
#pragma once

#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <cstdint>
#include <cstring>
#include <ostream>

namespace vyn::test {

// A record no parse starts from.
inline iface_desc sentinel()
{
    iface_desc d;
    std::memset(&d, 0x5a, sizeof d);
    return d;
}

} // namespace vyn::test

inline std::ostream &operator<<(std::ostream &os, const iface_desc &d)
{
    return os << "{type " << int{d.type} << ", unit " << int{d.unit} << ", slot " << int{d.slot} << ", number "
              << unsigned{d.number} << ", vid " << unsigned{d.vid} << ", innervid " << unsigned{d.innervid} << "}";
}
