// The tool's tests share this: the built binary, started with posix_spawn
// (argv, no shell) and a clean environment, its output, errors and exit
// status; a reader of its JSON documents; and the check of one run.
#pragma once

#include "vynconfig/command.hpp"

#include "tools/child.hpp"

#include <gtest/gtest.h>
#include <vynconfig.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vyn::tool_test {

namespace fs = std::filesystem;
using strings = std::vector<std::string>;

struct result {
    int status = -1;
    std::string out, err;
    long peak_rss_kib = 0; // of the child
};

// How a child is started beyond its arguments.
struct spawn_options {
    std::string input;
    strings env;
    std::string out_path; // standard output goes there instead of being kept
    std::string in_path;  // standard input comes from there instead of input
    strings before;       // words started before the tool (and its launcher)
    bool err_to_out = false; // standard error goes where standard output goes
};

inline std::string joined_args(const strings &args)
{
    std::string text;
    for (const std::string &a : args)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

inline std::string slurp(const fs::path &p)
{
    std::ifstream f{p, std::ios::binary};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class vynconfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vynconfig_test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool with args, input on standard input and, besides a copy
    // of this environment without the library's variables, env. The tool
    // is VYNCONFIG, started through VYNCONFIG_LAUNCHER ("|"-separated
    // words) when that is not empty.
    result run(const strings &args, const std::string &input = {}, const strings &env = {})
    {
        return run_with(args, {input, env, {}, {}, {}});
    }

    result run_with(const strings &args, const spawn_options &how)
    {
        return finish(start_with(args, how), how);
    }

    // The same in two halves: start gives the process id (0 when it could
    // not start), finish waits for it.
    pid_t start(const strings &args, const std::string &input = {}, const strings &env = {})
    {
        return start_with(args, {input, env, {}, {}, {}});
    }

    pid_t start_with(const strings &args, const spawn_options &how)
    {
        EXPECT_NE(std::getenv("VYNCONFIG"), nullptr) << "VYNCONFIG names the binary";
        if (std::getenv("VYNCONFIG") == nullptr)
            return 0;
        strings command = how.before;
        const strings tool = vyn::test::tool_command();
        command.insert(command.end(), tool.begin(), tool.end());
        command.insert(command.end(), args.begin(), args.end());
        const fs::path in = dir / "in", out = dir / "out", err = dir / "err";
        if (how.in_path.empty())
            std::ofstream{in, std::ios::binary} << how.input;
        const vyn::test::child_streams to{how.in_path.empty() ? in.string() : how.in_path,
                                          how.out_path.empty() ? out.string() : how.out_path,
                                          how.err_to_out ? std::string{} : err.string(), {}};
        int rc = 0;
        const pid_t pid = vyn::test::spawn_child(command, to, how.env, rc);
        EXPECT_EQ(rc, 0) << std::strerror(rc);
        return pid;
    }

    result finish(pid_t pid, const spawn_options &how = {})
    {
        result r;
        int wstatus = 0;
        struct rusage usage {};
        if (pid > 0 && wait4(pid, &wstatus, 0, &usage) == pid && WIFEXITED(wstatus))
            r.status = WEXITSTATUS(wstatus);
        r.peak_rss_kib = usage.ru_maxrss;
        if (how.out_path.empty())
            r.out = slurp(dir / "out");
        if (!how.err_to_out)
            r.err = slurp(dir / "err");
        return r;
    }

    fs::path dir;
};

struct json_doc {
    explicit json_doc(const std::string &text) : doc{cJSON_Parse(text.c_str())} {}
    // The item at a path of object keys.
    const cJSON *at(std::initializer_list<const char *> keys) const
    {
        const cJSON *item = doc.get();
        for (const char *k : keys)
            item = cJSON_GetObjectItemCaseSensitive(item, k);
        return item;
    }
    double number(std::initializer_list<const char *> keys) const
    {
        const cJSON *item = at(keys);
        return cJSON_IsNumber(item) ? item->valuedouble : -1;
    }
    std::vector<unsigned> numbers(std::initializer_list<const char *> keys) const
    {
        std::vector<unsigned> v;
        const cJSON *item;
        cJSON_ArrayForEach(item, at(keys)) v.push_back(static_cast<unsigned>(item->valuedouble));
        return v;
    }
    vyn::tool::json_ptr doc;
};

// The check of one run: its exit status, and standard error empty when
// err_ends is, else ending with it (with -v the library's own lines come
// before the tool's).
inline void expect_exit(const result &r, int status, const std::string &err_ends)
{
    EXPECT_EQ(r.status, status) << r.err;
    if (err_ends.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_TRUE(r.err.ends_with(err_ends)) << r.err;
}

} // namespace vyn::tool_test
