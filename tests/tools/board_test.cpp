// vynconfig board: the plan of the default board, another family, the
// factory settings under the system root, and boards that are refused.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

TEST_F(vynconfig, board_text_shows_the_default_plan)
{
    const result r = run({"board"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Each piece is looked for anywhere in the output, so neither the order nor the other lines
    // are checked. The total of 12 is 4 gigabit and 8 10G ports; the 5 host ports are not in it.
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
    // One command line with the plan it must print. The entries of env are NAME=value strings for
    // the tool's environment.
    struct board_case {
        strings args;
        strings env;
        int family;
        unsigned gigabit, ten, host, total;
        // Positions count the gigabit ports first and the 10G ports after them. With 16 gigabit
        // ports, 10G port 1 is position 17 and port 8 is position 24, which follow the gigabit
        // fibre ports 7, 8, 15 and 16.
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
        // The trace reads two words, so every case needs at least two arguments.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const result r = run(c.args, {}, c.env);
        // Stops here on a failed run, with the tool's own message, before its output is parsed.
        ASSERT_EQ(r.status, 0) << r.err;
        const json_doc j{r.out};
        ASSERT_NE(j.doc, nullptr) << r.out;
        EXPECT_EQ(j.number({"family"}), c.family);
        EXPECT_EQ(j.number({"unit"}), c.unit);
        EXPECT_EQ(j.number({"ports", "gigabit"}), c.gigabit);
        EXPECT_EQ(j.number({"ports", "10g"}), c.ten);
        EXPECT_EQ(j.number({"ports", "host"}), c.host);
        EXPECT_EQ(j.number({"ports_total"}), c.total);
        // The count is checked against the length of the expected list, so a case states the ports
        // only once.
        EXPECT_EQ(j.number({"combination_ports", "count"}), c.combo.size());
        EXPECT_EQ(j.numbers({"combination_ports", "gigabit"}), c.combo);
        EXPECT_EQ(j.numbers({"fibre_ports", "gigabit"}), c.fibre_gig);
        EXPECT_EQ(j.numbers({"fibre_ports", "positions"}), c.positions);
        // These three sizes do not depend on the family: the same numbers hold for every case
        // above.
        EXPECT_EQ(cJSON_GetArraySize(j.at({"internal_kernel_interfaces"})), 21);
        EXPECT_EQ(cJSON_GetArraySize(j.at({"ifindex_ranges"})), 45);
        EXPECT_EQ(cJSON_GetArraySize(j.at({"ifindex_offsets"})), 10);
    }
}

// The plan's ranges are the same on every board; what a board allows is not.
TEST_F(vynconfig, board_ifindex_ranges_with_what_the_board_allows)
{
    // The numbers are doubles because cJSON hands numbers out as doubles; values of this size are
    // held exactly.
    struct range_case {
        std::string family;
        int type;
        double first, last, size;
        bool allowed;
    };
    // An empty range is written with last one below first, so size is still last - first + 1: 149
    // to 148 gives 0, and 149129 to 198256 gives 49128. Size and allowed are independent: the
    // range at 149 is empty on both families, yet family 28 allows the type and 29 does not.
    // Family 25 keeps the gigabit range 1 to 4 although it has 16 such ports.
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
        // row points into the document that j owns, so it may be used only while j lives. It stays
        // null when no entry has the wanted type.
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
    // Index 9 is the last of the 10 offset rows that board_json_on_two_boards counts.
    const cJSON *last = cJSON_GetArrayItem(j.at({"ifindex_offsets"}), 9);
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(last, "sub_type")), IFACE_TYPE_GRE_SUB);
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(last, "sub_offset")), 8193);
    // cJSON_IsNull is false for a missing item, so the key must be present with a JSON null.
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(last, "qinq_type")));
}

TEST_F(vynconfig, board_read_from_the_sysroot)
{
    // The directories come first, since an ofstream does not create them and would fail to open
    // without a word.
    fs::create_directories(dir / "root/etc/vyn");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool starts. Family 26 is not the default 29, so the values below can only come
    // from this file.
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
    // The byte 0xff never occurs in UTF-8. 0x01 is valid there by itself, yet it is expected
    // escaped as well.
    std::ofstream{dir / "root/etc/vyn/factory-settings"} << "family=26\nboard_type=VYN-\xff\x01\nhw_version=2.3\n";
    const result r = run({"--sysroot", (dir / "root").string(), "--json", "board"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json_doc j{r.out};
    // The expected text holds real backslashes: each of the two bytes has become four characters,
    // such as \xff, after the JSON's own escaping is undone.
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"board_type"})), "VYN-\\xff\\x01");
}

TEST_F(vynconfig, refused_boards_give_1_and_the_reason)
{
    struct refusal {
        // A case that wants JSON must put --json first, because the loop looks only at args[0] to
        // choose which check of standard output applies.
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
        // Each line is searched for with its newline, so text added after the reason fails the
        // case, while further lines around it are accepted.
        for (const auto &line : c.err)
            EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << r.err;
    }
}

// A directory or a device where the factory settings belong is no default
// board: the board is refused and interfaces fail with the board's line.
TEST_F(vynconfig, factory_settings_that_cannot_be_read_fail_the_board)
{
    const fs::path root = dir / "root";
    // The last component is made a directory too, so the settings' name exists but cannot be read
    // as a file.
    fs::create_directories(root / "etc/vyn/factory-settings");
    result r = run({"--sysroot", root.string(), "board"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vynconfig: board: the factory settings cannot be read\n"), std::string::npos) << r.err;
    // The empty directory has to go first: create_symlink throws when the name is already taken.
    fs::remove(root / "etc/vyn/factory-settings");
    // /dev/zero never reaches end of file, so a reader that went on to the end would not return.
    fs::create_symlink("/dev/zero", root / "etc/vyn/factory-settings");
    r = run({"--sysroot", root.string(), "iface", "gi1/0/1"});
    EXPECT_EQ(r.status, 1);
    // Compared whole, unlike the search above: this must be the only line on standard error.
    EXPECT_EQ(r.err, "vynconfig: gi1/0/1: no such port: the board's port plan cannot be read\n");
}

} // namespace
