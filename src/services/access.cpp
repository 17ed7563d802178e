// Command mode lookups, the help list of modes, the system's own user and
// group names, and the auxiliary console line's words. Callers: the command
// shell and the configuration manager, through vynconfig/services/access.h.
#include "vynconfig/services/access.h"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// The code is used directly as an index, so row i of access_command must hold code i, the order
// that modes_in_code_order describes. The code is signed, hence the test for negative values as
// well as for the upper end. Null means there is no such mode.
const access_command_rec *mode_by_code(int32_t code)
{
    if (code < 0 || code >= VYN_ACCESS_COMMAND_COUNT)
        return nullptr;
    return &access_command[code];
}

// The mode names in name order: a per-process copy of the pointers, sorted
// on each call (the table is small and the help is asked for rarely).
std::array<const char *, VYN_ACCESS_COMMAND_COUNT> sorted_mode_names()
{
    std::array<const char *, VYN_ACCESS_COMMAND_COUNT> names{};
    // The lambda must take the record by reference. mode_name is an array inside the record, so
    // the pointer leads into access_command itself; with a record passed by value it would dangle
    // as soon as the lambda returned.
    std::transform(std::begin(access_command), std::end(access_command), names.begin(),
                   [](const access_command_rec &r) { return r.mode_name; });
    // Compares the text, not the pointers. The order is by byte value, so capitals sort before
    // small letters.
    std::sort(names.begin(), names.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    return names;
}

constexpr const char *system_users[] = {
    "root",   "remote", "daemon", "bin",  "sys",   "sync",    "games",   "man",   "lp",     "mail",
    "news",   "uucp",   "proxy",  "www-data", "backup", "list", "irc",   "gnats", "nobody", "libuuid",
    "ntp",    "sshd",   "guest",  "avahi", "named", "dbus",   "zabbix",  "postfix", "rspamd",
};
// Stops the build when the list changes without this count. It also catches a forgotten comma,
// which would silently join two names into one string.
static_assert(std::size(system_users) == 29);

// Kept apart from the users because the two differ: "sshd" is a user and "ssh" a group, "nobody" a
// user and "nogroup" a group. A new system account may need an entry in both.
constexpr const char *system_groups[] = {
    "root",     "daemon",   "bin",     "sys",       "adm",       "tty",       "disk",   "lp",     "mail",
    "news",     "uucp",     "man",     "proxy",     "kmem",      "dialout",   "fax",    "voice",  "cdrom",
    "floppy",   "tape",     "sudo",    "audio",     "dip",       "www-data",  "backup", "operator", "list",
    "irc",      "src",      "gnats",   "shadow",    "utmp",      "video",     "sasl",   "plugdev", "staff",
    "games",    "users",    "nogroup", "libuuid",   "crontab",   "ntp",       "ssh",    "guest",  "avahi",
    "named",    "dbus",     "zabbix",  "usb_users", "mmc_users", "hdd_users", "postfix", "postdrop", "rspamd",
};
static_assert(std::size(system_groups) == 54);

template <std::size_t N>
int listed(const char *const (&list)[N], const char *name)
{
    // strcmp needs a real string, so null is answered first, as not listed. The match below is
    // exact and case-sensitive: "Root" is not "root".
    if (name == nullptr)
        return 0;
    return std::any_of(std::begin(list), std::end(list), [name](const char *w) { return std::strcmp(w, name) == 0; })
               ? 1
               : 0;
}

namespace kw = vyn::kw;

constexpr kw::row<int32_t> parity_rows[] = {{0, "none"}, {1, "even"}, {2, "odd"}};
constexpr auto parity_words = kw::table<parity_rows>({.code_message = "Unknown parity mode (%d)",
                                                      .unknown_code_text = "unknown"});

constexpr kw::row<int32_t> flowcontrol_rows[] = {{0, "disabled"}, {1, "software"}, {2, "hardware"}};
constexpr auto flowcontrol_words = kw::table<flowcontrol_rows>({.code_message = "Unknown flowcontrol mode (%d)",
                                                                .unknown_code_text = "unknown"});

} // namespace

extern "C" int32_t VYNconfig_access_command_mode_parse(const char *mode)
{
    // Null is an ordinary "no such mode" here and leaves no log line, unlike the lookups by code,
    // which log a failure.
    if (mode == nullptr)
        return -1;
    // A linear search, because the table is ordered by code and not by name.
    for (const auto &r : access_command)
        if (std::strcmp(r.mode_name, mode) == 0)
            return r.code;
    return -1;
}

extern "C" const char *VYNconfig_access_command_mode_stringize(int32_t code)
{
    const access_command_rec *r = mode_by_code(code);
    if (r == nullptr) {
        VYN_ERROR("unknown command mode: '%d'", code);
        return nullptr;
    }
    // Points into the table, so the caller must not free it.
    return r->mode_name;
}

extern "C" const char *VYNconfig_access_command_mode_stringize_view(int32_t code)
{
    const access_command_rec *r = mode_by_code(code);
    if (r == nullptr) {
        VYN_ERROR("unknown command mode: '%d'", code);
        return nullptr;
    }
    return r->view_name;
}

extern "C" const char *VYNconfig_access_command_mode_get_view_name(const char *mode)
{
    if (PTR_IS_NULL(mode))
        return nullptr;
    // Goes from name to code to view, so the view comes from the same row as the name.
    const int32_t code = VYNconfig_access_command_mode_parse(mode);
    if (code < 0) {
        VYN_ERROR("invalid command mode: '%d'", code);
        return nullptr;
    }
    const char *view = VYNconfig_access_command_mode_stringize_view(code);
    if (view == nullptr)
        VYN_ERROR("view stringize failed");
    return view;
}

extern "C" int VYNconfig_access_command_mode_gen_help(char *help, size_t size)
{
    const char *help_str = help;
    if (PTR_IS_NULL(help_str))
        return -1;
    // The first write passes help as its own position, so the text starts at the front of the
    // buffer. Lines end in "\r", not "\n".
    char *end = VYNconfig_snprintf(help, size, help, "%s", "Select command mode:\r");
    if (PTR_IS_NULL(end))
        return -1;
    int column = 0;
    // The loop keeps the returned array alive until it ends. Each entry takes 4 spaces plus a name
    // padded to 35, so two columns make 78 characters; a longer name is printed whole and pushes
    // its line out.
    for (const char *name : sorted_mode_names()) {
        end = VYNconfig_snprintf(help, size, end, "    %-35s", name);
        if (PTR_IS_NULL(end))
            return -1;
        // The count is raised first, so the break follows the 2nd, 4th and later even entries.
        // With an odd number of modes the last line has no "\r".
        if (++column % 2 == 0) {
            end = VYNconfig_snprintf(help, size, end, "\r");
            if (PTR_IS_NULL(end))
                return -1;
        }
    }
    return 0;
}

extern "C" int VYNconfig_access_user_is_system_user(const char *name)
{
    return listed(system_users, name);
}

extern "C" int VYNconfig_access_user_is_system_group(const char *name)
{
    return listed(system_groups, name);
}

extern "C" const char *VYNconfig_access_lines_aux_parity_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(parity_words, code);
}

extern "C" const char *VYNconfig_access_lines_aux_flowcontrol_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(flowcontrol_words, code);
}
