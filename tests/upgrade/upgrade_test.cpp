// The text configuration upgrade end to end: real shell and Perl conversion
// scripts under a temporary system root, the saved versions, the refusals,
// failing, hung and cancelled scripts, awkward paths and a second thread
// watching the progress.
#include "capture.hpp"
#include "upgrade_fixture.hpp"

#include <vynconfig/upgrade.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using vyn::test::channel;
using vyn::test::config_at;
using vyn::test::log_capture;
using vyn::test::upgrade_call;
using vyn::test::upgrade_root;
using strings = std::vector<std::string>;

namespace {

// Splits on newlines with std::getline, so the newline at the end of a text adds no empty last
// element: "a\nb\n" gives two strings and an empty text gives none. The line counts below rely on
// this.
strings lines_of(const std::string &text)
{
    strings out;
    std::istringstream in{text};
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

std::string line_of(const std::string &text, std::size_t n)
{
    const strings l = lines_of(text);
    return n <= l.size() ? l[n - 1] : std::string{};
}

// Compares the end of the captured check lines, so a caller gives just the failed expression and
// need not know which function logged it. One match is enough; other check lines may stand beside
// it.
bool check_line_names(const log_capture &log, const std::string &tail)
{
    const strings checks = log.texts(channel::check);
    return std::any_of(checks.begin(), checks.end(), [&](const std::string &l) { return l.ends_with(tail); });
}

// A process that is gone, or a zombie waiting for its reaper.
bool ended(pid_t pid)
{
    // Polls for up to 200 × 10 ms, about two seconds, because a killed process may stay visible in
    // /proc for a moment. A process that is gone has no stat file, and read_file() then returns an
    // empty string.
    for (int i = 0; i < 200; ++i) {
        const std::string stat = upgrade_root::read_file("/proc/" + std::to_string(pid) + "/stat");
        // The stat line holds the command name in parentheses, and that name may itself contain a
        // ')'. Searching from the right finds the real end; the state letter follows one blank
        // later, hence close + 2.
        const auto close = stat.rfind(')');
        if (stat.empty() || (close != std::string::npos && stat.substr(close + 2, 1) == "Z"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

constexpr const char *work_copy = "work/vyn_config_upgrade_dir/vyn_config.cli";

TEST(upgrade, runs_every_step_from_1_0_3_with_shell_then_perl_scripts_and_keeps_each_version)
{
    upgrade_root root;
    root.step_scripts(1, 372);
    const std::string original = config_at("1.0.3", "hostname old");
    root.write("cfg/startup.cfg", original);
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    log_capture log;
    ASSERT_EQ(call.run(), 0) << call.msg;
    EXPECT_STREQ(call.msg, "Version 372 is current.");
    EXPECT_EQ(call.ctx.out.version, 372u);
    // The private part of the context must be gone once run() returns; the failing-step test
    // checks the same after an error.
    EXPECT_EQ(call.ctx.priv, nullptr);

    const std::string upgraded = root.read("cfg/startup.cfg");
    const strings lines = lines_of(upgraded);
    // config_at() writes five lines and each of the 371 scripts appends one "! step n" line. So
    // index 5 holds the note of step 1 and the last line that of step 371, which also proves the
    // order of the steps.
    ASSERT_EQ(lines.size(), 5u + 371u);
    EXPECT_EQ(lines[1], "#372");
    EXPECT_EQ(lines[5], "! step 1");
    EXPECT_EQ(lines.back(), "! step 371");

    // One call per step: the working copy, the output named after the next
    // version, the progress file and the board type, each one argument.
    const strings calls = lines_of(root.read("calls"));
    ASSERT_EQ(calls.size(), 371u);
    const std::string dir = root.path("work/vyn_config_upgrade_dir");
    EXPECT_EQ(calls[0], root.path("usr/bin/convert_from_format_1.sh") + "|" + dir + "/vyn_config.cli|" + dir +
                            "/vyn_config.cli.2|" + dir + "/progress|VYN test");
    // Calls are indexed from 0, so calls[17] belongs to version 18, the last one in shell, and
    // calls[18] to version 19, the first in Perl. The Perl step adds the mode of the directory
    // holding the working copy, here 700.
    EXPECT_TRUE(calls[17].starts_with(root.path("usr/bin/convert_from_format_18.sh|")));
    EXPECT_EQ(calls[18], root.path("usr/bin/convert_from_format_19.pl") + "|" + dir + "/vyn_config.cli|" + dir +
                             "/vyn_config.cli.20|" + dir + "/progress|VYN test|700");

    // Each version is saved before its script changes it: version_1.cli equals the input byte for
    // byte, and version_372.cli equals the final file. The directory and the copies must be open
    // to their owner alone, hence 0700 and 0600.
    EXPECT_EQ(root.read("tmp/updated_configs/version_1.cli"), original);
    EXPECT_EQ(line_of(root.read("tmp/updated_configs/version_2.cli"), 2), "#2");
    EXPECT_EQ(line_of(root.read("tmp/updated_configs/version_200.cli"), 2), "#200");
    EXPECT_EQ(root.read("tmp/updated_configs/version_372.cli"), upgraded);
    EXPECT_EQ(root.mode("tmp/updated_configs"), 0700u);
    EXPECT_EQ(root.mode("tmp/updated_configs/version_1.cli"), 0600u);
    EXPECT_FALSE(root.exists("work/vyn_config_upgrade_dir"));
    EXPECT_TRUE(log.texts(channel::check).empty());
}

void branch_script(const upgrade_root &root)
{
    root.write("usr/bin/convert_from_format_2_18.pl", R"(#!/usr/bin/perl
my ($cfg, $out) = @ARGV;
open(my $in, '<', $cfg) or die;
open(my $o, '>', $out) or die;
while (my $l = <$in>) {
    $l = "#2.18.7\n" if $. == 3;
    print $o $l;
}
print $o "! branch converted\n";
close $o or die;
)",
               0755);
}

// The address travels through alive_sig_send_arg, so the callback itself never touches the global
// by name. The test that uses it sets it back to 0 before the run.
int alive_calls = 0;
void count_alive(void *arg)
{
    ++*static_cast<int *>(arg);
}

TEST(upgrade, from_370_ends_with_the_branch_script_when_the_running_branch_is_newer)
{
    upgrade_root root;
    root.step_scripts(370, 372);
    branch_script(root);
    root.write("etc/vyn/version", "2.18.9\n");
    root.write("cfg/startup.cfg", config_at("370", "#2.18.5"));
    // An earlier run's copies go.
    ASSERT_EQ(::mkdir(root.path("tmp/updated_configs").c_str(), 0700), 0);
    // A leftover from a run with other versions; it must be gone afterwards, so that the directory
    // holds copies of this upgrade and not a mixture of two.
    root.write("tmp/updated_configs/version_9.cli", "old");
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    alive_calls = 0;
    call.ctx.alive_sig_send = count_alive;
    call.ctx.alive_sig_send_arg = &alive_calls;
    ASSERT_EQ(call.run(), 0) << call.msg;
    // Three scripts run here: 370 to 371, 371 to 372, and then the branch script at 372. The
    // callback count matches that number.
    EXPECT_EQ(alive_calls, 3);
    EXPECT_EQ(call.ctx.out.branch.hw, 2u);
    EXPECT_EQ(call.ctx.out.branch.major, 18u);
    EXPECT_EQ(call.ctx.out.branch.revision, 5u);
    const std::string upgraded = root.read("cfg/startup.cfg");
    EXPECT_EQ(line_of(upgraded, 2), "#372");
    EXPECT_EQ(line_of(upgraded, 3), "#2.18.7");
    EXPECT_EQ(line_of(root.read("tmp/updated_configs/version_370.cli"), 2), "#370");
    EXPECT_EQ(line_of(root.read("tmp/updated_configs/version_371.cli"), 2), "#371");
    // The copy of 372 already contains the branch conversion, so it has to be saved after the
    // branch script and not straight after the last version step.
    EXPECT_EQ(root.read("tmp/updated_configs/version_372.cli"), upgraded);
    EXPECT_FALSE(root.exists("tmp/updated_configs/version_9.cli"));
}

TEST(upgrade, the_branch_script_runs_only_for_the_running_branch_and_its_old_revisions)
{
    // With 2.18.9 running, revision 6 is converted and 7 is not; on 2.17, revision 2 is converted
    // under 2.17.3 but not under an equal 2.17.2, and revision 3 is left alone. Another first
    // number (3.18) or a branch without a script (2.16) changes nothing. The last row has no
    // branch line, and there an unreadable running version does no harm.
    const struct {
        const char *cfg_branch, *running;
        bool runs;
    } cases[] = {
        {"#2.18.6", "2.18.9", true},   {"#2.18.7", "2.18.9", false}, {"#2.17.2", "2.17.3", true},
        {"#2.17.2", "2.17.2", false},  {"#2.17.3", "2.17.5", false}, {"#3.18.5", "2.18.9", false},
        {"#2.16.0", "2.16.9", false},  {"hostname x", "junk", false},
    };
    for (const auto &c : cases) {
        upgrade_root root;
        branch_script(root);
        root.write("usr/bin/convert_from_format_2_17.pl", upgrade_root::read_file(root.path("usr/bin/convert_from_format_2_18.pl")), 0755);
        root.write("etc/vyn/version", c.running);
        root.write("cfg/startup.cfg", config_at("372", c.cfg_branch));
        upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
        ASSERT_EQ(call.run(), 0) << c.cfg_branch << ' ' << call.msg;
        EXPECT_EQ(root.read("cfg/startup.cfg").ends_with("! branch converted\n"), c.runs)
            << c.cfg_branch << ' ' << c.running;
    }
}

// No scripts are installed, so an attempt to run one could not pass unnoticed. The default branch
// of config_at() equals the running 2.18.9, which rules out a branch conversion as well.
TEST(upgrade, a_current_configuration_runs_nothing_and_is_saved_as_it_is)
{
    upgrade_root root;
    const std::string cfg = config_at("372");
    root.write("cfg/startup.cfg", cfg);
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    ASSERT_EQ(call.run(), 0) << call.msg;
    EXPECT_STREQ(call.msg, "Version 372 is current.");
    EXPECT_EQ(root.read("cfg/startup.cfg"), cfg);
    EXPECT_EQ(root.read("tmp/updated_configs/version_372.cli"), cfg);
    EXPECT_FALSE(root.exists("calls"));
}

TEST(upgrade, refused_configurations_leave_the_file_as_it_was)
{
    // Near misses on purpose: a blank after the shebang, a letter after the digits, a blank before
    // them, a number too large for 32 bits, and 5 behind a row of zeros. In the "#2.x" row the
    // version is fine and the broken branch line causes the refusal. The row with running_version
    // false has valid text and fails for want of etc/vyn/version.
    const struct {
        std::string text;
        std::uint32_t format;
        const char *msg;
        bool running_version = true;
    } cases[] = {
        {config_at("373"), VYN_TEXT_CFG_FORMAT_CLI,
         "The configuration has not been loaded, because it is next-step software release!"},
        {config_at("400"), VYN_TEXT_CFG_FORMAT_CLI,
         "The configuration has not been loaded, because it is next-step software release!"},
        {"#!/bin/sh\n#5\n", VYN_TEXT_CFG_FORMAT_CLI, "Shebang '#!/usr/bin/clish' was not found!"},
        {"#!/usr/bin/clish \n#5\n", VYN_TEXT_CFG_FORMAT_CLI, "Shebang '#!/usr/bin/clish' was not found!"},
        {config_at("1"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {config_at("3x"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {config_at(" 5"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {config_at("99999999999"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {config_at("0000000000000005"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {"#!/usr/bin/clish\n", VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {config_at("372", "#2.x"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version!"},
        {config_at("372", "#2.18.5"), VYN_TEXT_CFG_FORMAT_CLI, "Can't get configuration version2!", false},
        {"{}", VYN_TEXT_CFG_FORMAT_JSON, "Unsupported format."},
        {config_at("5"), 7, "Unsupported format."},
    };
    for (const auto &c : cases) {
        upgrade_root root;
        // Scripts exist for versions 2 to 371, so a refusal cannot come from a missing script; it
        // has to come from the text or the format.
        root.step_scripts(2, 372);
        if (!c.running_version)
            root.remove("etc/vyn/version");
        root.write("cfg/startup.cfg", c.text);
        upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
        call.ctx.format = c.format;
        EXPECT_EQ(call.run(), -1) << c.text;
        EXPECT_STREQ(call.msg, c.msg) << c.text;
        EXPECT_EQ(root.read("cfg/startup.cfg"), c.text);
    }
}

// Three bad contexts, then a null one, which has no message buffer to fill and shows itself
// through the return value and the log alone. The log is compared as a whole list, so the order of
// the calls matters and each failure may add just one line.
TEST(upgrade, missing_files_and_arguments_are_internal_errors_after_their_check_line)
{
    upgrade_root root;
    root.write("cfg/startup.cfg", config_at("372"));
    upgrade_call missing{root.path("cfg/none.cfg"), root.path("work")};
    upgrade_call no_dir{root.path("cfg/startup.cfg"), root.path("nowhere")};
    upgrade_call no_work{root.path("cfg/startup.cfg"), root.path("work")};
    no_work.ctx.work_dir_path = nullptr;
    log_capture log;
    for (upgrade_call *call : {&missing, &no_dir, &no_work}) {
        EXPECT_EQ(call->run(), -1);
        EXPECT_STREQ(call->msg, "Internal error.");
    }
    EXPECT_EQ(VYNconfig_text_cfg_upgrade_to_current_version(nullptr), -1);
    EXPECT_EQ(log.texts(channel::check),
              (strings{"<vyn_test(4242):VYNconfig_text_cfg_upgrade_to_current_version:N> IS_NOT: "
                       "lh_file_is_exist(uctx->text_cfg_path)",
                       "<vyn_test(4242):VYNconfig_text_cfg_upgrade_to_current_version:N> IS_NOT: "
                       "lh_dir_is_exist(uctx->work_dir_path)",
                       "<vyn_test(4242):VYNconfig_text_cfg_upgrade_to_current_version:N> PTR_IS_NULL: "
                       "uctx->work_dir_path",
                       "<vyn_test(4242):VYNconfig_text_cfg_upgrade_to_current_version:N> PTR_IS_NULL: uctx"}));
}

TEST(upgrade, a_failing_step_names_its_part_and_leaves_the_file_as_it_was)
{
    // Rows in order: a script that exits with 3, one whose interpreter does not exist, no script
    // at all, one that succeeds without writing its output, and one that copies the input
    // unchanged. The last leaves version 5 after a step from 5, hence "5 <= 5".
    const struct {
        const char *script; // for version 5; nullptr: none
        const char *check;
        const char *msg;
    } cases[] = {
        {"#!/bin/sh\nexit 3\n", "script_run(uctx) failed", nullptr},
        {"#!/nonexistent/sh\nexit 0\n", "script_run(uctx) failed", nullptr},
        {nullptr, "script_check(uctx) failed", nullptr},
        {"#!/bin/sh\nexit 0\n", "cfg_tmp_replace_with_upgraded(uctx) failed", "Can't get copy_upgraded config!"},
        // An output that does not move the version on would loop for ever.
        {"#!/bin/sh\ncp \"$1\" \"$2\"\n", "IS_LE check failed: version (5 <= 5) !!!", "Can't get configuration version!"},
    };
    for (const auto &c : cases) {
        upgrade_root root;
        if (c.script)
            root.script(5, c.script);
        const std::string cfg = config_at("5");
        root.write("cfg/startup.cfg", cfg);
        upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
        log_capture log;
        EXPECT_EQ(call.run(), -1) << c.check;
        EXPECT_TRUE(check_line_names(log, c.check)) << c.check;
        // A null msg in the table means that the text is not pinned for that case, since
        // EXPECT_STREQ would otherwise demand a null buffer.
        if (c.msg) {
            EXPECT_STREQ(call.msg, c.msg) << c.check;
        }
        EXPECT_EQ(root.read("cfg/startup.cfg"), cfg);
        EXPECT_EQ(call.ctx.priv, nullptr);
    }
}

// Reports its progress once, so the counter stays at 7 from then on. The background sleep gives
// the shell a child, so a test can see whether stopping the script also ends what it started; wait
// keeps the shell itself alive. The pids are written before the wait, shell first.
constexpr std::string_view hanging_script = R"(#!/bin/sh
printf '10 7 Working\n' > "$3"
sleep 1000 &
echo $$ $! > "$VYN_SYSROOT/pids"
wait
)";

// Reads the pids in the order in which hanging_script echoes them. If the file is missing or
// empty, both stay 0.
std::pair<pid_t, pid_t> pids_of(const upgrade_root &root)
{
    std::istringstream in{root.read("pids")};
    pid_t shell = 0, sleeper = 0;
    in >> shell >> sleeper;
    return {shell, sleeper};
}

TEST(upgrade, a_script_whose_step_counter_stands_still_is_stopped_with_what_it_started)
{
    upgrade_root root;
    root.script(5, hanging_script);
    const std::string cfg = config_at("5");
    root.write("cfg/startup.cfg", cfg);
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    log_capture log;
    EXPECT_EQ(call.run(), -1);
    EXPECT_STREQ(call.msg, "Hang up!");
    // The percentage from the script's single progress line, "10 7 Working", stays in place after
    // the stop, while the message is replaced by "Hang up!".
    EXPECT_EQ(call.progress, 10);
    const strings lines = log.texts(channel::library);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "%VYN_CONFIG-E-ERR: <script_progress_update> hang up when converting from version 5"),
              lines.end());
    EXPECT_TRUE(check_line_names(log, "script_run(uctx) failed"));
    const auto [shell, sleeper] = pids_of(root);
    // Without this check a missing pids file would go unnoticed: there is no /proc/0, so ended(0)
    // returns true at once.
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(ended(shell));
    EXPECT_TRUE(ended(sleeper));
    EXPECT_EQ(root.read("cfg/startup.cfg"), cfg);
}

// State for cancel_on_poll: how many polls remain until it cancels, how often it was asked, and
// the function name and line given with the latest poll.
struct cancel_after {
    int polls_left;
    int asked = 0;
    std::string func;
    int line = 0;
};

int cancel_on_poll(void *arg, uctx_cancel_handler handler, uctx *ctx, const char *func, int line)
{
    auto *c = static_cast<cancel_after *>(arg);
    ++c->asked;
    c->func = func;
    c->line = line;
    // Starting from 3, the first two polls return 0 and the script goes on; the third brings the
    // counter to 0, runs the handler on the context and returns 1 to report the cancellation.
    if (--c->polls_left > 0)
        return 0;
    handler(ctx);
    return 1;
}

TEST(upgrade, cancelling_stops_the_script_removes_the_work_directory_and_keeps_the_file)
{
    upgrade_root root;
    root.script(5, hanging_script);
    const std::string cfg = config_at("5");
    root.write("cfg/startup.cfg", cfg);
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    cancel_after cancel{3, 0, {}, 0};
    call.ctx.testcancel = cancel_on_poll;
    call.ctx.testcancel_arg = &cancel;
    log_capture log;
    EXPECT_EQ(call.run(), -1);
    // Exactly three polls: after the callback has returned 1 the library must not ask again.
    EXPECT_EQ(cancel.asked, 3);
    EXPECT_EQ(cancel.func, "script_progress_update");
    // The place of the poll as the library reports it is pinned exactly, so a change that makes it
    // report another line also needs a new number here.
    EXPECT_EQ(cancel.line, 149);
    EXPECT_FALSE(root.exists("work/vyn_config_upgrade_dir"));
    const auto [shell, sleeper] = pids_of(root);
    EXPECT_TRUE(ended(shell));
    EXPECT_TRUE(ended(sleeper));
    EXPECT_EQ(root.read("cfg/startup.cfg"), cfg);
    EXPECT_EQ(log.texts(channel::check),
              (strings{"<vyn_test(4242):version_step:N> script_run(uctx) failed"}));
}

TEST(upgrade, paths_with_blanks_quotes_and_semicolons_are_single_arguments)
{
    upgrade_root root;
    // The shell step from 17 jumps to 371; Perl does the last one.
    root.step_scripts(371, 372);
    std::string jump{vyn::test::shell_step};
    jump.replace(jump.find("$((n + 1))"), 10, "371");
    root.script(17, jump);
    // One directory name with a blank, both kinds of quotes, a semicolon and a command
    // substitution. If a path were pasted into a shell command, a touch could run and leave
    // "pwned" or "pwned2" behind.
    const std::string odd = "we ird'\"; touch pwned; $(touch pwned2)";
    ASSERT_EQ(::mkdir(root.path(odd).c_str(), 0755), 0);
    root.write("cfg/" + odd + ".cfg", config_at("17"));
    upgrade_call call{root.path("cfg/" + odd + ".cfg"), root.path(odd)};
    ASSERT_EQ(call.run(), 0) << call.msg;
    EXPECT_EQ(line_of(root.read("cfg/" + odd + ".cfg"), 2), "#372");
    const std::string dir = root.path(odd + "/vyn_config_upgrade_dir");
    // The output file is named after the next number, 18, even though this script jumps to 371;
    // the name comes from the version being converted, not from the result.
    EXPECT_EQ(lines_of(root.read("calls"))[0], root.path("usr/bin/convert_from_format_17.sh") + "|" + dir +
                                                   "/vyn_config.cli|" + dir + "/vyn_config.cli.18|" + dir +
                                                   "/progress|VYN test");
    // A stray touch would write into the current directory of the process that ran it, so both the
    // test root and the test's own directory are searched.
    for (const char *p : {"pwned", "pwned2"}) {
        EXPECT_FALSE(root.exists(p));
        EXPECT_EQ(::access(p, F_OK), -1) << p;
    }
}

TEST(upgrade, a_saved_versions_directory_that_is_a_link_or_not_ours_is_refused_and_the_upgrade_goes_on)
{
    // One pass with tmp/updated_configs as a symbolic link, one with a directory owned by another
    // user. Both must log the same line and save nothing, yet run() still returns 0 and the file
    // reaches 372: saving the versions is not a condition for the upgrade.
    for (const bool as_link : {true, false}) {
        if (!as_link && ::geteuid() != 0)
            continue; // giving a directory away needs root
        upgrade_root root;
        root.step_scripts(371, 372);
        ASSERT_EQ(::mkdir(root.path("elsewhere").c_str(), 0777), 0);
        if (as_link) {
            ASSERT_EQ(::symlink(root.path("elsewhere").c_str(), root.path("tmp/updated_configs").c_str()), 0);
        } else {
            ASSERT_EQ(::mkdir(root.path("tmp/updated_configs").c_str(), 0777), 0);
            ASSERT_EQ(::chown(root.path("tmp/updated_configs").c_str(), 4321, 4321), 0);
        }
        root.write("cfg/startup.cfg", config_at("371"));
        upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
        log_capture log;
        ASSERT_EQ(call.run(), 0) << call.msg;
        EXPECT_EQ(log.texts(channel::library),
                  (strings{"%VYN_CONFIG-E-ERR: <saved_dir_refused:N> /tmp/updated_configs is a symbolic link or "
                           "belongs to another user: versions are not saved"}));
        EXPECT_FALSE(root.exists("elsewhere/version_371.cli"));
        EXPECT_FALSE(root.exists("tmp/updated_configs/version_371.cli"));
        EXPECT_EQ(line_of(root.read("cfg/startup.cfg"), 2), "#372");
    }
}

TEST(upgrade, another_thread_reads_the_message_and_progress_as_pairs_under_the_mutex)
{
    upgrade_root root;
    // Each progress line goes to a side file and is renamed over the real one, so a poll sees a
    // complete line, old or new, and never half of one. The 0.1 s pauses are long against the 5 ms
    // poll interval, and the counter moves from 1 to 3, so the script does not count as hung.
    root.script(371, R"(#!/usr/bin/perl
my ($cfg, $out, $progress) = @ARGV;
for my $step ([10, 1, 'first'], [60, 2, 'second'], [90, 3, 'third']) {
    open(my $p, '>', "$progress.new") or die;
    print $p "$step->[0] $step->[1] $step->[2]\n";
    close $p;
    rename("$progress.new", $progress) or die;
    select(undef, undef, undef, 0.1);
}
open(my $in, '<', $cfg) or die;
open(my $o, '>', $out) or die;
while (my $l = <$in>) { $l = "#372\n" if $. == 2; print $o $l; }
close $o or die;
)");
    root.write("cfg/startup.cfg", config_at("371"));
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    call.ctx.out_mutex = &mutex;
    std::atomic<bool> done{false};
    // Collects, for each message, the percentages seen together with it. A message read between
    // two separate writes would show up with a second percentage in its set.
    std::map<std::string, std::set<int>> seen;
    std::thread reader{[&] {
        while (!done) {
            // The reader takes the mutex it shares with the library through out_mutex and reads
            // message and percentage under one lock; two locks would let an update slip in
            // between.
            pthread_mutex_lock(&mutex);
            seen[call.msg].insert(call.progress);
            pthread_mutex_unlock(&mutex);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }};
    // The result is kept and the reader joined before the first ASSERT. A failed ASSERT returns
    // from the test, and destroying a thread that is still joinable ends the whole program.
    const int rc = call.run();
    done = true;
    reader.join();
    ASSERT_EQ(rc, 0) << call.msg;
    const std::map<std::string, int> pairs{
        {"", 0}, {"Convert from version 371...", 0}, {"first", 10}, {"second", 60}, {"third", 90}};
    for (const auto &[msg, percents] : seen) {
        // The closing message is left out because this test does not fix the percentage that goes
        // with it.
        if (msg == "Version 372 is current.")
            continue;
        ASSERT_TRUE(pairs.count(msg)) << msg;
        EXPECT_EQ(percents, std::set<int>{pairs.at(msg)}) << msg;
    }
    // Guards against an empty success: the loop above would also pass if the reader had never
    // sampled the running script.
    EXPECT_TRUE(seen.count("second"));
}

TEST(upgrade, a_mutex_that_cannot_be_taken_fails_the_write_with_its_check_line)
{
    upgrade_root root;
    root.write("cfg/startup.cfg", config_at("372", "hostname x"));
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // With an error-checking mutex, a second lock by the same thread returns an error. A default
    // mutex could block here for ever.
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_t mutex;
    pthread_mutex_init(&mutex, &attr);
    pthread_mutex_lock(&mutex); // held by this thread: the library's lock fails
    call.ctx.out_mutex = &mutex;
    log_capture log;
    EXPECT_EQ(call.run(), -1);
    EXPECT_TRUE(check_line_names(log, "pthread_mutex_lock(uctx->out_mutex) failed"));
    // The message must stay empty: when the lock fails, nothing may be written to the shared
    // fields.
    EXPECT_STREQ(call.msg, "");
    // Unlock comes before destroy, because destroying a locked mutex is undefined behaviour.
    pthread_mutex_unlock(&mutex);
    pthread_mutex_destroy(&mutex);
}

TEST(upgrade, validity_and_format_words)
{
    upgrade_root root;
    root.write("cfg/a.cfg", "#!/usr/bin/clish\n#5\n");
    root.write("cfg/b.cfg", "#!/usr/bin/clishx\n");
    root.write("cfg/c.json", "{}");
    // "sentinel" means that the error buffer was not touched, as expected for a valid file. The
    // missing file is the odd one: it is invalid, yet the buffer comes back empty instead of
    // holding a message. The same JSON file passes as JSON and fails as CLI, where the shebang is
    // required.
    const struct {
        std::string path;
        std::uint32_t format;
        int valid;
        const char *err;
    } cases[] = {
        {root.path("cfg/a.cfg"), VYN_TEXT_CFG_FORMAT_CLI, 1, "sentinel"},
        {root.path("cfg/b.cfg"), VYN_TEXT_CFG_FORMAT_CLI, 0, "Shebang '#!/usr/bin/clish' was not found!"},
        {root.path("cfg/c.json"), VYN_TEXT_CFG_FORMAT_JSON, 1, "sentinel"},
        {root.path("cfg/c.json"), VYN_TEXT_CFG_FORMAT_CLI, 0, "Shebang '#!/usr/bin/clish' was not found!"},
        {root.path("cfg/a.cfg"), 2, 0, "Unsupported format."},
        {root.path("cfg/none"), VYN_TEXT_CFG_FORMAT_JSON, 0, ""},
    };
    for (const auto &c : cases) {
        char err[64] = "sentinel";
        EXPECT_EQ(VYNconfig_text_cfg_is_valid(c.path.c_str(), c.format, err, sizeof err), c.valid) << c.path;
        EXPECT_STREQ(err, c.err) << c.path;
    }
    // Eight bytes leave room for seven characters and the terminating null, so the long shebang
    // message is cut to "Shebang".
    char small[8] = "";
    EXPECT_EQ(VYNconfig_text_cfg_is_valid(root.path("cfg/b.cfg").c_str(), 0, small, sizeof small), 0);
    EXPECT_STREQ(small, "Shebang");
    log_capture log;
    EXPECT_EQ(VYNconfig_text_cfg_is_valid(nullptr, 0, small, sizeof small), 0);
    EXPECT_EQ(VYNconfig_text_cfg_is_valid("x", 0, nullptr, 0), 0);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_text_cfg_is_valid:N> PTR_IS_NULL: path",
                                    "<vyn_test(4242):VYNconfig_text_cfg_is_valid:N> PTR_IS_NULL: err"}));
    EXPECT_STREQ(VYNconfig_text_cfg_format_stringize(0), "cli");
    EXPECT_STREQ(VYNconfig_text_cfg_format_stringize(1), "json");
    EXPECT_STREQ(VYNconfig_text_cfg_format_stringize(2), "unknown");
}

} // namespace
