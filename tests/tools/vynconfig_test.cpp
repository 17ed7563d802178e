// vynconfig end to end: the built binary, started with posix_spawn (argv,
// no shell) and a clean environment, its output, errors and exit status.
#include "vynconfig/command.hpp"
#include "vynconfig/lines.hpp"

#include "support/crypto_material.hpp"

#include <gtest/gtest.h>
#include <vynconfig.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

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

std::string joined_args(const strings &args)
{
    std::string text;
    for (const std::string &a : args)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

std::string slurp(const fs::path &p)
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
        const std::string &input = how.input;
        const strings &env = how.env;
        const char *tool = std::getenv("VYNCONFIG");
        EXPECT_NE(tool, nullptr) << "VYNCONFIG names the binary";
        if (tool == nullptr)
            return 0;
        strings command = how.before;
        const std::string launcher = std::getenv("VYNCONFIG_LAUNCHER") ? std::getenv("VYNCONFIG_LAUNCHER") : "";
        for (std::size_t at = 0; at < launcher.size();) {
            const std::size_t bar = std::min(launcher.find('|', at), launcher.size());
            command.push_back(launcher.substr(at, bar - at));
            at = bar + 1;
        }
        command.emplace_back(tool);
        command.insert(command.end(), args.begin(), args.end());
        const fs::path in = dir / "in", out = dir / "out", err = dir / "err";
        if (how.in_path.empty())
            std::ofstream{in, std::ios::binary} << input;

        // A variable that env sets is not copied (the first of two wins).
        const auto overridden = [&](const char *e) {
            return std::any_of(env.begin(), env.end(), [&](const std::string &v) {
                const std::size_t eq = v.find('=');
                return std::strncmp(e, v.c_str(), eq + 1) == 0;
            });
        };
        strings envs;
        for (char **e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "VYN_", 4) != 0 && !overridden(*e))
                envs.emplace_back(*e);
        envs.insert(envs.end(), env.begin(), env.end());
        std::vector<char *> envp, argv;
        for (auto &e : envs)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        for (auto &a : command)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        const std::string in_path = how.in_path.empty() ? in.string() : how.in_path;
        posix_spawn_file_actions_addopen(&fa, 0, in_path.c_str(), O_RDONLY, 0);
        const std::string out_path = how.out_path.empty() ? out.string() : how.out_path;
        posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (how.err_to_out)
            posix_spawn_file_actions_adddup2(&fa, 1, 2);
        else
            posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&fa);
        EXPECT_EQ(rc, 0) << std::strerror(rc);
        return rc == 0 ? pid : 0;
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

// ---- board ---------------------------------------------------------------

TEST_F(vynconfig, board_text_shows_the_default_plan)
{
    const result r = run({"board"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char *line : {"board type   VYN-R2900\n", "family       29\n", "hardware     1.0\n", "unit         1\n",
                             "  gigabit        4\n", "  10G            8\n", "  host ports     5\n", "  total          12\n",
                             "combination ports (gigabit): 1-4 (4)\n", "fibre ports: gigabit 1-4; 10G 1-8 (12)\n",
                             "fibre port positions: 1-12\n", "internal kernel interfaces: dbr dsa0eth0 ",
                             "  gigabitethernet (0)                                    1          4  yes\n",
                             "  fortygigabitethernet (3)                                       none  no\n",
                             "  port-channel QinQ (28)                         251130033  452260064  yes\n",
                             "  softgre                            24          -\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "in\n" << r.out;
}

TEST_F(vynconfig, board_json_on_two_boards)
{
    struct board_case {
        strings args;
        strings env;
        int family;
        unsigned gigabit, ten, host, total;
        std::vector<unsigned> combo, fibre_gig, positions;
        unsigned unit;
    };
    const std::vector<board_case> cases = {
        {{"--json", "board"}, {}, 29, 4, 8, 5, 12, {1, 2, 3, 4}, {1, 2, 3, 4},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},
        {{"--board", "25", "--json", "board"}, {}, 25, 16, 8, 1, 24, {7, 8, 15, 16}, {7, 8, 15, 16},
         {7, 8, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 1},
        // global options after the subcommand; the command line wins over the environment
        {{"board", "--board", "25", "--unit", "3", "--json"}, {"VYN_BOARD_FAMILY=29"}, 25, 16, 8, 1, 24,
         {7, 8, 15, 16}, {7, 8, 15, 16}, {7, 8, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const result r = run(c.args, {}, c.env);
        ASSERT_EQ(r.status, 0) << r.err;
        const json_doc j{r.out};
        ASSERT_NE(j.doc, nullptr) << r.out;
        EXPECT_EQ(j.number({"family"}), c.family);
        EXPECT_EQ(j.number({"unit"}), c.unit);
        EXPECT_EQ(j.number({"ports", "gigabit"}), c.gigabit);
        EXPECT_EQ(j.number({"ports", "10g"}), c.ten);
        EXPECT_EQ(j.number({"ports", "host"}), c.host);
        EXPECT_EQ(j.number({"ports_total"}), c.total);
        EXPECT_EQ(j.number({"combination_ports", "count"}), c.combo.size());
        EXPECT_EQ(j.numbers({"combination_ports", "gigabit"}), c.combo);
        EXPECT_EQ(j.numbers({"fibre_ports", "gigabit"}), c.fibre_gig);
        EXPECT_EQ(j.numbers({"fibre_ports", "positions"}), c.positions);
        EXPECT_EQ(cJSON_GetArraySize(j.at({"internal_kernel_interfaces"})), 21);
        EXPECT_EQ(cJSON_GetArraySize(j.at({"ifindex_ranges"})), 45);
        EXPECT_EQ(cJSON_GetArraySize(j.at({"ifindex_offsets"})), 10);
    }
}

// The plan's ranges are the same on every board; what a board allows is not.
TEST_F(vynconfig, board_ifindex_ranges_with_what_the_board_allows)
{
    struct range_case {
        std::string family;
        int type;
        double first, last, size;
        bool allowed;
    };
    const std::vector<range_case> cases = {
        {"29", IFACE_TYPE_PORT_GIG, 1, 4, 4, true},
        {"25", IFACE_TYPE_PORT_GIG, 1, 4, 4, true},
        {"29", IFACE_TYPE_PORT_FO, 149, 148, 0, false},
        {"28", IFACE_TYPE_PORT_FO, 149, 148, 0, true},
        {"28", IFACE_TYPE_PORT_FO_QINQ, 251130033, 251130032, 0, true},
        {"25", IFACE_TYPE_TRUNK_SUB, 149129, 198256, 49128, true},
        {"25", IFACE_TYPE_SERIAL, 23001, 23000, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.family + " " + std::to_string(c.type));
        const result r = run({"--board", c.family, "--json", "board"});
        ASSERT_EQ(r.status, 0) << r.err;
        const json_doc j{r.out};
        const cJSON *row = nullptr, *item;
        cJSON_ArrayForEach(item, j.at({"ifindex_ranges"})) if (cJSON_GetNumberValue(cJSON_GetObjectItem(item, "type")) ==
                                                                 c.type) row = item;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(row, "first")), c.first);
        EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(row, "last")), c.last);
        EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(row, "size")), c.size);
        EXPECT_EQ(cJSON_IsTrue(cJSON_GetObjectItem(row, "allowed")), c.allowed);
    }
    const result r = run({"--board", "25", "--json", "board"});
    const json_doc j{r.out};
    const cJSON *last = cJSON_GetArrayItem(j.at({"ifindex_offsets"}), 9);
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(last, "sub_type")), IFACE_TYPE_GRE_SUB);
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(last, "sub_offset")), 8193);
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(last, "qinq_type")));
}

TEST_F(vynconfig, board_read_from_the_sysroot)
{
    fs::create_directories(dir / "root/etc/vyn");
    std::ofstream{dir / "root/etc/vyn/factory-settings"} << "family=26\nboard_type=VYN-S2600\nhw_version=2.3\n";
    const result r = run({"--sysroot", (dir / "root").string(), "--json", "board"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json_doc j{r.out};
    EXPECT_EQ(j.number({"family"}), 26);
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"board_type"})), "VYN-S2600");
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"hardware"})), "2.3");
}

// A board type that is not UTF-8 text is shown escaped.
TEST_F(vynconfig, board_type_that_is_not_utf8_is_escaped)
{
    fs::create_directories(dir / "root/etc/vyn");
    std::ofstream{dir / "root/etc/vyn/factory-settings"} << "family=26\nboard_type=VYN-\xff\x01\nhw_version=2.3\n";
    const result r = run({"--sysroot", (dir / "root").string(), "--json", "board"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json_doc j{r.out};
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"board_type"})), "VYN-\\xff\\x01");
}

// ---- iface ---------------------------------------------------------------

