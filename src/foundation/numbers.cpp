// Integer readers: strtol rules, a 32-bit range on every host. Callers: the
// daemons, through vynconfig/foundation.h; the library's own numbers go
// through numbers.hpp.
#include "vynconfig/foundation.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

// Turns C strings into 32-bit integers for two exported readers that differ in the type they store
// into and the wording of their oversize line. Both expand one macro body, which refuses unusable
// arguments, lets read_int32 run strtoll and classify the outcome, then either logs the failure or
// stores the value. They return 0 on success and 1 on refusal, and *data is written only on
// success.
enum class read_status { ok, oversize, bad_base, not_digit };

// strtol in base, limited to 32 bits. strtoll is 64 bits wide on every host,
// so a value past the 32-bit range is seen and refused the same way on the
// 32-bit target and on a 64-bit build machine.
read_status read_int32(const char *str, int base, std::int32_t &value)
{
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(str, &end, base);
    // Range is judged before trailing text, so "2147483648x" is oversize rather than not_digit.
    if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN)
        return read_status::oversize;
    // Must precede the end test: for an unsupported base strtoll may leave end as nullptr, which
    // *end would dereference.
    if (errno == EINVAL && v == 0)
        return read_status::bad_base;
    // Catches both no digits at all ("") and leftovers ("12a" stops at 'a').
    if (end == str || *end != '\0')
        return read_status::not_digit;
    value = static_cast<std::int32_t>(v);
    return read_status::ok;
}

} // namespace

// Expanding in place lets __func__ in VYN_SYSLOG name the exported reader. oversize_text must be a
// string literal, since it is joined to the format.
#define VYN_READ_INT32_(oversize_text)                                                             \
    if (PTR_IS_NULL(str) || IS_LE(str_len, 0) || PTR_IS_NULL(data))                                \
        return 1;                                                                                  \
    std::int32_t value = 0;                                                                        \
    const int shown = str_len > INT32_MAX ? INT32_MAX : static_cast<int>(str_len);                 \
    switch (read_int32(str, base, value)) {                                                        \
    case read_status::oversize:                                                                    \
        VYN_SYSLOG("'%.*s' " oversize_text, shown, str);                                           \
        return 1;                                                                                  \
    case read_status::bad_base:                                                                    \
        VYN_SYSLOG("base '%d' not supported", base);                                               \
        return 1;                                                                                  \
    case read_status::not_digit:                                                                   \
        VYN_SYSLOG("'%.*s'(%zu) is not digit", shown, str, str_len);                               \
        return 1;                                                                                  \
    case read_status::ok:                                                                          \
        break;                                                                                     \
    }                                                                                              \
    *data = value;                                                                                 \
    return 0

extern "C" int VYNconfig_str_to_int(const char *str, size_t str_len, int base, int *data)
{
    VYN_READ_INT32_("oversize integer");
}

extern "C" int VYNconfig_str_to_lint(const char *str, size_t str_len, int base, long *data)
{
    // The 32-bit limit holds here too: 5000000000 is refused even where long has 64 bits.
    VYN_READ_INT32_("oversize long integer");
}
