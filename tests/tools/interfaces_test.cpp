// vynconfig iface, vlans, range and fold: names and numbers of interfaces.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// ---- iface ---------------------------------------------------------------

TEST_F(vynconfig, iface_text_and_json_on_two_boards)
{
    // For a text row out_has is searched for in the output; for a JSON row it must equal the long
    // name. The ifindex default of -1 is not looked at in text rows.
    struct iface_case {
        strings args;
        int status;
        std::string out_has; // text: one block's lines; JSON: the long name of the first
        std::string err_ends;
        double ifindex = -1; // JSON: the first interface's ifindex
    };
    // Rows without --board run on a board with 4 gigabit ports. A bare number is read as an
    // ifindex, so 4 finds gi1/0/4 and 1002 finds port-channel 2. QinQ numbers fit 50000000 +
    // (outer - 1) * 4094 + inner on the first port: 50004095 is 4095 above the base, which gives
    // outer 2 and inner 1. 4294967296 is 2 to the power 32, one more than 32 bits can hold. The
    // index counts from 0, so gi1/0/3 is port 2.
    const std::vector<iface_case> cases = {
        {{"iface", "gi1/0/3"}, 0,
         "input        gi1/0/3\ntype         gigabitethernet (0)\nlong name    gigabitethernet 1/0/3\n"
         "short name   gi1/0/3\nkernel name  gi1_3\nifindex      3\n"
         "path         interfaces|ports|gigabitethernet 1/0/3\nindex        port 2\nvalid        yes\n",
         ""},
        // 16 gigabit ports on family 25, 4 on 29; a refused port has no ifindex
        {{"--board", "25", "iface", "gi1/0/16"}, 0, "ifindex      16\n", ""},
        {{"iface", "gi1/0/16"}, 1, "ifindex      -\npath         interfaces|ports|gigabitethernet 1/0/16\n"
                                   "index        port 15\nvalid        no: no such port: this board has gigabit ports 1-4\n",
         "vynconfig: gi1/0/16: no such port: this board has gigabit ports 1-4\n"},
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
        expect_exit(r, c.status, c.err_ends);
        // The choice rests on the first argument, so a JSON row must put --json there; placed
        // later, the row would be checked as text.
        if (c.args[0] == "--json") {
            const json_doc j{r.out};
            const cJSON *first = cJSON_GetArrayItem(j.at({"interfaces"}), 0);
            EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(first, "long")), c.out_has.c_str()) << r.out;
            // Holds for the rows given because each JSON row names a valid interface; a refused
            // one would need a check of its own.
            EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(first, "valid")));
            EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(first, "ifindex")), c.ifindex);
        } else {
            EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
        }
    }
}

TEST_F(vynconfig, iface_reads_standard_input_valid_and_invalid_lines)
{
    // The input mixes a CRLF ending, a blank line, spaces around a name, a bare ifindex and a last
    // line without a newline.
    const result r = run({"--json", "iface", "po2", "-"}, "gi1/0/1\r\n\n  bogus  \nte1/0/9\n13001\nloopback 3");
    // One refused line is enough for status 1, though the valid ones are still listed.
    EXPECT_EQ(r.status, 1);
    // The refusals come in input order with the spaces trimmed, and the blank line gives no
    // message.
    EXPECT_EQ(r.err, "vynconfig: bogus: neither an interface name nor a kernel interface name\n"
                     "vynconfig: te1/0/9: no such port: this board has 10G ports 1-8\n");
    const json_doc j{r.out};
    strings inputs, longs;
    const cJSON *item;
    // The macro walks the linked list of children and needs the pointer declared beforehand; on a
    // null array it makes no pass, and the comparisons below then fail on empty lists.
    cJSON_ArrayForEach(item, j.at({"interfaces"}))
    {
        inputs.emplace_back(cJSON_GetStringValue(cJSON_GetObjectItem(item, "input")));
        const char *l = cJSON_GetStringValue(cJSON_GetObjectItem(item, "long"));
        // Falls back to the error text when there is no long name, so one list shows both
        // outcomes. te1/0/9 is refused yet still has a long name, because its form is sound and
        // just the port is absent; bogus cannot be read at all and shows its reason.
        longs.emplace_back(l != nullptr ? l : cJSON_GetStringValue(cJSON_GetObjectItem(item, "error")));
    }
    // Six entries: po2 from the command line and five from standard input, in the order read. The
    // blank line is skipped and the carriage return is gone.
    EXPECT_EQ(inputs, (strings{"po2", "gi1/0/1", "bogus", "te1/0/9", "13001", "loopback 3"}));
    // 13001 is resolved as an ifindex to loopback 1, while "loopback 3" is taken as a name with
    // its inner space kept.
    EXPECT_EQ(longs, (strings{"port-channel 2", "gigabitethernet 1/0/1",
                              "neither an interface name nor a kernel interface name", "tengigabitethernet 1/0/9",
                              "loopback 1", "loopback 3"}));
}

