// The two lines the upgrade reads: a configuration's version line and a
// script's progress line.
#include "upgrade/upgrade.hpp"

#include <charconv>
#include <limits>

namespace vyn::upgrade {
namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skip_blanks(std::string_view &s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
}

// The decimal digits at the start of s, into value (which they must fit);
// s is advanced past them.
template <class T>
bool take_number(std::string_view &s, T &value)
{
    if (s.empty() || !is_digit(s.front()))
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{})
        return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return true;
}

} // namespace

std::optional<std::size_t> version_of_line(std::string_view line)
{
    if (line == "#1.0.3")
        return 1;
    if (!line.starts_with('#'))
        return std::nullopt;
    std::string_view digits = line.substr(1);
    int version = 0;
    if (!take_number(digits, version) || !digits.empty() || version < 2)
        return std::nullopt;
    return static_cast<std::size_t>(version);
}

std::optional<progress_line> progress_line_of(std::string_view text)
{
    progress_line p{};
    skip_blanks(text);
    if (!take_number(text, p.percent))
        return std::nullopt;
    skip_blanks(text);
    if (!take_number(text, p.counter))
        return std::nullopt;
    skip_blanks(text);
    std::size_t n = 0;
    while (n < text.size() && n < message_width && text[n] != '\t' && text[n] != '\n')
        ++n;
    if (n == 0)
        return std::nullopt;
    p.message = text.substr(0, n);
    return p;
}

} // namespace vyn::upgrade
