// Descriptors for the kernel-name tests, on those of the interface tests.
#pragma once

#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <cstdint>
#include <cstring>
#include <ostream>

namespace vyn::test {

struct fields {
    int number = 0;
    int vid = IFACE_VID_NONE;
    int innervid = IFACE_VID_NONE;
    int slot = 0;
    int unit = 1;
};

// A descriptor with its fields named, for long tables of cases.
inline iface_desc desc(int type, fields f = {})
{
    return desc_of(type, static_cast<unsigned>(f.unit), static_cast<unsigned>(f.slot), static_cast<unsigned>(f.number),
                   static_cast<unsigned>(f.vid), static_cast<unsigned>(f.innervid));
}

} // namespace vyn::test

// Printed by gtest when a comparison fails.
inline std::ostream &operator<<(std::ostream &os, const iface_desc &d)
{
    return os << "{type " << int{d.type} << " unit " << int{d.unit} << " slot " << int{d.slot} << " vid "
              << iface_desc_get_vid(&d) << " innervid " << iface_desc_get_innervid(&d) << " number "
              << iface_desc_get_number(&d) << '}';
}
