// Printing and parsing agree: for a broad sample of descriptors of every
// type, the short and the long display name and the kernel name parse back
// to the descriptor, and printing what was parsed gives the same text.
#include "support/sysroot_dir.hpp"
#include "interfaces/parse/desc_fixture.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::pw_of;
using vyn::test::same;

namespace {

constexpr int here = 3; // this device's stack unit in this test
const int numbers[] = {1, 7, 500, 65535};

// The unit the units map gives port-channel number n.
int mapped_unit(int n)
{
    return n % 4 + 1;
}

std::string units_map()
{
    std::string text;
    for (int n : numbers)
        text += "po" + std::to_string(n) + " 9 " + std::to_string(n) + " " + std::to_string(mapped_unit(n)) + "\n";
    return text;
}

bool in(int type, std::initializer_list<int> set)
{
    for (int t : set)
        if (t == type)
            return true;
    return false;
}

// Descriptors of one type: each kind of number, unit, slot and VLAN field
// the type carries, at its ends and in between.
std::vector<iface_desc> samples(int type)
{
    std::vector<iface_desc> out;
    const iface_desc probe = iface_desc_make(type);
    const bool unit_slot = VYNconfig_iface_desc_is_unit_slot(&probe) != 0;
    const bool trunk = VYNconfig_iface_desc_is_trunk_any(&probe) != 0 && type != IFACE_TYPE_HOST_CHANNEL;
    const bool qinq = VYNconfig_iface_desc_is_qinq(&probe) != 0;
    const bool sub = VYNconfig_iface_desc_is_sub(&probe) != 0;
    if (type == IFACE_TYPE_PW || type == IFACE_TYPE_DYPW) {
        for (std::uint32_t id : {0u, 100u, 4294967295u})
            for (std::uint32_t neighbour : {0u, 0x0a000001u, 0xffffffffu})
                out.push_back(pw_of(type, id, neighbour));
        return out;
    }
    if (type == IFACE_TYPE_VLAN) {
        for (int vid : {1, 100, 4094})
            out.push_back(desc_of(type, 0, 0, 0, vid));
        return out;
    }
    const std::vector<int> units = !unit_slot ? std::vector<int>{0}
                                   : trunk    ? std::vector<int>{0, 1, 4}
                                              : std::vector<int>{1, here, 4};
    const std::vector<int> slots = type == IFACE_TYPE_E1_LINK ? std::vector<int>{0, 12} : std::vector<int>{0};
    const std::vector<int> vids = qinq || sub ? std::vector<int>{1, 100, 4094} : std::vector<int>{IFACE_VID_NONE};
    const std::vector<int> inners = qinq ? std::vector<int>{1, 4094} : std::vector<int>{IFACE_VID_NONE};
    for (int unit : units)
        for (int slot : slots)
            for (int number : numbers)
                for (int vid : vids)
                    for (int inner : inners)
                        out.push_back(desc_of(type, unit, slot, number, vid, inner));
    return out;
}

// What a kernel name gives back: its unit is this device's, or for
// port-channels the units map's; the slot stays.
iface_desc from_kernel(iface_desc d)
{
    if (VYNconfig_iface_desc_is_trunk_any(&d))
        d.unit = static_cast<unsigned char>(mapped_unit(d.number));
    else if (VYNconfig_iface_desc_is_unit_slot(&d))
        d.unit = here;
    return d;
}

class round_trip : public ::testing::Test {
protected:
    vyn::test::sysroot_dir root;

    void SetUp() override
    {
        ::setenv("VYN_UNIT_ID", std::to_string(here).c_str(), 1);
        root.write("var/cache/interfaces_units_map", units_map());
    }
    void TearDown() override { ::unsetenv("VYN_UNIT_ID"); }
};

} // namespace

TEST_F(round_trip, display_names_parse_back_to_the_descriptor)
{
    std::set<int> covered;
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type) {
        if (in(type, {IFACE_TYPE_OVPN, IFACE_TYPE_RA_WIREGUARD, IFACE_TYPE_PPP}))
            continue; // named from the kernel's alias, not from the record
        for (const iface_desc &d : samples(type)) {
            for (int short_form : {1, 0}) {
                char text[48];
                if (VYNconfig_iface_stringize_desc(&d, short_form, text, sizeof text) != 0)
                    continue;
                iface_desc back;
                ASSERT_EQ(VYNconfig_iface_parse_desc_try(text, &back), 0) << text;
                EXPECT_TRUE(same(back, d)) << text << ": " << back << ", printed from " << d;
                char again[48];
                ASSERT_EQ(VYNconfig_iface_stringize_desc(&back, short_form, again, sizeof again), 0) << text;
                EXPECT_STREQ(again, text);
                covered.insert(type);
            }
        }
    }
    // Every type with a display name of its own took part.
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type)
        EXPECT_EQ(covered.count(type), in(type, {50, 53, 54, 55}) ? 0u : 1u) << type;
}

TEST_F(round_trip, kernel_names_parse_back_to_the_descriptor)
{
    std::set<int> covered;
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type) {
        for (const iface_desc &d : samples(type)) {
            char name[16];
            if (VYNconfig_iface_desc_to_ifname(&d, name) != 0)
                continue; // no kernel name, or one too long
            iface_desc back;
            ASSERT_EQ(VYNconfig_ifname_parse_desc_try(name, &back), 0) << name;
            const iface_desc want = from_kernel(d);
            EXPECT_EQ(VYNconfig_iface_desc_cmp(&back, &want), 0) << name << ": " << back << ", want " << want;
            char again[16];
            ASSERT_EQ(VYNconfig_iface_desc_to_ifname(&back, again), 0) << name;
            EXPECT_STREQ(again, name);
            covered.insert(type);
        }
    }
    for (int type = 0; type < IFACE_TYPE_COUNT; ++type)
        EXPECT_EQ(covered.count(type), in(type, {7, 8, 42, 45, 46, 49, 50, 51}) ? 0u : 1u) << type;
}
