// Equality, display order, list order and the sort of descriptors.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using strings = std::vector<std::string>;

namespace {

// Reduces a result to -1, 0 or 1, because the ordering functions promise a sign and not a size: -3
// becomes -1 and 66 becomes 1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

// This comparison only tells equal (0) from different (1) and gives no order, so swapping the
// arguments must not change the result. Fields a type does not carry are ignored: for type 29,
// unit 1 slot 0 equals unit 3 slot 7.
TEST(desc_cmp, equality_by_the_fields_each_type_carries)
{
    struct {
        const char *what;
        iface_desc l, r;
        int expected;
    } const cases[] = {
        {"same port", desc_of(0, 1, 0, 3), desc_of(0, 1, 0, 3), 0},
        {"ports on two units", desc_of(0, 1, 0, 3), desc_of(0, 2, 0, 3), 1},
        {"e1 slots", desc_of(43, 1, 2, 1), desc_of(43, 1, 3, 1), 1},
        {"qinq inner vid", desc_of(21, 1, 0, 3, 10, 20), desc_of(21, 1, 0, 3, 10, 21), 1},
        {"sub vid", desc_of(11, 1, 0, 3, 10), desc_of(11, 1, 0, 3, 11), 1},
        {"port and its sub", desc_of(0, 1, 0, 3), desc_of(11, 1, 0, 3), 1},
        {"vti unit ignored", desc_of(29, 1, 0, 5), desc_of(29, 3, 7, 5), 0},
        {"vti numbers", desc_of(29, 0, 0, 5), desc_of(29, 0, 0, 6), 1},
        {"tunnel sub vid", desc_of(19, 0, 0, 5, 1), desc_of(19, 0, 0, 5, 2), 1},
        {"pw by id and neighbour", pw_of(49, 7, 0x0a000001), pw_of(49, 7, 0x0a000001), 0},
        {"pw neighbours", pw_of(49, 7, 0x0a000001), pw_of(49, 7, 0x0a000002), 1},
        {"dypw ids", pw_of(51, 0x01000000, 1), pw_of(51, 0x02000000, 1), 1},
        {"unset", iface_desc_make(IFACE_TYPE_UNSET), iface_desc_make(IFACE_TYPE_UNSET), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VYNconfig_iface_desc_cmp(&c.l, &c.r), c.expected) << c.what;
        EXPECT_EQ(VYNconfig_iface_desc_cmp(&c.r, &c.l), c.expected) << c.what;
    }
    // Bytes 1-4 of a pseudowire are one id: the slot byte belongs to it.
    iface_desc a = pw_of(49, 0x00000100, 0), b = a;
    EXPECT_EQ(VYNconfig_iface_desc_cmp(&a, &b), 0);
    // Only the slot byte changes, yet the pseudowires now differ, because that byte is part of the
    // id. The type 29 row above differs in its slot as well and still compares equal.
    b.slot = 2;
    EXPECT_EQ(VYNconfig_iface_desc_cmp(&a, &b), 1);
}

TEST(desc_cmp, null_arguments)
{
    log_capture log;
    const iface_desc d = desc_of(0, 1, 0, 1);
    // With both pointers null only l_desc is reported, so the left side is checked first and the
    // call stops there.
    EXPECT_EQ(VYNconfig_iface_desc_cmp(nullptr, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_desc_cmp(&d, nullptr), -1);
    EXPECT_EQ(VYNconfig_iface_desc_cmp_print(nullptr, &d), -1);
    EXPECT_EQ(VYNconfig_iface_desc_cmp_print(&d, nullptr), -1);
    EXPECT_EQ(VYNconfig_compare_desc(&d, nullptr), -1);
    // The count of 3 claims elements that do not exist, so the pointer has to be checked before
    // anything is read.
    EXPECT_EQ(VYNconfig_iface_desc_sort(nullptr, 3), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_iface_desc_cmp:N> PTR_IS_NULL: l_desc",
        "<vyn_test(4242):VYNconfig_iface_desc_cmp:N> PTR_IS_NULL: r_desc",
        "<vyn_test(4242):VYNconfig_iface_desc_cmp_print:N> PTR_IS_NULL: i",
        "<vyn_test(4242):VYNconfig_iface_desc_cmp_print:N> PTR_IS_NULL: j",
        "<vyn_test(4242):VYNconfig_compare_desc:N> PTR_IS_NULL: b",
        "<vyn_test(4242):VYNconfig_iface_desc_sort:N> PTR_IS_NULL: descs",
    }));
}

