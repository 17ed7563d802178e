// Dates and date-time ranges in the local time zone. Callers: the daemons and
// the tool's value, through vynconfig/values/dates.h.
#include "vynconfig/values/dates.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <syslog.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>

// Parses, prints and compares dates in local time, and reads a range, two date-times joined by a
// dash, into a pair of 32-bit moments. Turning a moment into a date goes through
// VYNconfig_date_time_to_date, which also supplies the zero date, the epoch in local time. A range
// is split at its first dash, both halves pass through read_moment, and the record is written once
// both are good. Whether the start precedes the stop is a separate check.
static_assert(sizeof(range_date_time) == 8);

namespace {

constexpr const char *printed_format = "%d.%m.%Y %H:%M";
constexpr const char *bird_format = "%Y-%m-%d %H:%M:%S";

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Formats date into str when the text and its NUL fit; otherwise str holds
// the empty text.
bool format_into(const struct tm &date, const char *format, char *str, size_t size)
{
    // strftime returns 0 when the text does not fit and leaves the buffer's content unspecified,
    // hence the reset below. "31.12.2024 23:59" has 16 characters and needs a size of 17.
    if (size != 0 && std::strftime(str, size, format, &date) != 0)
        return true;
    if (size != 0)
        str[0] = '\0';
    return false;
}

// time_t is 64 bits on every target (the header refuses anything else); a
// range stores its moments in 32.
bool fits_int32(std::time_t moment)
{
    return moment >= INT32_MIN && moment <= INT32_MAX;
}

constexpr const char *month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

bool is_leap(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// strptime takes any day from 1 to 31 whatever the month. A day beyond its
// month's length is refused with a line under func; a month read without
// its year (year_known false) allows 29 February.
bool day_fits_month(const struct tm &date, bool year_known, const char *func)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.tm_mon < 0 || date.tm_mon > 11)
        return true;
    const long long year = 1900LL + date.tm_year;
    const bool leap_day = date.tm_mon == 1 && (!year_known || is_leap(year));
    const int length = lengths[date.tm_mon] + (leap_day ? 1 : 0);
    if (date.tm_mday <= length)
        return true;
    if (year_known)
        VYN_ERROR_AS(func, "impossible date: %s %lld has %d days, not %d", month_names[date.tm_mon], year, length,
                     date.tm_mday);
    else
        VYN_ERROR_AS(func, "impossible date: %s has %d days, not %d", month_names[date.tm_mon], length,
                     date.tm_mday);
    return false;
}

// One moment of a range: the whole text (blanks around it aside) in the
// date-time format, in the local time zone, within 32 bits, on a day its
// month has.
std::optional<std::int32_t> read_moment(const char *text, const char *func)
{
    struct tm date {};
    const char *end = strptime(text, VYN_DATE_TIME_FORMAT, &date);
    if (end == nullptr)
        return std::nullopt;
    while (is_blank(*end))
        ++end;
    if (*end != '\0' || !day_fits_month(date, true, func))
        return std::nullopt;
    date.tm_isdst = -1; // the zone's rule for that day
    errno = 0;
    const std::time_t moment = std::mktime(&date);
    if ((moment == -1 && errno != 0) || !fits_int32(moment))
        return std::nullopt;
    return static_cast<std::int32_t>(moment);
}

bool same_moment(const struct tm &a, const struct tm &b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

} // namespace

extern "C" int VYNconfig_date_time_parse(const char *date, struct tm *d)
{
    if (PTR_IS_NULL(date) || PTR_IS_NULL(d))
        return -1;
    // What matched is kept; a text that matched only in part is not refused,
    // but a day its month does not have is. The month and the year start
    // out of range so that a text cut before them leaves them unread.
    struct tm read {};
    read.tm_mon = -1;
    read.tm_year = INT_MIN;
    strptime(date, VYN_DATE_TIME_FORMAT, &read);
    const bool year_known = read.tm_year != INT_MIN;
    if (!day_fits_month(read, year_known, __func__)) {
        *d = tm{};
        return -1;
    }
    if (read.tm_mon < 0)
        read.tm_mon = 0;
    if (!year_known)
        read.tm_year = 0;
    *d = read;
    return 0;
}

extern "C" int VYNconfig_date_time_stringize(const struct tm *date, char *str, size_t size)
{
    if (PTR_IS_NULL(date) || PTR_IS_NULL(str))
        return -1;
    return format_into(*date, printed_format, str, size) ? 0 : -1;
}

