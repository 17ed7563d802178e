// Files and directories: existence, size, bounded reading, writing, copying,
// creating and removing.
#include "lh.h"

#include "unique_fd.hpp"

#include "foundation/files.hpp"

#include <fcntl.h>
#include <ftw.h>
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
    char buf[chunk];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0 || !sink(buf, static_cast<size_t>(n)))
            return 0;
    }
}

// The same for the regular file at path (EINVAL for anything else: a FIFO
// or a device is never waited on).
template <class Sink>
int read_file(const char *path, Sink sink)
{
    const vyn::files::opened f = vyn::files::open_regular(path, {.max = UINTMAX_MAX, .follow = true});
    if (f.why == vyn::files::refusal::not_regular)
        return EINVAL;
    return f ? read_chunks(f.fd.get(), sink) : f.error;
}

int write_all(int fd, const char *data, size_t len)
{
    while (len > 0) {
        const ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
    return 0;
}

// Opens path for writing from the start, with exactly the bits mode.
unique_fd open_for_writing(const char *path, unsigned int mode)
{
    unique_fd fd{::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode & 07777))};
    if (fd && ::fchmod(fd.get(), static_cast<mode_t>(mode & 07777)) != 0)
        return unique_fd{};
    return fd;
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

int remove_entry(const char *path, const struct stat *, int kind, FTW *)
{
    return (kind == FTW_DP ? ::rmdir(path) : ::unlink(path)) == 0 ? 0 : -1;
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
    if (path == nullptr || buf == nullptr || size == 0)
        return fail(EINVAL);
    size_t total = 0;
    size_t stored = 0;
    bool too_long = false;
    const int err = read_file(path, [&](const char *data, size_t n) {
        if (n > static_cast<size_t>(INT_MAX) - total) {
            too_long = true;
            return false;
        }
        const size_t take = std::min(n, size - 1 - stored);
        std::memcpy(buf + stored, data, take);
        stored += take;
        total += n;
        return true;
    });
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
    unique_fd fd = open_for_writing(path, mode);
    if (!fd)
        return -1;
    if (const int err = write_all(fd.get(), static_cast<const char *>(data), len))
        return fail(err);
    return fd.close() == 0 ? 0 : -1;
}

extern "C" int lh_file_copy(const char *src, const char *dst, unsigned int mode)
{
    if (src == nullptr || dst == nullptr)
        return fail(EINVAL);
    const unique_fd in{::open(src, O_RDONLY | O_CLOEXEC)};
    if (!in)
        return -1;
    unique_fd out = open_for_writing(dst, mode);
    if (!out)
        return -1;
    int write_err = 0;
    const int read_err = read_chunks(in.get(), [&](const char *data, size_t n) {
        write_err = write_all(out.get(), data, n);
        return write_err == 0;
    });
    if (read_err != 0 || write_err != 0)
        return fail(read_err != 0 ? read_err : write_err);
    return out.close() == 0 ? 0 : -1;
}

extern "C" int lh_dir_create(const char *path, unsigned int mode)
{
    if (path == nullptr)
        return fail(EINVAL);
    if (::mkdir(path, static_cast<mode_t>(mode & 07777)) != 0) {
        const int err = errno;
        return err == EEXIST && lh_dir_is_exist(path) ? 0 : fail(err);
    }
    return ::chmod(path, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : -1;
}

extern "C" int lh_dir_rm(const char *path)
{
    if (path == nullptr)
        return fail(EINVAL);
    struct stat st;
    if (::lstat(path, &st) != 0)
        return errno == ENOENT ? 0 : -1;
    return ::nftw(path, remove_entry, 16, FTW_DEPTH | FTW_PHYS) == 0 ? 0 : -1;
}
