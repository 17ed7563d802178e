// vynconfig as a command: usage errors, help, the conventions scripts and
// operators rely on, and bash completion.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// Status 2 is kept for a command line that is itself wrong. A well-formed command whose input is
// refused gives 1 in the other tests, so a script can tell the two apart by status alone.
TEST_F(vynconfig, usage_errors_give_2)
{
    // The rows run from no subcommand and unknown words to options with a bad or absent value, and
    // subcommands called without their operands. Two are less plain: range takes --short or
    // --ifindex but not both, and fold refuses --ifindex although range accepts it. A sysroot
    // directory that does not exist counts as a usage error too, not as a board that cannot be
    // read.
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
        // The first row has no arguments, so args[0] would read past the end of an empty vector;
        // the placeholder stands in for it.
        SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
        const result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Just the prefix and the closing hint are pinned, so the wording between them may change
        // without breaking this test.
        EXPECT_TRUE(r.err.starts_with("vynconfig: ") && r.err.ends_with("; see 'vynconfig --help'\n")) << r.err;
    }
}

TEST_F(vynconfig, help_for_the_tool_and_each_subcommand)
{
    // Each row gives the arguments and one fragment that the help must contain. The -h row also
    // fixes that board comes first under the Subcommands heading.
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
        // Help that was asked for is a success and goes to standard output, unlike the usage
        // errors, which leave that stream empty.
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
    }
}

