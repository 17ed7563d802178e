// Whole-text number reading for the typed values.
#pragma once

#include <charconv>
#include <string_view>

namespace vyn::values {

// The whole text as a decimal number of T: digits only (a "-" first for a
// signed T), and a value that fits T.
template <class T>
bool read_number(std::string_view text, T &out) noexcept
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || p != end || text.empty())
        return false;
    out = value;
    return true;
}

} // namespace vyn::values
