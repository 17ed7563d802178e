// VRFs, kernel modules, the flow device and the jumbo-frame switch, from
// files laid out under a temporary system root.
#include "capture.hpp"
#include "support/sysroot_dir.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

using vyn::test::log_capture;
using vyn::test::sysroot_dir;
using strings = std::vector<std::string>;

// The answer depends on whether an entry of that exact name stands under var/vrfs. A plain file
// (red) and a directory (blue) both count, while a prefix such as "re" does not.
TEST(vrf_instance_is_exist_in_system, answers_from_var_vrfs)
{
    sysroot_dir root;
    root.write("var/vrfs/red", "");
    root.write("var/vrfs/blue/state", "");
    // This file lies beside var/vrfs, so "../hidden" joined to the directory would reach something
    // that exists. The expected 0 shows that a name cannot step out of var/vrfs, and "blue/state"
    // shows that it cannot step down either.
    root.write("var/hidden", "");
    struct vrf_case {
        const char *name;
        int result;
    };
    const std::string longest(246, 'v'); // "/var/vrfs/" and 246 characters fill 256 bytes
    // With 245 characters the path takes 255 bytes and leaves one for the terminating null, so the
    // lookup runs and answers 0 instead of -1.
    const std::string fits = longest.substr(1);
    // The last two rows point into longest and fits, so both strings must outlive the table.
    const vrf_case cases[] = {
        {"red", 1},     {"blue", 1}, {"green", 0}, {"re", 0},
        {"", 0},        {".", 0},    {"..", 0},    {"../hidden", 0},
        {"blue/state", 0}, {longest.c_str(), -1}, {fits.c_str(), 0},
    };
    for (const vrf_case &c : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_vrf_instance_is_exist_in_system(c.name), c.result) << c.name;
        // The overlong name is refused without a log line. Of the two ways to get -1 here, only
        // the null name is logged.
        EXPECT_TRUE(log.texts().empty()) << c.name;
    }
    log_capture log;
    EXPECT_EQ(VYNconfig_vrf_instance_is_exist_in_system(nullptr), -1);
    EXPECT_EQ(log.texts(),
              strings{"<vyn_test(4242):VYNconfig_vrf_instance_is_exist_in_system:N> PTR_IS_NULL: name"});
}

TEST(is_module_inserted, finds_a_word_of_proc_modules_that_begins_with_the_name)
{
    sysroot_dir root;
    // One word longer than the others by far, placed in the last line, so that "tail" can be found
    // only by a reader that gets past it.
    const std::string long_word(1500, 'w');
    root.write("proc/modules", "nae 81920 2 - Live 0x00000000\n"
                               "nf_conntrack 139264 1 nf_nat, Live 0x00000000 (O)\n" +
                                   long_word + " tail 1 0 - Live 0x0\n");
    struct module_case {
        const char *name;
        int result;
    };
    // A match needs a word at least as long as the name: "naex" fails against "nae", while "www"
    // matches the start of the long word. The empty name would be a prefix of every word, yet it
    // must give 0.
    const module_case cases[] = {
        {"nae", 1},
        {"nf_conn", 1}, // compared over the name's length
        {"nf_nat", 1},  // a word of the dependency list
        {"Live", 1},
        {"wireguard", 0},
        {"naex", 0},
        {"", 0},
        {"tail", 1},    // after a word longer than 1023 characters
        {"www", 1},
    };
    for (const module_case &c : cases)
        EXPECT_EQ(VYNconfig_is_module_inserted(c.name), c.result) << c.name;
    // A missing proc/modules gives the same 0 as a module that is not listed, so callers cannot
    // tell the two apart.
    root.remove("proc/modules");
    EXPECT_EQ(VYNconfig_is_module_inserted("nae"), 0);
    log_capture log;
    EXPECT_EQ(VYNconfig_is_module_inserted(nullptr), 0);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_is_module_inserted:N> PTR_IS_NULL: name"});
}

TEST(symbol_device_is_exist, wants_a_character_device)
{
    sysroot_dir root;
    EXPECT_EQ(VYNconfig_symbol_device_is_exist("netflow"), 0);
    root.write("dev/netflow", "");
    // Existence is not enough: a regular file at dev/netflow still gives 0.
    EXPECT_EQ(VYNconfig_symbol_device_is_exist("netflow"), 0);
    root.remove("dev/netflow");
    // A link to /dev/null supplies a character device without the privileges that making a device
    // node needs. The regular file has to go first, because symlink does not replace an existing
    // entry.
    ASSERT_EQ(::symlink("/dev/null", root.path("dev/netflow").c_str()), 0);
    // The path looked up is dev/netflow whatever the argument says; the name matters only for the
    // null check.
    EXPECT_EQ(VYNconfig_symbol_device_is_exist("anything"), 1);
    log_capture log;
    EXPECT_EQ(VYNconfig_symbol_device_is_exist(nullptr), 0);
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_symbol_device_is_exist:N> PTR_IS_NULL: name"});
    root.remove("dev/netflow");
}