// The conventions of a network command-line tool: a version, an unknown
// subcommand named as such, every error line the tool's own, a value per
// input for scripts, a bare VLAN list, JSON that names its schema.
TEST_F(vynconfig, follows_the_conventions_operators_know)
{
    // The member input is fed to the tool as standard input; out and err are the full text
    // expected on the two streams.
    struct convention {
        strings args;
        std::string input;
        std::string out, err;
        int status;
    };
    // A "-" among the arguments is replaced, in its place, by the lines of standard input:
    // gi1/0/1, then te1/0/1 and nosuch, then po3 give 1, 49, - and 1003. The refused name keeps a
    // "-" line, so outputs stay paired with inputs. Kernel names write the sub-interface in
    // hexadecimal, so .100 becomes .64, and index counts from 0, so po3 has 2. The sub-interface
    // numbers fit 100000 + (port - 1) * 4094 + id: gi1/0/4.10 gives 112292, while gi1/0/5.10 would
    // give 116386, which belongs to a 10G port.
    const std::vector<convention> cases = {
        {{"--version"}, "", "vynconfig 1.0.0\n", "", 0},
        {{"ifac", "gi1/0/1"}, "", "", "vynconfig: 'ifac' is not a subcommand; see 'vynconfig --help'\n", 2},
        {{"--board", "25", "ifac"}, "", "", "vynconfig: 'ifac' is not a subcommand; see 'vynconfig --help'\n", 2},
        {{"range", "--nosuch", "gi1/0/1"}, "", "",
         "vynconfig: The following argument was not expected: --nosuch; see 'vynconfig --help'\n", 2},
        {{"iface", "--field", "ifindex", "gi1/0/1", "-", "po3"}, "te1/0/1\nnosuch\n", "1\n49\n-\n1003\n",
         "vynconfig: nosuch: neither an interface name nor a kernel interface name\n", 1},
        {{"iface", "--field", "ifname", "gi1/0/2.100"}, "", "gi1_2.64\n", "", 0},
        {{"iface", "--field", "valid", "gi1/0/1", "gi1/0/9"}, "", "yes\nno\n", "vynconfig: gi1/0/9: no such port: this board has gigabit ports 1-4\n", 1},
        {{"iface", "--field", "index", "po3"}, "", "2\n", "", 0},
        {{"iface", "--field", "nosuch", "po3"}, "", "",
         "vynconfig: --field: nosuch not in {ifindex,ifname,short,long,path,index,valid}; see 'vynconfig --help'\n", 2},
        {{"vlans", "7,1-5,3"}, "", "vlans        1-5,7\ncount        6\n", "", 0},
        {{"--json-lines", "iface", "po1", "-"}, "po2\nnosuch\n",
         "{\"schema\":2,\"input\":\"po1\",\"type\":9,\"type_name\":\"port-channel\",\"long\":\"port-channel 1\","
         "\"short\":\"po1\",\"ifname\":\"po1\",\"ifindex\":1001,\"no_ifindex\":null,"
         "\"path\":\"interfaces|trunks|port-channel 1\","
         "\"index\":{\"of\":\"port-channel\",\"value\":0},\"valid\":true,\"error\":null,\"note\":null}\n"
         "{\"schema\":2,\"input\":\"po2\",\"type\":9,\"type_name\":\"port-channel\",\"long\":\"port-channel 2\","
         "\"short\":\"po2\",\"ifname\":\"po2\",\"ifindex\":1002,\"no_ifindex\":null,"
         "\"path\":\"interfaces|trunks|port-channel 2\","
         "\"index\":{\"of\":\"port-channel\",\"value\":1},\"valid\":true,\"error\":null,\"note\":null}\n"
         "{\"schema\":2,\"input\":\"nosuch\",\"type\":null,\"type_name\":null,\"long\":null,\"short\":null,"
         "\"ifname\":null,\"ifindex\":null,\"no_ifindex\":null,\"path\":null,\"index\":null,\"valid\":false,"
         "\"error\":\"neither an interface name nor a kernel interface name\",\"note\":null}\n",
         "vynconfig: nosuch: neither an interface name nor a kernel interface name\n", 1},
        {{"--json-lines", "vlans", "1-3"}, "", "{\"schema\":2,\"input\":\"1-3\",\"vlans\":\"1-3\",\"count\":3,\"error\":null}\n", "", 0},
        // a refusal names the piece and the bound; -v adds the library's log lines
        {{"vlans", "vlan 1-5000"}, "", "", "vynconfig: vlan 1-5000: 5000: no such VLAN: ids 1-4094\n", 1},
        // the ifindex the numbering plan cannot give
        {{"--board", "25", "iface", "--field", "ifindex", "gi1/0/4.10", "gi1/0/5.10"}, "", "112292\n-\n",
         "vynconfig: gi1/0/5.10: no ifindex: the numbering plan has no room for it (116386 is that of "
         "tengigabitethernet 1/0/1.10)\n", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined_args(c.args));
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.out, c.out);
        // Standard error is compared whole, so a library log line that slipped out without -v
        // would fail the row.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
    const result verbose = run({"-v", "vlans", "vlan 1-5000"});
    // With -v the library's line may stand anywhere in standard error, but the check below still
    // wants the tool's own message last.
    EXPECT_NE(verbose.err.find("%VYN_CONFIG-E-ERR: <VYNconfig_bf_vlan_parse> VYNconfig_iface_it_begin failed\n"),
              std::string::npos)
        << verbose.err;
    EXPECT_TRUE(verbose.err.ends_with("vynconfig: vlan 1-5000: 5000: no such VLAN: ids 1-4094\n")) << verbose.err;
    // The board counts, per kind, what the plan cannot number; a board that
    // cannot be read still gives a JSON document, naming the fault.
    EXPECT_NE(run({"--board", "25", "board"}).out.find("  gigabit        ports 0, sub-interfaces of 12, QinQ of 12\n"),
              std::string::npos);
    // Family 25 has 16 gigabit ports and the plan numbers sub-interfaces for the first 4, hence
    // the 12 above. Family 29 has just 4 gigabit ports, so nothing is left over.
    EXPECT_NE(run({"--board", "29", "board"}).out.find("  gigabit        ports 0, sub-interfaces of 0, QinQ of 0\n"),
              std::string::npos);
    const result unread = run({"--json", "--board", "15", "board"});
    // A failed read gives status 1 and still prints a document, so a caller that parses standard
    // output needs no special case for it.
    EXPECT_EQ(unread.status, 1);
    const json_doc j{unread.out};
    EXPECT_EQ(j.number({"schema"}), 2);
    // cJSON_GetStringValue gives a null pointer when the member is absent or not a string;
    // EXPECT_STREQ reports that as a failure instead of crashing.
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"error"})), "no port plan for board family 15") << unread.out;
    // An interface the plan cannot number says so.
    const result beyond = run({"--board", "25", "iface", "gi1/0/5.10"});
    // Without --field the reason stands on the ifindex line of the output itself, whereas the
    // --field row above prints a bare "-" and puts the reason on standard error.
    EXPECT_NE(beyond.out.find("ifindex      - (no ifindex: the numbering plan has no room for it "
                              "(116386 is that of tengigabitethernet 1/0/1.10))\n"),
              std::string::npos)
        << beyond.out;
}

} // namespace
