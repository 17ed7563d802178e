// The syslog process table: ids are positions, the lookups, and the row
// that names no process.
#include <vynconfig/keywords.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(syslog_processes, a_walk_to_the_row_without_a_filter_meets_every_row_once)
{
    std::set<std::string> names;
    uint32_t i = 0;
    // The row with a null filter ends the walk, and it sits at position 61.
    for (; process_pairs[i].filter != nullptr; ++i) {
        EXPECT_EQ(process_pairs[i].id, i);
        // insert reports false for a name already present. Names are therefore unique, and at most
        // one row can have an empty name.
        EXPECT_TRUE(names.insert(process_pairs[i].name).second) << process_pairs[i].name;
    }
    EXPECT_EQ(i, 61u);
    EXPECT_STREQ(process_pairs[i].name, "others");
}

TEST(syslog_processes, lookups_find_the_row_by_id_and_by_exact_name)
{
    const syslog_process *routing = VYNconfig_syslog_process_get_by_name("routing");
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing->id, 42u);
    for (const char *pattern :
         {"program(\".*OSPF.*\")", "program(\".*BGP.*\")", "program(\".*RIP.*\")", "program(\".*IS-IS.*\")"})
        EXPECT_NE(std::strstr(routing->filter, pattern), nullptr) << pattern;
    EXPECT_EQ(VYNconfig_syslog_process_get_by_id(42), routing);

    const syslog_process *others = VYNconfig_syslog_process_get_by_id(61);
    // The row that ends the walk is still a process the lookups return. A caller must check its
    // filter for null before using it as a string.
    ASSERT_NE(others, nullptr);
    EXPECT_STREQ(others->name, "others");
    EXPECT_EQ(others->filter, nullptr);
    EXPECT_EQ(VYNconfig_syslog_process_get_by_name("others"), others);

    EXPECT_STREQ(VYNconfig_syslog_process_get_by_id(5)->filter, "program(\"klish\")");
    EXPECT_EQ(VYNconfig_syslog_process_get_by_name("lldpd")->id, 28u);
    // Addresses are compared, so the lookup has to return the table's own row. An empty name is
    // skipped because looking it up finds nothing.
    for (const syslog_process &p : process_pairs) {
        if (p.name[0] != '\0') {
            EXPECT_EQ(VYNconfig_syslog_process_get_by_name(p.name), &p) << p.name;
        }
    }
}

TEST(syslog_processes, lookups_return_no_invented_process)
{
    // Id 27 lies inside the table and still gives null, so a range check alone is not enough. 62
    // is the first id past the last row.
    EXPECT_EQ(VYNconfig_syslog_process_get_by_id(27), nullptr);
    EXPECT_EQ(VYNconfig_syslog_process_get_by_id(62), nullptr);
    EXPECT_EQ(VYNconfig_syslog_process_get_by_id(UINT32_MAX), nullptr);
    // Names must match in case and length: a shortened name, a trailing blank and a filter text
    // all find nothing.
    for (const char *name : {"", "Routing", "routin", "routing ", "program(\"klish\")"})
        EXPECT_EQ(VYNconfig_syslog_process_get_by_name(name), nullptr) << name;
    EXPECT_EQ(VYNconfig_syslog_process_get_by_name(nullptr), nullptr);
}
