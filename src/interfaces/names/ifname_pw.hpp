// Reading pseudowire names "<word> <id> <neighbour>". Its one caller is
// ifname_pw.cpp.
#pragma once

#include "interfaces/identity/types.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyn::ifc::pw {

// The longest type word of a pseudowire ("dypseudowire"), so that every
// name the printer makes reads back.
inline constexpr std::size_t word_max =
    std::max({std::char_traits<char>::length(types[IFACE_TYPE_PW].long_word),
              std::char_traits<char>::length(types[IFACE_TYPE_DYPW].long_word)});

// The longest neighbour address, "255.255.255.255".
inline constexpr std::size_t address_max = 15;

struct name_fields {
    std::string_view word;
    std::uint32_t id = 0;
    std::string_view address;
};

// The three fields, apart by white space; nothing when one is missing, too
// long, or the id is not a number of 32 bits. Text after the address is not
// read.
std::optional<name_fields> read_name(std::string_view text);

} // namespace vyn::ifc::pw
