// Times of day, bandwidths and counter actions. Callers: the daemons and the
// tool's value, through vynconfig/values/dates.h.
#include "vynconfig/values/dates.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/keywords.hpp"
#include "foundation/numbers.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Converts three small values between text and fixed-layout structs behind a C interface, and
// compares and checks them. The parsers work in locals and store a result only after the whole
// text has been read, so a refused text leaves the caller's struct unchanged. They mainly judge
// form: an hour past 23 or an unknown action word can be stored, and the separate validity calls
// then refuse it. Two keyword tables serve both parsing and printing, and their row counts also
// serve as upper bounds for unit and action codes.
static_assert(sizeof(time_of_day) == 2);
static_assert(sizeof(bandwidth) == 8);
// Twelve bytes at alignment 1 leave no padding, which the whole-struct memcmp in
// VYNconfig_action_int_cmp relies on.
static_assert(sizeof(action_int) == 12 && alignof(action_int) == 1);

namespace {

// Returns a view into s, so it lives no longer than the caller's text. Only spaces and tabs are
// cut, and a text of nothing else gives an empty view. For " \t5 " both searches find index 2, so
// the length is 2 - 2 + 1 = 1.
std::string_view trim_blanks(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// ---- times ----

char *two_digits(char *p, unsigned v)
{
    *p++ = static_cast<char>('0' + v / 10);
    *p++ = static_cast<char>('0' + v % 10);
    // The position after the second digit lets the caller chain hour, colon and minute. A v of 100
    // would turn the tens place into ':', so callers keep v at 99 or less.
    return p;
}

// ---- bandwidths ----

constexpr vyn::kw::row<std::uint32_t> unit_rows[] = {
    {BANDWIDTH_UNIT_K, "K"}, {BANDWIDTH_UNIT_M, "M"}, {BANDWIDTH_UNIT_G, "G"}};
constexpr auto unit_table = vyn::kw::table<unit_rows>();
constexpr std::uint64_t unit_sizes[] = {1, 1000, 1000000};
constexpr std::uint32_t unit_count = unit_table.size();

// ---- counter actions ----

constexpr vyn::kw::row<std::uint32_t> action_rows[] = {
    {ACTION_INT_SET, "set"}, {ACTION_INT_INCREMENT, "increment"}, {ACTION_INT_DECREMENT, "decrement"}};
constexpr auto action_table = vyn::kw::table<action_rows>();
constexpr std::uint32_t action_count = action_table.size();

std::uint32_t action_of(std::string_view word)
{
    const auto row = action_table.find_word(word);
    return row != nullptr ? row->code : std::uint32_t{ACTION_INT_INVALID};
}

// Writes the low n bytes of value with the most significant first, whatever the host's byte order.
// With n = 4 and value 258 the bytes are 0, 0, 1, 2.
void store_be(unsigned char *bytes, std::size_t n, std::uint64_t value)
{
    for (std::size_t i = n; i-- > 0; value >>= 8)
        bytes[i] = static_cast<unsigned char>(value & 0xff);
}

// A negative amount is stored in two's complement, so -1 fills all the amount bytes with 0xff.
action_int make_action_int(std::int64_t amount, std::uint32_t action)
{
    action_int ai{};
    store_be(ai.amount, sizeof ai.amount, static_cast<std::uint64_t>(amount));
    store_be(ai.action, sizeof ai.action, action);
    return ai;
}

} // namespace

// The starting value 24:60 is out of range on purpose of the check: VYNconfig_init_time_is_valid
// refuses it until a real time is stored.
extern "C" int VYNconfig_time_init(time_of_day *t)
{
    if (PTR_IS_NULL(t))
        return -1;
    *t = time_of_day{24, 60};
    return 0;
}

// Splits at the first colon, so "9:30" gives hour 9 and minute 30. Ranges are not checked: "25:70"
// fits the fields and is left to VYNconfig_init_time_is_valid. The body is a try block because C
// callers cannot handle a C++ exception.
extern "C" int VYNconfig_time_parse(const char *str, time_of_day *t)
try {
    if (PTR_IS_NULL(str) || PTR_IS_NULL(t))
        return -1;
    const std::string_view text{str};
    const std::size_t colon = text.find(':');
    std::uint8_t hour = 0, minute = 0;
    if (colon == std::string_view::npos || !vyn::num::read(text.substr(0, colon), hour) ||
        !vyn::num::read(text.substr(colon + 1), minute)) {
        VYN_DEBUG("invalid format of time(%s)", str);
        return -1;
    }
    *t = time_of_day{hour, minute};
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_init_time_is_valid(const time_of_day *t)
{
    if (PTR_IS_NULL(t))
        return -1;
    if (t->hour >= 24 || t->minute >= 60) {
        VYN_DEBUG("invalid value of time");
        return -1;
    }
    // Zero means valid here, whereas the bandwidth and action checks answer 1 for valid.
    return 0;
}

// Packs each time into one number so that the hour outweighs the minute: 9:30 is 2334 and 10:05 is
// 2565. A null argument also gives -1, the same answer as "earlier".
extern "C" int VYNconfig_time_cmp(const time_of_day *a, const time_of_day *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    const unsigned x = a->hour * 256U + a->minute, y = b->hour * 256U + b->minute;
    return (x > y) - (x < y);
}

// The caller owns the returned buffer and releases it with free. Six bytes hold two digits, a
// colon, two digits and the NUL.
extern "C" char *VYNconfig_time_stringize(const time_of_day *t)
{
    if (PTR_IS_NULL(t))
        return nullptr;
    auto *buf = static_cast<char *>(std::malloc(6));
    if (buf == nullptr) {
        VYN_EMIT_(::vyn::log::config_error, "%s cannot to allocate memory for buf", __func__);
        return nullptr;
    }
    // Only the width matters here, so the initial 24:60 still prints, while a field of 100 or more
    // would need a third digit.
    if (t->hour > 99 || t->minute > 99) {
        std::free(buf);
        VYN_ERROR("time string was overflowed");
        return nullptr;
    }
    char *p = two_digits(buf, t->hour);
    *p++ = ':';
    p = two_digits(p, t->minute);
    *p = '\0';
    return buf;
}

extern "C" int VYNconfig_bandwidth_init(bandwidth *b, uint32_t value, uint32_t unit)
{
    if (PTR_IS_NULL(b))
        return -1;
    *b = bandwidth{value, unit};
    return 0;
}

extern "C" int VYNconfig_bandwidth_parse(const char *str, bandwidth *b)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(b))
        return -1;
    const std::string_view text{str};
    const std::size_t digits = text.find_first_not_of("0123456789");
    std::uint32_t value = 0;
    if (digits == std::string_view::npos || digits == 0 || text.size() != digits + 1 ||
        !vyn::num::read(text.substr(0, digits), value)) {
        VYN_DEBUG("invalid format of bandwidth(%s)", str);
        return -1;
    }
    const std::string_view letter = text.substr(digits);
    if (const auto unit = unit_table.find_word(letter); unit != nullptr) {
        *b = bandwidth{value, unit->code};
        return 0;
    }
    VYN_DEBUG("invalid multiplier(%s)", letter.data());
    return -1;
}

