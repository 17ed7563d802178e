// Character classes of the ASCII "C" locale, as constexpr functions that
// never consult the process locale (std::isdigit and its kin do, and take an
// int that must not be a negative char).
//
// Header only, and part of the foundation core that the platform stand-ins
// may include too (target vyn_foundation_core): it includes nothing but the
// standard library.
#pragma once

namespace vyn::chars {

constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool is_lower(char c) noexcept { return c >= 'a' && c <= 'z'; }
constexpr bool is_upper(char c) noexcept { return c >= 'A' && c <= 'Z'; }
constexpr bool is_alpha(char c) noexcept { return is_lower(c) || is_upper(c); }
constexpr bool is_alnum(char c) noexcept { return is_alpha(c) || is_digit(c); }
constexpr bool is_xdigit(char c) noexcept
{
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Blank: a space or a tab (what separates the words of a command line).
constexpr bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }
// White space: blank, newline, vertical tab, form feed, carriage return.
constexpr bool is_space(char c) noexcept { return is_blank(c) || (c >= '\n' && c <= '\r'); }
// Printable: space through tilde.
constexpr bool is_print(char c) noexcept { return c >= ' ' && c <= '~'; }

constexpr char to_lower(char c) noexcept { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char to_upper(char c) noexcept { return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The value of c as a digit of bases up to 36 (0-9, then a/A = 10 ... z/Z =
// 35), or -1 for any other character.
constexpr int digit_value(char c) noexcept
{
    if (is_digit(c))
        return c - '0';
    if (is_lower(c))
        return c - 'a' + 10;
    if (is_upper(c))
        return c - 'A' + 10;
    return -1;
}

// The value of c as a hex digit of either case, or -1. The name parsers'
// and the bit fields' digit loops read their digits through it.
constexpr int xdigit_value(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace vyn::chars
