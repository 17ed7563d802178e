// A stand-in's reading of one of the system's fixed files under the root
// directory (vyn_sysroot.hpp), through the foundation's safe opening
// (foundation/files.hpp). A file that is there but refused, or that cannot
// be opened, is reported with one line to the system log naming the file as
// it stands in the code and what was found; a missing file is the caller's
// to judge and writes nothing.
//
// Link target vyn_system_file (it brings the logging stand-in along).
#pragma once

#include "foundation/files.hpp"
#include "vyn_syslog.h"
#include "vyn_sysroot.hpp"

#include <string>

namespace vyn::sys {

inline void report_refusal(const char *who, const char *fixed, const files::opened &f)
{
    if (!f && f.why != files::refusal::missing)
        SYSLOG_message(3, "%%VYN_PLATFORM-E-ERR: <%s> %s: %s", who, fixed, files::reason(f).c_str());
}

// The file at fixed under the root, opened for reading; refused (with its
// line, under the name who) unless a regular file within bounds.
inline files::opened open_system_file(const char *fixed, files::limits bounds, const char *who)
{
    files::opened f = files::open_regular(sysroot_path(fixed).c_str(), bounds);
    report_refusal(who, fixed, f);
    return f;
}

// The whole text of that file: the opened record (its why tells a missing,
// refused or unreadable file apart) and, when it is usable, the text.
inline files::opened read_system_file(const char *fixed, files::limits bounds, const char *who, std::string &text)
{
    files::opened f = open_system_file(fixed, bounds, who);
    if (f && !files::read_whole(f, text))
        report_refusal(who, fixed, f);
    return f;
}

} // namespace vyn::sys
