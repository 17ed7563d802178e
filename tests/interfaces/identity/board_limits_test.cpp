// Number limits and configurable types on the board this process runs on.
//
// The board is fixed for the life of a process, so ctest runs the program
// once per board family (VYN_BOARD_FAMILY); families without a ports table
// stand for a board whose port plan cannot be built.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using vyn::test::channel;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Board counts in the order of the port maxima.
enum kind { fixed = -1, gig, ten, twe, fo, fi, hu, oob, host, serial };

struct limit {
    // Values from gig up are indexes into the array that counts() returns. fixed is -1, so it must
    // be tested for before indexing.
    kind by;      // the board count that bounds the number, or fixed
    // Read only when by is fixed; the board rows carry 0 here as a filler.
    unsigned max; // the limit when fixed (0: none)
};

// clang-format off
const std::array<limit, IFACE_TYPE_COUNT> limits{{
    {gig, 0}, {ten, 0}, {twe, 0}, {fo, 0}, {fi, 0}, {hu, 0}, {oob, 0}, {host, 0},  // 0-7
    {fixed, 0}, {fixed, 12}, {fixed, 1},                                            // 8-10
    {gig, 0}, {ten, 0}, {twe, 0}, {fo, 0}, {fi, 0}, {hu, 0}, {oob, 0},              // 11-17
    {fixed, 12}, {fixed, 8169}, {fixed, 3200},                                      // 18-20
    {gig, 0}, {ten, 0}, {twe, 0}, {fo, 0}, {fi, 0}, {hu, 0}, {oob, 0},              // 21-27
    {fixed, 12}, {fixed, 500}, {fixed, 32}, {fixed, 10}, {fixed, 500},              // 28-32
    {fixed, 3200}, {fixed, 8169}, {fixed, 500}, {fixed, 128}, {fixed, 10},          // 33-37
    {fixed, 10}, {fixed, 10}, {fixed, 16}, {fixed, 500}, {fixed, 1}, {fixed, 1},    // 38-43
    {fixed, 4}, {fixed, 0}, {fixed, 0}, {fixed, 0}, {fixed, 10}, {fixed, 0},        // 44-49
    {fixed, 0}, {fixed, 0}, {fixed, 0}, {fixed, 0}, {fixed, 16}, {fixed, 0},        // 50-55
}};
// clang-format on

bool plan_expected()
{
    // An unset variable counts as a board with a plan. The null test has to come first, since a
    // std::string cannot be built from a null pointer.
    const char *family = std::getenv("VYN_BOARD_FAMILY");
    return family == nullptr || (std::string(family) != "15" && std::string(family) != "45");
}

// The board's counts as the board code reports them (all 0 without a plan).
std::array<uint32_t, 9> counts()
{
    // Nine slots, one for each kind from gig (0) to serial (8).
    std::array<uint32_t, 9> c{};
    const int rc = VYNinterfaces_ports_max_get(c.data());
    EXPECT_EQ(rc, plan_expected() ? 0 : -1);
    // Whatever a failed call left in the array is discarded, so each board-bound limit is then
    // expected to be 0.
    if (rc != 0)
        c.fill(0);
    return c;
}

// Type 14 is bounded by fo, so its limit is c[3]; type 9 is fixed and gives 12 on any board. The
// index is unchecked: type must lie within the table.
unsigned expected_max(int type, const std::array<uint32_t, 9> &c)
{
    const limit &l = limits[static_cast<size_t>(type)];
    return l.by == fixed ? l.max : c[static_cast<size_t>(l.by)];
}

// Keeps only library lines that begin with the config prefix, so other output does not upset an
// exact comparison. Searching backwards from position 0 makes rfind a plain prefix test.
strings config_lines(const log_capture &log)
{
    strings out;
    for (const std::string &t : log.texts(channel::library))
        if (t.rfind("%VYN_CONFIG", 0) == 0)
            out.push_back(t);
    return out;
}

} // namespace