extern "C" int VYNconfig_date_time_to_date(const time_t *t, struct tm *date)
{
    if (PTR_IS_NULL(t) || PTR_IS_NULL(date))
        return -1;
    // localtime_r need not read the time zone setting itself, so it is loaded here.
    tzset();
    return localtime_r(t, date) != nullptr ? 0 : -1;
}

// Gives the epoch as local time: one hour east of UTC that is 01:00 on 1 January 1970, not a
// struct of zeros.
extern "C" int VYNconfig_date_init(struct tm *date)
{
    const std::time_t epoch = 0;
    return VYNconfig_date_time_to_date(&epoch, date);
}

extern "C" int VYNconfig_date_cmp(const struct tm *a, const struct tm *b)
{
    if (a == nullptr)
        return b == nullptr ? 0 : -1;
    if (b == nullptr)
        return 1;
    // mktime normalizes its argument, so it works on copies.
    struct tm x = *a, y = *b;
    const long long diff = static_cast<long long>(std::mktime(&x)) - static_cast<long long>(std::mktime(&y));
    // The difference in seconds is clamped to the range of int: 3000000000 becomes 2147483647 and
    // keeps its sign.
    return static_cast<int>(diff < INT_MIN ? INT_MIN : diff > INT_MAX ? INT_MAX : diff);
}

extern "C" int VYNconfig_date_is_zero(const struct tm *date)
{
    if (date == nullptr)
        return 1;
    struct tm zero {};
    if (VYNconfig_date_init(&zero) != 0)
        return 0;
    return same_moment(*date, zero) ? 1 : 0;
}

extern "C" int VYNconfig_date_time_stringize_for_bird(const time_t *t, char *str, size_t size)
{
    if (PTR_IS_NULL(t) || PTR_IS_NULL(str) || IS_EQ(size, 0U))
        return -1;
    struct tm date {};
    char text[64];
    if (VYNconfig_date_time_to_date(t, &date) != 0 || !format_into(date, bird_format, text, sizeof text)) {
        str[0] = '\0';
        return -1;
    }
    const std::size_t len = std::strlen(text);
    // The text has 19 characters for a four-digit year, so a size of 19 is refused and 20 is
    // enough.
    if (len >= size) {
        ::syslog(LOG_ERR, "%s", text);
        str[0] = '\0';
        return -1;
    }
    std::memcpy(str, text, len + 1);
    return 0;
}

extern "C" int VYNconfig_range_date_time_init(range_date_time *range)
{
    if (PTR_IS_NULL(range))
        return -1;
    *range = range_date_time{};
    return 0;
}

extern "C" int VYNconfig_range_date_time_parse(const char *str, range_date_time *range)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(range))
        return -1;
    const std::size_t len = strnlen(str, VYN_RANGE_DATE_TIME_TEXT_MAX + 1);
    if (IS_MT(len, static_cast<std::size_t>(VYN_RANGE_DATE_TIME_TEXT_MAX)))
        return -1;
    char copy[VYN_RANGE_DATE_TIME_TEXT_MAX + 1];
    std::memcpy(copy, str, len + 1);
    char *dash = std::strchr(copy, '-');
    const char *start = dash != copy ? copy : nullptr;
    const char *stop = nullptr;
    if (dash != nullptr) {
        *dash = '\0';
        stop = dash[1] != '\0' ? dash + 1 : nullptr;
    }
    if (PTR_IS_NULL(start) || PTR_IS_NULL(stop))
        return -1;
    const auto first = read_moment(start, __func__), last = read_moment(stop, __func__);
    if (!first || !last) {
        VYN_ERROR("invalid date-time range: '%s'", str);
        return -1;
    }
    *range = range_date_time{*first, *last};
    return 0;
}

// Returns 0 for a valid range and -1 otherwise, unlike the 1 and 0 of other validity checks. Equal
// moments are refused.
extern "C" int VYNconfig_init_range_date_time_is_valid(const range_date_time *range)
{
    if (PTR_IS_NULL(range))
        return -1;
    return std::difftime(range->stop, range->start) > 0 ? 0 : -1;
}

extern "C" int VYNconfig_range_date_time_cmp(const range_date_time *a, const range_date_time *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    // Zero means equal; the sign follows byte order, which is not time order on a little-endian
    // machine.
    return std::memcmp(a, b, sizeof *a);
}
