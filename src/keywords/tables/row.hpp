// What every keyword table of the settings is made of: rows of 32-bit
// codes (stored in records and JSON, so the numbering is a stored format)
// and the table's rules, from the foundation's keyword tables.
#pragma once

#include "foundation/keywords.hpp"

#include <cstdint>

namespace vyn::keywords {

using row = kw::row<std::int32_t>;
using kw::none;
using kw::parse_only;
using kw::print_only;
using on = kw::on_unknown_word;

// The marker an unknown keyword stores in several tables.
inline constexpr long long all_ones = 0xFFFFFFFF;

} // namespace vyn::keywords
