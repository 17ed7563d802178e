// The set types: VLAN, E1 timeslot, protocol-forward and alarm sets, their
// text forms, JSON forms and predicates.
#include "capture.hpp"

#include <vynconfig/bitsets.h>

#include "alarm.h"

#include <cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

std::string check_line(const char *func, const std::string &tail)
{
    return std::string("<vyn_test(4242):") + func + ":N> " + tail;
}

std::string error_line(const char *func, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + func + "> " + text;
}

struct json_deleter {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
using json = std::unique_ptr<cJSON, json_deleter>;

std::string json_text(const cJSON *parent, const char *name)
{
    const char *s = cJSON_GetStringValue(cJSON_GetObjectItem(parent, name));
    return s == nullptr ? "<none>" : s;
}

// A set of the given width holding the given bits (the rest clear).
template <class Set>
Set make(std::uint16_t cnt, const std::vector<int> &bits)
{
    Set s;
    std::memset(&s, 0, sizeof s);
    s.field.cnt = cnt;
    for (int b : bits)
        EXPECT_EQ(VYNconfig_bf_base_set_bit(&s.base, b), 0) << b;
    return s;
}

template <class Set>
bool same(const Set &a, const Set &b)
{
    return a.field.cnt == b.field.cnt && std::memcmp(a.field.bytes, b.field.bytes, sizeof a.field.bytes) == 0;
}

// Sets for the round trips of a width: empty, full, the first and the last
// bit alone, and random ones, from bits the text form can hold (from bit
// first on).
std::vector<std::vector<int>> sample_sets(int width, int first = 0)
{
    std::vector<std::vector<int>> sets{{}, {first}, {width - 1}, {first, width - 1}};
    std::vector<int> all;
    for (int b = first; b < width; ++b)
        all.push_back(b);
    sets.push_back(all);
    std::mt19937 rng(1234);
    for (int density : {2, 5, 50}) {
        for (int n = 0; n < 8; ++n) {
            std::vector<int> bits;
            for (int b = first; b < width; ++b)
                if (rng() % 100 < static_cast<unsigned>(density))
                    bits.push_back(b);
            sets.push_back(bits);
        }
    }
    return sets;
}

std::string vlan_text(const bf_vlans &v, char separator = '\0')
{
    std::vector<char> text(16384, 'x');
    EXPECT_EQ(VYNconfig_bf_vlan_stringize(&v.base, text.data(), text.size(), separator), 1);
    return text.data();
}

} // namespace

// ---- VLAN sets --------------------------------------------------------------

TEST(bf_vlan, stringize_prints_ascending_runs)
{
    const struct {
        std::vector<int> vids;
        const char *plain, *spaced;
    } cases[] = {
        {{1, 2, 3, 5}, "1-3,5", "1-3, 5"},
        {{}, "", ""},
        {{1}, "1", "1"},
        {{4094}, "4094", "4094"},
        {{1, 2}, "1-2", "1-2"},
        {{8, 9, 16, 17, 4093, 4094}, "8-9,16-17,4093-4094", "8-9, 16-17, 4093-4094"},
        {{100, 300, 301, 302, 2000}, "100,300-302,2000", "100, 300-302, 2000"},
    };
    log_capture log;
    for (const auto &c : cases) {
        bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        for (int vid : c.vids)
            ASSERT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, vid), 0);
        EXPECT_EQ(vlan_text(v), c.plain);
        EXPECT_EQ(vlan_text(v, ' '), c.spaced);
    }
    bf_vlans all = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
    VYNconfig_bf_base_set_all(&all.base); // spare high bits set too: not printed
    EXPECT_EQ(vlan_text(all), "1-4094");
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_vlan, stringize_refuses_a_buffer_too_small_and_leaves_it_empty)
{
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {0, 1, 2, 4});
    char text[8];
    log_capture log;
    EXPECT_EQ(VYNconfig_bf_vlan_stringize(&v.base, text, 6, '\0'), 1);
    EXPECT_STREQ(text, "1-3,5");
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(VYNconfig_bf_vlan_stringize(&v.base, text, 5, '\0'), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(log.texts(), strings{"<VYNconfig_bf_vlan_stringize> buffer overflow"});
}