TEST(board_limits, max_number_of_every_type)
{
    const auto c = counts();
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type)
        EXPECT_EQ(VYNconfig_iface_max_number_get(type), expected_max(type, c)) << type;
    // 256 and 0x10000 have a low byte of 0. They must give 0 and not the limit of type 0, so the
    // type may not be narrowed before the range check.
    for (int type : {-1, 56, 255, 256, 0x10000})
        EXPECT_EQ(VYNconfig_iface_max_number_get(type), 0u) << type;
}

TEST(board_limits, configurable_types)
{
    const auto c = counts();
    for (int type = -1; type <= 60; ++type) {
        // Skipped and invalid types both keep 0 and differ only in the line they log. The special
        // cases are tested first because 10, 45, 46 and 47 also fall into the 9 to 50 range below.
        int expected = 0;
        std::string line;
        if (type == 7 || type == 8 || type == 10)
            line = "%VYN_CONFIG-D-DBG: <VYNconfig_iface_type_is_allowed:N> skipped: " + std::to_string(type);
        else if ((type >= 0 && type <= 6) || (type >= 11 && type <= 17) || (type >= 21 && type <= 27))
            expected = c[static_cast<size_t>(limits[static_cast<size_t>(type)].by)] > 0;
        else if (type == 45 || type == 46)
            expected = c[serial] > 0;
        else if (type == 47)
            expected = 0;
        else if (type >= 9 && type <= 50)
            expected = 1;
        else
            line = "%VYN_CONFIG-E-ERR: <VYNconfig_iface_type_is_allowed:N> invalid type: " + std::to_string(type);
        log_capture log;
        EXPECT_EQ(VYNconfig_iface_type_is_allowed(type), expected) << type;
        // An empty line means that no config line may appear; type 47, for one, is turned down in
        // silence.
        EXPECT_EQ(config_lines(log), line.empty() ? strings{} : strings{line}) << type;
    }
}

TEST(board_limits, number_validity_at_the_limits)
{
    const auto c = counts();
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type) {
        const unsigned max = expected_max(type, c);
        for (unsigned number : {0u, 1u, max, max + 1, 65535u}) {
            log_capture log;
            const iface_desc d = vyn::test::desc_of(type, 1, 0, number);
            // These two types accept every number tried, even 0 and 65535, although the table
            // gives each a limit of 1.
            if (type == IFACE_TYPE_VLAN || type == IFACE_TYPE_E1_LINK) {
                EXPECT_EQ(VYNconfig_iface_desc_number_is_valid(&d), 1) << type;
            } else if (max == 0) {
                // A limit of 0 refuses every number, and the log blames the type. On a board
                // without a plan this includes the port types.
                EXPECT_EQ(VYNconfig_iface_desc_number_is_valid(&d), 0) << type;
                EXPECT_EQ(config_lines(log), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_number_is_valid> "
                                                     "invalid iface type: " + std::to_string(type)});
            } else {
                // Both ends count as valid. With the limit 12 of type 9, numbers 1 and 12 pass
                // while 0, 13 and 65535 fail, and nothing is logged.
                EXPECT_EQ(VYNconfig_iface_desc_number_is_valid(&d), number >= 1 && number <= max)
                    << type << " number " << number;
                EXPECT_TRUE(log.texts().empty());
            }
        }
    }
    log_capture log;
    EXPECT_EQ(VYNconfig_iface_desc_number_is_valid(nullptr), 0);
    // The unset type is -1, so it must be refused before it can serve as a table index.
    const iface_desc unset = iface_desc_make(IFACE_TYPE_UNSET);
    EXPECT_EQ(VYNconfig_iface_desc_number_is_valid(&unset), 0);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_iface_desc_number_is_valid:N> PTR_IS_NULL: desc",
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_number_is_valid> invalid iface type: -1",
    }));
}
