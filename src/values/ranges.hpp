// Ranges of unsigned 32-bit numbers: the reader and printer that the
// exported range functions, the list iterator and the command-line tool
// share.
#pragma once

#include "vynconfig/values/ranges.h"

#include <optional>
#include <string_view>

namespace vyn::values {

// Reads "N" or "N-M" (1 <= N <= M); a refused text is logged under func.
std::optional<uint32_range> read_range(std::string_view text, const char *func) noexcept;

// Writes the range's text and its NUL into out when they fit in size
// bytes; returns the text's length, or 0 (out untouched) when they do not.
std::size_t print_range(const uint32_range &range, char *out, std::size_t size) noexcept;

} // namespace vyn::values
