// Replacing a file whole, the one way the library and the stand-ins rewrite a
// file that others read or that must survive (callers: the upgrade's
// prepared file, saved versions and work files, and the helper stand-in's
// file writes):
//
//   vyn::files::replace(path, {.mode = 0644}, [&](int fd) { return vyn::files::write_all(fd, data, len) == 0; });
//
// The new content goes to a temporary file in the same directory (".<name>.
// and six letters"), which is flushed to the disk, given the bits and the
// owner the file is to have, renamed over the name, and the directory is
// flushed. Readers see the old file or the new one, never a part of either;
// a failure at any point (a full disk, a kill) leaves the old file exactly as
// it was. A process killed before the rename can leave its temporary file
// behind; the old file is still whole.
//
// The name itself is replaced: a symbolic link standing at it is replaced,
// not followed, unless the caller asks to follow it (a file the caller names,
// which may be a link to where it is really kept).
//
// Header only, and part of the foundation core that the platform stand-ins
// may include too (target vyn_foundation_core).
#pragma once

#include "foundation/resources.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>

namespace vyn::files {

struct replace_how {
    mode_t mode = 0600;     // the permission bits of the new file, exactly
    bool keep_mode = false; // a file standing there keeps its own bits instead
    bool durable = true;    // false: not flushed (a scratch file a crash may lose)
    bool follow = false;    // a symbolic link at the name: replace the file it leads to
};

// Writes all len bytes to fd, again after a signal; 0, or -1 (errno set).
inline int write_all(int fd, const void *data, std::size_t len)
{
    const char *p = static_cast<const char *>(data);
    while (len > 0) {
        const ssize_t n = ::write(fd, p, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        p += n;
        len -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads exactly len bytes from fd into data, again after a signal; 0, or -1
// (errno set, 0 for an end of file before the last byte).
inline int read_exact(int fd, void *data, std::size_t len)
{
    char *p = static_cast<char *>(data);
    while (len > 0) {
        const ssize_t n = ::read(fd, p, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = 0;
            return -1;
        }
        p += n;
        len -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Copies what is left to read of from into to; 0, or -1 (errno set).
inline int copy_all(int from, int to)
{
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n == 0)
            return 0;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || write_all(to, buf, static_cast<std::size_t>(n)) != 0)
            return -1;
    }
}

namespace detail {

// A new file ".<name>.XXXXXX" in dirfd, opened for writing with mode 0600;
// its name in temp. Allocates nothing.
inline unique_fd temp_beside(int dirfd, const char *name, char (&temp)[NAME_MAX + 1])
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> counter{0};
    // A name near the longest a directory takes leaves room for the letters.
    std::size_t len = std::strlen(name);
    if (len > NAME_MAX - 8)
        len = NAME_MAX - 8;
    temp[0] = '.';
    std::memcpy(temp + 1, name, len);
    temp[len + 1] = '.';
    temp[len + 8] = '\0';
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct timespec ts {};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        // Clock, process and a count, mixed (splitmix64) so that every letter depends on all.
        unsigned long long seed = static_cast<unsigned long long>(ts.tv_nsec) +
                                  static_cast<unsigned long long>(::getpid()) * 0x9e3779b97f4a7c15ULL +
                                  static_cast<unsigned long long>(counter++) * 0xbf58476d1ce4e5b9ULL;
        seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ULL;
        seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebULL;
        seed ^= seed >> 31;
        for (std::size_t i = 0; i < 6; ++i, seed /= sizeof letters - 1)
            temp[len + 2 + i] = letters[seed % (sizeof letters - 1)];
        unique_fd fd{::openat(dirfd, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
        if (fd || errno != EEXIST)
            return fd;
    }
    return unique_fd{};
}

// Gives the temporary file the owner and the bits the result is to have.
inline bool give_attributes(int fd, int dirfd, const char *name, const replace_how &how)
{
    struct stat old {};
    const int found = ::fstatat(dirfd, name, &old, AT_SYMLINK_NOFOLLOW);
    if (found != 0 && errno != ENOENT)
        return false;
    // Only a regular file hands on its owner and bits (a link is replaced).
    const bool exists = found == 0 && S_ISREG(old.st_mode);
    mode_t mode = how.mode & 07777;
    if (exists) {
        struct stat now {};
        if (::fstat(fd, &now) != 0)
            return false;
        // The owner first: a change of owner clears the set-id bits.
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
            return false;
        if (how.keep_mode)
            mode = old.st_mode & 07777;
    }
    return ::fchmod(fd, mode) == 0;
}

} // namespace detail

// Replaces the file name in the directory dirfd with what fill(fd) writes
// into a new file (fill answers true when it wrote it all). A file standing
// there keeps its owner (and its bits with keep_mode); a new one gets this
// process's. 0, or -1 with errno set and the old file untouched. Once the
// rename is done only the directory's flush can fail: then the new file is
// in place and the result is -1 all the same.
template <class Fill>
int replace_at(int dirfd, const char *name, const replace_how &how, Fill fill)
{
    char temp[NAME_MAX + 1];
    unique_fd fd = detail::temp_beside(dirfd, name, temp);
    if (!fd)
        return -1;
    errno = 0;
    const bool written = fill(fd.get()) && detail::give_attributes(fd.get(), dirfd, name, how) &&
                         (!how.durable || ::fsync(fd.get()) == 0) && fd.close() == 0 &&
                         ::renameat(dirfd, temp, dirfd, name) == 0;
    if (!written) {
        const int err = errno != 0 ? errno : EIO;
        ::unlinkat(dirfd, temp, 0);
        errno = err;
        return -1;
    }
    // A file system that cannot flush a directory (EINVAL) has nothing to flush.
    if (how.durable && ::fsync(dirfd) != 0 && errno != EINVAL)
        return -1;
    return 0;
}

// The same at a path: its directory (the part before the last "/", or ".")
// and its last part. With follow, a symbolic link at path stands for the
// file it leads to. Allocates nothing.
template <class Fill>
int replace(const char *path, const replace_how &how, Fill fill)
{
    if (path == nullptr || *path == '\0') {
        errno = EINVAL;
        return -1;
    }
    char where[PATH_MAX];
    struct stat st {};
    if (how.follow && ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (::realpath(path, where) == nullptr)
            return -1;
    } else if (std::strlen(path) < sizeof where) {
        std::strcpy(where, path);
    } else {
        errno = ENAMETOOLONG;
        return -1;
    }
    char *const slash = std::strrchr(where, '/');
    const char *name = slash == nullptr ? where : slash + 1;
    const char *dir = slash == nullptr ? "." : slash == where ? "/" : where;
    if (*name == '\0') {
        errno = EISDIR;
        return -1;
    }
    if (slash != nullptr && slash != where)
        *slash = '\0';
    const unique_fd dirfd{::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (!dirfd)
        return -1;
    return replace_at(dirfd.get(), name, how, fill);
}

// The whole content of the file at from (opened with its links followed)
// as the new content of path.
inline int replace_with_copy(const char *path, const char *from, const replace_how &how)
{
    const unique_fd in{::open(from, O_RDONLY | O_CLOEXEC)};
    if (!in)
        return -1;
    return replace(path, how, [&](int fd) { return copy_all(in.get(), fd) == 0; });
}

} // namespace vyn::files
