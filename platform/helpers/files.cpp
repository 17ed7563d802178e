// Files and directories: existence, size, bounded reading, writing and
// copying (a file replaced whole, never cut in place), creating and removing.
#include "lh.h"

#include "foundation/replace.hpp"
#include "unique_fd.hpp"

#include "foundation/files.hpp"

#include <fcntl.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

using vyn::lh::unique_fd;

constexpr size_t chunk = 4096;

// Hands each chunk read from fd to sink(data, n) until the end or until sink
// answers false; 0, or the error number.
template <class Sink>
int read_chunks(int fd, Sink sink)
{
    // The buffer lives only for the duration of each sink call, so a sink must copy whatever it
    // wants to keep.
    char buf[chunk];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A sink that stops early also gives 0, so callers tell that from the end of the file by
        // flags of their own, such as too_long or found.
        if (n == 0 || !sink(buf, static_cast<size_t>(n)))
            return 0;
    }
}

// The same for the regular file at path (EINVAL for anything else: a FIFO
// or a device is never waited on).
template <class Sink>
int read_file(const char *path, Sink sink)
{
    // No size limit is set here; the sinks do their own bounding.
    const vyn::files::opened f = vyn::files::open_regular(path, {.max = UINTMAX_MAX, .follow = true});
    if (f.why == vyn::files::refusal::not_regular)
        return EINVAL;
    return f ? read_chunks(f.fd.get(), sink) : f.error;
}

int fail(int err)
{
    errno = err;
    return -1;
}

bool stat_of(const char *path, struct stat &st)
{
    return path != nullptr && ::stat(path, &st) == 0;
}

// Removes everything in the directory dirfd (taken over), below it first,
// never following a symbolic link. 0, or the error number; a directory that
// cannot be read to its end is an error, not an empty one.
int remove_below(int dirfd)
{
    const vyn::unique_dir dir{::fdopendir(dirfd)};
    if (!dir) {
        // Saved first, because close may change errno. A failed fdopendir leaves dirfd with us;
        // after a successful one the stream owns it and closes it.
        const int err = errno;
        ::close(dirfd);
        return err;
    }
    const int fd = ::dirfd(dir.get());
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // Cleared here, it makes the return below 0 at a true end.
        errno = 0;
        const dirent *e = ::readdir(dir.get());
        if (e == nullptr)
            return errno;
        const char *name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Unlinking comes first: it removes files and symbolic links themselves, so only what may
        // be a directory goes on to be opened.
        if (::unlinkat(fd, name, 0) == 0)
            continue;
        // Linux refuses to unlink a directory with EISDIR, POSIX allows EPERM.
        const int unlink_err = errno;
        if (unlink_err != EISDIR && unlink_err != EPERM)
            return unlink_err;
        const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // ENOTDIR or ELOOP means the entry is no directory after all, so the error of the first
        // unlink is the one to report, such as EPERM for a file that may not be removed.
        if (sub < 0)
            return errno == ENOTDIR || errno == ELOOP ? unlink_err : errno;
        // The call takes over sub. Each level keeps its own directory open meanwhile, so a deep
        // tree uses one descriptor per level.
        if (const int err = remove_below(sub); err != 0)
            return err;
        if (::unlinkat(fd, name, AT_REMOVEDIR) != 0)
            return errno;
    }
}

} // namespace

extern "C" int64_t lh_file_size_get(const char *path)
{
    struct stat st;
    if (!stat_of(path, st))
        return -1;
    if (!S_ISREG(st.st_mode))
        return fail(EINVAL);
    return static_cast<int64_t>(st.st_size);
}

extern "C" int lh_file_is_exist(const char *path)
{
    struct stat st;
    return stat_of(path, st) && S_ISREG(st.st_mode) ? 1 : 0;
}

extern "C" int lh_dir_is_exist(const char *path)
{
    struct stat st;
    return stat_of(path, st) && S_ISDIR(st.st_mode) ? 1 : 0;
}

