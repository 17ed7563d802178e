/*
 * Decides from an environment variable whether a log flag is on, and sends formatted lines to the
 * system log with an optional copy on standard error. The two entry points share no state, and
 * writing a line does not consult the flags, so a caller that wants filtering asks first.
 */
#include "vyn_syslog.h"

#include "foundation/numbers.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <syslog.h>

namespace {

bool read_int(std::string_view text, int &out)
{
    return vyn::num::read(text, out, 10, vyn::num::allow_minus);
}

// One "id:sub" or "id:*" item of VYN_LOG.
bool item_matches(std::string_view item, int id, int sub)
{
    const auto colon = item.find(':');
    if (colon == std::string_view::npos)
        return false;
    int item_id = 0;
    // An item that cannot be read matches nothing and does not end the search.
    if (!read_int(item.substr(0, colon), item_id) || item_id != id)
        return false;
    const std::string_view s = item.substr(colon + 1);
    if (s == "*")
        return true;
    int item_sub = 0;
    return read_int(s, item_sub) && item_sub == sub;
}

} // namespace

extern "C" int SYSLOG_flag_get(int facility_id, int sub_flag)
{
    const char *env = std::getenv("VYN_LOG");
    if (env == nullptr || *env == '\0')
        return sub_flag == 0 && (facility_id == 38 || facility_id == 53);
    std::string_view list{env};
    if (list == "all")
        return 1;
    if (list == "none")
        return 0;
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Without a comma the item is the whole rest. In "38:0,53:*" a query for (53, 7) fails on
        // the first id and matches the star.
        const std::string_view item = list.substr(0, comma);
        if (item_matches(item, facility_id, sub_flag))
            return 1;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return 0;
}

extern "C" void SYSLOG_message(int level, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const char *to_stderr = std::getenv("VYN_LOG_STDERR");
    if (to_stderr != nullptr && std::strcmp(to_stderr, "1") == 0) {
        va_list copy;
        // Formatting uses up an argument list, so standard error gets a copy and ap stays unread
        // for vsyslog.
        va_copy(copy, ap);
        std::vfprintf(stderr, format, copy);
        std::fputc('\n', stderr);
        va_end(copy);
    }
    // The mask keeps the low three bits, so 11 becomes 3.
    vsyslog(level & LOG_PRIMASK, format, ap);
    va_end(ap);
}
