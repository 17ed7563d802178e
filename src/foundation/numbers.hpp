// The number reader: unsigned digits in a base (10 and 16 in practice, any
// of 2-36), read into an integer field that they must fit, never wrapped.
//
//   std::uint16_t vid;
//   if (!vyn::num::read("100", vid))                     // whole text, base 10
//   if (!vyn::num::read_in(text, vid, 1, 4094))          // and a range
//   if (!vyn::num::read(text, v, 16, vyn::num::allow_hex_prefix))   // "0x1f" or "1f"
//   std::string_view rest = "12/0/5";
//   vyn::num::read_prefix(rest, unit);                   // unit 12, rest "/0/5"
//
// What is refused: an empty text, a sign ('+' only with allow_plus; '-' only
// into a signed field with allow_minus), a blank anywhere, a "0x" prefix unless
// allow_hex_prefix is given (base 16 only), a digit outside the base,
// trailing text (read and read_in), and a value that does not fit T. On
// every refusal the output (and, for read_prefix, the text) is untouched.
//
// One hand-written core: constexpr, locale-free, no allocation, no system
// call, no errno, and no out-of-line helper. Header only, and part of the
// foundation core that the platform stand-ins may include too (target
// vyn_foundation_core, which makes src/foundation/{chars,numbers,writer,
// resources}.hpp reachable from platform/ and nothing else under src/).
#pragma once

#include "foundation/chars.hpp"

#include <limits>
#include <string_view>
#include <type_traits>

namespace vyn::num {

enum class flags : unsigned {
    none = 0,
    allow_hex_prefix = 1U << 0, // base 16: a leading "0x" or "0X" before the digits
    allow_minus = 1U << 1,      // signed T: a leading '-'
    allow_plus = 1U << 2,       // a leading '+' (one sign at most)
};
constexpr flags operator|(flags a, flags b) noexcept
{
    return static_cast<flags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(flags set, flags f) noexcept
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}
inline constexpr flags allow_hex_prefix = flags::allow_hex_prefix;
inline constexpr flags allow_minus = flags::allow_minus;
inline constexpr flags allow_plus = flags::allow_plus;

// Why a read failed, for callers whose messages tell the cases apart.
enum class status {
    ok,
    empty,     // no digit at all (empty text, a lone sign or prefix, a non-digit first)
    junk,      // digits, then text that is not part of the number (whole-text reads)
    overflow,  // the digits' value does not fit T (or, for read_in, its range)
    bad_base,  // base outside 2-36
};

namespace detail {

template <class T>
using field_t = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

// Reads the number at the start of text; on ok, value holds it and used the
// characters it took.
template <class T>
constexpr status scan(std::string_view text, T &value, std::size_t &used, int base, flags f) noexcept
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "numbers are read into integers");
    using U = std::make_unsigned_t<T>;
    if (base < 2 || base > 36)
        return status::bad_base;
    std::size_t at = 0;
    bool negative = false;
    if constexpr (std::is_signed_v<T>) {
        if (has(f, allow_minus) && at < text.size() && text[at] == '-') {
            negative = true;
            ++at;
        }
    }
    if (!negative && has(f, allow_plus) && at < text.size() && text[at] == '+')
        ++at;
    // The prefix is taken only when a digit follows it: "0x" alone is the
    // number 0 followed by "x", as strtol reads it.
    if (base == 16 && has(f, allow_hex_prefix) && text.size() - at > 2 && text[at] == '0' &&
        (text[at + 1] == 'x' || text[at + 1] == 'X') && chars::is_xdigit(text[at + 2]))
        at += 2;
    // The largest magnitude the field holds in this direction.
    const U limit = negative ? static_cast<U>(static_cast<U>(std::numeric_limits<T>::max()) + 1U)
                             : static_cast<U>(std::numeric_limits<T>::max());
    const U ubase = static_cast<U>(base);
    // One division up front: magnitude * base + d fits while magnitude is
    // below limit / base, or equal to it with d at most limit % base.
    const U last_whole = static_cast<U>(limit / ubase);
    const U last_digit = static_cast<U>(limit % ubase);
    U magnitude = 0;
    const std::size_t first = at;
    for (; at < text.size(); ++at) {
        // Decimal digits first: the common case takes one comparison.
        const unsigned dec = static_cast<unsigned>(text[at]) - '0';
        const int d = dec < 10 ? static_cast<int>(dec) : chars::digit_value(text[at]);
        if (d < 0 || d >= base)
            break;
        const U ud = static_cast<U>(d);
        if (magnitude > last_whole || (magnitude == last_whole && ud > last_digit))
            return status::overflow;
        magnitude = static_cast<U>(magnitude * ubase + ud);
    }
    if (at == first)
        return status::empty;
    value = negative ? static_cast<T>(static_cast<U>(0U - magnitude)) : static_cast<T>(magnitude);
    used = at;
    return status::ok;
}

} // namespace detail

// The whole of text as a number; out untouched unless ok. T is an integer
// or an enumeration (read as its underlying type).
template <class T>
constexpr status parse(std::string_view text, T &out, int base = 10, flags f = {}) noexcept
{
    using F = detail::field_t<T>;
    F value{};
    std::size_t used = 0;
    const status s = detail::scan<F>(text, value, used, base, f);
    if (s != status::ok)
        return s;
    if (used != text.size())
        return status::junk;
    out = static_cast<T>(value);
    return status::ok;
}

// The number at the start of text; on ok, text is advanced past it. On
// failure out and text are untouched (the digits of an overflow are not
// skipped).
template <class T>
constexpr status parse_prefix(std::string_view &text, T &out, int base = 10, flags f = {}) noexcept
{
    using F = detail::field_t<T>;
    F value{};
    std::size_t used = 0;
    const status s = detail::scan<F>(text, value, used, base, f);
    if (s != status::ok)
        return s;
    out = static_cast<T>(value);
    text.remove_prefix(used);
    return status::ok;
}

template <class T>
constexpr bool read(std::string_view text, T &out, int base = 10, flags f = {}) noexcept
{
    return parse(text, out, base, f) == status::ok;
}

template <class T>
constexpr bool read_prefix(std::string_view &text, T &out, int base = 10, flags f = {}) noexcept
{
    return parse_prefix(text, out, base, f) == status::ok;
}

// read, and lo <= value <= hi besides (a value outside is status overflow).
template <class T>
constexpr status parse_in(std::string_view text, T &out, T lo, T hi, int base = 10, flags f = {}) noexcept
{
    T value{};
    const status s = parse(text, value, base, f);
    if (s != status::ok)
        return s;
    if (value < lo || value > hi)
        return status::overflow;
    out = value;
    return status::ok;
}

template <class T>
constexpr bool read_in(std::string_view text, T &out, std::type_identity_t<T> lo, std::type_identity_t<T> hi,
                       int base = 10, flags f = {}) noexcept
{
    return parse_in<T>(text, out, lo, hi, base, f) == status::ok;
}

} // namespace vyn::num