// ---- vlans, range, fold ------------------------------------------------------

// Text output exactly; a refusal ends standard error with the tool's line
// (the library's own lines come before it).
TEST_F(vynconfig, vlans_range_and_fold_in_text)
{
    // The member out must match standard output exactly, while err_ends is what the end of
    // standard error is checked against.
    struct text_case {
        strings args;
        std::string input;
        int status;
        std::string out, err_ends;
    };
    // The operands of vlans are joined, so "vlan" and "4094,1-2" make one list. A refused VLAN
    // list prints nothing, but range prints the names it reached before the bad piece. range keeps
    // the order written; fold sorts and merges: ports 3, 1 and 2 become 1-3, and the final "3" is
    // the ifindex of gi1/0/3, a duplicate that adds nothing. Sub-interfaces 100 and 101 are 64 and
    // 65 in kernel names. --blank puts a space after each comma, and fold with no names gives an
    // empty line.
    const std::vector<text_case> cases = {
        {{"vlans", "vlan 7,1-5,3"}, "", 0, "vlans        1-5,7\ncount        6\n", ""},
        {{"vlans", "vlan", "4094,1-2"}, "", 0, "vlans        1-2,4094\ncount        3\n", ""},
        {{"vlans", ""}, "", 0, "vlans        none\ncount        0\n", ""},
        // a refusal gives the reason in a person's words, and only that
        {{"vlans", "vlan 4095"}, "", 1, "", "vynconfig: vlan 4095: no such VLAN: ids 1-4094\n"},
        {{"vlans", "gi1/0/1"}, "", 1, "", "vynconfig: gi1/0/1: not a VLAN: gigabitethernet 1/0/1\n"},
        // a bare list stands for its VLAN range text
        {{"vlans", "7,1-5,3"}, "", 0, "vlans        1-5,7\ncount        6\n", ""},

        {{"range", "gi1/0/3,gi1/0/1-2,po2"}, "", 0,
         "gigabitethernet 1/0/3\ngigabitethernet 1/0/1\ngigabitethernet 1/0/2\nport-channel 2\n", ""},
        {{"range", "--short", "vlan", "1-2,10"}, "", 0, "vlan 1\nvlan 2\nvlan 10\n", ""},
        {{"range", "--ifname", "gi1/0/1.100-101"}, "", 0, "gi1_1.64\ngi1_1.65\n", ""},
        // a pseudowire has no ifindex
        {{"range", "--ifindex", "gi1/0/4,te1/0/1,pw 1_10.0.0.1"}, "", 0, "4\n49\n-\n", ""},
        // the board bounds a port range: 4 gigabit ports on family 29, 16 on 25
        {{"range", "gi1/0/3-5"}, "", 1, "", "vynconfig: gi1/0/3-5: 5: no such port: this board has gigabit ports 1-4\n"},
        {{"--board", "25", "range", "--short", "gi1/0/15-16"}, "", 0, "gi1/0/15\ngi1/0/16\n", ""},
        {{"range", "gi1/0/1-2,bogus"}, "", 1, "gigabitethernet 1/0/1\ngigabitethernet 1/0/2\n",
         "vynconfig: gi1/0/1-2,bogus: bogus: not an interface name\n"},

        {{"fold", "gi1/0/3", "gi1/0/1", "gi1_2", "po3", "po2", "vlan5", "3"}, "", 0,
         "gigabitethernet 1/0/1-3,port-channel 2-3,vlan 5\n", ""},
        {{"fold", "--short", "--blank", "gi1/0/1.101", "gi1/0/1.100", "gi1/0/2"}, "", 0,
         "gi1/0/2, gi1/0/1.100-101\n", ""},
        {{"--board", "25", "fold", "--short", "gi1/0/16", "gi1/0/15", "te1/0/1"}, "", 0, "gi1/0/15-16,te1/0/1\n", ""},
        // refused names are left out; standard input mixes with arguments
        {{"fold", "--short", "po1", "-"}, "gi1_1\nbad\n\ngi1/0/16\r\n gi1/0/2 \n1002", 1, "gi1/0/1-2,po1-2\n",
         "vynconfig: bad: neither an interface name nor a kernel interface name\n"
         "vynconfig: gi1/0/16: no such port: this board has gigabit ports 1-4\n"},
        {{"fold", "-"}, "", 0, "\n", ""},
    };
    for (const auto &c : cases) {
        // The last argument tells most rows apart; for those ending in "-" the output in the
        // failure message does.
        SCOPED_TRACE(c.args.back());
        const result r = run(c.args, c.input);
        expect_exit(r, c.status, c.err_ends);
        // Checked for refused rows too, which pins whether a partial result is printed.
        EXPECT_EQ(r.out, c.out);
    }
}

