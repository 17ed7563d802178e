// Interface name parsing inside the library: the readers of display names
// (parse_display.cpp) and kernel names (parse_ifname.cpp), and the type step
// (parse_type.cpp) and number step (parse_num.cpp) of display names. Their
// callers are the exported parse functions beside each reader.
#pragma once

#include "vynconfig/interfaces.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vyn::ifc {

// How many dots a name holds, for the type steps: 0, 1 or 2 (two or more).
constexpr int dots_in(std::string_view text)
{
    const auto first = text.find('.');
    if (first == std::string_view::npos)
        return 0;
    return text.find('.', first + 1) == std::string_view::npos ? 1 : 2;
}

// The readers of the two name forms: true with desc read, or false with
// desc left partly filled. A kernel name's reading asks this unit's id and,
// for a port-channel, the units map.
bool parse_display(const char *text, iface_desc &desc);
bool parse_ifname(const char *text, iface_desc &desc);

// A descriptor's fields as plain numbers, which the number readers fill
// (iface_desc keeps its 16-bit fields as big-endian bytes).
struct desc_fields {
    std::int8_t type = IFACE_TYPE_UNSET;
    std::uint8_t unit = 0, slot = 0;
    std::uint16_t vid = IFACE_VID_NONE, innervid = IFACE_VID_NONE, number = 0;
};

inline desc_fields fields_of(const iface_desc &d)
{
    return {d.type, d.unit, d.slot, d.vid, d.innervid, d.number};
}

inline iface_desc desc_of(const desc_fields &f)
{
    iface_desc d;
    d.type = f.type;
    d.unit = f.unit;
    d.slot = f.slot;
    d.vid = f.vid;
    d.innervid = f.innervid;
    d.number = f.number;
    return d;
}

// The type word that a NUL-terminated text begins with: its length, the
// types it gives by the dots of the text, where in it a compact name's
// numbers may start (its first digit, "e1" and "l2tp" have one, else its
// length; a word holds no dot or blank), and by the dots (bit 0, 1, 2)
// whether its type may be written compact: a type and no tunnel, which
// needs the blank ("gre 5", never "gre5"); null when none.
struct word_match {
    std::uint8_t length;
    std::array<std::int8_t, 3> by_dots;
    std::uint8_t numbers_from;
    std::uint8_t compact_by_dots;
};
const word_match *find_type_word(const char *text);

} // namespace vyn::ifc

// The C form of parse_num (parse_numbers.hpp); log lines elsewhere name it.
// Internal.
extern "C" int VYNconfig_iface_desc_str_parse_num(iface_desc *desc, const char *num_str);