TEST(desc_is_valid, only_the_unset_descriptor_is_invalid)
{
    EXPECT_EQ(VYNconfig_iface_desc_is_valid(iface_desc_make(IFACE_TYPE_UNSET)), 0);
    // The unset type carries no unit, so unit and slot do not make it valid.
    EXPECT_EQ(VYNconfig_iface_desc_is_valid(desc_of(-1, 3, 4, 0)), 0);
    // A single non-zero number, or a vid as in the next line, is enough to make the descriptor
    // count as set even though its type is still -1.
    EXPECT_EQ(VYNconfig_iface_desc_is_valid(desc_of(-1, 0, 0, 1)), 1);
    EXPECT_EQ(VYNconfig_iface_desc_is_valid(desc_of(-1, 0, 0, 0, 1)), 1);
    // No unit or number is given here: this check asks only whether anything is set, unlike the
    // strict one.
    EXPECT_EQ(VYNconfig_iface_desc_is_valid(iface_desc_make(IFACE_TYPE_PORT_GIG)), 1);
}

// The fields count in the order type, number, slot, vid, innervid. Ids and neighbours must be
// compared as unsigned values without subtracting: 0 - 0x80000001 wraps to 0x7fffffff, which is
// positive and would put the smaller id last.
TEST(desc_cmp_print, display_order)
{
    struct {
        const char *what;
        iface_desc i, j;
        int sign;
    } const cases[] = {
        {"type first", desc_of(1, 1, 0, 1), desc_of(0, 4, 0, 9), 1},
        {"unit takes no part", desc_of(0, 2, 0, 3), desc_of(0, 1, 0, 3), 0},
        {"number before slot", desc_of(43, 1, 5, 1), desc_of(43, 1, 1, 2), -1},
        {"slot", desc_of(43, 1, 5, 1), desc_of(43, 1, 1, 1), 1},
        {"vid", desc_of(11, 1, 0, 3, 10), desc_of(11, 1, 0, 3, 4095), -1},
        {"innervid", desc_of(21, 1, 0, 3, 10, 30), desc_of(21, 1, 0, 3, 10, 20), 1},
        {"unset type sorts first", desc_of(-1, 0, 0, 0), desc_of(0, 1, 0, 1), -1},
        {"pw ids", pw_of(49, 1, 9), pw_of(49, 2, 1), -1},
        {"pw neighbours", pw_of(49, 2, 9), pw_of(49, 2, 1), 1},
        {"pw ids far apart", pw_of(49, 0, 0), pw_of(49, 0x80000001u, 0), -1},
        {"pw neighbours far apart", pw_of(49, 5, 0xf0000000u), pw_of(49, 5, 1), 1},
        // A dynamic pseudowire is ordered by the number, slot, vid and innervid bytes.
        {"dypw by number bytes", pw_of(51, 2, 0x00000001), pw_of(51, 1, 0x00000002), -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(VYNconfig_iface_desc_cmp_print(&c.i, &c.j)), c.sign) << c.what;
        // Swapping the arguments must flip the sign; a sort gives no dependable order without
        // that.
        EXPECT_EQ(sign(VYNconfig_iface_desc_cmp_print(&c.j, &c.i)), -c.sign) << c.what;
    }
}

// A port type, its sub-interface and its QinQ type share one rank, as 0, 11 and 21 do. Only the
// low 8 bits count: 312 becomes 56, which is invalid and ranks equal to 255, while 300 becomes 44
// and ranks after it. Invalid values come before all valid ones.
TEST(type_family_compare, ranks_families_and_invalid_values)
{
    struct {
        int a, b;
        int sign;
    } const cases[] = {
        {0, 11, 0}, {11, 21, 0}, {21, 0, 0}, {9, 28, 0}, {19, 34, 0}, {33, 20, 0}, {6, 27, 0},
        {0, 1, -1}, {21, 1, -1}, {7, 47, -1}, {47, 45, -1}, {45, 9, -1}, {28, 8, -1},
        {10, 52, -1}, {29, 39, -1}, {55, 6, -1}, {6, 40, -1}, {40, 54, -1}, {54, 46, -1},
        {34, 35, -1}, {20, 34, -1},
        {-1, 0, -1}, {56, 46, -1}, {255, 312, 0}, {255, 300, -1}, {0, 56, 1},
        {0x100, 0x101, -1}, // low 8 bits: gigabit before 10G
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(VYNconfig_iface_type_family_compare(c.a, c.b)), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(sign(VYNconfig_iface_type_family_compare(c.b, c.a)), -c.sign) << c.a << " " << c.b;
    }
    // The exact values are checked here, so the result is a distance between ranks and not just a
    // sign.
    EXPECT_EQ(VYNconfig_iface_type_family_compare(0, 1), -3);
    EXPECT_EQ(VYNconfig_iface_type_family_compare(46, 0), 66);
}