// The unit is checked before printing because keyword_of's result goes straight into %s.
extern "C" int VYNconfig_bandwidth_stringize(const bandwidth *b, char *str, size_t size)
{
    if (PTR_IS_NULL(b) || PTR_IS_NULL(str) || IS_ME(b->unit, unit_count))
        return -1;
    return VYNconfig_snprintf(str, size, str, "%u%s", static_cast<unsigned>(b->value), unit_table.keyword_of(b->unit)) != nullptr
               ? 0
               : -1;
}

// The result counts in K, so 5M gives 5000. The factors are 64-bit, so even the largest 32-bit
// value in G fits. Null and unknown units give 0, which looks the same as a zero bandwidth.
extern "C" uint64_t VYNconfig_bandwidth_to_int(const bandwidth *b)
{
    if (PTR_IS_NULL(b) || b->unit >= unit_count)
        return 0;
    return b->value * unit_sizes[b->unit];
}

// Compares amounts rather than fields, so 1000K equals 1M, and an unknown unit ranks as zero.
extern "C" int VYNconfig_bandwidth_cmp(const bandwidth *left, const bandwidth *right)
{
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    const std::uint64_t x = VYNconfig_bandwidth_to_int(left), y = VYNconfig_bandwidth_to_int(right);
    return (x > y) - (x < y);
}

extern "C" int VYNconfig_bandwidth_is_valid(const bandwidth *b)
{
    return b != nullptr && b->value != 0 && b->unit < unit_count ? 1 : 0;
}

extern "C" int VYNconfig_action_int_init(action_int *ai, int64_t amount, uint32_t action)
{
    if (PTR_IS_NULL(ai))
        return -1;
    *ai = make_action_int(amount, action);
    return 0;
}

extern "C" uint32_t VYNconfig_action_parse(const char *word)
{
    return word != nullptr ? action_of(word) : std::uint32_t{ACTION_INT_INVALID};
}

// The result is never null, so it can be passed directly to a %s format.
extern "C" const char *VYNconfig_action_stringize(uint32_t action)
{
    const char *word = action_table.keyword_of(action);
    return word != nullptr ? word : "invalid";
}

// Gives the sign to put before an amount; "set" and unknown codes both give an empty string.
extern "C" const char *VYNconfig_action_int_convert(uint32_t action)
{
    return action == ACTION_INT_INCREMENT ? "+" : action == ACTION_INT_DECREMENT ? "-" : "";
}

// Trims first so that a leading blank cannot be taken for the separator. " set  -5 " becomes "set
// -5", blank is 3, and the amount is -5. An unknown word still returns 0, with the action stored
// as ACTION_INT_INVALID.
extern "C" int VYNconfig_action_int_parse(const char *str, action_int *ai)
try {
    if (PTR_IS_NULL(str) || PTR_IS_NULL(ai))
        return -1;
    const std::string_view text = trim_blanks(str);
    const std::size_t blank = text.find_first_of(" \t");
    std::int64_t amount = 0;
    if (blank == std::string_view::npos ||
        !vyn::num::read(trim_blanks(text.substr(blank)), amount, 10, vyn::num::allow_minus)) {
        VYN_DEBUG("invalid format of action int(%s)", str);
        return -1;
    }
    *ai = make_action_int(amount, action_of(text.substr(0, blank)));
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_action_int_stringize(char *str, size_t size, const action_int *ai)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(ai))
        return -1;
    return VYNconfig_snprintf(str, size, str, "%s %lld", VYNconfig_action_stringize(action_int_get_action(ai)),
                              static_cast<long long>(action_int_get_amount(ai))) != nullptr
               ? 0
               : -1;
}

// Stricter than the parser: zero and negative amounts are refused, as is any action code at or
// above the row count.
extern "C" int VYNconfig_action_int_is_valid(const action_int *ai)
{
    return ai != nullptr && action_int_get_amount(ai) > 0 && action_int_get_action(ai) < action_count ? 1 : 0;
}

extern "C" int VYNconfig_action_int_cmp(const action_int *a, const action_int *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    if (std::memcmp(a, b, sizeof *a) == 0)
        return 0;
    return action_int_get_amount(a) > action_int_get_amount(b) ? 1 : -1;
}
