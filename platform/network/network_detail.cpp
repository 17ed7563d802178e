/*
 * Gives the record readers two text helpers, one for bounded decimal numbers and one for cutting a
 * text at a separator.
 */
#include "network_detail.hpp"

namespace vyn::net::detail {

std::optional<unsigned> read_decimal(std::string_view s, std::size_t max_digits, unsigned max,
                                     bool no_leading_zero) noexcept
{
    // The digit limit counts leading zeros too.
    if (s.empty() || s.size() > max_digits || (no_leading_zero && s.size() > 1 && s.front() == '0'))
        return std::nullopt;
    unsigned value = 0;
    if (!num::read(s, value) || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::pair<std::string_view, std::string_view>> split_at(std::string_view s, char c) noexcept
{
    const auto at = s.find(c);
    if (at == std::string_view::npos)
        return std::nullopt;
    // Either part may be empty: "80-" gives "80" and "".
    return std::pair{s.substr(0, at), s.substr(at + 1)};
}

} // namespace vyn::net::detail
