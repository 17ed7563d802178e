// Opening a file that an administrator puts in place (the unit file, the
// factory settings, the password key, the units map, crypto object files):
// what stands at the path is opened without following a link at its last
// name and without waiting on a FIFO or a device, and it is taken only when
// it is a regular file within its size bound. Everything else is a refusal
// that names what was found. Callers: the units map
// (interfaces/names/units_map.cpp), the system files of the interface queries,
// and the stand-ins through vyn_system_file.hpp.
//
//   vyn::files::opened f = vyn::files::open_regular(path.c_str(), {.max = 64 * 1024});
//   if (!f)
//       log("%s: %s", shown_path, vyn::files::reason(f).c_str());
//
// Header only, and part of the foundation core that the platform stand-ins
// may include too (target vyn_foundation_core).
#pragma once

#include "foundation/resources.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace vyn::files {

// Why a path gave no usable file.
enum class refusal {
    none,        // opened: a regular file within its bounds
    missing,     // nothing at the path
    link,        // a symbolic link where the file belongs
    not_regular, // a directory, FIFO, device or socket
    too_large,   // more than the bound
    wrong_size,  // not the one size the file must have
    failed,      // the open or fstat failed (error holds the errno)
};

struct limits {
    std::uintmax_t max = 0;   // most bytes the file may hold
    std::uintmax_t exact = 0; // when not 0, the only size it may have
    bool follow = false;      // a link at the last name is followed (a path a caller gave)
};

struct opened {
    unique_fd fd;
    refusal why = refusal::failed;
    int error = 0; // errno of a failed open or fstat
    struct stat st {};
    limits bounds;

    explicit operator bool() const noexcept { return why == refusal::none; }
};

// An error that may pass by itself: the next attempt can succeed.
inline bool is_transient(int error) noexcept
{
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == EAGAIN || error == EINTR ||
           error == ENOBUFS;
}

// A refusal that tells nothing lasting about the file: the next attempt can
// succeed, so no answer built from it may be kept.
inline bool is_transient(const opened &f) noexcept
{
    return f.why == refusal::failed && is_transient(f.error);
}

inline opened open_regular(const char *path, limits bounds) noexcept
{
    opened f;
    f.bounds = bounds;
    f.fd.reset(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (bounds.follow ? 0 : O_NOFOLLOW)));
    if (!f.fd) {
        f.error = errno;
        f.why = f.error == ENOENT                  ? refusal::missing
                : f.error == ELOOP && !bounds.follow ? refusal::link
                                                     : refusal::failed;
        return f;
    }
    if (::fstat(f.fd.get(), &f.st) != 0) {
        f.error = errno;
        f.fd.reset();
        return f;
    }
    const auto size = static_cast<std::uintmax_t>(f.st.st_size);
    f.why = !S_ISREG(f.st.st_mode)                       ? refusal::not_regular
            : bounds.exact != 0 && size != bounds.exact  ? refusal::wrong_size
            : size > bounds.max                          ? refusal::too_large
                                                         : refusal::none;
    if (f.why != refusal::none)
        f.fd.reset();
    return f;
}

// Reads the whole of the file f opened into text, one byte more than its
// bound at most (a file that grew past it since the fstat is too large).
// False with f.error set when a read fails.
inline bool read_whole(opened &f, std::string &text)
{
    const std::uintmax_t bound = f.bounds.exact != 0 ? f.bounds.exact : f.bounds.max;
    text.assign(static_cast<std::size_t>(bound) + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(f.fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            f.error = errno;
            f.why = refusal::failed;
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > bound || (f.bounds.exact != 0 && got != f.bounds.exact)) {
        f.why = got > bound ? refusal::too_large : refusal::wrong_size;
        return false;
    }
    return true;
}

// What was found, in words: "a FIFO, not a regular file", "larger than 65536
// bytes", "Too many open files".
inline std::string reason(const opened &f)
{
    switch (f.why) {
    case refusal::none:
        return "a regular file";
    case refusal::missing:
        return "missing";
    case refusal::link:
        return "a symbolic link, not a regular file";
    case refusal::not_regular: {
        const mode_t type = f.st.st_mode & S_IFMT;
        const char *what = type == S_IFDIR ? "a directory" : type == S_IFIFO ? "a FIFO"
                           : type == S_IFCHR || type == S_IFBLK ? "a device" : type == S_IFSOCK ? "a socket"
                                                                                                  : "not a file";
        return std::string{what} + ", not a regular file";
    }
    case refusal::too_large:
        return "larger than " + std::to_string(f.bounds.max) + " bytes";
    case refusal::wrong_size:
        return "not " + std::to_string(f.bounds.exact) + " bytes long";
    case refusal::failed:
        break;
    }
    return std::strerror(f.error);
}

} // namespace vyn::files
