// The row of a keyword table: a stored code and its keyword.
#pragma once

#include <cstdint>
#include <string_view>

namespace vyn::keywords {

struct row {
    std::int32_t code;
    std::string_view keyword;
};

} // namespace vyn::keywords
