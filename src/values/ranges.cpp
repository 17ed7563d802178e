// Ranges of unsigned 32-bit numbers and the iterator over lists of them.
// Callers: the daemons and the tool's value, through
// vynconfig/values/ranges.h.
#include "vynconfig/values/ranges.h"

#include "foundation/check.hpp"
#include "foundation/digits.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

static_assert(sizeof(uint32_range) == 8);
static_assert(sizeof(uint32_range_iterator) == (sizeof(void *) == 4 ? 40 : 48));
static_assert(offsetof(uint32_range_iterator, str) == 12 && offsetof(uint32_range_iterator, rest) == 36 + (sizeof(void *) - 4));

namespace {

// Reads "N" or "N-M" (1 <= N <= M), the whole text; a refused text is
// logged under func.
std::optional<uint32_range> read_range(std::string_view text, const char *func) noexcept
{
    // One pass: the first number, then "-" and the last one, then the end.
    std::string_view rest = text;
    uint32_range r{};
    bool ok = vyn::num::read_prefix(rest, r.first) && r.first != 0;
    r.last = r.first;
    if (ok && !rest.empty() && rest.front() == '-') {
        rest.remove_prefix(1);
        ok = vyn::num::read_prefix(rest, r.last) && r.last != 0;
    }
    if (!ok || !rest.empty()) {
        const int shown = static_cast<int>(std::min<std::size_t>(text.size(), 0x7fffffff));
        if (text.empty())
            VYN_ERROR_AS(func, "invalid range: %.*s", shown, text.data());
        else
            VYN_ERROR_AS(func, "can't parse range: %.*s", shown, text.data());
        return std::nullopt;
    }
    if (r.last < r.first) {
        VYN_ERROR_AS(func, "invalid range");
        return std::nullopt;
    }
    return r;
}

// Writes the range's text and its NUL into out when they fit in size
// bytes; returns the text's length, or 0 (out untouched) when they do not.
std::size_t print_range(const uint32_range &range, char *out, std::size_t size) noexcept
{
    // Measured first, then written in place from the end.
    const bool single = range.first == range.last;
    const std::size_t len = vyn::digits::decimal_length(range.last) +
                            (single ? 0 : vyn::digits::decimal_length(range.first) + 1);
    if (len >= size)
        return 0;
    char *end = out + len;
    *end = '\0';
    char *p = vyn::digits::decimal_before(end, range.last);
    if (!single) {
        *--p = '-';
        vyn::digits::decimal_before(p, range.first);
    }
    return len;
}

} // namespace

extern "C" int uint32_range_parse(const char *str, uint32_range *range)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(range))
        return -1;
    const auto read = read_range(str, __func__);
    if (!read)
        return -1;
    *range = *read;
    return 0;
}

extern "C" int uint32_range_stringize(const uint32_range *range, char *str, size_t size)
{
    if (PTR_IS_NULL(range) || PTR_IS_NULL(str))
        return -1;
    if (print_range(*range, str, size) == 0) {
        if (size != 0)
            str[0] = '\0';
        VYN_ERROR("cannot stringize range");
        return -1;
    }
    return 0;
}

extern "C" const char *uint32_range_stringize_static(const uint32_range *range)
{
    static char text[VYN_UINT32_RANGE_STRLEN];
    if (PTR_IS_NULL(range))
        return nullptr;
    print_range(*range, text, sizeof text);
    return text;
}

extern "C" int uint32_range_value_in_range(const uint32_range *range, uint32_t value)
{
    if (PTR_IS_NULL(range))
        return 0;
    return range->first <= value && value <= range->last ? 1 : 0;
}

extern "C" int uint32_range_overlap(const uint32_range *a, const uint32_range *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return 0;
    return a->first <= b->last && b->first <= a->last ? 1 : 0;
}

extern "C" int uint32_range_bswap(uint32_range *range)
{
    if (PTR_IS_NULL(range))
        return -1;
    range->first = __builtin_bswap32(range->first);
    range->last = __builtin_bswap32(range->last);
    return 0;
}

namespace {

// Stands it on the piece of list that begins at piece: 0 on a range, 1 at
// the end of the list, -1 for a malformed piece; it is cleared at 1 and -1.
int step_onto(uint32_range_iterator &it, char *piece)
{
    if (piece == nullptr) {
        it = uint32_range_iterator{};
        return 1;
    }
    char *comma = std::strchr(piece, ',');
    const std::string_view text{piece, comma != nullptr ? static_cast<std::size_t>(comma - piece) : std::strlen(piece)};
    const auto range = read_range(text, "uint32_range_parse");
    if (!range) {
        it = uint32_range_iterator{};
        return -1;
    }
    it.is_valid = 1;
    it.range = *range;
    print_range(*range, it.str, sizeof it.str);
    it.rest = comma != nullptr ? comma + 1 : nullptr;
    return 0;
}

} // namespace

extern "C" int VYNconfig_uint32_range_it_begin(uint32_range_iterator *it, char *list)
{
    if (PTR_IS_NULL(it))
        return -1;
    if (list == nullptr || *list == '\0') {
        *it = uint32_range_iterator{};
        return 1;
    }
    return step_onto(*it, list);
}

extern "C" int VYNconfig_uint32_range_it_is_end(const uint32_range_iterator *it)
{
    return it == nullptr || it->is_valid != 1 ? 1 : 0;
}

extern "C" uint32_range *VYNconfig_uint32_range_it_get(uint32_range_iterator *it)
{
    if (PTR_IS_NULL(it) || IS_NE(it->is_valid, 1))
        return nullptr;
    return &it->range;
}

extern "C" int VYNconfig_uint32_range_it_next(uint32_range_iterator *it)
{
    if (PTR_IS_NULL(it))
        return -1;
    if (it->is_valid != 1) {
        *it = uint32_range_iterator{};
        return 1;
    }
    return step_onto(*it, it->rest);
}