TEST_F(vynconfig, iface_text_and_json_on_two_boards)
{
    struct iface_case {
        strings args;
        int status;
        std::string out_has; // text: one block's lines; JSON: the long name of the first
        std::string err_ends;
        double ifindex = -1; // JSON: the first interface's ifindex
    };
    const std::vector<iface_case> cases = {
        {{"iface", "gi1/0/3"}, 0,
         "input        gi1/0/3\ntype         gigabitethernet (0)\nlong name    gigabitethernet 1/0/3\n"
         "short name   gi1/0/3\nkernel name  gi1_3\nifindex      3\n"
         "path         interfaces|ports|gigabitethernet 1/0/3\nindex        port 2\nvalid        yes\n",
         ""},
        // 16 gigabit ports on family 25, 4 on 29; a refused port has no ifindex
        {{"--board", "25", "iface", "gi1/0/16"}, 0, "ifindex      16\n", ""},
        {{"iface", "gi1/0/16"}, 1, "ifindex      -\npath         interfaces|ports|gigabitethernet 1/0/16\n"
                                   "index        port 15\nvalid        no: invalid number: 16\n",
         "vynconfig: gi1/0/16: invalid number: 16\n"},
        {{"iface", "gi1_2"}, 0, "long name    gigabitethernet 1/0/2\n", ""},
        // an ifindex: a port, a QinQ interface, nothing, more than 32 bits
        {{"--board", "25", "iface", "4"}, 0, "input        4\ntype         gigabitethernet (0)\n"
                                             "long name    gigabitethernet 1/0/4\n", ""},
        {{"iface", "50004095"}, 0, "long name    gigabitethernet 1/0/1.2.1\nshort name   gi1/0/1.2.1\n"
                                   "kernel name  gi1_1.2.1\nifindex      50004095\n", ""},
        {{"iface", "5"}, 1, "", "vynconfig: 5: no interface has ifindex 5\n"},
        {{"iface", "4294967296"}, 1, "", "vynconfig: 4294967296: not an ifindex: too large\n"},
        {{"iface", "nosuch"}, 1, "", "vynconfig: nosuch: neither an interface name nor a kernel interface name\n"},
        {{"--json", "--board", "25", "iface", "gigabitethernet 1/0/16"}, 0, "gigabitethernet 1/0/16", "", 16},
        {{"--json", "iface", "1002"}, 0, "port-channel 2", "", 1002},
        {{"--json", "iface", "gi1/0/1.100"}, 0, "gigabitethernet 1/0/1.100", "", 100100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.back());
        const result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        if (c.err_ends.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_TRUE(r.err.ends_with(c.err_ends)) << r.err;
        if (c.args[0] == "--json") {
            const json_doc j{r.out};
            const cJSON *first = cJSON_GetArrayItem(j.at({"interfaces"}), 0);
            EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(first, "long")), c.out_has.c_str()) << r.out;
            EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(first, "valid")));
            EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(first, "ifindex")), c.ifindex);
        } else {
            EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
        }
    }
}

TEST_F(vynconfig, iface_reads_standard_input_valid_and_invalid_lines)
{
    const result r = run({"--json", "iface", "po2", "-"}, "gi1/0/1\r\n\n  bogus  \nte1/0/9\n13001\nloopback 3");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vynconfig: bogus: neither an interface name nor a kernel interface name\n"
                     "vynconfig: te1/0/9: invalid number: 9\n");
    const json_doc j{r.out};
    strings inputs, longs;
    const cJSON *item;
    cJSON_ArrayForEach(item, j.at({"interfaces"}))
    {
        inputs.emplace_back(cJSON_GetStringValue(cJSON_GetObjectItem(item, "input")));
        const char *l = cJSON_GetStringValue(cJSON_GetObjectItem(item, "long"));
        longs.emplace_back(l != nullptr ? l : cJSON_GetStringValue(cJSON_GetObjectItem(item, "error")));
    }
    EXPECT_EQ(inputs, (strings{"po2", "gi1/0/1", "bogus", "te1/0/9", "13001", "loopback 3"}));
    EXPECT_EQ(longs, (strings{"port-channel 2", "gigabitethernet 1/0/1",
                              "neither an interface name nor a kernel interface name", "tengigabitethernet 1/0/9",
                              "loopback 1", "loopback 3"}));
}

// ---- vlans, range, fold ------------------------------------------------------

// Text output exactly; a refusal ends standard error with the tool's line
// (the library's own lines come before it).
TEST_F(vynconfig, vlans_range_and_fold_in_text)
{
    struct text_case {
        strings args;
        std::string input;
        int status;
        std::string out, err_ends;
    };
    const std::vector<text_case> cases = {
        {{"vlans", "vlan 7,1-5,3"}, "", 0, "vlans        1-5,7\ncount        6\n", ""},
        {{"vlans", "vlan", "4094,1-2"}, "", 0, "vlans        1-2,4094\ncount        3\n", ""},
        {{"vlans", ""}, "", 0, "vlans        none\ncount        0\n", ""},
        // a refusal gives the library's root reason, and only that
        {{"vlans", "vlan 4095"}, "", 1, "", "vynconfig: vlan 4095: invalid interface 'vlan 4095'\n"},
        {{"vlans", "gi1/0/1"}, "", 1, "", "vynconfig: gi1/0/1: not a vlan interface 'gigabitethernet 1/0/1'\n"},
        // a bare list stands for its VLAN range text
        {{"vlans", "7,1-5,3"}, "", 0, "vlans        1-5,7\ncount        6\n", ""},

        {{"range", "gi1/0/3,gi1/0/1-2,po2"}, "", 0,
         "gigabitethernet 1/0/3\ngigabitethernet 1/0/1\ngigabitethernet 1/0/2\nport-channel 2\n", ""},
        {{"range", "--short", "vlan", "1-2,10"}, "", 0, "vlan 1\nvlan 2\nvlan 10\n", ""},
        {{"range", "--ifname", "gi1/0/1.100-101"}, "", 0, "gi1_1.64\ngi1_1.65\n", ""},
        // a pseudowire has no ifindex
        {{"range", "--ifindex", "gi1/0/4,te1/0/1,pw 1_10.0.0.1"}, "", 0, "4\n49\n-\n", ""},
        // the board bounds a port range: 4 gigabit ports on family 29, 16 on 25
        {{"range", "gi1/0/3-5"}, "", 1, "", "vynconfig: gi1/0/3-5: invalid range end '5'\n"},
        {{"--board", "25", "range", "--short", "gi1/0/15-16"}, "", 0, "gi1/0/15\ngi1/0/16\n", ""},
        {{"range", "gi1/0/1-2,bogus"}, "", 1, "gigabitethernet 1/0/1\ngigabitethernet 1/0/2\n",
         "vynconfig: gi1/0/1-2,bogus: VYNconfig_iface_parse_desc_try failed\n"},

        {{"fold", "gi1/0/3", "gi1/0/1", "gi1_2", "po3", "po2", "vlan5", "3"}, "", 0,
         "gigabitethernet 1/0/1-3,port-channel 2-3,vlan 5\n", ""},
        {{"fold", "--short", "--blank", "gi1/0/1.101", "gi1/0/1.100", "gi1/0/2"}, "", 0,
         "gi1/0/2, gi1/0/1.100-101\n", ""},
        {{"--board", "25", "fold", "--short", "gi1/0/16", "gi1/0/15", "te1/0/1"}, "", 0, "gi1/0/15-16,te1/0/1\n", ""},
        // refused names are left out; standard input mixes with arguments
        {{"fold", "--short", "po1", "-"}, "gi1_1\nbad\n\ngi1/0/16\r\n gi1/0/2 \n1002", 1, "gi1/0/1-2,po1-2\n",
         "vynconfig: bad: neither an interface name nor a kernel interface name\n"
         "vynconfig: gi1/0/16: invalid number: 16\n"},
        {{"fold", "-"}, "", 0, "\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.back());
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.err_ends.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_TRUE(r.err.ends_with(c.err_ends)) << r.err;
    }
}

// One JSON document each, also when some input is refused.
TEST_F(vynconfig, vlans_range_and_fold_in_json)
{
    struct json_case {
        strings args;
        std::string input;
        int status;
        std::string key, value; // a text member of the document
        double count;           // the member "count"
        int items;              // entries of "interfaces"; -1 when absent
    };
    const std::vector<json_case> cases = {
        {{"--json", "vlans", "vlan 1-4094"}, "", 0, "vlans", "1-4094", 4094, -1},
        {{"--json", "vlans", "vlan 0"}, "", 1, "error",
         "not a VLAN range text such as \"vlan 1-5,7\" or \"1-5,7\" (ids 1-4094)", -1, -1},
        {{"--json", "range", "--ifname", "vlan all"}, "", 0, "column", "ifname", 4094, 4094},
        {{"--board", "25", "--json", "range", "gi1/0/1-16"}, "", 0, "input", "gi1/0/1-16", 16, 16},
        {{"--json", "range", "po1-2,nosuch"}, "", 1, "error", "a piece is refused after 2 interfaces", 2, 2},
        // fold lists its inputs as iface does: names, or the refusal
        {{"--json", "fold", "--short", "-"}, "te1_8\nte1/0/7\nx\n", 1, "range", "te1/0/7-8", 2, 3},
        {{"--board", "25", "--json", "fold", "gi1/0/16", "gi1/0/15"}, "", 0, "range", "gigabitethernet 1/0/15-16", 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        const json_doc j{r.out};
        ASSERT_NE(j.doc, nullptr) << r.out;
        EXPECT_STREQ(cJSON_GetStringValue(j.at({c.key.c_str()})), c.value.c_str()) << r.out;
        EXPECT_EQ(j.number({"schema"}), 1);
        EXPECT_EQ(j.number({"count"}), c.count);
        const cJSON *items = j.at({"interfaces"});
        EXPECT_EQ(items != nullptr ? cJSON_GetArraySize(items) : -1, c.items);
    }
    // the chosen column in JSON: numbers, null where there is none
    const result r = run({"--json", "range", "--ifindex", "gi1/0/4,pw 1_10.0.0.1"});
    const json_doc j{r.out};
    ASSERT_EQ(cJSON_GetArraySize(j.at({"interfaces"})), 2) << r.out;
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetArrayItem(j.at({"interfaces"}), 0)), 4);
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetArrayItem(j.at({"interfaces"}), 1))) << r.out;
}

