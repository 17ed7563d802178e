// The alias and counters of a kernel interface, from sysfs-like trees under
// a temporary system root, and from the kernel itself in a private network
// namespace (see kernel_run.sh).
#include "capture.hpp"
#include "support/sysroot_dir.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using vyn::test::log_capture;
using vyn::test::sysroot_dir;
using strings = std::vector<std::string>;

namespace {

// Reads the alias and the counters of an interface from sysfs and compares the results, the output
// and the log lines. Most tests plant only the files they need under a sysroot_dir, call the
// reader and look at what log_capture collected. The table counter_files ties a file name to a
// position in the statistics record, which counter_array lets the tests walk by index. The kernel
// tests run the same readers on real interfaces and are skipped unless the environment reports
// that these are ready.
struct alias_case {
    const char *file;     // content of ifalias, nullptr: no file
    size_t size;          // buff_size
    int result;
    const char *alias;    // buff afterwards
    const char *line;     // the one line, or ""
};

// Entry i names the file whose value must land in the i-th 32-bit value of iface_statistics, so
// the order here has to follow the order of the fields. A counter added to the record needs its
// name at the same position, or the loops below compare the wrong pairs.
const char *const counter_files[VYN_IFACE_STATISTICS_COUNT] = {
    "rx_packets",       "tx_packets",        "rx_bytes",          "tx_bytes",           "rx_errors",
    "tx_errors",        "rx_dropped",        "tx_dropped",        "multicast",          "collisions",
    "rx_length_errors", "rx_over_errors",    "rx_crc_errors",     "rx_frame_errors",    "rx_fifo_errors",
    "rx_missed_errors", "tx_aborted_errors", "tx_carrier_errors", "tx_fifo_errors",     "tx_heartbeat_errors",
    "tx_window_errors", "rx_compressed",     "tx_compressed",
};

// Indexing works only while the record is an unbroken run of 32-bit values. A wider field or
// padding would shift each later index.
const uint32_t *counter_array(const iface_statistics &s)
{
    return reinterpret_cast<const uint32_t *>(&s);
}

} // namespace

TEST(class_net_ifalias_get, reads_the_first_line_cut_to_the_buffer)
{
    // The size includes the terminator: 5 leaves room for "abcd", 3 holds "ab" exactly, and 1 has
    // no room for text, so "x" counts as empty. An empty alias clears the buffer, while a missing
    // file leaves the "#" in place.
    const alias_case cases[] = {
        {"client@office 10.8.0.1\n", 64, 0, "client@office 10.8.0.1", ""},
        {"S pppoe@isp alice@17", 64, 0, "S pppoe@isp alice@17", ""},
        {"first\nsecond\n", 64, 0, "first", ""},
        {"abcdefgh\n", 5, 0, "abcd", ""},
        {"ab\n", 3, 0, "ab", ""},
        {"\n", 64, 1, "", "<VYNconfig_class_net_ifalias_get> ifalias is empty"},
        {"", 64, 1, "", "<VYNconfig_class_net_ifalias_get> ifalias is empty"},
        {"x", 1, 1, "", "<VYNconfig_class_net_ifalias_get> ifalias is empty"},
        {nullptr, 64, 1, "#",
         "<VYNconfig_class_net_ifalias_get> can't open file '/sys/class/net/ovpn3/ifalias': "
         "No such file or directory(2)"},
    };
    for (const alias_case &c : cases) {
        // Built anew for each case, since the case without a file needs a tree where no earlier
        // ifalias remains.
        sysroot_dir root;
        if (c.file != nullptr)
            root.write("sys/class/net/ovpn3/ifalias", c.file);
        log_capture log;
        char buff[64] = "#";
        EXPECT_EQ(VYNconfig_class_net_ifalias_get("ovpn3", buff, c.size), c.result) << c.file;
        EXPECT_STREQ(buff, c.alias) << c.file;
        // An empty line in the table means that nothing is logged, not that one empty text is.
        EXPECT_EQ(log.texts(), *c.line ? strings{c.line} : strings{}) << c.file;
    }
}

