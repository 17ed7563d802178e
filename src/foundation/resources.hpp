// The holders that release a system resource with their scope: a file
// descriptor (unique_fd), a stdio stream (unique_file), a directory stream
// (unique_dir), a mapping (unique_mmap) and malloc'd memory (unique_free).
//
//   vyn::unique_fd fd{::open(path, O_RDONLY | O_CLOEXEC)};
//   if (!fd) ...
//   vyn::unique_file f{std::fopen(path, "r")};
//   vyn::unique_free<char> text{strdup(s)};
//
// Header only, and part of the foundation core that the platform stand-ins
// may include too (target vyn_foundation_core).
#pragma once

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace vyn {

class unique_fd {
public:
    unique_fd() noexcept = default;
    explicit unique_fd(int fd) noexcept : fd_{fd} {}
    unique_fd(unique_fd &&other) noexcept : fd_{other.release()} {}
    unique_fd &operator=(unique_fd &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    unique_fd(const unique_fd &) = delete;
    unique_fd &operator=(const unique_fd &) = delete;
    ~unique_fd() { reset(); }

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Closes the one held (if any) and holds fd.
    void reset(int fd = -1) noexcept
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes now; the result of close(2), 0 when there was nothing to close.
    int close() noexcept { return fd_ >= 0 ? ::close(release()) : 0; }

private:
    int fd_ = -1;
};

struct file_closer {
    void operator()(std::FILE *f) const noexcept { std::fclose(f); }
};
using unique_file = std::unique_ptr<std::FILE, file_closer>;

struct dir_closer {
    void operator()(DIR *d) const noexcept { ::closedir(d); }
};
using unique_dir = std::unique_ptr<DIR, dir_closer>;

struct free_deleter {
    void operator()(void *p) const noexcept { std::free(p); }
};
// Memory from malloc, calloc, realloc, strdup, asprintf and the like.
template <class T>
using unique_free = std::unique_ptr<T, free_deleter>;

// A mapping of length bytes, unmapped with its scope (MAP_FAILED is held as
// nothing).
class unique_mmap {
public:
    unique_mmap() noexcept = default;
    unique_mmap(void *addr, std::size_t length) noexcept
        : addr_{addr == MAP_FAILED ? nullptr : addr}, length_{addr_ != nullptr ? length : 0}
    {
    }
    unique_mmap(unique_mmap &&other) noexcept
        : addr_{std::exchange(other.addr_, nullptr)}, length_{std::exchange(other.length_, 0)}
    {
    }
    unique_mmap &operator=(unique_mmap &&other) noexcept
    {
        if (this != &other) {
            reset();
            addr_ = std::exchange(other.addr_, nullptr);
            length_ = std::exchange(other.length_, 0);
        }
        return *this;
    }
    unique_mmap(const unique_mmap &) = delete;
    unique_mmap &operator=(const unique_mmap &) = delete;
    ~unique_mmap() { reset(); }

    void *get() const noexcept { return addr_; }
    std::size_t size() const noexcept { return length_; }
    explicit operator bool() const noexcept { return addr_ != nullptr; }
    void reset() noexcept
    {
        if (addr_ != nullptr)
            ::munmap(addr_, length_);
        addr_ = nullptr;
        length_ = 0;
    }

private:
    void *addr_ = nullptr;
    std::size_t length_ = 0;
};

} // namespace vyn