TEST(bf_vlan, text_and_json_round_trips)
{
    log_capture log;
    for (const auto &bits : sample_sets(VYN_BF_VLAN_CNT)) {
        const bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, bits);
        const std::string text = vlan_text(v);

        // The bare keyword of the empty set is no VLAN name; JSON reads it.
        if (!bits.empty()) {
            bf_vlans back = make<bf_vlans>(7, {});
            ASSERT_EQ(VYNconfig_bf_vlans_parse_refattr(("vlan " + text).c_str(), &back.base), 0) << text;
            EXPECT_TRUE(same(back, v)) << text;
        }

        json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_vlans_serialize(parent.get(), "vlans", &v.base), 0);
        EXPECT_EQ(json_text(parent.get(), "vlans"), "vlan " + text);
        bf_vlans read = make<bf_vlans>(1, {0});
        ASSERT_EQ(VYNconfig_bf_vlans_deserialize(parent.get(), "vlans", &read.base), 0) << text;
        EXPECT_TRUE(same(read, v)) << text;
    }
    // The widest texts: every other VLAN, and runs of two one apart.
    std::vector<int> odd, pairs;
    for (int b = 0; b < VYN_BF_VLAN_CNT; b += 2)
        odd.push_back(b);
    for (int b = 0; b + 1 < VYN_BF_VLAN_CNT; b += 3)
        pairs.insert(pairs.end(), {b, b + 1});
    for (const auto &bits : {odd, pairs}) {
        const bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, bits);
        json parent(cJSON_CreateObject());
        ASSERT_EQ(VYNconfig_bf_vlans_serialize(parent.get(), "vlans", &v.base), 0);
        bf_vlans read = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        ASSERT_EQ(VYNconfig_bf_vlans_deserialize(parent.get(), "vlans", &read.base), 0);
        EXPECT_TRUE(same(read, v));
        EXPECT_EQ(VYNconfig_bf_vlan_count(&read.base), static_cast<int>(bits.size()));
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_vlan, parse_reads_vlan_interface_ranges)
{
    const struct {
        const char *text;
        int result;
        const char *set; // printed afterwards
        strings lines;
    } cases[] = {
        {"vlan 1-5,7", 1, "1-5,7", {}},
        {"vlan 10-12", 1, "10-12", {}},
        {"vlan10,vlan 12-13,20", 1, "10,12-13,20", {}},
        {"vlan 4094", 1, "4094", {}},
        {"vlan 1-4094", 1, "1-4094", {}},
        {"vlan 5,5,4-6", 1, "4-6", {}},
        {"vlan 3,,9,", 1, "3,9", {}},
        {"vlan 1-3, 5", 1, "1-3,5", {}},
        {"", 1, "", {}},
        {"vlan 0", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        {"vlan 4095", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        {"vlan 65536", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        {"vlan", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        {"5", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        {"gi1/0/1", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        {"vlan 1 2", -1, "", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed")}},
        // A bad piece after good ones: the bits read so far stay set.
        {"vlan 2-3,7-4", -1, "2-3", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_next failed")}},
        {"vlan 2,9-4095", -1, "2", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_next failed")}},
        {"vlan 2,x", -1, "2", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_next failed")}},
        {"vlan 2,+3", -1, "2", {error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_next failed")}},
    };
    for (const auto &c : cases) {
        log_capture log;
        bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
        EXPECT_EQ(VYNconfig_bf_vlan_parse(&v.base, c.text), c.result) << '"' << c.text << '"';
        EXPECT_EQ(log.texts(), c.lines) << '"' << c.text << '"';
        EXPECT_EQ(vlan_text(v), c.set) << '"' << c.text << '"';
    }
}

TEST(bf_vlan, parse_refattr_resets_the_width_and_reports)
{
    log_capture log;
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {100});
    v.field.cnt = 12;
    ASSERT_EQ(VYNconfig_bf_vlans_parse_refattr("vlan 4094", &v.base), 0);
    EXPECT_EQ(v.field.cnt, VYN_BF_VLAN_CNT);
    EXPECT_EQ(vlan_text(v), "4094");
    EXPECT_EQ(VYNconfig_bf_vlans_parse_refattr("vlan 1-x", &v.base), -1);
    EXPECT_EQ(log.texts(), (strings{
        error_line("VYNconfig_bf_vlan_parse", "VYNconfig_iface_it_begin failed"),
        error_line("VYNconfig_bf_vlans_parse_refattr", "VYNconfig_bf_vlan_parse failed"),
    }));
}

TEST(bf_vlan, vid_predicates_count_and_emptiness)
{
    log_capture log;
    bf_vlans v = make<bf_vlans>(VYN_BF_VLAN_CNT, {});
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(&v.base), 1);
    EXPECT_EQ(VYNconfig_bf_vlan_count(&v.base), 0);
    ASSERT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, 1), 0);
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(&v.base), 1); // VLAN 1 alone counts as empty
    EXPECT_EQ(VYNconfig_bf_vlan_count(&v.base), 1);
    ASSERT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, 4094), 0);
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(&v.base), 0);
    EXPECT_EQ(VYNconfig_bf_vlan_count(&v.base), 2);
    for (int vid : {1, 4094})
        EXPECT_EQ(VYNconfig_bf_vlan_is_set_VID(&v.base, vid), 1) << vid;
    for (int vid : {0, 2, 4093, 4095, -1})
        EXPECT_EQ(VYNconfig_bf_vlan_is_set_VID(&v.base, vid), 0) << vid;
    EXPECT_TRUE(log.texts().empty());

    for (int vid : {0, 4095}) {
        log_capture refused;
        EXPECT_EQ(VYNconfig_bf_vlan_set_VID(&v.base, vid), 0);
        EXPECT_EQ(refused.texts(),
                  strings{check_line("VYNconfig_bf_vlan_set_VID",
                                     "OUT_OF_RANGE check failed: vid is really out of range (1 " +
                                         std::to_string(vid) + " 4094) !!!")});
    }
    EXPECT_EQ(vlan_text(v), "1,4094");
    EXPECT_EQ(VYNconfig_bf_vlan_count(nullptr), -1);
    EXPECT_EQ(VYNconfig_bf_vlan_is_empty(nullptr), 0);
}
