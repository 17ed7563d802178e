// The library's log lines.
//
// Library lines go through the platform's logging library, gated by the
// facility's flag; each macro captures the reporting function (and, in the
// _LINE forms, the source line) where it stands:
//
//   VYN_ERROR("invalid iface type: %d", type);
//       -> "%VYN_CONFIG-E-ERR: <VYNconfig_x> invalid iface type: 77"
//   VYN_ERROR_LINE("open failed: %s", strerror(errno));
//       -> "%VYN_CONFIG-E-ERR: <VYNconfig_x:123> open failed: ..."
//   VYN_DEBUG(...), VYN_DEBUG_LINE(...), VYN_DEBUG_ENTER()
//   VYN_LOG(facility, ...), VYN_LOG_LINE(facility, ...)   other facilities
//   VYN_CHANGE(facility, sentence)                         change-log lines
//   VYN_CHANGE_F(facility, fmt, ...)                       the same, formatted
//
// Low-level routines write a short ungated line with the C library's syslog
// instead: VYN_SYSLOG("buffer overflow") -> "<VYNconfig_snprintf> buffer overflow".
//
// Messages are formats checked at compile time; arguments that hold secrets
// never go into a line.
//
// Error lines (the "E" facilities and VYN_SYSLOG) are also kept in the
// calling thread's record of the last failure (last_error.hpp), flag or no
// flag. Each line is formatted once, out of line (log.cpp), whatever it goes to.
#pragma once

#include "foundation/last_error.hpp"
#include "vyn_syslog.h"

#include <syslog.h>

namespace vyn::log {

struct facility {
    int id;
    int sub;
    int level;
    const char *name;
    const char *letter;
    const char *tag;
};

inline constexpr facility config_error{38, 0, 3, "VYN_CONFIG", "E", "ERR"};
inline constexpr facility config_debug{38, 1, 7, "VYN_CONFIG", "D", "DBG"};
inline constexpr facility board_error{53, 0, 3, "INTERFACES", "E", "ERR"};
inline constexpr facility board_debug{53, 1, 7, "INTERFACES", "D", "DBG"};
inline constexpr facility aaa_change{0, 3, 0, "AAA", "F", "INFO"};
inline constexpr facility acl_change{65, 0, 6, "ACL", "I", "INFO"};
inline constexpr facility firewall_change{51, 4, 6, "FIREWALL", "I", "CONFIG"};

// Error facilities: their lines are failure reasons.
constexpr bool is_error(const facility &f)
{
    return f.letter[0] == 'E';
}

inline bool enabled(const facility &f)
{
    return SYSLOG_flag_get(f.id, f.sub) != 0;
}

// One line of f, "%<name>-<letter>-<tag>: " and the formatted text: kept in
// the thread's record when f is an error facility, and sent to the platform's
// log when f's flag is on.
[[gnu::cold]] void emit(const facility &f, const char *fmt, ...) noexcept __attribute__((format(printf, 2, 3)));

// One ungated line through the C library's syslog at LOG_ERR, kept in the
// thread's record too.
[[gnu::cold]] void syslog_line(const char *fmt, ...) noexcept __attribute__((format(printf, 1, 2)));

} // namespace vyn::log

#define VYN_EMIT_(fac, fmt, ...)                                                                  \
    do {                                                                                          \
        const ::vyn::log::facility &vyn_fac_ = (fac);                                             \
        if (::vyn::log::is_error(vyn_fac_) || ::vyn::log::enabled(vyn_fac_))                      \
            ::vyn::log::emit(vyn_fac_, fmt __VA_OPT__(, ) __VA_ARGS__);                           \
    } while (0)

#define VYN_LOG(fac, fmt, ...) VYN_EMIT_(fac, "<%s> " fmt, __func__ __VA_OPT__(, ) __VA_ARGS__)
#define VYN_LOG_LINE(fac, fmt, ...)                                                               \
    VYN_EMIT_(fac, "<%s:%d> " fmt, __func__, __LINE__ __VA_OPT__(, ) __VA_ARGS__)

// An error or debug line under a function name passed in: for a step shared by
// several exported functions whose lines must name the one that called it.
#define VYN_ERROR_AS(func, fmt, ...)                                                              \
    VYN_EMIT_(::vyn::log::config_error, "<%s> " fmt, (func) __VA_OPT__(, ) __VA_ARGS__)

#define VYN_DEBUG_AS(func, fmt, ...)                                                              \
    VYN_EMIT_(::vyn::log::config_debug, "<%s> " fmt, (func) __VA_OPT__(, ) __VA_ARGS__)

#define VYN_ERROR(fmt, ...) VYN_LOG(::vyn::log::config_error, fmt __VA_OPT__(, ) __VA_ARGS__)
#define VYN_ERROR_LINE(fmt, ...) VYN_LOG_LINE(::vyn::log::config_error, fmt __VA_OPT__(, ) __VA_ARGS__)
#define VYN_DEBUG(fmt, ...) VYN_LOG(::vyn::log::config_debug, fmt __VA_OPT__(, ) __VA_ARGS__)
#define VYN_DEBUG_LINE(fmt, ...) VYN_LOG_LINE(::vyn::log::config_debug, fmt __VA_OPT__(, ) __VA_ARGS__)
#define VYN_DEBUG_ENTER() VYN_EMIT_(::vyn::log::config_debug, "<%s>", __func__)

#define VYN_CHANGE(fac, sentence) VYN_EMIT_(fac, "%s", (sentence))
// A change-log line whose sentence is formatted in place: "%s has been created".
#define VYN_CHANGE_F(fac, fmt, ...) VYN_EMIT_(fac, fmt __VA_OPT__(, ) __VA_ARGS__)

#define VYN_SYSLOG(fmt, ...) ::vyn::log::syslog_line("<%s> " fmt, __func__ __VA_OPT__(, ) __VA_ARGS__)