// Family decides first and unit next, so a QinQ on unit 1 number 9 precedes a port on unit 2
// number 1. A vid or innervid of 4095 means none and comes before any value, whereas the display
// order takes it as a plain number and puts 10 ahead of it.
TEST(compare_desc, list_order_steps)
{
    struct {
        const char *what;
        iface_desc a, b;
        int sign;
    } const cases[] = {
        {"family before unit", desc_of(1, 1, 0, 1), desc_of(0, 2, 0, 1), 1},
        {"port before its sub", desc_of(0, 1, 0, 2), desc_of(11, 1, 0, 2, 10), -1},
        {"sub before its qinq", desc_of(11, 1, 0, 2, 10), desc_of(21, 1, 0, 2, 10, 20), -1},
        {"unit of one family", desc_of(21, 1, 0, 9, 10, 20), desc_of(0, 2, 0, 1), -1},
        {"slot", desc_of(43, 1, 2, 1), desc_of(43, 1, 1, 1), 1},
        {"number", desc_of(29, 0, 0, 5), desc_of(29, 0, 0, 6), -1},
        {"unit ignored without units", desc_of(29, 9, 0, 5), desc_of(29, 1, 0, 5), 0},
        {"vid none first", desc_of(19, 0, 0, 5, 4095), desc_of(34, 0, 0, 5, 1), -1},
        {"vid value", desc_of(11, 1, 0, 2, 20), desc_of(11, 1, 0, 2, 10), 1},
        {"innervid none first", desc_of(21, 1, 0, 2, 10, 3), desc_of(21, 1, 0, 2, 10, 4095), 1},
        {"pw ids", pw_of(49, 1, 9), pw_of(49, 2, 0), -1},
        {"pw ids far apart", pw_of(49, 0, 0), pw_of(49, 0xffffffffu, 0), -1},
        {"dypw neighbours", pw_of(51, 2, 0x0a000002), pw_of(51, 2, 0x0a000001), 1},
        {"pw equal", pw_of(49, 2, 1), pw_of(49, 2, 1), 0},
        {"unset first", iface_desc_make(IFACE_TYPE_UNSET), desc_of(0, 1, 0, 1), -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(VYNconfig_compare_desc(&c.a, &c.b)), c.sign) << c.what;
        // Checked both ways because the sort depends on the two directions agreeing.
        EXPECT_EQ(sign(VYNconfig_compare_desc(&c.b, &c.a)), -c.sign) << c.what;
    }
}

TEST(desc_sort, lists_ports_subs_and_channels_in_order)
{
    const iface_desc gi = desc_of(0, 1, 0, 2), gi_sub = desc_of(11, 1, 0, 2, 10), te = desc_of(1, 1, 0, 1),
                     po = desc_of(9, 1, 0, 1), unset = iface_desc_make(IFACE_TYPE_UNSET),
                     gi_qinq = desc_of(21, 1, 0, 2, 10, 20), aux = desc_of(46, 0, 0, 1),
                     pw = pw_of(49, 3, 0x0a000001);
    // Deliberately out of order, with the three interfaces of one port scattered.
    std::vector<iface_desc> descs{po, aux, te, gi_qinq, pw, gi_sub, unset, gi};
    ASSERT_EQ(VYNconfig_iface_desc_sort(descs.data(), descs.size()), 0);
    // te has number 1 and gi has number 2, yet te follows the whole gi group, because family
    // outranks number. Within that group the port comes first, then the sub-interface, then the
    // QinQ. No two entries compare equal, so the result does not depend on the sort being stable.
    const std::vector<iface_desc> expected{unset, gi, gi_sub, gi_qinq, te, po, pw, aux};
    ASSERT_EQ(descs.size(), expected.size());
    // Comparing whole descriptors byte by byte also catches an element that was altered or
    // duplicated while being moved.
    for (size_t k = 0; k < descs.size(); ++k)
        EXPECT_EQ(std::memcmp(&descs[k], &expected[k], sizeof(iface_desc)), 0) << k;
}

TEST(desc_sort, short_arrays_are_left_alone)
{
    log_capture log;
    iface_desc one = desc_of(0, 1, 0, 1);
    // One element or none is already sorted, so both calls succeed without a log line.
    EXPECT_EQ(VYNconfig_iface_desc_sort(&one, 1), 0);
    EXPECT_EQ(VYNconfig_iface_desc_sort(&one, 0), 0);
    EXPECT_TRUE(log.texts().empty());
}