// One JSON document each, also when some input is refused.
TEST_F(vynconfig, vlans_range_and_fold_in_json)
{
    // Each row checks one text member, chosen by key, beside the numbers that are checked for
    // every row.
    struct json_case {
        strings args;
        std::string input;
        int status;
        std::string key, value; // a text member of the document
        double count;           // the member "count"
        int items;              // entries of "interfaces"; -1 when absent
    };
    // Count and items can differ. fold reads te1_8, te1/0/7 and x: two are folded, so count is 2,
    // but the refused x is listed too, so there are 3 items. A range that fails at its second
    // piece keeps the 2 interfaces before it next to the error. "vlan all" stands for ids 1 to
    // 4094, hence 4094 entries.
    const std::vector<json_case> cases = {
        {{"--json", "vlans", "vlan 1-4094"}, "", 0, "vlans", "1-4094", 4094, -1},
        {{"--json", "vlans", "vlan 0"}, "", 1, "error", "no such VLAN: ids 1-4094", -1, -1},
        {{"--json", "range", "--ifname", "vlan all"}, "", 0, "column", "ifname", 4094, 4094},
        {{"--board", "25", "--json", "range", "gi1/0/1-16"}, "", 0, "input", "gi1/0/1-16", 16, 16},
        {{"--json", "range", "po1-2,nosuch"}, "", 1, "error", "nosuch: not an interface name", 2, 2},
        // fold lists its inputs as iface does: names, or the refusal
        {{"--json", "fold", "--short", "-"}, "te1_8\nte1/0/7\nx\n", 1, "range", "te1/0/7-8", 2, 3},
        {{"--board", "25", "--json", "fold", "gi1/0/16", "gi1/0/15"}, "", 0, "range", "gigabitethernet 1/0/15-16", 2, 2},
    };
    for (const auto &c : cases) {
        // Every row has at least three arguments, so the index of the last but one is in range.
        SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        const json_doc j{r.out};
        // The checks below read members of the document, so output that is not JSON ends the test
        // here and is printed.
        ASSERT_NE(j.doc, nullptr) << r.out;
        EXPECT_STREQ(cJSON_GetStringValue(j.at({c.key.c_str()})), c.value.c_str()) << r.out;
        EXPECT_EQ(j.number({"schema"}), 2);
        EXPECT_EQ(j.number({"count"}), c.count);
        const cJSON *items = j.at({"interfaces"});
        // cJSON_GetArraySize gives 0 for a null pointer, the same as for an empty list, so an
        // absent list is mapped to -1 to keep the two apart.
        EXPECT_EQ(items != nullptr ? cJSON_GetArraySize(items) : -1, c.items);
    }
    // every column gives the interfaces in one shape: their forms, null where there is none
    const result r = run({"--json", "range", "--ifindex", "gi1/0/4,pw 1_10.0.0.1"});
    const json_doc j{r.out};
    // Both entries are taken by position below, so their number is settled first.
    ASSERT_EQ(cJSON_GetArraySize(j.at({"interfaces"})), 2) << r.out;
    const cJSON *port = cJSON_GetArrayItem(j.at({"interfaces"}), 0), *pw = cJSON_GetArrayItem(j.at({"interfaces"}), 1);
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(port, "ifindex")), 4);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(port, "short")), "gi1/0/4");
    // A pseudowire has neither an ifindex nor a kernel name. Both keys must still be there with
    // null, since an absent key would not pass cJSON_IsNull.
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(pw, "ifindex"))) << r.out;
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(pw, "ifname"))) << r.out;
}