// ---- value ---------------------------------------------------------------

// Every kind in text: what reads prints normalised, one line per value;
// a refused value gives its reason and status 1. Dates in UTC.
TEST_F(vynconfig, value_prints_each_kind_normalised)
{
    struct text_case {
        strings args;
        std::string input;
        int status;
        std::string out, err;
    };
    const std::string ranges_reason = "not a list of number ranges such as \"1-4,7\" (numbers 1-4294967295)";
    const std::vector<text_case> cases = {
        {{"value", "community", "65000:100,65535:65281"}, "", 0, "65000:100,no-export\n", ""},
        {{"value", "community", "65000:70000"}, "", 1, "",
         "vynconfig: 65000:70000: not a list of communities such as \"65000:100,no-export\" (halves 0-65535, up "
         "to 64)\n"},
        {{"value", "extended-community", "rt:65000:100,ro:10.0.0.1:7"}, "", 0, "rt:65000:100,ro:10.0.0.1:7\n", ""},
        {{"value", "as-path", "65000,65001", "1,2,3,4,5,6,7,8,9,10,11"}, "", 1, "65000,65001\n",
         "vynconfig: 1,2,3,4,5,6,7,8,9,10,11: not an AS path such as \"65000,65001\" (AS numbers 1-4294967295, up "
         "to 10)\n"},
        {{"value", "ip-wildcard", "10.1.0.0 0.0.255.255"}, "", 0, "10.1.0.0 0.0.255.255\n", ""},
        {{"value", "ip-wildcard", "10.1.0.0"}, "", 1, "",
         "vynconfig: 10.1.0.0: not an address and a wildcard such as \"10.1.0.0 0.0.255.255\"\n"},
        {{"value", "mac-wildcard", "001A.2B3C.4D5E"}, "", 0, "00:1a:2b:3c:4d:5e 00:00:00:00:00:00\n", ""},
        {{"value", "date", "13:45:09 25 December 2026"}, "", 0, "25.12.2026 13:45\n", ""},
        {{"value", "date", "13:45 25 December 2026"}, "", 1, "",
         "vynconfig: 13:45 25 December 2026: not a date such as \"13:45:00 25 December 2026\"\n"},
        {{"value", "date-range", "8:00:00 1 June 2026 - 18:00:00 1 June 2026"}, "", 0,
         "08:00:00 01 June 2026-18:00:00 01 June 2026\n", ""},
        {{"value", "date-range", "18:00:00 1 June 2026-08:00:00 1 June 2026"}, "", 1, "",
         "vynconfig: 18:00:00 1 June 2026-08:00:00 1 June 2026: the stop is not later than the start\n"},
        {{"value", "time", "9:5", "23:59"}, "", 0, "09:05\n23:59\n", ""},
        {{"value", "time", "25:61"}, "", 1, "",
         "vynconfig: 25:61: not a time of day such as \"09:05\" (hours 0-23, minutes 0-59)\n"},
        {{"value", "bandwidth", "0010M", "1000K"}, "", 0, "10M\n1000K\n", ""},
        {{"value", "bandwidth", "10T"}, "", 1, "",
         "vynconfig: 10T: not a bandwidth such as \"10M\" (a number above 0 and K, M or G)\n"},
        {{"value", "next-hop", "unicast 2001:db8::1", "interface gi1/0/2", "wan 3", "prohibit"}, "", 0,
         "unicast 2001:db8::1\ninterface gigabitethernet 1/0/2\nwan 3\nprohibit\n", ""},
        {{"value", "next-hop", "unicast"}, "", 1, "",
         "vynconfig: unicast: not a next hop such as \"unicast 192.0.2.1\", \"interface gi1/0/1\", \"wan 3\" or "
         "\"blackhole\"\n"},
        {{"value", "number-range", "7,1-4,4294967295"}, "", 0, "7,1-4,4294967295\n", ""},
        {{"value", "number-range", "1-4,0"}, "", 1, "", "vynconfig: 1-4,0: " + ranges_reason + "\n"},
        {{"value", "number-range", "4294967296"}, "", 1, "", "vynconfig: 4294967296: " + ranges_reason + "\n"},
        {{"value", "match", "address address-range 10.0.0.1-10.0.0.9", "address-port any",
          "access-addresses object-group admins"},
         "", 0, "address address-range 10.0.0.1-10.0.0.9\naddress-port any\naccess-addresses object-group admins\n",
         ""},
        {{"value", "match", "port prefix 10.0.0.0/8"}, "", 1, "",
         "vynconfig: port prefix 10.0.0.0/8: not a match operand such as \"address prefix 10.0.0.0/8\", \"port "
         "port-range 80-90\" or \"mac any\" (operands address, address-port, port, mac, access-addresses)\n"},
        {{"value", "dotted-decimal", "-"}, "10.0.0.1\n\n 0.0.0.0 \n1.2.3\n", 1, "10.0.0.1\n0.0.0.0\n",
         "vynconfig: 1.2.3: not a dotted-decimal id such as \"10.0.0.1\"\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const result r = run(c.args, c.input, {"TZ=UTC0"});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.err.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_TRUE(r.err.ends_with(c.err)) << r.err;
    }
}

// One document per run: each value's input, text and fields, or its error.
TEST_F(vynconfig, value_json_gives_the_fields_of_each_value)
{
    const result r = run({"--json", "value", "bandwidth", "10M", "7X"});
    EXPECT_EQ(r.status, 1);
    const json_doc j{r.out};
    ASSERT_NE(j.doc, nullptr) << r.out;
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"kind"})), "bandwidth");
    const cJSON *values = j.at({"values"});
    ASSERT_EQ(cJSON_GetArraySize(values), 2) << r.out;
    const cJSON *first = cJSON_GetArrayItem(values, 0);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(first, "text")), "10M");
    const cJSON *fields = cJSON_GetObjectItem(first, "value");
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(fields, "value")), 10);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(fields, "unit")), "M");
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(fields, "kilo")), 10000);
    EXPECT_NE(cJSON_GetStringValue(cJSON_GetObjectItem(cJSON_GetArrayItem(values, 1), "error")), nullptr);

    const result ranges = run({"--json", "value", "number-range", "3-5,9"});
    const json_doc rj{ranges.out};
    const cJSON *list = cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetArrayItem(rj.at({"values"}), 0), "value"),
                                            "ranges");
    ASSERT_EQ(cJSON_GetArraySize(list), 2) << ranges.out;
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(cJSON_GetArrayItem(list, 0), "last")), 5);

    const result id = run({"--json", "value", "dotted-decimal", "0.0.0.0"});
    const json_doc ij{id.out};
    const cJSON *id_fields = cJSON_GetObjectItem(cJSON_GetArrayItem(ij.at({"values"}), 0), "value");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(id_fields, "id")), "0.0.0.0");
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(id_fields, "router_id"))) << id.out;
}

TEST_F(vynconfig, value_list_names_every_kind_and_no_secret_one)
{
    const result r = run({"value", "--list"});
    EXPECT_EQ(r.status, 0);
    for (const char *k : {"community", "extended-community", "as-path", "ip-wildcard", "mac-wildcard", "date", "date-range", "time", "bandwidth", "next-hop",
                          "number-range", "match", "dotted-decimal"})
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + k + " "), std::string::npos) << k;
    EXPECT_EQ(r.out.find("password"), std::string::npos);
    const result j = run({"--json", "value", "--list"});
    const json_doc doc{j.out};
    ASSERT_NE(doc.doc, nullptr) << j.out;
    EXPECT_GE(cJSON_GetArraySize(doc.doc.get()), 13);
}

// ---- keywords --------------------------------------------------------------

TEST_F(vynconfig, keywords_lists_the_settings_and_a_settings_rows_in_code_order)
{
    const result all = run({"keywords"});
    EXPECT_EQ(all.status, 0);
    for (const char *name : {"\ntransport\n", "\nweek_day\n", "\nobject_group_app\n", "\nscreen_name\n",
                             "\nobject_group_cf_category_kl\n"})
        EXPECT_NE(all.out.find(name), std::string::npos) << name;

    const result rows = run({"keywords", "transport"});
    EXPECT_EQ(rows.status, 0);
    EXPECT_EQ(rows.out, "0\ttcp\tboth\n1\tudp\tboth\n2\tboth\tboth\n");
    const result cipher = run({"keywords", "ipsec_encryption_algorithm"});
    EXPECT_NE(cipher.out.find("28\taes256gcm16\tboth\n29\taes128gcmac\tread\n29\taes128gmac\tprint\n"),
              std::string::npos)
        << cipher.out;
    EXPECT_NE(cipher.out.find("\n36\t\tnone\n"), std::string::npos);
}

