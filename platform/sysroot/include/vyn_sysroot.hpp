// Resolution of the system's fixed paths under an optional root directory.
//
// Every fixed path that the library or a stand-in opens, lists, maps or
// executes goes through sysroot_path(). VYN_SYSROOT is read on every call, so
// a test can point it at a temporary tree; unset or empty means the real root.
// Only file-system access is redirected: texts shown to people keep the path
// as it stands in the code.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace vyn::sys {

// The root directory as VYN_SYSROOT holds it now; empty for the real root.
inline std::string_view sysroot_root()
{
    const char *root = ::secure_getenv("VYN_SYSROOT");
    return root == nullptr ? std::string_view{} : std::string_view{root};
}

inline std::string sysroot_path(std::string_view fixed)
{
    std::string out;
    if (std::string_view r = sysroot_root(); !r.empty()) {
        while (r.size() > 1 && r.back() == '/')
            r.remove_suffix(1);
        out.reserve(r.size() + fixed.size());
        out.append(r);
    }
    out.append(fixed);
    return out;
}

} // namespace vyn::sys