// The brief form, one line per interface as ip -br lists links: short
// name, kernel name, ifindex, valid; "-" where there is none, and a line
// for every input of iface, refused ones too.
TEST_F(vynconfig, brief_form_of_iface_and_range)
{
    // Builds an expected row with the columns padded to 20, 16 and 10 characters and the last one
    // left unpadded. The names used here fit their columns and the buffer.
    const auto line = [](const char *s, const char *k, const char *i, const char *v) {
        char text[128];
        std::snprintf(text, sizeof text, "%-20s %-16s %-10s %s\n", s, k, i, v);
        return std::string{text};
    };
    const result range = run({"range", "--brief", "gi1/0/3-4,po1,pw 1_10.0.0.1"});
    expect_exit(range, 0, "");
    // The pseudowire shows "-" for its kernel name and ifindex and is still valid: having no
    // number is not a refusal.
    EXPECT_EQ(range.out, line("gi1/0/3", "gi1_3", "3", "yes") + line("gi1/0/4", "gi1_4", "4", "yes") +
                             line("po1", "po1", "1001", "yes") + line("pw 1_10.0.0.1", "-", "-", "yes"));
    // The second input line is blank. In this form it gets a row of its own, with "-" for the
    // names, where the JSON list leaves blank lines out.
    const result iface = run({"iface", "--brief", "gi1_2", "-"}, "bogus\n\ngi1/0/9\n50004095\n");
    EXPECT_EQ(iface.status, 1);
    // gi1/0/9 has a sound form, so its short and kernel names are shown, but the board has no such
    // port and its ifindex is "-". For bogus, which cannot be read, just the input text is shown.
    EXPECT_EQ(iface.out, line("gi1/0/2", "gi1_2", "2", "yes") + line("bogus", "-", "-", "no") +
                             line("-", "-", "-", "no") + line("gi1/0/9", "gi1_9", "-", "no") +
                             line("gi1/0/1.2.1", "gi1_1.2.1", "50004095", "yes"));
    // JSON: the interfaces in the shape every list of them has
    const json_doc j{run({"--json", "range", "--brief", "gi1/0/3"}).out};
    const cJSON *first = cJSON_GetArrayItem(j.at({"interfaces"}), 0);
    // The column member names the form that was asked for; it does not change which members an
    // interface has.
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"column"})), "brief");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(first, "short")), "gi1/0/3");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(first, "ifname")), "gi1_3");
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(first, "ifindex")), 3);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(first, "valid")));
}

// Union, intersection and difference of two VLAN lists, printed normalised.
TEST_F(vynconfig, vlan_list_set_operations)
{
    // The count of -1 in refused rows is a filler: those rows never compare it.
    struct set_case {
        strings args;
        int status;
        std::string vlans; // the normalised result; "" when refused
        int count;
        std::string err_ends;
    };
    // Take A as 1-5,7 and B as 4-10. The union closes the gap at 6 and gives 1-10, 10 ids; the
    // intersection is 4, 5 and 7; A minus B leaves 1-3. The word vlan before a list is optional.
    // Disjoint lists give an empty result with status 0, which is not a refusal. A single list is
    // a usage error, status 2, because the operation needs two.
    const std::vector<set_case> cases = {
        {{"--union", "1-5,7", "vlan 4-10"}, 0, "1-10", 10, ""},
        {{"--intersect", "1-5,7", "4-10"}, 0, "4-5,7", 3, ""},
        {{"--minus", "1-5,7", "4-10"}, 0, "1-3", 3, ""},
        {{"--minus", "1-4094", "2-4094"}, 0, "1", 1, ""},
        {{"--intersect", "1-3", "5-7"}, 0, "", 0, ""},
        {{"--union", "1-3", "vlan 5000"}, 1, "", -1, "vynconfig: vlan 5000: no such VLAN: ids 1-4094\n"},
        {{"--minus", "abc", "1"}, 1, "", -1, "vynconfig: abc: not an interface name\n"},
        {{"--union", "1-3"}, 2, "", -1, "vynconfig: --union takes two VLAN lists, A and B; see 'vynconfig --help'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined_args(c.args));
        strings args{"vlans"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const result text = run(args);
        expect_exit(text, c.status, c.err_ends);
        // A refused row has no lists to print, so the text output is compared for successes alone.
        if (c.status == 0) {
            // Text output writes "none" for an empty result, so the expected line is built to
            // match.
            EXPECT_EQ(text.out, "vlans        " + (c.vlans.empty() ? "none" : c.vlans) + "\ncount        " +
                                    std::to_string(c.count) + "\n");
        }
        // A usage error ends before any document is made, so there is nothing to parse.
        if (c.status == 2)
            continue;
        // --json belongs to the tool and not to vlans, so it goes in front of the subcommand.
        args.insert(args.begin(), "--json");
        const json_doc j{run(args).out};
        ASSERT_NE(j.doc, nullptr);
        // The document names the operation without its dashes; skipping two characters turns
        // "--union" into "union".
        EXPECT_STREQ(cJSON_GetStringValue(j.at({"operation"})), c.args[0].c_str() + 2);
        // Both lists are given back as inputs even when one of them was refused.
        EXPECT_EQ(cJSON_GetArraySize(j.at({"inputs"})), 2);
        if (c.status == 0) {
            // Here an empty result is an empty string, not "none" as in the text form.
            EXPECT_STREQ(cJSON_GetStringValue(j.at({"vlans"})), c.vlans.c_str());
            EXPECT_EQ(j.number({"count"}), c.count);
            EXPECT_TRUE(cJSON_IsNull(j.at({"error"})));
        } else {
            // A refusal gives null where an empty result gives an empty string, so a caller can
            // tell the two apart without reading the error.
            EXPECT_TRUE(cJSON_IsNull(j.at({"vlans"})));
            // Any text will do here, since the wording was already checked on standard error
            // above.
            EXPECT_NE(cJSON_GetStringValue(j.at({"error"})), nullptr);
        }
    }
}

} // namespace
