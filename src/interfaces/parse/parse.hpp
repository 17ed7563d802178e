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

// The numbers of a compact display name read to its end: num is the text
// from the name's first digit, NUL-terminated. When desc's type reads them
// all (not a pseudowire), fills desc as parse_num does, says how many dots
// the numbers hold and returns true; otherwise leaves desc and returns false.
bool parse_num_whole(iface_desc &desc, const char *num, int &dots);

// The type word that a NUL-terminated text begins with, as parse_type finds
// it: its length and the types it gives by the dots of the text; null when
// none.
struct word_match {
    std::uint8_t length;
    std::array<std::int8_t, 3> by_dots;
};
const word_match *find_type_word(const char *text);

} // namespace vyn::ifc

// The C form of parse_num; log lines elsewhere name it. Internal.
extern "C" int VYNconfig_iface_desc_str_parse_num(iface_desc *desc, const char *num_str);
