// The ranges display table built with each of its allocations failing in
// turn: every call gives -1 with one line, nothing escapes, nothing leaks
// (under AddressSanitizer), and a later call builds the table after all.
// The table is built once per process, so this runs in a process of its own
// (the ctest entry interfaces_ifindex_alloc_sweep).
#include "alloc_fail.hpp"
#include "capture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <string>

using vyn::test::alloc_sweep;
using vyn::test::outcome;

TEST(ifindex_alloc_sweep, DISABLED_the_ranges_table_is_built_by_a_later_call_after_memory_ran_out)
{
    // The board plan first: its build has a sweep of its own.
    uint32_t max[VYN_BOARD_PORT_KINDS];
    ASSERT_EQ(VYNinterfaces_ports_max_get(max), 0);
    vyn::test::log_capture log;
    const ifindex_range_row *rows = nullptr;
    uint32_t count = 0;
    // The last run may have allocated nothing: the run before it can end
    // well with its last allocation failing (registering the table's
    // destructor with the C library may find no memory, and then it is not
    // registered).
    alloc_sweep([&] {
        const int rc = VYNconfig_ifindex_ranges_table_get(&rows, &count);
        return rc == 0 ? outcome::succeeded : rc == -1 ? outcome::failed : outcome::wrong;
    });
    EXPECT_NE(rows, nullptr);
    EXPECT_GT(count, 0U);
    EXPECT_FALSE(log.texts().empty()); // the runs that failed
    for (const std::string &line : log.texts())
        EXPECT_EQ(line, "%VYN_CONFIG-E-ERR: <VYNconfig_ifindex_ranges_table_get:N> out of memory");
}
