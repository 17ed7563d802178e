// Interface name parsing inside the library: the type step and the number
// step on text slices, shared by the display-name and kernel-name readers.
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

// Whether text begins with word: the words of names are short, and a loop
// of their own is cheaper than a call of memcmp.
constexpr bool begins_with(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (text[i] != word[i])
            return false;
    return true;
}

// The same for a NUL-terminated text (its NUL matches no letter of a word).
constexpr bool begins_with(const char *text, std::string_view word)
{
    for (std::size_t i = 0; i < word.size(); ++i)
        if (text[i] != word[i])
            return false;
    return true;
}

// The type word at the start of text and the type it gives with the dots
// that text holds. Returns the word's length and sets type, or returns 0
// and sets type to -1.
int parse_type(std::string_view text, int &type);
// The same, with dots_in(text) already counted.
int parse_type(std::string_view text, int dots, int &type);

// Reads the numbers of a display name into desc by desc's type, which may
// move within its family. 0 or -1.
int parse_num(iface_desc &desc, std::string_view num);

// The two readings of a display name. The one-pass reading of a compact name
// answers 0 with desc filled, or not_compact_here when it leaves the name to
// the general reading (desc is then anything); the general reading answers
// every name, 0 or -1. Where the first answers 0, the second gives the same
// descriptor.
inline constexpr int not_compact_here = 1;
int parse_display_compact(const char *s, iface_desc &desc);
int parse_display_general(const char *s, iface_desc &desc);

// The two readings of a kernel name. The one-pass reading takes the names of
// the Ethernet kinds and port-channels whose numbers run to the end of the
// name and answers as the general reading does (0 or -1, after the same
// calls of the unit and the units map); any other name it leaves to the
// general reading with not_read_here, having called nothing.
inline constexpr int not_read_here = 1;
int parse_ifname_one_pass(const char *text, iface_desc &desc);
int parse_ifname_general(const char *text, iface_desc &desc);

// A descriptor's fields as plain numbers. The number readers fill one of
// these, which the compiler keeps in registers, and the descriptor is
// written from it once: iface_desc's 16-bit fields are bytes at odd
// offsets, each a store of its own, and a check of what was written would
// read them back from memory.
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

// Writes f into d as one 8-byte store of bytes 0-7 and one of byte 8, the
// bytes put together in a register: a caller's 8-byte read of d right
// after is served from that store, where a read that spans several
// smaller stores waits for them.
inline void store_desc(iface_desc &d, const desc_fields &f)
{
    // Bytes 0-7 with byte 0 the most significant: type, unit, slot, vid,
    // innervid, the number's high byte (the 16-bit fields are big-endian).
    const std::uint64_t head = std::uint64_t{static_cast<std::uint8_t>(f.type)} << 56 |
                               std::uint64_t{f.unit} << 48 | std::uint64_t{f.slot} << 40 |
                               std::uint64_t{f.vid} << 24 | std::uint64_t{f.innervid} << 8 |
                               std::uint64_t{f.number} >> 8;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const std::uint64_t bytes = __builtin_bswap64(head);
#else
    const std::uint64_t bytes = head;
#endif
    static_assert(sizeof(iface_desc) == sizeof bytes + 1);
    auto *out = reinterpret_cast<unsigned char *>(&d);
    __builtin_memcpy(out, &bytes, sizeof bytes);
    out[sizeof bytes] = static_cast<unsigned char>(f.number);
}

// The type word that a NUL-terminated text begins with, as parse_type finds
// it: its length, the types it gives by the dots of the text, where in it
// a compact name's numbers may start (its first digit, "e1" and "l2tp" have
// one, else its length; a word holds no dot or blank), and by the dots
// (bit 0, 1, 2) whether its type may be written compact: a type and no
// tunnel, which needs the blank ("gre 5", never "gre5"); null when none.
struct word_match {
    std::uint8_t length;
    std::array<std::int8_t, 3> by_dots;
    std::uint8_t numbers_from;
    std::uint8_t compact_by_dots;
};
const word_match *find_type_word(const char *text);

} // namespace vyn::ifc

// The C form of parse_num; log lines elsewhere name it. Internal.
extern "C" int VYNconfig_iface_desc_str_parse_num(iface_desc *desc, const char *num_str);
