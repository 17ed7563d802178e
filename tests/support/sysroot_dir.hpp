// A temporary system root: a fresh directory that VYN_SYSROOT points at for
// the life of the object, with small helpers to lay out files in it.
#pragma once

#include "support/scratch_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vyn::test {

class sysroot_dir {
public:
    sysroot_dir() = default;
    sysroot_dir(const sysroot_dir &) = delete;
    sysroot_dir &operator=(const sysroot_dir &) = delete;

    std::string path(std::string_view rel) const { return root_ + "/" + std::string(rel); }

    // Puts a new file in place of rel (written aside, then renamed over it,
    // as a writer that replaces the file does). With mtime, the file gets
    // that modification time (seconds since the epoch).
    void write(std::string_view rel, std::string_view text, std::optional<time_t> mtime = std::nullopt)
    {
        const std::string target = path(rel);
        make_parents(target);
        const std::string aside = target + ".new";
        std::FILE *f = std::fopen(aside.c_str(), "wb");
        ASSERT_NE(f, nullptr) << aside;
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        ASSERT_EQ(std::fclose(f), 0);
        if (mtime)
            set_time(aside, *mtime);
        ASSERT_EQ(::rename(aside.c_str(), target.c_str()), 0);
    }

    // Writes text over rel in place (truncated, then written, as a shell
    // redirect does), keeping its inode; with mtime, sets that time after.
    void rewrite(std::string_view rel, std::string_view text, std::optional<time_t> mtime = std::nullopt)
    {
        const std::string target = path(rel);
        std::FILE *f = std::fopen(target.c_str(), "r+b");
        ASSERT_NE(f, nullptr) << target;
        ASSERT_EQ(::ftruncate(fileno(f), 0), 0);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        ASSERT_EQ(std::fclose(f), 0);
        if (mtime)
            set_time(target, *mtime);
    }

    void touch(std::string_view rel, time_t mtime) { set_time(path(rel), mtime); }
    void remove(std::string_view rel) { EXPECT_EQ(::unlink(path(rel).c_str()), 0); }
    void chmod(std::string_view rel, mode_t mode) { EXPECT_EQ(::chmod(path(rel).c_str(), mode), 0); }
    bool readable(std::string_view rel) const { return ::access(path(rel).c_str(), R_OK) == 0; }

private:
    static void set_time(const std::string &p, time_t sec)
    {
        const timespec times[2] = {{sec, 0}, {sec, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0) << p;
    }

    void make_parents(const std::string &file) const
    {
        for (std::size_t i = root_.size() + 1; (i = file.find('/', i)) != std::string::npos; ++i)
            ::mkdir(file.substr(0, i).c_str(), 0755);
    }

    // The directory goes after the variable is put back.
    scratch_dir dir_;
    const std::string &root_ = dir_.path();
    scoped_env env_{"VYN_SYSROOT", dir_.c_str()};
};

} // namespace vyn::test
