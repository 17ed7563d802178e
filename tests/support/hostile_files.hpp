// What may stand where a reader expects a small regular file: each maker
// puts one of them at a path (whose directory exists). A reader given any of
// them refuses it at once, never waits on it and never reads it whole.
//
//   for (const auto &h : vyn::test::hostile_files(65536)) {
//       SCOPED_TRACE(h.what);
//       h.make(path);
//       ...
//   }
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vyn::test {

struct hostile_file {
    const char *what;
    std::function<void(const std::string &path)> make;
    std::string reason; // the refusal's words
};

// The stand-ins, with a regular file one byte over max_size among them; a
// link to a good file is one of them too (good: its content).
inline std::vector<hostile_file> hostile_files(std::size_t max_size, const std::string &good = "1\n")
{
    namespace fs = std::filesystem;
    const std::string link = "a symbolic link, not a regular file";
    return {
        {"a directory", [](const std::string &p) { fs::create_directory(p); }, "a directory, not a regular file"},
        {"a FIFO", [](const std::string &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO, not a regular file"},
        {"/dev/zero", [](const std::string &p) { fs::create_symlink("/dev/zero", p); }, link},
        {"/dev/urandom", [](const std::string &p) { fs::create_symlink("/dev/urandom", p); }, link},
        {"a link to itself", [](const std::string &p) { fs::create_symlink(p, p); }, link},
        {"a link to a good file",
         [good](const std::string &p) {
             std::ofstream{p + ".real"} << good;
             fs::create_symlink(p + ".real", p);
         },
         link},
        {"a file over its bound",
         [max_size](const std::string &p) { std::ofstream{p} << std::string(max_size + 1, '#'); },
         "larger than " + std::to_string(max_size) + " bytes"},
    };
}

} // namespace vyn::test