TEST(class_net_ifalias_get, refuses_bad_arguments_and_names_that_leave_the_directory)
{
    sysroot_dir root;
    // These two files are what a plain join of the paths would reach: "", "." and "../net" lead to
    // sys/class/net/ifalias, and ".." leads to sys/class/ifalias. A reader that followed such a
    // name would return 0 and put "outside" in the buffer.
    root.write("sys/class/net/ifalias", "outside\n");
    root.write("sys/class/ifalias", "outside\n");
    log_capture log;
    char buff[8] = "#";
    EXPECT_EQ(VYNconfig_class_net_ifalias_get(nullptr, buff, sizeof buff), 1);
    EXPECT_EQ(VYNconfig_class_net_ifalias_get("eth0", nullptr, sizeof buff), 1);
    EXPECT_EQ(VYNconfig_class_net_ifalias_get("eth0", buff, 0), 1);
    for (const char *name : {"", ".", "..", "../net", "a/b"})
        EXPECT_EQ(VYNconfig_class_net_ifalias_get(name, buff, sizeof buff), 1) << name;
    // A name too long for the path is refused with the same line as the names above, which makes
    // six such lines in the log.
    const std::string too_long(120, 'a');
    EXPECT_EQ(VYNconfig_class_net_ifalias_get(too_long.c_str(), buff, sizeof buff), 1);
    // None of the nine refused calls may write to the buffer.
    EXPECT_STREQ(buff, "#");
    const std::string no_path = "<VYNconfig_class_net_ifalias_get> can't create path to ifalias file";
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_class_net_ifalias_get:N> PTR_IS_NULL: ifname",
                                    "<vyn_test(4242):VYNconfig_class_net_ifalias_get:N> PTR_IS_NULL: buff",
                                    "<vyn_test(4242):VYNconfig_class_net_ifalias_get:N> IS_LE check failed: "
                                    "buff_size (0 <= 0) !!!",
                                    no_path, no_path, no_path, no_path, no_path, no_path}));
}

TEST(class_net_statistics_get, reads_every_counter_into_its_field)
{
    sysroot_dir root;
    // Each file gets a different value, so two swapped fields cannot pass unnoticed.
    for (unsigned i = 0; i < VYN_IFACE_STATISTICS_COUNT; ++i)
        root.write(std::string{"sys/class/net/gi1_3/statistics/"} + counter_files[i], std::to_string(1000 + i) + "\n");
    log_capture log;
    iface_statistics stats;
    // The filler makes a field that was never written stand out. It also shows that the reader
    // zeroes reserved, for which no file exists.
    std::memset(&stats, 0xa5, sizeof stats);
    EXPECT_EQ(VYNconfig_class_net_statistics_get("gi1_3", &stats), 0);
    for (unsigned i = 0; i < VYN_IFACE_STATISTICS_COUNT; ++i)
        EXPECT_EQ(counter_array(stats)[i], 1000 + i) << counter_files[i];
    // Checks by field name tie both ends of the table to the record: index 0 gives 1000 and index
    // 22 gives 1022. The loop above alone would not notice a table and a reader that share the
    // same wrong order.
    EXPECT_EQ(stats.rx_packets, 1000u);
    EXPECT_EQ(stats.tx_compressed, 1022u);
    EXPECT_EQ(stats.reserved, 0u);
    EXPECT_TRUE(log.texts().empty());
}

// A bad counter does not fail the call: the result stays 0, and only the log tells a refused value
// from a true zero.
TEST(class_net_statistics_get, a_counter_that_cannot_be_read_stays_0_and_the_others_are_read)
{
    struct counter_case {
        const char *text; // nullptr: no file
        uint32_t value;
        bool logged;
    };
    const counter_case cases[] = {
        {"4294967295\n", 4294967295u, false},
        {"  7 \n", 7, false},
        {"0", 0, false},
        {"4294967296\n", 0, true},   // the kernel's 64-bit counter beyond 32 bits: refused, not cut
        {"12345678901\n", 0, true},  // more than 10 digits
        {"-1\n", 0, true},
        {"12x\n", 0, true},
        {"", 0, true},
        {nullptr, 0, true},
    };
    for (const counter_case &c : cases) {
        sysroot_dir root;
        if (c.text != nullptr)
            root.write("sys/class/net/eth0/statistics/rx_crc_errors", c.text);
        // tx_compressed is the last name in counter_files, so finding its 5 shows that reading
        // went on after the failures before it.
        root.write("sys/class/net/eth0/statistics/tx_compressed", "5\n");
        log_capture log;
        iface_statistics stats;
        std::memset(&stats, 0xa5, sizeof stats);
        EXPECT_EQ(VYNconfig_class_net_statistics_get("eth0", &stats), 0);
        EXPECT_EQ(stats.rx_crc_errors, c.value) << c.text;
        EXPECT_EQ(stats.tx_compressed, 5u) << c.text;
        EXPECT_EQ(stats.rx_packets, 0u);
        const strings texts = log.texts();
        // Of the 23 counters only tx_compressed is sure to be read. The other 21 files without
        // rx_crc_errors are missing and log one line each, and a bad rx_crc_errors makes it 22.
        ASSERT_EQ(texts.size(), VYN_IFACE_STATISTICS_COUNT - 2u + c.logged) << c.text;
        // A missing file is reported as one that can't be opened, so that case is left to the
        // count above.
        if (c.logged && c.text != nullptr) {
            EXPECT_NE(std::find(texts.begin(), texts.end(),
                                "<VYNconfig_class_net_statistics_get> can't read statistics file "
                                "'/sys/class/net/eth0/statistics/rx_crc_errors'"),
                      texts.end())
                << c.text;
        }
        // The counters are read in table order, so rx_packets comes first. The logged path leaves
        // out the temporary root.
        EXPECT_EQ(texts.front(), "<VYNconfig_class_net_statistics_get> can't open file "
                                 "'/sys/class/net/eth0/statistics/rx_packets': No such file or directory(2)");
    }
}

