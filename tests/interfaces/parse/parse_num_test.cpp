// The number step on its own: the patterns of every type family, including
// the types that no display word reaches.
#include "capture.hpp"
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/desc_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using vyn::test::same;
using strings = std::vector<std::string>;

TEST(iface_desc_str_parse_num, reads_the_pattern_of_the_type_it_is_given)
{
    constexpr int refused = -2; // marks a case that must fail
    const struct {
        int type;
        const char *num;
        iface_desc want; // type refused: the call fails
    } cases[] = {
        // The Ethernet patterns go from the longest to the shortest: the
        // numbers decide the type within the family, whatever came in.
        {12, "1/0/3", desc_of(1, 1, 0, 3)},
        {12, "1/0/3.5.6", desc_of(22, 1, 0, 3, 5, 6)},
        {21, "1/0/3.100", desc_of(11, 1, 0, 3, 100)},
        {0, "1/0/3.100.200", desc_of(21, 1, 0, 3, 100, 200)},
        {17, "2/0/1", desc_of(6, 2, 0, 1)},
        {0, "1/0/3.1.2.3", desc_of(refused, 0, 0, 0)},
        // unit/slot/number, exactly.
        {7, "1/0/1", desc_of(7, 1, 0, 1)},
        {8, "1/0/2", desc_of(8, 1, 0, 2)},
        {43, "1/3/1", desc_of(43, 1, 3, 1)},
        {45, "2/0/4", desc_of(45, 2, 0, 4)},
        {46, "1/0/1", desc_of(46, 1, 0, 1)},
        {7, "1/0/1.2", desc_of(refused, 0, 0, 0)},
        {43, "1/3", desc_of(refused, 0, 0, 0)},
        // Port-channels, with and without the unit.
        {28, "5", desc_of(9, 0, 0, 5)},
        {9, "1/5.7.8", desc_of(28, 1, 0, 5, 7, 8)},
        {9, "1/5.7", desc_of(18, 1, 0, 5, 7)},
        {18, "3/5", desc_of(9, 3, 0, 5)},
        {9, "5.7.8", desc_of(28, 0, 0, 5, 7, 8)},
        {9, "5.7", desc_of(18, 0, 0, 5, 7)},
        {9, "1/5.7.8.9", desc_of(refused, 0, 0, 0)},
        // VLANs read the vid.
        {10, "4094", desc_of(10, 0, 0, 0, 4094)},
        // Tunnels with sub-interfaces.
        {20, "7", desc_of(33, 0, 0, 7)},
        {33, "7.3", desc_of(20, 0, 0, 7, 3)},
        {34, "4.2", desc_of(19, 0, 0, 4, 2)},
        {19, "4", desc_of(34, 0, 0, 4)},
        {33, "7.3.1", desc_of(refused, 0, 0, 0)},
        // One number, exactly; the dynamic interfaces too.
        {29, "500", desc_of(29, 0, 0, 500)},
        {42, "1", desc_of(42, 0, 0, 1)},
        {52, "255", desc_of(52, 0, 0, 255)},
        {53, "5", desc_of(53, 0, 0, 5)},
        {55, "3", desc_of(55, 0, 0, 3)},
        {30, "3.1", desc_of(refused, 0, 0, 0)},
        {30, " 3", desc_of(refused, 0, 0, 0)},
        // Remote-access WireGuard: from 1, stored less one.
        {54, "1", desc_of(54, 0, 0, 0)},
        {54, "17", desc_of(54, 0, 0, 16)},
        {54, "0", desc_of(refused, 0, 0, 0)},
        {54, "65536", desc_of(refused, 0, 0, 0)},
        // Pseudowires.
        {49, "7_10.1.2.3", pw_of(49, 7, 0x0a010203)},
        {51, "7_10.1.2.3", pw_of(51, 7, 0x0a010203)},
        // No numbers at all.
        {50, "1", desc_of(refused, 0, 0, 0)},
        {56, "1", desc_of(refused, 0, 0, 0)},
        {-1, "1", desc_of(refused, 0, 0, 0)},
        // Everything after the first character is printable and no blank.
        {0, "1/0/3.1 ", desc_of(refused, 0, 0, 0)},
        {29, "5\x7f", desc_of(refused, 0, 0, 0)},
    };
    log_capture log;
    for (const auto &c : cases) {
        iface_desc d = iface_desc_make(c.type);
        const int rc = VYNconfig_iface_desc_str_parse_num(&d, c.num);
        if (c.want.type == refused) {
            EXPECT_EQ(rc, -1) << c.type << " '" << c.num << "'";
            continue;
        }
        ASSERT_EQ(rc, 0) << c.type << " '" << c.num << "'";
        EXPECT_TRUE(same(d, c.want)) << c.type << " '" << c.num << "': " << d << ", want " << c.want;
    }
    EXPECT_EQ(log.texts(), strings{});
}

TEST(iface_desc_str_parse_num, checks_its_pointers)
{
    log_capture log;
    iface_desc d = iface_desc_make(IFACE_TYPE_VTI);
    EXPECT_EQ(VYNconfig_iface_desc_str_parse_num(nullptr, "1"), -1);
    EXPECT_EQ(VYNconfig_iface_desc_str_parse_num(&d, nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_iface_desc_str_parse_num:N> PTR_IS_NULL: desc",
                               "<vyn_test(4242):VYNconfig_iface_desc_str_parse_num:N> PTR_IS_NULL: num_str",
                           }));
}
