// Set JSON with each of its allocations failing in turn: every call gives
// its failure value or succeeds, a failure adds nothing to the parent (and
// reads nothing into the set), nothing escapes, and (under AddressSanitizer)
// nothing leaks.
#include "alloc_fail.hpp"
#include "capture.hpp"

#include <vynconfig/bitsets.h>

#include <cJSON.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using vyn::test::alloc_sweep;
using vyn::test::outcome;

namespace {

// cJSON_Delete frees an item with everything below it, so one unique_json owns a whole parsed
// tree.
struct json_deleter {
    void operator()(cJSON *item) const { cJSON_Delete(item); }
};
using unique_json = std::unique_ptr<cJSON, json_deleter>;

unique_json read(const char *text)
{
    const vyn::test::alloc_fail::hold hold;
    return unique_json{cJSON_Parse(text)};
}

// The text of member key, or "" when there is none.
std::string member_text(const cJSON *parent, const char *key)
{
    // Called from inside the swept lambdas, so the hold keeps the check's own allocations out of
    // the sweep; it lasts until the returned string is built.
    const vyn::test::alloc_fail::hold hold;
    const char *text = cJSON_GetStringValue(cJSON_GetObjectItem(parent, key));
    return text != nullptr ? text : "";
}

std::string printed(const cJSON *item)
{
    const vyn::test::alloc_fail::hold hold;
    char *text = cJSON_PrintUnformatted(item);
    const std::string out = text != nullptr ? text : "<none>";
    // cJSON hands the printed buffer over to the caller, who must release it.
    std::free(text);
    return out;
}

} // namespace

TEST(set_alloc_sweep, vlan_json_fails_cleanly_at_every_allocation)
{
    bf_vlans vlans = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    // VLAN id n is bit n - 1, so 4094 takes the last bit, 4093; 1, 2 and 3 join into the run 1-3
    // of the expected text.
    for (int vid : {1, 2, 3, 100, 4094})
        VYNconfig_bf_vlan_set_VID(&vlans.base, vid);
    unique_json parent = read(R"({"k":"v"})");
    const std::string before = printed(parent.get());
    vyn::test::log_capture log;
    EXPECT_GT(alloc_sweep([&] {
        const int rc = VYNconfig_bf_vlans_serialize(parent.get(), "vlans", &vlans.base);
        if (rc == -1)
            return printed(parent.get()) == before ? outcome::failed : outcome::wrong;
        // Judged before the removal below; the member is looked up only when rc is 0.
        const bool right = rc == 0 && member_text(parent.get(), "vlans") == "vlan 1-3,100,4094";
        const vyn::test::alloc_fail::hold hold;
        // Each run must start from {"k":"v"} again, or the next failure would find an extra member
        // and differ from before.
        cJSON_DeleteItemFromObject(parent.get(), "vlans");
        return right ? outcome::succeeded : outcome::wrong;
    }), 1);

    const unique_json stored = read(R"({"vlans":"vlan 1-3,100,4094"})");
    alloc_sweep([&] {
        // A fresh set for each run, so bits of a failed read cannot carry over. Its name hides the
        // helper read inside the lambda.
        bf_vlans read = VYN_BF_INIT(VYN_BF_VLAN_CNT);
        const int rc = VYNconfig_bf_vlans_deserialize(stored.get(), "vlans", &read.base);
        if (rc == -1)
            return outcome::failed;
        return rc == 0 && std::memcmp(&read, &vlans, sizeof read) == 0 ? outcome::succeeded : outcome::wrong;
    });
}

TEST(set_alloc_sweep, alarm_json_adds_both_members_or_neither)
{
    // 1 and 42 are named under the key; 42, set but not operated, under
    // "inactive" too.
    bf_alarms alarms = VYN_BF_INIT(VYN_BF_ALARMS_CNT);
    VYNconfig_bf_base_set_bit(&alarms.base, 1);
    VYNconfig_bf_base_set_bit(&alarms.base, 42);
    unique_json parent = read(R"({"k":"v"})");
    const std::string before = printed(parent.get());
    vyn::test::log_capture log;
    EXPECT_GT(alloc_sweep([&] {
        const int rc = VYNconfig_bf_alarms_serialize(parent.get(), "alarms", &alarms.base);
        if (rc == -1)
            return printed(parent.get()) == before ? outcome::failed : outcome::wrong;
        const bool right = rc == 0 &&
                           member_text(parent.get(), "alarms") ==
                               "power-supply-1-failure,e1-alarm-indication-signal" &&
                           member_text(parent.get(), "inactive") == "e1-alarm-indication-signal";
        const vyn::test::alloc_fail::hold hold;
        // Both members go, since a success adds two; either one left behind would spoil the next
        // comparison with before.
        cJSON_DeleteItemFromObject(parent.get(), "alarms");
        cJSON_DeleteItemFromObject(parent.get(), "inactive");
        return right ? outcome::succeeded : outcome::wrong;
    }), 2);
}
