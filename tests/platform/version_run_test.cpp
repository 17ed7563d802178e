// The version library stand-in (running version, configuration branch) and
// the helper library's program runner (exit statuses, the poll and its
// interval, stopping a program with what it started).
#include "lh.h"
#include "support/platform_support.hpp"
#include "vyn_version.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using vyn::test::scoped_env;
using vyn::test::temp_root;

namespace {

TEST(version, reads_the_running_version_and_the_configuration_branch)
{
    // A leading '#' announces three dotted numbers and anything else counts as a branch with no
    // version: "hostname edge" gives zeros with nothing_to_convert set. The numbers fill 32 bits,
    // so 4294967295 is read and 4294967296 refused, and a sign, a missing part or a trailing space
    // fails the whole text.
    const struct {
        const char *text;
        int rc;
        version_info want;
    } branches[] = {
        {"#2.18.5", 0, {2, 18, 5, 0}},
        {"#4294967295.0.1", 0, {4294967295u, 0, 1, 0}},
        {"hostname edge", 0, {0, 0, 0, 1}},
        {"", 0, {0, 0, 0, 1}},
        {"#2.18", -1, {}},
        {"#2.18.5 ", -1, {}},
        {"#2.+18.5", -1, {}},
        {"#4294967296.0.1", -1, {}},
        {"#", -1, {}},
    };
    for (const auto &b : branches) {
        // The sevens show whether a refused text leaves the caller's record alone: after "#2.18"
        // all four fields must still be 7.
        version_info v{7, 7, 7, 7};
        EXPECT_EQ(version_get_branch(b.text, &v), b.rc) << b.text;
        const version_info want = b.rc == 0 ? b.want : version_info{7, 7, 7, 7};
        EXPECT_TRUE(v.hw == want.hw && v.major == want.major && v.revision == want.revision &&
                    v.nothing_to_convert == want.nothing_to_convert)
            << b.text;
    }

    temp_root root;
    // version_get looks for /etc/vyn/version below VYN_SYSROOT, so the test has its own file. The
    // first call comes before that file is written and must fail.
    scoped_env env{"VYN_SYSROOT", root.c_str()};
    version_info v{};
    EXPECT_EQ(version_get(&v), -1);
    // A carriage return before the newline is accepted as part of the line end.
    root.write("/etc/vyn/version", "2.17.3\r\n");
    ASSERT_EQ(version_get(&v), 0);
    EXPECT_TRUE(v.hw == 2 && v.major == 17 && v.revision == 3 && v.nothing_to_convert == 0);
    // The '#' belongs to the configuration branch; in the version file it makes the text
    // unreadable.
    root.write("/etc/vyn/version", "#2.17.3\n");
    EXPECT_EQ(version_get(&v), -1);
    EXPECT_EQ(version_get(nullptr), -1);
    EXPECT_EQ(version_get_branch(nullptr, &v), -1);
}

// A poll callback that returns 0 lets the program go on, so the runs using this one last until the
// program ends by itself.
int never(void *)
{
    return 0;
}

TEST(run, gives_the_exit_status_and_tells_a_missing_or_unrunnable_program)
{
    temp_root root;
    root.write("/exit3", "#!/bin/sh\nexit 3\n");
    ::chmod(root.path("/exit3").c_str(), 0755);
    // This script gets no chmod, unlike /exit3, so it exists but cannot be executed. That must
    // give 126, while a path with no file gives 127, as in a shell.
    root.write("/plain", "#!/bin/sh\nexit 0\n");
    const std::string exit3 = root.path("/exit3"), plain = root.path("/plain"), missing = root.path("/missing");
    const struct {
        std::string program;
        int want;
    } cases[] = {{exit3, 3}, {"/bin/true", 0}, {missing, 127}, {plain, 126}};
    for (const auto &c : cases) {
        const char *const argv[] = {c.program.c_str(), nullptr};
        // The start value is neither 0 nor a real process id, so finding 0 afterwards proves that
        // the runner itself reset it, even when the program could not be started.
        int pid = -5;
        EXPECT_EQ(lh_cmd_run(argv, &pid, never, nullptr), c.want) << c.program;
        EXPECT_EQ(pid, 0) << c.program;
    }
    int pid = 0;
    // An argument list that begins with its terminator names no program, and a pid of 0 leaves
    // nothing to stop; both calls must answer -1.
    const char *const none[] = {nullptr};
    EXPECT_EQ(lh_cmd_run(none, &pid, never, nullptr), -1);
    EXPECT_EQ(lh_cmd_stop(&pid), -1);
}

// What a program writes on its standard output goes to the caller's standard
// error: the caller's own output is its answer alone.
TEST(run, the_programs_output_goes_to_standard_error)
{
    temp_root root;
    const std::string out = root.path("/out"), err = root.path("/err");
    // These duplicates keep the test's real streams reachable while descriptors 1 and 2 point at
    // the files.
    const int saved_out = ::dup(STDOUT_FILENO), saved_err = ::dup(STDERR_FILENO);
    ASSERT_GE(saved_out, 0);
    ASSERT_GE(saved_err, 0);
    // Text still buffered here would otherwise be written into the files after the switch and
    // spoil the comparison.
    std::fflush(stdout);
    std::fflush(stderr);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(err_fd, STDERR_FILENO);
    const char *const argv[] = {"/bin/sh", "-c", "echo to-out; echo to-err >&2", nullptr};
    int pid = 0;
    // The result is only checked once the streams are back, so that a failure message reaches the
    // real output and not a file.
    const int rc = lh_cmd_run(argv, &pid, never, nullptr);
    ::dup2(saved_out, STDOUT_FILENO);
    ::dup2(saved_err, STDERR_FILENO);
    for (int fd : {saved_out, saved_err, out_fd, err_fd})
        ::close(fd);
    EXPECT_EQ(rc, 0);
    const auto content = [](const std::string &path) {
        std::ifstream in{path, std::ios::binary};
        return std::string{std::istreambuf_iterator<char>{in}, {}};
    };
    EXPECT_EQ(content(out), "");
    // Both lines land in the error file in the order the shell wrote them, and the output file
    // gets nothing.
    EXPECT_EQ(content(err), "to-out\nto-err\n");
}

struct polls {
    int left;
    int seen = 0;
};

// With left at 5 the first four calls bring it to 4, 3, 2 and 1 and return 0; the fifth reaches 0
// and returns 1, which ends the run.
int count_down(void *arg)
{
    auto *p = static_cast<polls *>(arg);
    ++p->seen;
    return --p->left > 0 ? 0 : 1;
}

TEST(run, polls_at_the_interval_and_a_nonzero_answer_stops_the_program)
{
    scoped_env interval{"VYN_POLL_INTERVAL_MS", "20"};
    // The program would run far longer than the test allows, so only the callback's answer can end
    // it in time.
    const char *const argv[] = {"/bin/sleep", "100", nullptr};
    int pid = 0;
    polls p{5};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lh_cmd_run(argv, &pid, count_down, &p), -1);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(p.seen, 5);
    EXPECT_EQ(pid, 0);
    // The runner keeps its schedule in whole milliseconds, so five polls 20 ms
    // apart may end up to a millisecond short of 100 ms on this clock.
    EXPECT_GE(took, std::chrono::milliseconds(99));
    // The upper bound shows that the program was stopped, not waited for.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(run, the_poll_interval_comes_from_the_environment_within_its_range)
{
    // Both 5 and 60000 are taken as they are. A value outside the range, such as 0 or 60001, or
    // one with trailing letters falls back to 500 and is not clamped to the nearest limit. A null
    // value stands for an unset variable.
    const struct {
        const char *value;
        int want;
    } cases[] = {{nullptr, 500}, {"5", 5}, {"60000", 60000}, {"0", 500}, {"60001", 500}, {"-5", 500},
                 {"5ms", 500}, {"", 500}};
    for (const auto &c : cases) {
        scoped_env env{"VYN_POLL_INTERVAL_MS", c.value};
        EXPECT_EQ(lh_cmd_poll_interval_ms(), c.want) << (c.value ? c.value : "unset");
    }
}

} // namespace
