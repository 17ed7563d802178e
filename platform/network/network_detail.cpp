#include "network_detail.hpp"

#include <charconv>

namespace vyn::net::detail {

void text_builder::put_decimal(unsigned value) noexcept
{
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    put(std::string_view{digits, static_cast<std::size_t>(end - digits)});
}

void text_builder::put_hex(unsigned value) noexcept
{
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, 16);
    put(std::string_view{digits, static_cast<std::size_t>(end - digits)});
}

void text_builder::put_hex_byte(unsigned char value) noexcept
{
    put(text::lower_hex_digits[value >> 4]);
    put(text::lower_hex_digits[value & 0x0f]);
}

std::optional<unsigned> read_decimal(std::string_view s, std::size_t max_digits, unsigned max,
                                     bool no_leading_zero) noexcept
{
    if (s.empty() || s.size() > max_digits || (no_leading_zero && s.size() > 1 && s.front() == '0'))
        return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9')
            return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::pair<std::string_view, std::string_view>> split_at(std::string_view s, char c) noexcept
{
    const auto at = s.find(c);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::pair{s.substr(0, at), s.substr(at + 1)};
}

} // namespace vyn::net::detail