TEST_F(vynconfig, keywords_looks_words_and_codes_up_both_ways)
{
    const result r = run({"keywords", "ipsec_encryption_algorithm", "aes256gcmac", "31", "des"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "aes256gcmac\t31\taes256gmac\n31\t31\taes256gmac\ndes\t0\tdes\n");
    // A number that is a keyword of the setting reads as the keyword.
    EXPECT_EQ(run({"keywords", "stp_priority", "4096"}).out, "4096\t4096\t4096\n");
    EXPECT_EQ(run({"keywords", "ike_proposal_dh_group", "14"}).out, "14\t14\t19\n");
    EXPECT_EQ(run({"keywords", "match_icmp_type", "echo", "13"}).out, "echo\t8\techo\n13\t13\t(none)\n");

    const result unknown = run({"keywords", "transport", "udp", "quic", "7"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "udp\t1\tudp\n");
    for (const char *line : {"vynconfig: transport quic: unknown transport type: 'quic'\n",
                             "vynconfig: transport 7: Unknown transport (7)\n"})
        EXPECT_NE(unknown.err.find(line), std::string::npos) << unknown.err;
    const result no_plugin = run({"keywords", "object_group_cf_category_kl", "news"});
    EXPECT_EQ(no_plugin.status, 1);
    EXPECT_NE(no_plugin.err.find("vynconfig: object_group_cf_category_kl news: the category plugin "
                                 "libcategories.so cannot be loaded\n"),
              std::string::npos)
        << no_plugin.err;
    const result no_table = run({"keywords", "colour"});
    EXPECT_EQ(no_table.status, 1);
    EXPECT_NE(no_table.err.find("vynconfig: colour: no keyword table of that name"), std::string::npos);
}

TEST_F(vynconfig, keywords_in_json)
{
    const json_doc all{run({"--json", "keywords"}).out};
    bool found = false;
    const cJSON *item;
    cJSON_ArrayForEach(item, all.doc.get())
    {
        if (std::string(cJSON_GetStringValue(cJSON_GetObjectItem(item, "setting"))) != "object_group_app")
            continue;
        found = true;
        EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(item, "parse")));
        EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(item, "stringize")));
        EXPECT_EQ(cJSON_GetObjectItem(item, "rows")->valuedouble, 220);
    }
    EXPECT_TRUE(found);

    const json_doc rows{run({"--json", "keywords", "ipsec_authentication_algorithm"}).out};
    EXPECT_STREQ(cJSON_GetStringValue(rows.at({"unknown_keyword", "rule"})), "store");
    EXPECT_EQ(rows.number({"unknown_keyword", "stores"}), 9);
    EXPECT_EQ(cJSON_GetArraySize(rows.at({"rows"})), 10);
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(cJSON_GetArrayItem(rows.at({"rows"}), 9), "keyword")));

    const result r = run({"--json", "keywords", "tracking_condition_sla_state", "fail", "banana"});
    EXPECT_EQ(r.status, 1);
    const json_doc lookups{r.out};
    const cJSON *fail = cJSON_GetArrayItem(lookups.at({"lookups"}), 0);
    const cJSON *banana = cJSON_GetArrayItem(lookups.at({"lookups"}), 1);
    EXPECT_EQ(cJSON_GetObjectItem(fail, "code")->valuedouble, 2);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(fail, "keyword")), "fail");
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(banana, "known")));
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(banana, "error")), "unknown track sla state: 'banana'");
    EXPECT_EQ(cJSON_GetObjectItem(banana, "parse_result")->valuedouble, 0);
    EXPECT_EQ(cJSON_GetObjectItem(banana, "stored")->valuedouble, 0);
}

// ---- url -------------------------------------------------------------------

