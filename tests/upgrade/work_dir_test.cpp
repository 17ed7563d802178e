// The work directory belongs to one upgrade: what an earlier one left there
// (its outputs, links planted at its file names) never becomes this one's,
// and a failed upgrade leaves no copy of the configuration behind unless
// VYN_UPGRADE_KEEP_WORK_DIR asks for it.
#include "capture.hpp"
#include "upgrade_fixture.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

using vyn::test::channel;
using vyn::test::config_at;
using vyn::test::log_capture;
using vyn::test::scoped_env;
using vyn::test::upgrade_call;
using vyn::test::upgrade_root;

namespace {

constexpr const char *dir = "work/vyn_config_upgrade_dir";

bool has_line_with(const std::vector<std::string> &lines, const std::string &part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &l) { return l.find(part) != std::string::npos; });
}

// A step from 5 that writes its output and then fails, as a script that
// breaks half way does.
constexpr std::string_view writes_then_fails = R"(#!/bin/sh
{ IFS= read -r shebang; IFS= read -r version; printf '%s\n#6\n' "$shebang"; cat; } < "$1" > "$2"
exit 3
)";

TEST(upgrade_work_dir, a_second_configuration_never_takes_what_the_first_left)
{
    upgrade_root root;
    const std::string a = config_at("5", "hostname A"), b = config_at("5", "hostname B");
    root.write("cfg/a.cfg", a);
    root.write("cfg/b.cfg", b);

    // A fails; kept on request, its directory holds its copy and its output.
    root.script(5, writes_then_fails);
    {
        const scoped_env keep{"VYN_UPGRADE_KEEP_WORK_DIR", "1"};
        upgrade_call first{root.path("cfg/a.cfg"), root.path("work")};
        ASSERT_EQ(first.run(), -1);
    }
    EXPECT_EQ(root.read(std::string{dir} + "/vyn_config.cli"), a);
    EXPECT_TRUE(root.exists(std::string{dir} + "/vyn_config.cli.6"));

    // B's script exits 0 and writes nothing: B fails and stays B.
    root.script(5, "#!/bin/sh\nexit 0\n");
    upgrade_call second{root.path("cfg/b.cfg"), root.path("work")};
    log_capture log;
    EXPECT_EQ(second.run(), -1);
    EXPECT_STREQ(second.msg, "Can't get copy_upgraded config!");
    EXPECT_TRUE(has_line_with(log.texts(channel::library),
                              "convert_from_format_5.sh exited 0 without writing " + root.path(dir) +
                                  "/vyn_config.cli.6"));
    EXPECT_EQ(root.read("cfg/b.cfg"), b);
    EXPECT_EQ(root.read("cfg/a.cfg"), a);
    // Not kept this time: no copy of B is left.
    EXPECT_FALSE(root.exists(dir));
}

// The branch step's output has the name of the last version step's: a
// branch script that writes nothing must not pass that one off as its own.
TEST(upgrade_work_dir, a_branch_script_that_writes_nothing_fails)
{
    upgrade_root root;
    root.step_scripts(371, 372);
    root.write("usr/bin/convert_from_format_2_18.pl", "#!/usr/bin/perl\nexit 0;\n", 0755);
    const std::string cfg = config_at("371", "#2.18.5");
    root.write("cfg/startup.cfg", cfg);
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    EXPECT_EQ(call.run(), -1);
    EXPECT_STREQ(call.msg, "Can't get copy_upgraded config!");
    EXPECT_EQ(root.read("cfg/startup.cfg"), cfg);
}

// Whatever stands at the work directory's names, the upgrade works in a new
// directory of its own and writes through no link.
TEST(upgrade_work_dir, links_and_leftovers_in_a_reused_work_directory_are_never_followed)
{
    const struct {
        const char *what;
        std::vector<std::string> links; // names in the work directory linked to the victim
        bool dir_is_link;               // the work directory itself links to elsewhere
    } cases[] = {
        {"the working copy, the progress file and the output",
         {"vyn_config.cli", "progress", "vyn_config.cli.372"},
         false},
        {"the work directory", {}, true},
    };
    for (const auto &c : cases) {
        upgrade_root root;
        root.step_scripts(371, 372);
        root.write("victim", "precious\n", 0644);
        ASSERT_EQ(::mkdir(root.path("elsewhere").c_str(), 0755), 0);
        root.write("elsewhere/keep", "kept\n");
        if (c.dir_is_link) {
            ASSERT_EQ(::symlink(root.path("elsewhere").c_str(), root.path(dir).c_str()), 0);
        } else {
            ASSERT_EQ(::mkdir(root.path(dir).c_str(), 0755), 0);
            for (const std::string &name : c.links)
                ASSERT_EQ(::symlink(root.path("victim").c_str(), root.path(std::string{dir} + "/" + name).c_str()), 0);
        }
        root.write("cfg/startup.cfg", config_at("371"));
        upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
        ASSERT_EQ(call.run(), 0) << c.what << ": " << call.msg;
        EXPECT_NE(root.read("cfg/startup.cfg").find("\n#372\n"), std::string::npos) << c.what;
        EXPECT_EQ(root.read("victim"), "precious\n") << c.what;
        EXPECT_EQ(root.mode("victim"), 0644u) << c.what;
        EXPECT_EQ(root.read("elsewhere/keep"), "kept\n") << c.what;
        EXPECT_FALSE(root.exists(dir)) << c.what;
    }
}

TEST(upgrade_work_dir, another_users_work_directory_is_refused_and_left_alone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a directory away needs root";
    upgrade_root root;
    root.step_scripts(371, 372);
    ASSERT_EQ(::mkdir(root.path(dir).c_str(), 0755), 0);
    root.write(std::string{dir} + "/theirs", "theirs\n");
    ASSERT_EQ(::chown(root.path(dir).c_str(), 4321, 4321), 0);
    const std::string cfg = config_at("371");
    root.write("cfg/startup.cfg", cfg);
    upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
    log_capture log;
    EXPECT_EQ(call.run(), -1);
    EXPECT_STREQ(call.msg, "Internal error.");
    EXPECT_TRUE(has_line_with(log.texts(channel::library), root.path(dir) + " belongs to another user"));
    EXPECT_EQ(root.read(std::string{dir} + "/theirs"), "theirs\n");
    EXPECT_EQ(root.read("cfg/startup.cfg"), cfg);
}

} // namespace