extern "C" int lh_file_read(const char *path, char *buf, size_t size)
{
    // Refusing size 0 also keeps size - 1 below from wrapping around.
    if (path == nullptr || buf == nullptr || size == 0)
        return fail(EINVAL);
    size_t total = 0;
    size_t stored = 0;
    bool too_long = false;
    const int err = read_file(path, [&](const char *data, size_t n) {
        // total never passes INT_MAX, so the subtraction cannot wrap and the result fits the int
        // returned.
        if (n > static_cast<size_t>(INT_MAX) - total) {
            too_long = true;
            return false;
        }
        // Once buf is full, take is 0 but counting goes on: 8 bytes read with size 5 store 4 and
        // return 8.
        const size_t take = std::min(n, size - 1 - stored);
        std::memcpy(buf + stored, data, take);
        stored += take;
        total += n;
        return true;
    });
    // After a failure, text already stored is still terminated; with nothing stored, buf is left
    // alone.
    if (stored > 0 || (err == 0 && !too_long))
        buf[stored] = '\0';
    if (err != 0 || too_long)
        return fail(err != 0 ? err : EFBIG);
    return static_cast<int>(total);
}

extern "C" int lh_file_line_get(const char *path, unsigned int line, char *buf, size_t size)
{
    if (path == nullptr || buf == nullptr || line == 0 || size == 0)
        return fail(EINVAL);
    unsigned int current = 1;
    size_t length = 0;
    bool found = false; // the wanted line has begun
    bool too_long = false;
    const int err = read_file(path, [&](const char *data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            if (current < line) {
                current += data[i] == '\n';
                continue;
            }
            found = true;
            if (data[i] == '\n')
                return false;
            if (length == static_cast<size_t>(INT_MAX)) {
                too_long = true;
                return false;
            }
            if (length < size - 1)
                buf[length] = data[i];
            ++length;
        }
        return true;
    });
    if (found)
        buf[std::min(length, size - 1)] = '\0';
    if (err != 0 || too_long)
        return fail(err != 0 ? err : EFBIG);
    if (!found)
        return fail(ENOENT);
    return static_cast<int>(length);
}

extern "C" int lh_file_write(const char *path, const void *data, size_t len, unsigned int mode)
{
    if (path == nullptr || (data == nullptr && len > 0))
        return fail(EINVAL);
    const vyn::files::replace_how how{.mode = static_cast<mode_t>(mode & 07777)};
    return vyn::files::replace(path, how, [&](int fd) { return vyn::files::write_all(fd, data, len) == 0; });
}

extern "C" int lh_file_copy(const char *src, const char *dst, unsigned int mode)
{
    if (src == nullptr || dst == nullptr)
        return fail(EINVAL);
    return vyn::files::replace_with_copy(dst, src, {.mode = static_cast<mode_t>(mode & 07777)});
}

extern "C" int lh_dir_create(const char *path, unsigned int mode)
{
    if (path == nullptr)
        return fail(EINVAL);
    if (::mkdir(path, static_cast<mode_t>(mode & 07777)) != 0) {
        // Kept because the stat inside lh_dir_is_exist can overwrite errno.
        const int err = errno;
        return err == EEXIST && lh_dir_is_exist(path) ? 0 : fail(err);
    }
    // mkdir applies the umask (0775 under 022 becomes 0755), so the exact bits are set afterwards.
    return ::chmod(path, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : -1;
}

extern "C" int lh_dir_rm(const char *path)
{
    if (path == nullptr)
        return fail(EINVAL);
    struct stat st;
    // lstat, so that a link to a directory is unlinked below and its target stays untouched.
    if (::lstat(path, &st) != 0)
        return errno == ENOENT ? 0 : -1;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path) == 0 ? 0 : -1;
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // remove_below closes fd on every path, so it is not closed here.
    if (const int err = remove_below(fd); err != 0)
        return fail(err);
    return ::rmdir(path) == 0 ? 0 : -1;
}