// Every grammar in text; a password is shown as *** and printed back only
// enciphered; a refusal gives 1 and its reason, with the password masked.
TEST_F(vynconfig, url_shows_the_record_its_text_and_its_local_name)
{
    struct url_case {
        std::string url;
        int status;
        std::string out;      // standard output; "" when none
        std::string err_ends; // "" when standard error is empty
    };
    const std::vector<url_case> cases = {
        {"tftp://fe80::1%gi1/0/1#6969:/fw.bin", 0,
         "protocol     tftp\nhost         fe80::1\ninterface    gi1/0/1\nport         6969\npath         /\n"
         "file         fw.bin\nvalid        yes\ntext         tftp://fe80::1%gi1/0/1#6969:/fw.bin\n",
         ""},
        {"usb://stick:/backup/cfg.txt", 0,
         "protocol     usb\nname         stick\npath         /backup/\nfile         cfg.txt\nvalid        yes\n"
         "text         usb://stick:/backup/cfg.txt\nlocal        /media/usb/stick/backup/cfg.txt\n",
         ""},
        {"flash:data/logs/a.txt", 0,
         "protocol     flash\nkind         1\npath         /logs/\nfile         a.txt\nvalid        yes\n"
         "text         flash:data/logs/a.txt\nlocal        /mnt/net_fs/mnt/data/data/logs/a.txt\n",
         ""},
        {"tmpsys:syslog/x", 0,
         "protocol     tmpsys\nkind         1\npath         /\nfile         x\nvalid        yes\n"
         "text         tmpsys:syslog/x\n",
         ""},
        {"scp://h:/f", 1, "protocol     scp\nhost         h\npath         /\nfile         f\nvalid        no\n",
         "vynconfig: scp://h:/f: incomplete: an scp location needs a user and a password\n"},
        {"usb://stick:/../../etc/shadow", 1,
         "protocol     usb\nname         stick\npath         /../../etc/\nfile         shadow\nvalid        yes\n"
         "text         usb://stick:/../../etc/shadow\n",
         "vynconfig: usb://stick:/../../etc/shadow: its local name climbs above its mount point\n"},
        {"ftp://u:Secret1@h#0:/f", 1, "",
         "vynconfig: ftp://u:***@h#0:/f: not a file location such as ftp://user@host:/dir/file, "
         "usb://stick:/file or flash:data/file\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const result r = run({"--sysroot", dir.string(), "url", c.url});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.err_ends.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_TRUE(r.err.ends_with(c.err_ends)) << r.err;
    }
}

TEST_F(vynconfig, url_hides_a_clear_password_in_text_and_json)
{
    const std::string url = "sftp://admin:Secret1@10.0.0.1%gi1/0/2#22:/cfg/startup.cfg";
    const result text = run({"--sysroot", dir.string(), "url", url});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("password     ***\n"), std::string::npos) << text.out;
    const result json = run({"--sysroot", dir.string(), "--json", "url", url});
    EXPECT_EQ(json.status, 0);
    const json_doc j{json.out};
    ASSERT_NE(j.doc, nullptr) << json.out;
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"input"})), "sftp://admin:***@10.0.0.1%gi1/0/2#22:/cfg/startup.cfg");
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"password"})), "***");
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"interface"})), "gi1/0/2");
    EXPECT_TRUE(cJSON_IsTrue(j.at({"valid"})));
    // The text printed back carries the enciphered form, which reads back as
    // the same record.
    const std::string back = cJSON_GetStringValue(j.at({"text"}));
    EXPECT_TRUE(back.starts_with("sftp://admin:")) << back;
    const result again = run({"--sysroot", dir.string(), "--json", "url", back});
    EXPECT_STREQ(cJSON_GetStringValue(json_doc{again.out}.at({"text"})), back.c_str());
    // The library's trace (-v) shows the password's place as *** too.
    const result traced = run({"--sysroot", dir.string(), "-v", "url", url});
    EXPECT_NE(traced.err.find("token_auth 'admin:***'"), std::string::npos) << traced.err;
    for (const result *r : {&text, &json, &again, &traced})
        EXPECT_EQ((r->out + r->err).find("Secret1"), std::string::npos) << r->err;

    const result refused = run({"--sysroot", dir.string(), "--json", "url", "ftp://u:Secret1@h"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_STREQ(cJSON_GetStringValue(json_doc{refused.out}.at({"input"})), "ftp://u:***@h");
    EXPECT_NE(cJSON_GetStringValue(json_doc{refused.out}.at({"error"})), nullptr);
    EXPECT_EQ((refused.out + refused.err).find("Secret1"), std::string::npos);
}

// Malformed texts too: the refusal line and the JSON "input" show the
// password's place as ***, and neither the tool nor the library's trace
// shows the password.
TEST_F(vynconfig, url_masks_a_password_in_a_malformed_text)
{
    const struct {
        std::string url, shown;
    } cases[] = {
        {"ftp:bob:S3CRETPW@10.0.0.1:/f", "ftp:bob:***@10.0.0.1:/f"},
        {"ftp://bob:S3CRETPW", "ftp://bob:***"},
        {"bob:S3CRETPW@10.0.0.1:/f", "bob:***@10.0.0.1:/f"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const result text = run({"--sysroot", dir.string(), "-v", "url", c.url});
        EXPECT_EQ(text.status, 1);
        EXPECT_NE(text.err.find("vynconfig: " + c.shown + ": "), std::string::npos) << text.err;
        const result json = run({"--sysroot", dir.string(), "--json", "url", c.url});
        EXPECT_EQ(json.status, 1);
        EXPECT_STREQ(cJSON_GetStringValue(json_doc{json.out}.at({"input"})), c.shown.c_str());
        for (const result *r : {&text, &json})
            EXPECT_EQ((r->out + r->err).find("S3CRETPW"), std::string::npos) << r->out << r->err;
    }
}

// ---- refusals, usage errors, help --------------------------------------------

TEST_F(vynconfig, refused_boards_give_1_and_the_reason)
{
    struct refusal {
        strings args;
        strings env;
        std::vector<std::string> err; // lines of standard error
    };
    const std::vector<refusal> cases = {
        {{"--board", "15", "board"}, {}, {"vynconfig: board: no port plan for board family 15"}},
        // -v adds the library's lines
        {{"-v", "--board", "15", "board"}, {},
         {"%INTERFACES-E-ERR: <interfaces_map_init> unsupported board type!",
          "vynconfig: board: no port plan for board family 15"}},
        {{"--json", "board"}, {"VYN_HW_VERSION=one"}, {"vynconfig: board: the factory settings cannot be read"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[0]);
        const result r = run(c.args, {}, c.env);
        EXPECT_EQ(r.status, 1);
        // --json: a document naming the fault
        if (c.args[0] == "--json")
            EXPECT_NE(r.out.find("\"error\":\t\"the factory settings cannot be read\""), std::string::npos) << r.out;
        else
            EXPECT_EQ(r.out, "");
        for (const auto &line : c.err)
            EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << r.err;
    }
}

// A directory or a device where the factory settings belong is no default
// board: the board is refused and interfaces fail with the board's line.
TEST_F(vynconfig, factory_settings_that_cannot_be_read_fail_the_board)
{
    const fs::path root = dir / "root";
    fs::create_directories(root / "etc/vyn/factory-settings");
    result r = run({"--sysroot", root.string(), "board"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vynconfig: board: the factory settings cannot be read\n"), std::string::npos) << r.err;
    fs::remove(root / "etc/vyn/factory-settings");
    fs::create_symlink("/dev/zero", root / "etc/vyn/factory-settings");
    r = run({"--sysroot", root.string(), "iface", "gi1/0/1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vynconfig: gi1/0/1: invalid number: 1\n");
}

TEST_F(vynconfig, usage_errors_give_2)
{
    const std::vector<strings> cases = {
        {},
        {"nosuch"},
        {"--nosuch", "board"},
        {"board", "extra"},
        {"--board", "256", "board"},
        {"--board", "x", "board"},
        {"--board"},
        {"iface"},
        {"vlans"},
        {"range"},
        {"range", "--short", "--ifindex", "gi1/0/1"},
        {"fold"},
        {"fold", "--ifindex", "gi1/0/1"},
        {"url"},
        {"--unit", "0", "board"},
        {"--unit", "5", "board"},
        {"--sysroot", "/nonexistent/vynconfig", "board"},
        {"value"},
        {"value", "time"},
        {"value", "nosuch", "1"},
    };
    for (const auto &args : cases) {
        SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
        const result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("vynconfig: ") && r.err.ends_with("; see 'vynconfig --help'\n")) << r.err;
    }
}

TEST_F(vynconfig, help_for_the_tool_and_each_subcommand)
{
    const std::vector<std::pair<strings, std::string>> cases = {
        {{"--help"}, "Usage: vynconfig [OPTIONS] SUBCOMMAND"},
        {{"-h"}, "Subcommands:\n  board "},
        {{"board", "--help"}, "Usage: vynconfig board [OPTIONS]"},
        {{"iface", "--help"}, "Usage: vynconfig iface [OPTIONS] TEXT..."},
        {{"range", "--help"}, "--ifindex"},
        {{"fold", "--help"}, "--blank"},
        {{"vlans", "--help"}, "Usage: vynconfig vlans [OPTIONS] TEXT..."},
        {{"value", "--help"}, "--list"},
        {{"keywords", "--help"}, "Usage: vynconfig keywords [OPTIONS] [SETTING] [WORD|CODE...]"},
        {{"url", "--help"}, "Usage: vynconfig url [OPTIONS] TEXT"},
    };
    for (const auto &[args, text] : cases) {
        const result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
    }
}

// upgrade: a configuration two versions old, through Perl scripts under the
// system root; then one whose script hangs, stopped by Ctrl-C.
class vynconfig_upgrade : public vynconfig {
protected:
    void script(int version, const std::string &body)
    {
        fs::create_directories(dir / "root/usr/bin");
        fs::create_directories(dir / "root/tmp");
        const fs::path p = dir / "root/usr/bin" / ("convert_from_format_" + std::to_string(version) + ".pl");
        std::ofstream{p} << "#!/usr/bin/perl\nmy ($cfg, $out, $progress) = @ARGV;\n" << body;
        fs::permissions(p, fs::perms::owner_all);
    }
    void step(int version)
    {
        script(version, "open(my $p, '>', $progress) or die; print $p \"50 1 Step " + std::to_string(version) +
                            "\\n\"; close $p;\nselect(undef, undef, undef, 0.3);\n"
                            "open(my $in, '<', $cfg) or die; open(my $o, '>', $out) or die;\n"
                            "while (my $l = <$in>) { $l = \"#" + std::to_string(version + 1) +
                            "\\n\" if $. == 2; print $o $l; }\nclose $o or die;\n");
    }
    std::string cfg(const std::string &version)
    {
        const std::string text = "#!/usr/bin/clish\n#" + version + "\nhostname edge\n";
        std::ofstream{dir / "startup.cfg"} << text;
        return text;
    }
    strings upgrade_args() { return {"--sysroot", (dir / "root").string(), "upgrade", (dir / "startup.cfg").string()}; }
};

TEST_F(vynconfig_upgrade, brings_the_file_to_the_current_version_with_progress_lines)
{
    step(370);
    step(371);
    cfg("370");
    const result r = run(upgrade_args(), {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir / "startup.cfg"), "#!/usr/bin/clish\n#372\nhostname edge\n");
    // Each step shows its progress for longer than the tool takes to look.
    EXPECT_NE(r.out.find(" 50% Step 370\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 50% Step 371\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with((dir / "startup.cfg").string() + ": Version 372 is current.\n")) << r.out;
    const result refused = run(upgrade_args());
    EXPECT_EQ(refused.status, 0) << refused.err;
    cfg("400");
    const result next = run(upgrade_args());
    EXPECT_EQ(next.status, 1);
    EXPECT_EQ(next.err, "vynconfig: " + (dir / "startup.cfg").string() +
                            ": The configuration has not been loaded, because it is next-step software release!\n");
}

TEST_F(vynconfig_upgrade, ctrl_c_stops_the_script_and_leaves_the_file_as_it_was)
{
    script(371, "open(my $p, '>', $progress) or die; print $p \"5 1 Waiting\\n\"; close $p;\n"
                "open(my $s, '>', \"$progress.started\") or die; close $s;\nsleep 1000;\n");
    const std::string before = cfg("371");
    fs::create_directories(dir / "work");
    strings args = upgrade_args();
    args.insert(args.end(), {"--work-dir", (dir / "work").string()});
    const pid_t pid = start(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    ASSERT_GT(pid, 0);
    const fs::path started = dir / "work/vyn_config_upgrade_dir/progress.started";
    for (int i = 0; i < 1000 && !fs::exists(started); ++i)
        usleep(10000);
    ASSERT_TRUE(fs::exists(started));
    kill(pid, SIGINT);
    const result r = finish(pid);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vynconfig: " + (dir / "startup.cfg").string() + ": cancelled; the file is as it was\n");
    EXPECT_EQ(slurp(dir / "startup.cfg"), before);
    EXPECT_FALSE(fs::exists(dir / "work/vyn_config_upgrade_dir"));
}

// With --json, standard output is the document alone: the progress lines go
// to standard error, the script's own output too, and the script's control
// characters are shown escaped.
TEST_F(vynconfig_upgrade, json_output_is_one_document_whatever_the_script_writes)
{
    script(371, "open(my $p, '>', $progress) or die; print $p \"50 1 Step \\e[31mred\\r\\n\"; close $p;\n"
                "print \"SCRIPT-OUT \" x 20000, \"\\n\";\n"
                "select(undef, undef, undef, 0.3);\n"
                "open(my $in, '<', $cfg) or die; open(my $o, '>', $out) or die;\n"
                "while (my $l = <$in>) { $l = \"#372\\n\" if $. == 2; print $o $l; }\nclose $o or die;\n");
    cfg("371");
    strings args = upgrade_args();
    args.insert(args.begin(), "--json");
    const result r = run(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 300);
    const json_doc doc{r.out};
    ASSERT_NE(doc.doc, nullptr) << r.out.substr(0, 300);
    EXPECT_EQ(doc.number({"version"}), 372);
    EXPECT_STREQ(cJSON_GetStringValue(doc.at({"message"})), "Version 372 is current.");
    EXPECT_EQ(r.out.find("SCRIPT-OUT"), std::string::npos);
    EXPECT_NE(r.err.find("SCRIPT-OUT"), std::string::npos);
    EXPECT_NE(r.err.find(" 50% Step \\x1b[31mred\\x0d\n"), std::string::npos) << r.err.substr(0, 300);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

// A failed upgrade removes its work directory, unless asked to keep it.
TEST_F(vynconfig_upgrade, a_failed_upgrade_keeps_its_work_directory_only_when_asked)
{
    script(371, "exit 4;\n");
    const std::string before = cfg("371");
    fs::create_directories(dir / "work");
    strings args = upgrade_args();
    args.insert(args.end(), {"--work-dir", (dir / "work").string()});
    const result removed = run(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(removed.status, 1);
    EXPECT_FALSE(fs::exists(dir / "work/vyn_config_upgrade_dir"));
    args.push_back("--keep-work-dir");
    const result kept = run(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(slurp(dir / "work/vyn_config_upgrade_dir/vyn_config.cli"), before);
    EXPECT_NE(kept.err.find(": the work directory is kept: " + (dir / "work/vyn_config_upgrade_dir").string() + "\n"),
              std::string::npos)
        << kept.err;
    EXPECT_EQ(slurp(dir / "startup.cfg"), before);
}

// ---- hostile input and output ------------------------------------------------

// A range text that names n times the 4094 VLANs.
std::string every_vlan_times(int n)
{
    std::string text = "vlan 1-4094";
    for (int i = 1; i < n; ++i)
        text += ",1-4094";
    return text;
}

// Refused, with the reason, and the rest of the input still read.
TEST_F(vynconfig, hostile_input_is_refused_and_reading_goes_on)
{
    struct hostile {
        const char *what;
        strings args;
        std::string input;
        std::string err;     // the whole of standard error
        std::string out_has; // text output that shows the next line was read
    };
    const std::string nul{"gi1/0/1\0junk\ngi1/0/2\n", 20};
    const std::vector<hostile> cases = {
        {"a NUL byte", {"iface", "-"}, nul, "vynconfig: standard input: line 1 holds a NUL byte\n",
         "input        gi1/0/2\n"},
        {"a line over the bound", {"iface", "-"}, std::string(vyn::tool::line_max + 1, 'g') + "\ngi1/0/2\n",
         "vynconfig: standard input: line 1 is longer than 65536 bytes\n", "input        gi1/0/2\n"},
        {"a line at the bound", {"fold", "-"}, "gi1/0/2\n" + std::string(vyn::tool::line_max, ' ') + "\ngi1/0/1",
         "", "gigabitethernet 1/0/1-2\n"},
        {"a line that is not UTF-8", {"fold", "-"}, "gi1/0/\xff\ngi1/0/1\n",
         "vynconfig: standard input: line 1 is not UTF-8 text\n", "gigabitethernet 1/0/1\n"},
        {"an argument that is not UTF-8", {"iface", "gi\xc3\x28", "gi1/0/2"}, "",
         "vynconfig: gi\\xc3(: not UTF-8 text\n", "input        gi1/0/2\n"},
        {"a range text that is not UTF-8", {"range", "gi1/0/1,\xed\xa0\x80"}, "",
         "vynconfig: gi1/0/1,\\xed\\xa0\\x80: not UTF-8 text\n", ""},
        {"a range text naming too many", {"range", every_vlan_times(250)}, "",
         "vynconfig: " + every_vlan_times(250) + ": names more than 1000000 interfaces\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
        EXPECT_EQ(r.err, c.err);
        if (c.out_has.empty())
            EXPECT_EQ(r.out, "");
        else
            EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out.substr(0, 200);
    }
}

// A refused line leaves no raw byte in the JSON document: it still parses.
TEST_F(vynconfig, json_output_holds_only_utf8_text)
{
    const result r = run({"--json", "iface", "-"}, "\xc0\x80\ngi1/0/1\xe2\x82\n\xf4\x90\x80\x80\ngi1/0/1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vynconfig: standard input: line 1 is not UTF-8 text\n"
                     "vynconfig: standard input: line 2 is not UTF-8 text\n"
                     "vynconfig: standard input: line 3 is not UTF-8 text\n");
    const json_doc j{r.out};
    ASSERT_NE(j.doc, nullptr) << r.out;
    EXPECT_EQ(cJSON_GetArraySize(j.at({"interfaces"})), 1);
}

// Standard input without newlines (think /dev/zero) is read in bounded
// memory: 64 MiB of it costs no more than a short line. The input is
// written piece by piece: a child started from this process counts this
// process's peak as its own.
TEST_F(vynconfig, endless_line_is_read_in_bounded_memory)
{
    const fs::path zeros = dir / "zeros";
    {
        std::ofstream f{zeros, std::ios::binary};
        const std::string mib(1 << 20, '\0');
        for (int i = 0; i < 64; ++i)
            f << mib;
        f << "\ngi1/0/1\n";
    }
    const result small = run({"iface", "-"}, "gi1/0/1\n");
    const result big = run_with({"iface", "-"}, {{}, {}, {}, zeros.string(), {}});
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.err, "vynconfig: standard input: line 1 is longer than 65536 bytes\n");
    EXPECT_EQ(big.out, small.out);
    EXPECT_LT(big.peak_rss_kib - small.peak_rss_kib, 8 * 1024) << big.peak_rss_kib << " KiB at its peak";
}

TEST_F(vynconfig, output_that_cannot_be_written_exits_1)
{
    for (const strings &args : {strings{"iface", "gi1/0/1"}, strings{"--json", "vlans", "vlan 1-5"}}) {
        SCOPED_TRACE(args.back());
        const result r = run_with(args, {{}, {}, "/dev/full", {}, {}});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vynconfig: standard output: No space left on device\n");
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Under a memory limit a document of 600 000 interfaces cannot be built: one
// line and exit 1, never an empty document with exit 0.
TEST_F(vynconfig, running_out_of_memory_prints_one_line_and_exits_1)
{
    const char *launcher = std::getenv("VYNCONFIG_LAUNCHER");
    if (sanitized || (launcher != nullptr && *launcher != '\0') || !fs::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "needs the native, unsanitized tool and prlimit";
    const result r = run_with({"--json", "range", every_vlan_times(150)},
                              {{}, {}, {}, {}, {"/usr/bin/prlimit", "--data=" + std::to_string(48 << 20), "--"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err == "vynconfig: json: out of memory\n" || r.err == "vynconfig: out of memory\n") << r.err;
}

// ---- standard input --------------------------------------------------------

// Each line once, numbered, with its fault; the same however the input is
// cut into chunks.
TEST(vynconfig_lines, lines_are_bounded_free_of_nul_and_utf8_in_any_chunking)
{
    using vyn::tool::line_fault;
    struct event {
        std::size_t number;
        std::string text;
        line_fault fault;
        bool operator==(const event &) const = default;
    };
    struct lines_case {
        std::string input;
        std::vector<event> expected;
    };
    const line_fault ok = line_fault::none;
    const std::vector<lines_case> cases = {
        {"a\n\n b \r\nc", {{1, "a", ok}, {3, "b", ok}, {4, "c", ok}}},
        {"123456\n1234567\n12345678\nx", {{1, "123456", ok}, {2, "1234567", ok}, {3, "", line_fault::too_long},
                                            {4, "x", ok}}},
        {"12345678", {{1, "", line_fault::too_long}}},
        {"       \n", {}}, // seven blanks: within the bound, and blank
        {std::string{"a\0b\n\0\n", 6}, {{1, "", line_fault::nul_byte}, {2, "", line_fault::nul_byte}}},
        // two-, three- and four-byte forms; overlong, surrogate, beyond U+10FFFF, cut short, stray
        {"\xc3\xa9\n\xe2\x82\xac\n\xf0\x9d\x84\x9e\n",
         {{1, "\xc3\xa9", ok}, {2, "\xe2\x82\xac", ok}, {3, "\xf0\x9d\x84\x9e", ok}}},
        {"\xc0\xaf\n\xed\xa0\x80\n\xf4\x90\x80\x80\n\xe2\x82\n\x80\n",
         {{1, "", line_fault::not_utf8}, {2, "", line_fault::not_utf8}, {3, "", line_fault::not_utf8},
          {4, "", line_fault::not_utf8}, {5, "", line_fault::not_utf8}}},
    };
    for (const auto &c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, c.input.size() + 1}) {
            std::vector<event> got;
            vyn::tool::line_splitter lines{[&](std::size_t n, std::string_view text, line_fault f) {
                                               got.push_back({n, std::string{text}, f});
                                           },
                                           7};
            for (std::size_t at = 0; at < c.input.size(); at += chunk)
                lines.feed(std::string_view{c.input}.substr(at, chunk));
            lines.finish();
            EXPECT_TRUE(got == c.expected) << c.input << " in chunks of " << chunk;
        }
    }
}

// Lines across the reader's 64 KiB chunks, carriage returns, blanks and a
// last line without a newline.
TEST(vynconfig_lines, every_line_once_trimmed_blank_lines_skipped)
{
    const std::string long_line(vyn::tool::line_max, 'x');
    struct lines_case {
        std::string input;
        strings expected;
    };
    const std::vector<lines_case> cases = {
        {"", {}},
        {"\n\n  \r\n", {}},
        {"a\nb\n", {"a", "b"}},
        {"gi1/0/1\r\n  gigabitethernet 1/0/2  \nlast", {"gi1/0/1", "gigabitethernet 1/0/2", "last"}},
        {std::string(65535, ' ') + "\nsplit", {"split"}},
        {std::string(65530, 'a') + "\n" + "bcdefghij\n", {std::string(65530, 'a'), "bcdefghij"}},
        {"one\n" + long_line + "\ntwo", {"one", long_line, "two"}},
        {"one\n" + long_line + "x\ntwo", {"one", "two"}}, // refused, and reported false
    };
    for (const auto &c : cases) {
        std::FILE *f = fmemopen(const_cast<char *>(c.input.data()), c.input.size(), "r");
        if (c.input.empty())
            f = std::fopen("/dev/null", "r");
        ASSERT_NE(f, nullptr);
        strings got;
        const bool all = vyn::tool::for_each_line(f, [&](std::string_view line) { got.emplace_back(line); });
        EXPECT_EQ(all, c.input.find(long_line + "x") == std::string::npos);
        std::fclose(f);
        EXPECT_EQ(got, c.expected) << c.input.substr(0, 40);
    }
}

// The conventions of a network command-line tool: a version, an unknown
// subcommand named as such, every error line the tool's own, a value per
// input for scripts, a bare VLAN list, JSON that names its schema.
TEST_F(vynconfig, follows_the_conventions_operators_know)
{
    struct convention {
        strings args;
        std::string input;
        std::string out, err;
        int status;
    };
    const std::vector<convention> cases = {
        {{"--version"}, "", "vynconfig 1.0.0\n", "", 0},
        {{"ifac", "gi1/0/1"}, "", "", "vynconfig: 'ifac' is not a subcommand; see 'vynconfig --help'\n", 2},
        {{"--board", "25", "ifac"}, "", "", "vynconfig: 'ifac' is not a subcommand; see 'vynconfig --help'\n", 2},
        {{"range", "--nosuch", "gi1/0/1"}, "", "",
         "vynconfig: The following argument was not expected: --nosuch; see 'vynconfig --help'\n", 2},
        {{"iface", "--field", "ifindex", "gi1/0/1", "-", "po3"}, "te1/0/1\nnosuch\n", "1\n49\n-\n1003\n",
         "vynconfig: nosuch: neither an interface name nor a kernel interface name\n", 1},
        {{"iface", "--field", "ifname", "gi1/0/2.100"}, "", "gi1_2.64\n", "", 0},
        {{"iface", "--field", "valid", "gi1/0/1", "gi1/0/9"}, "", "yes\nno\n", "vynconfig: gi1/0/9: invalid number: 9\n", 1},
        {{"iface", "--field", "index", "po3"}, "", "2\n", "", 0},
        {{"iface", "--field", "nosuch", "po3"}, "", "",
         "vynconfig: --field: nosuch not in {ifindex,ifname,short,long,path,index,valid}; see 'vynconfig --help'\n", 2},
        {{"vlans", "7,1-5,3"}, "", "vlans        1-5,7\ncount        6\n", "", 0},
        {{"--json-lines", "iface", "po1", "-"}, "po2\nnosuch\n",
         "{\"schema\":1,\"input\":\"po1\",\"type\":9,\"type_name\":\"port-channel\",\"long\":\"port-channel 1\","
         "\"short\":\"po1\",\"ifname\":\"po1\",\"ifindex\":1001,\"path\":\"interfaces|trunks|port-channel 1\","
         "\"index\":{\"of\":\"port-channel\",\"value\":0},\"valid\":true,\"reason\":null}\n"
         "{\"schema\":1,\"input\":\"po2\",\"type\":9,\"type_name\":\"port-channel\",\"long\":\"port-channel 2\","
         "\"short\":\"po2\",\"ifname\":\"po2\",\"ifindex\":1002,\"path\":\"interfaces|trunks|port-channel 2\","
         "\"index\":{\"of\":\"port-channel\",\"value\":1},\"valid\":true,\"reason\":null}\n"
         "{\"schema\":1,\"input\":\"nosuch\",\"error\":\"neither an interface name nor a kernel interface name\"}\n",
         "vynconfig: nosuch: neither an interface name nor a kernel interface name\n", 1},
        {{"--json-lines", "vlans", "1-3"}, "", "{\"schema\":1,\"input\":\"1-3\",\"vlans\":\"1-3\",\"count\":3}\n", "", 0},
        // the reason of a refusal is the library's root reason; -v adds its chain
        {{"vlans", "vlan 1-5000"}, "", "", "vynconfig: vlan 1-5000: invalid range end '5000'\n", 1},
        // the ifindex the numbering plan cannot give
        {{"--board", "25", "iface", "--field", "ifindex", "gi1/0/4.10", "gi1/0/5.10"}, "", "112292\n-\n", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined_args(c.args));
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
    const result verbose = run({"-v", "vlans", "vlan 1-5000"});
    EXPECT_NE(verbose.err.find("%VYN_CONFIG-E-ERR: <VYNconfig_bf_vlan_parse> VYNconfig_iface_it_begin failed\n"),
              std::string::npos)
        << verbose.err;
    EXPECT_TRUE(verbose.err.ends_with("vynconfig: vlan 1-5000: invalid range end '5000'\n")) << verbose.err;
    // The board counts, per kind, what the plan cannot number; a board that
    // cannot be read still gives a JSON document, naming the fault.
    EXPECT_NE(run({"--board", "25", "board"}).out.find("  gigabit        ports 0, sub-interfaces of 12, QinQ of 12\n"),
              std::string::npos);
    EXPECT_NE(run({"--board", "29", "board"}).out.find("  gigabit        ports 0, sub-interfaces of 0, QinQ of 0\n"),
              std::string::npos);
    const result unread = run({"--json", "--board", "15", "board"});
    EXPECT_EQ(unread.status, 1);
    const json_doc j{unread.out};
    EXPECT_EQ(j.number({"schema"}), 1);
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"error"})), "no port plan for board family 15") << unread.out;
    // An interface the plan cannot number says so.
    const result beyond = run({"--board", "25", "iface", "gi1/0/5.10"});
    EXPECT_NE(beyond.out.find("ifindex      - (none: ifindex of 'gigabitethernet 1/0/5.10' is outside the "
                              "numbering plan (116386 is that of 'tengigabitethernet 1/0/1.10'))\n"),
              std::string::npos)
        << beyond.out;
}

// --line-buffered answers each line as it arrives, before the input ends.
TEST_F(vynconfig, line_buffered_answers_the_first_line_before_the_input_ends)
{
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Held open here first (and not by the child), so that the child's open
    // does not wait for a writer and sees the end once it is closed here.
    std::FILE *in = std::fopen(fifo.c_str(), "r+e");
    ASSERT_NE(in, nullptr);
    const pid_t pid = start_with({"--line-buffered", "iface", "--field", "ifindex", "-"}, {{}, {}, {}, fifo.string(), {}});
    ASSERT_GT(pid, 0);
    std::fputs("gi1/0/3\n", in);
    std::fflush(in);
    std::string first;
    for (int i = 0; i < 600 && first.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first = slurp(dir / "out");
    }
    EXPECT_EQ(first, "3\n");
    std::fputs("po2\n", in);
    std::fclose(in);
    const result r = finish(pid);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "3\n1002\n");
}

// Answers are gathered into large blocks, but where standard output and
// standard error go to one file each refusal still stands after the answers
// before it and before its own.
TEST_F(vynconfig, answers_and_refusals_keep_their_order_in_one_file)
{
    const spawn_options both{"gi1/0/1\nbogus\ngi1/0/16\ngi1/0/2\n", {}, {}, {}, {}, true};
    for (const strings &args : {strings{"iface", "-"}, strings{"iface", "--field", "ifindex", "-"}}) {
        SCOPED_TRACE(joined_args(args));
        const result r = run_with(args, both);
        EXPECT_EQ(r.status, 1);
        const bool field = args.size() > 2;
        const strings in_order = {
            field ? "1\n" : "input        gi1/0/1\n",
            "vynconfig: bogus: neither an interface name nor a kernel interface name\n",
            field ? "-\n" : "",
            "vynconfig: gi1/0/16: invalid number: 16\n",
            field ? "-\n" : "input        gi1/0/16\n",
            field ? "2\n" : "input        gi1/0/2\n",
        };
        std::size_t at = 0;
        for (const std::string &piece : in_order) {
            const std::size_t found = r.out.find(piece, at);
            ASSERT_NE(found, std::string::npos) << piece << " after " << at << " in\n" << r.out;
            at = found + piece.size();
        }
        if (field) {
            EXPECT_EQ(r.out.size(), at) << r.out;
        }
    }
}

// A pseudo-terminal in raw mode (answers arrive as written, no "\r\n"). The
// terminal side is held open here too, so that the master does not read a
// hang-up before the child has opened it.
struct raw_terminal {
    int master = posix_openpt(O_RDWR | O_NOCTTY), slave = -1;
    std::string path;

    bool open_raw()
    {
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return false;
        path = ptsname(master);
        slave = open(path.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        if (slave < 0 || tcgetattr(slave, &t) != 0)
            return false;
        cfmakeraw(&t);
        return tcsetattr(slave, TCSANOW, &t) == 0;
    }
    // What the child writes, up to its first end of line.
    std::string read_answer() const
    {
        std::string got;
        pollfd p{master, POLLIN, 0};
        while (got.find('\n') == std::string::npos && poll(&p, 1, 30000) == 1) {
            char buf[256];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    ~raw_terminal()
    {
        if (slave >= 0)
            close(slave);
        if (master >= 0)
            close(master);
    }
};

// On a terminal each answer is written as soon as it is complete, without
// --line-buffered: nobody waits at a prompt for a block to fill. (Standard
// input that is not a terminal is read in blocks of 64 KiB without that
// option, so each line here is padded with blank lines to fill one.)
TEST_F(vynconfig, on_a_terminal_each_answer_goes_out_before_the_input_ends)
{
    raw_terminal terminal;
    ASSERT_TRUE(terminal.open_raw());
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::FILE *in = std::fopen(fifo.c_str(), "r+e");
    ASSERT_NE(in, nullptr);
    const pid_t pid = start_with({"iface", "--field", "ifindex", "-"}, {{}, {}, terminal.path, fifo.string(), {}});
    ASSERT_GT(pid, 0);
    const auto send = [&](const std::string &line) {
        std::fputs((line + std::string(64 * 1024 - line.size(), '\n')).c_str(), in);
        std::fflush(in);
    };
    send("gi1/0/3\n");
    EXPECT_EQ(terminal.read_answer(), "3\n");
    send("po2\n");
    EXPECT_EQ(terminal.read_answer(), "1002\n");
    std::fclose(in);
    EXPECT_EQ(finish(pid, {{}, {}, terminal.path, {}, {}}).status, 0);
}

// A line typed at a terminal is answered when it is entered: standard input
// that is a terminal is read as lines arrive.
TEST_F(vynconfig, a_line_typed_at_a_terminal_is_answered_when_entered)
{
    raw_terminal terminal;
    ASSERT_TRUE(terminal.open_raw());
    const pid_t pid =
        start_with({"iface", "--field", "ifindex", "-"}, {{}, {}, terminal.path, terminal.path, {}});
    ASSERT_GT(pid, 0);
    ASSERT_EQ(write(terminal.master, "gi1/0/3\n", 8), 8);
    EXPECT_EQ(terminal.read_answer(), "3\n");
    kill(pid, SIGTERM); // a raw terminal has no end of input

    finish(pid, {{}, {}, terminal.path, {}, {}});
}

// --json-lines writes each answer as it goes: a million inputs take the
// memory of one (the child's peak resident set, beside a run of one input).
TEST_F(vynconfig, json_lines_answer_a_million_inputs_in_bounded_memory)
{
    if (sanitized)
        GTEST_SKIP() << "the sanitizer holds freed memory in quarantine";
    const char *launcher = std::getenv("VYNCONFIG_LAUNCHER");
    const bool emulated = launcher != nullptr && *launcher != '\0';
    const int inputs = emulated ? 20000 : 1000000;
    const fs::path many = dir / "many";
    {
        std::ofstream f{many, std::ios::binary};
        for (int i = 0; i < inputs; ++i)
            f << (i % 2 ? "gi1/0/3\n" : "po1.100\n");
    }
    const result one = run_with({"--json-lines", "iface", "-"}, {"gi1/0/3\n", {}, "/dev/null", {}, {}});
    const result all = run_with({"--json-lines", "iface", "-"}, {{}, {}, "/dev/null", many.string(), {}});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_LT(all.peak_rss_kib - one.peak_rss_kib, 4 * 1024) << all.peak_rss_kib << " KiB at its peak for " << inputs;
}

// ---- modes and crypto --------------------------------------------------------

TEST_F(vynconfig, modes_lists_every_mode_with_its_code_and_view)
{
    const result text = run({"modes"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 185);
    for (const char *line : {"  0  aaa-ldap-profile-configure          aaa-ldap-profile-configure-view\n",
                             "100  config-line-aux                     config-line-aux-view\n",
                             "184  root                                root-view\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line;
    const result r = run({"--json", "modes"});
    ASSERT_EQ(r.status, 0);
    const json_doc j{r.out};
    ASSERT_EQ(cJSON_GetArraySize(j.at({"modes"})), 185);
    const cJSON *bgp = cJSON_GetArrayItem(j.at({"modes"}), 19);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(bgp, "mode")), "config-bgp");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(bgp, "view")), "config-bgp-view");
}

TEST_F(vynconfig, crypto_checks_files_of_each_kind)
{
    if (!vyn::test::make_crypto_material(dir.string()))
        GTEST_SKIP() << "the openssl command could not make the test's material";
    const auto at = [&](const char *name) { return (dir / name).string(); };
    // A path given on the command line may be a link: the file it names is checked.
    fs::create_symlink(dir / "leaf.pem", dir / "leaf-link.pem");
    const struct {
        strings args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"crypto", "cert", at("leaf.pem")}, 0, "validity     current\nkey type     ec\nkey size     256 bits\nresult       valid\n", ""},
        {{"crypto", "cert", at("leaf-link.pem")}, 0, "validity     current\nkey type     ec\nkey size     256 bits\nresult       valid\n", ""},
        {{"crypto", "cert", at("leaf.der")}, 0, "result       valid\n", ""},
        {{"crypto", "cert", at("old.pem")}, 1,
         "validity     expired\nkey type     ec\nkey size     256 bits\nresult       refused: outside its validity period\n",
         "outside its validity period\n"},
        {{"crypto", "cert", at("future.pem")}, 1, "validity     not yet valid\n", "outside its validity period\n"},
        {{"crypto", "cert", at("leaf.key")}, 1, "refused: not a certificate\n", "not a certificate\n"},
        {{"crypto", "public-key", at("leaf.pub")}, 0, "key type     ec\n", ""},
        {{"crypto", "dh", at("dh.pem")}, 0, "result       valid\n", ""},
        {{"crypto", "dh", at("leaf.pem")}, 1, "", "not Diffie-Hellman parameters\n"},
        {{"crypto", "ta", at("ca.pem")}, 0, "result       valid\n", ""},
        {{"crypto", "ta", at("leaf.pem")}, 1, "", "not trust anchors (certificates of CAs)\n"},
        {{"crypto", "crl", at("ca.crl")}, 0, "result       valid\n", ""},
        {{"crypto", "csr", at("leaf.csr")}, 0, "result       valid\n", ""},
        {{"crypto", "csr", at("leaf.pem")}, 1, "", "not a signing request with a good signature\n"},
        {{"crypto", "crl", at("missing.crl")}, 1, "refused: no such file\n", "no such file\n"},
        {{"crypto", "private-key", at("rsa.key")}, 0, "key type     rsa\n", ""},
        {{"crypto", "private-key", at("leaf.enc.key"), "--password-file", at("pw")}, 0, "key type     ec\n", ""},
        {{"crypto", "private-key", at("leaf.enc.key")}, 1, "",
         "needs a password: --password-file\n"},
        {{"crypto", "private-key", at("leaf.enc.key"), "--password-file", at("ca.cnf")}, 1, "",
         "the password of --password-file does not open it\n"},
        {{"crypto", "pfx", at("leaf.p12"), "--password-file", at("pw")}, 0, "result       valid\n", ""},
        {{"crypto", "pfx", at("leaf.p12")}, 1, "", "needs a password: --password-file\n"},
    };
    for (const auto &c : cases) {
        const result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << c.args[2] << "\n" << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_TRUE(r.err.ends_with(c.err)) << r.err;
        EXPECT_EQ(r.out.find(vyn::test::crypto_password), std::string::npos);
        EXPECT_EQ(r.err.find(vyn::test::crypto_password), std::string::npos);
    }
    // The password never comes from the command line.
    EXPECT_EQ(run({"crypto", "pfx", at("leaf.p12"), "--password", vyn::test::crypto_password}).status, 2);
}

TEST_F(vynconfig, crypto_reads_objects_by_alias_name_in_the_sysroot)
{
    if (!vyn::test::make_crypto_material(dir.string()))
        GTEST_SKIP() << "the openssl command could not make the test's material";
    const fs::path certs = dir / "root/mnt/net_fs/mnt/config/etc/crypto/cert";
    fs::create_directories(certs);
    fs::copy_file(dir / "ca.pem", certs / "ca.pem");
    const result r = run({"--sysroot", (dir / "root").string(), "--json", "crypto", "cert", "crypto:cert/ca.pem"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json_doc j{r.out};
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"validity"})), "current");
    EXPECT_TRUE(cJSON_IsTrue(j.at({"valid"})));
    const result gone = run({"--sysroot", (dir / "root").string(), "crypto", "cert", "crypto:cert/gone.pem"});
    EXPECT_EQ(gone.status, 1);
    // A name that leaves its directory is no object.
    const result out = run({"--sysroot", (dir / "root").string(), "crypto", "cert", "crypto:cert/../cert/ca.pem"});
    EXPECT_EQ(out.status, 1);
    const result usage = run({"crypto", "key", (dir / "ca.pem").string()});
    EXPECT_EQ(usage.status, 2);
}

TEST_F(vynconfig, crypto_leaves_no_scratch_directory_behind)
{
    if (!vyn::test::make_crypto_material(dir.string()))
        GTEST_SKIP() << "the openssl command could not make the test's material";
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    EXPECT_EQ(run({"crypto", "cert", (dir / "leaf.pem").string()}, {}, {"TMPDIR=" + tmp.string()}).status, 0);
    EXPECT_EQ(run({"crypto", "crl", (dir / "leaf.pem").string()}, {}, {"TMPDIR=" + tmp.string()}).status, 1);
    EXPECT_TRUE(fs::is_empty(tmp));
    // The file checked is only linked to, never changed or removed.
    EXPECT_TRUE(fs::is_regular_file(dir / "leaf.pem"));
}

} // namespace