// The switch is kept once read, so the readings of other values run in
// child processes that have not read it yet.
TEST(jumbo_frames, reads_the_switch_once_and_keeps_it)
{
    sysroot_dir root;
    const char *const jumbo = "sys/module/nae/parameters/enable_jumbo";
    {
        // The failures come first and in this process. They are not kept: a later read here still
        // gets 0 from the file.
        log_capture log;
        uint32_t mtu = 9000;
        EXPECT_EQ(VYNconfig_jumbo_frames_enabled_in_system(), -1);
        // The limit asks for the switch itself, so one call logs two lines, the failed read and
        // its own, and leaves the mtu as it was.
        EXPECT_EQ(VYNconfig_limit_mtu_if_jumbo_disabled(&mtu), -1);
        EXPECT_EQ(mtu, 9000u);
        root.write(jumbo, "");
        EXPECT_EQ(VYNconfig_jumbo_frames_enabled_in_system(), -1);
        EXPECT_EQ(log.texts(),
                  (strings{"%VYN_CONFIG-E-ERR: <VYNconfig_jumbo_frames_enabled_in_system> fopen error (No such file or "
                           "directory)",
                           "%VYN_CONFIG-E-ERR: <VYNconfig_jumbo_frames_enabled_in_system> fopen error (No such file or "
                           "directory)",
                           "%VYN_CONFIG-E-ERR: <VYNconfig_limit_mtu_if_jumbo_disabled> "
                           "VYNconfig_jumbo_frames_enabled_in_system failed!",
                           "%VYN_CONFIG-E-ERR: <VYNconfig_jumbo_frames_enabled_in_system> fgets error (No data "
                           "available)"}));
    }
    struct switch_case {
        const char *text;
        int value;
    };
    // The prefix selects the base, so 0x10 is 16 and 010 is octal 8. The value 99999999999 is too
    // large for a 32-bit int and gives -1, the same result as the text "-1".
    const switch_case readings[] = {
        {"1\n", 1}, {"0x10\n", 16}, {"010\n", 8}, {"0\n", 0}, {"99999999999\n", -1}, {"-1\n", -1},
    };
    for (const switch_case &c : readings) {
        root.write(jumbo, c.text);
        // A child can report back only through its exit code, so both calls are folded into one
        // condition. The second call checks that the kept value equals the one first read, -1
        // included.
        EXPECT_EXIT(std::exit(VYNconfig_jumbo_frames_enabled_in_system() == c.value &&
                                      VYNconfig_jumbo_frames_enabled_in_system() == c.value
                                  ? 0
                                  : 1),
                    testing::ExitedWithCode(0), "")
            << c.text;
    }
    root.write(jumbo, "1\n");
    // This also runs in a child, since reading 1 here would fix the switch for the rest of the
    // test.
    EXPECT_EXIT(
        {
            uint32_t mtu = 9000;
            std::exit(VYNconfig_limit_mtu_if_jumbo_disabled(&mtu) == 0 && mtu == 9000 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    root.write(jumbo, "0\n");
    log_capture log;
    // The first successful read in this process. From here on 0 is kept, so the 1 written next
    // goes unseen.
    EXPECT_EQ(VYNconfig_jumbo_frames_enabled_in_system(), 0);
    root.write(jumbo, "1\n");
    EXPECT_EQ(VYNconfig_jumbo_frames_enabled_in_system(), 0);
    // Pairs of mtu before and after. Only values above 1500 are lowered: 1501 becomes 1500, while
    // 68 and even 0 stay.
    const uint32_t mtus[][2] = {{1500, 1500}, {1501, 1500}, {9000, 1500}, {68, 68}, {0, 0}};
    for (const auto &m : mtus) {
        uint32_t mtu = m[0];
        EXPECT_EQ(VYNconfig_limit_mtu_if_jumbo_disabled(&mtu), 0);
        EXPECT_EQ(mtu, m[1]) << m[0];
    }
    EXPECT_EQ(VYNconfig_limit_mtu_if_jumbo_disabled(nullptr), -1);
    // The capture has been open since before the first read, so this single line also shows that
    // the reads and the limits above logged nothing.
    EXPECT_EQ(log.texts(), strings{"<vyn_test(4242):VYNconfig_limit_mtu_if_jumbo_disabled:N> PTR_IS_NULL: mtu"});
}