TEST(class_net_statistics_get, refuses_null_and_clears_the_record_for_a_bad_name)
{
    log_capture log;
    iface_statistics stats;
    std::memset(&stats, 0xa5, sizeof stats);
    EXPECT_EQ(VYNconfig_class_net_statistics_get(nullptr, &stats), 1);
    // The null check comes before the record is cleared, so the filler is still there.
    EXPECT_EQ(counter_array(stats)[0], 0xa5a5a5a5u);
    EXPECT_EQ(VYNconfig_class_net_statistics_get("eth0", nullptr), 1);
    // A name that leaves the directory is not an argument error here: the call returns 0, zeroes
    // the record and logs one line for each counter.
    EXPECT_EQ(VYNconfig_class_net_statistics_get("../..", &stats), 0);
    // Goes one value past the 23 counters, so the clearing must reach beyond them.
    for (unsigned i = 0; i < 24; ++i)
        EXPECT_EQ(counter_array(stats)[i], 0u);
    const strings texts = log.texts();
    ASSERT_EQ(texts.size(), 2u + VYN_IFACE_STATISTICS_COUNT);
    EXPECT_EQ(texts[0], "<vyn_test(4242):VYNconfig_class_net_statistics_get:N> PTR_IS_NULL: ifname");
    EXPECT_EQ(texts[1], "<vyn_test(4242):VYNconfig_class_net_statistics_get:N> PTR_IS_NULL: stats");
    EXPECT_EQ(texts[2], "<VYNconfig_class_net_statistics_get> can't create path to statistics file 'rx_packets'");
}

// ---- The real kernel ----------------------------------------------------
// kernel_run.sh starts this program in a private network and mount
// namespace with a fresh sysfs and the veth pair vyn_a/vyn_b, vyn_a
// carrying the alias below; VYN_TEST_KERNEL tells why when it could not.

namespace {

// Has to stay equal to the alias that kernel_run.sh gives to vyn_a.
constexpr const char *kernel_alias = "S pppoe@isp alice@17";

// Returns "ready" when the tests can run and otherwise the text to show as the reason for
// skipping. Emulation is looked at first, so it wins even when VYN_TEST_KERNEL says ready.
std::string kernel_unavailable()
{
    if (const char *emu = std::getenv("VYN_UNDER_EMULATION"); emu != nullptr && std::strcmp(emu, "1") == 0)
        return "the kernel is not tested under emulation (VYN_UNDER_EMULATION=1)";
    const char *why = std::getenv("VYN_TEST_KERNEL");
    if (why == nullptr)
        return "needs kernel_run.sh (a private network namespace with veth links)";
    return why;
}

} // namespace

// A macro and not a function because GTEST_SKIP returns from the function it stands in. Inside a
// helper it would end only the helper, and the test would go on.
#define VYN_SKIP_WITHOUT_KERNEL()                                                                  \
    do {                                                                                           \
        if (const std::string why = kernel_unavailable(); why != "ready")                          \
            GTEST_SKIP() << why;                                                                   \
    } while (0)

TEST(class_net_kernel, reads_the_alias_the_kernel_holds)
{
    VYN_SKIP_WITHOUT_KERNEL();
    log_capture log;
    char buff[64] = "#";
    EXPECT_EQ(VYNconfig_class_net_ifalias_get("vyn_a", buff, sizeof buff), 0);
    EXPECT_STREQ(buff, kernel_alias);
    EXPECT_EQ(VYNconfig_class_net_ifalias_get("vyn_b", buff, sizeof buff), 1);
    // One line for two calls: the successful read of vyn_a must log nothing, and vyn_b, which has
    // no alias, gives the only message.
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_class_net_ifalias_get> ifalias is empty"});
}

TEST(class_net_kernel, reads_the_counters_the_kernel_holds)
{
    VYN_SKIP_WITHOUT_KERNEL();
    log_capture log;
    iface_statistics stats;
    ASSERT_EQ(VYNconfig_class_net_statistics_get("vyn_a", &stats), 0);
    EXPECT_TRUE(log.texts().empty());
    // Both ends are down, so the counters do not move while they are compared.
    for (unsigned i = 0; i < VYN_IFACE_STATISTICS_COUNT; ++i) {
        std::ifstream f{std::string{"/sys/class/net/vyn_a/statistics/"} + counter_files[i]};
        // If the file does not open, this value stays. It is larger than any 32-bit counter, so
        // the comparison below fails instead of passing by chance.
        unsigned long long value = ~0ull;
        f >> value;
        EXPECT_EQ(counter_array(stats)[i], value) << counter_files[i];
    }
}
