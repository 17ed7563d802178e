// The C entry boundary on exported functions that allocate: with each of
// their allocations failing in turn, every call gives its failure value or
// succeeds, nothing escapes, and (under AddressSanitizer) nothing leaks.
#include "alloc_fail.hpp"
#include "capture.hpp"
#include "iface_descs.hpp"

#include "foundation/json.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::alloc_sweep;
using vyn::test::outcome;

namespace {

// Sorts a return code into the sweep's outcomes. A code that is neither the success nor the
// failure value counts as wrong, so a third value cannot pass unnoticed.
outcome of(int rc, int ok, int failure)
{
    return rc == ok ? outcome::succeeded : rc == failure ? outcome::failed : outcome::wrong;
}

} // namespace

TEST(alloc_sweep, range_fold_fails_cleanly_at_every_allocation)
{
    // The VLANs 7, 5, 6, 9, 5 are out of order, with a repeated value and a gap at 8.
    const std::vector<iface_desc> descs = {
        vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 7), vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 5),
        vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 6), vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 9),
        vyn::test::desc_of(IFACE_TYPE_VLAN, 0, 0, 0, 5)};
    // The list is one block: a 4-byte count, then the descriptors one after another.
    std::vector<unsigned char> buf(4 + sizeof(iface_desc) * descs.size());
    auto *list = reinterpret_cast<iface_desc_list *>(buf.data());
    iface_desc_list_set_count(list, static_cast<uint32_t>(descs.size()));
    std::memcpy(iface_desc_list_descs(list), descs.data(), sizeof(iface_desc) * descs.size());

    vyn::test::log_capture log;
    char expected[128];
    // The reference text is taken before the sweep, while no allocation is made to fail.
    ASSERT_EQ(VYNconfig_iface_desc_range_stringize(list, 1, 0, expected, sizeof expected), 0);
    char text[128];
    const long allocations = alloc_sweep([&] {
        // Refilled for each run, so that a failed call which wrote part of its text is seen.
        std::strcpy(text, "untouched");
        const int rc = VYNconfig_iface_desc_range_stringize(list, 1, 0, text, sizeof text);
        if (rc == 1 && std::strcmp(text, "untouched") != 0)
            return outcome::wrong;
        if (rc == 0 && std::strcmp(text, expected) != 0)
            return outcome::wrong;
        return of(rc, 0, 1);
    });
    // Without an allocation the sweep would have had nothing to fail and the test would prove
    // nothing.
    EXPECT_GT(allocations, 0);
    // One line per failed run, naming the function.
    for (const std::string &line : log.texts())
        EXPECT_EQ(line, "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_range_stringize> out of memory");
}

TEST(alloc_sweep, vlan_json_fails_cleanly_at_every_allocation)
{
    bf_vlans vlans = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    // Three neighbours, a single one and the highest VLAN: the text has to be "vlan 1-3,100,4094".
    for (int vid : {1, 2, 3, 100, 4094})
        VYNconfig_bf_vlan_set_VID(&vlans.base, vid);
    const vyn::json::unique_json parent = vyn::json::make_object();
    vyn::test::log_capture log;
    const long allocations = alloc_sweep([&] {
        const int rc = VYNconfig_bf_vlans_serialize(parent.get(), "vlans", &vlans.base);
        // Covers the lookup and the clean-up below, which belong to the test and not to the call.
        const vyn::test::alloc_fail::hold hold;
        const cJSON *item = vyn::json::member(parent.get(), "vlans");
        // A failed call must leave the parent without the item, not with a half-built one.
        if (rc == -1)
            return item == nullptr ? outcome::failed : outcome::wrong;
        const bool right = item != nullptr && std::strcmp(vyn::json::text_of(item), "vlan 1-3,100,4094") == 0;
        // The parent is shared by all runs. A left-over item would make the next failed run look
        // as if it had added something.
        cJSON_DeleteItemFromObject(parent.get(), "vlans");
        return right ? of(rc, 0, -1) : outcome::wrong;
    });
    EXPECT_GT(allocations, 1);
}
