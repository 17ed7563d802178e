// Security zone numbers: lookups in the candidate context, regeneration that
// keeps old numbers, and the running copy.
#include "capture.hpp"

#include <vynconfig/services/zones.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Each test starts and ends without a candidate context.
class zones : public ::testing::Test {
protected:
    // The candidate context outlives a single call, so without clearing it a test would find the
    // zones of the one before.
    zones() { VYNconfig_clear_candidate_security_zones_ctx(); }
    ~zones() override { VYNconfig_clear_candidate_security_zones_ctx(); }

    // Configures the zones, in order, in a fresh record (nullptr leaves a
    // record unconfigured but named "skipped").
    void configure(const std::vector<const char *> &names)
    {
        // Clears the zone records but keeps config->ctx, the running copy from which regeneration
        // takes the old numbers.
        std::memset(config->zones, 0, sizeof config->zones);
        for (size_t i = 0; i < names.size(); ++i) {
            security_zone_rec &z = config->zones[i];
            // The field was zeroed above and the last byte is not written, so the name stays
            // terminated.
            std::strncpy(z.name, names[i] ? names[i] : "skipped", sizeof z.name - 1);
            z.flags = names[i] ? VYN_SECURITY_ZONE_CONFIGURED : 0x02;
        }
    }

    // Regenerates, then stores the candidate as the running context.
    void commit(const std::vector<const char *> &names)
    {
        // The order matters: generating reads the old running context in config, and the update
        // then overwrites it with the new candidate.
        configure(names);
        ASSERT_EQ(VYNconfig_generate_candidate_security_zones_ctx(config.get()), 0);
        ASSERT_EQ(VYNconfig_update_security_zones_running_ctx(config.get()), 0);
    }

    // Number of a zone (0 when not found) after checking the result agrees.
    static uint32_t number(const char *name)
    {
        // 77 is not a result expected here, so a lookup that finds nothing is seen to write 0
        // itself. Numbers are the slot plus one, which leaves 0 free to mean not found.
        uint32_t index = 77;
        const int rc = VYNconfig_get_candidate_security_zone_index(name, &index);
        EXPECT_EQ(rc, index == 0 ? 1 : 0) << name;
        return index;
    }

    std::unique_ptr<security_zones_config> config = std::make_unique<security_zones_config>();
};

} // namespace

TEST_F(zones, an_initialised_context_is_empty_in_slot_order)
{
    security_zones_ctx ctx;
    // Filled with a non-zero pattern so that bytes the initialisation leaves out would show.
    std::memset(&ctx, 0xa5, sizeof ctx);
    ASSERT_EQ(VYNconfig_security_zones_ctx_init(&ctx), 0);
    for (unsigned i = 0; i < VYN_SECURITY_ZONES_MAX; ++i) {
        // Twelve characters and a terminator for each name.
        EXPECT_EQ(std::string(ctx.names[i], 13), std::string(13, '\0'));
        EXPECT_EQ(security_zones_ctx_sorted_slot(&ctx, i), i);
    }
    // Most significant byte first.
    EXPECT_EQ(ctx.sorted[1][0], 0);
    // Slot 1 is stored as the bytes 0, 0, 0, 1, whatever the byte order of the machine.
    EXPECT_EQ(ctx.sorted[1][3], 1);
    // The fixture has just cleared the context, so this call is the one that makes an empty one;
    // the lookups below need it.
    ASSERT_NE(VYNconfig_get_candidate_security_zones_ctx(), nullptr);
    EXPECT_EQ(std::memcmp(*VYNconfig_get_candidate_security_zones_ctx(), &ctx, sizeof ctx), 0);
    EXPECT_EQ(number("trusted"), 0u);
    // Free slots hold empty names, yet the empty name must not match one of them.
    EXPECT_EQ(number(""), 0u);
}

TEST_F(zones, new_zones_take_the_lowest_free_slots_in_order)
{
    // A fully zeroed record has no names in its running context, so every zone configured next
    // counts as new.
    std::memset(config.get(), 0, sizeof *config);
    // The unconfigured second record uses up no number, so "dmz" in the third record gets 2.
    configure({"untrusted", nullptr, "dmz", "trusted"});
    ASSERT_EQ(VYNconfig_generate_candidate_security_zones_ctx(config.get()), 0);
    EXPECT_EQ(number("untrusted"), 1u);
    EXPECT_EQ(number("dmz"), 2u);
    EXPECT_EQ(number("trusted"), 3u);
    EXPECT_EQ(number("skipped"), 0u);
    // A prefix of "dmz" is not a match.
    EXPECT_EQ(number("dm"), 0u);
    // The order array lists the names in strcmp order, free slots after.
    const security_zones_ctx &c = **VYNconfig_get_candidate_security_zones_ctx();
    // Entries are slots, one less than the numbers: "dmz" is in slot 1, "trusted" in 2 and
    // "untrusted" in 0. Slots 3 to 127 are free and follow in their own order.
    EXPECT_EQ(security_zones_ctx_sorted_slot(&c, 0), 1u);
    EXPECT_EQ(security_zones_ctx_sorted_slot(&c, 1), 2u);
    EXPECT_EQ(security_zones_ctx_sorted_slot(&c, 2), 0u);
    EXPECT_EQ(security_zones_ctx_sorted_slot(&c, 3), 3u);
    EXPECT_EQ(security_zones_ctx_sorted_slot(&c, 127), 127u);
}

TEST_F(zones, kept_zones_keep_their_numbers_and_new_ones_fill_the_gaps)
{
    std::memset(config.get(), 0, sizeof *config);
    commit({"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(number("f"), 6u);
    // b and f stay; a, c, d, e go; x and y are new and take 1 and 3.
    commit({"x", "f", "b", "y"});
    // The number comes from the stored context, not from the place in the configuration, where f
    // has moved from sixth to second.
    EXPECT_EQ(number("f"), 6u);
    EXPECT_EQ(number("b"), 2u);
    EXPECT_EQ(number("x"), 1u);
    EXPECT_EQ(number("y"), 3u);
    EXPECT_EQ(number("a"), 0u);
    // The running copy is the candidate, byte for byte.
    EXPECT_EQ(std::memcmp(&config->ctx, *VYNconfig_get_candidate_security_zones_ctx(), sizeof config->ctx), 0);
}

TEST_F(zones, names_are_at_most_twelve_characters)
{
    std::memset(config.get(), 0, sizeof *config);
    configure({"zone"});
    // Fills the whole field with no terminator, so the generator has to cut the name itself.
    std::memset(config->zones[0].name, 'z', sizeof config->zones[0].name);
    ASSERT_EQ(VYNconfig_generate_candidate_security_zones_ctx(config.get()), 0);
    EXPECT_EQ(number("zzzzzzzzzzzz"), 1u);
    EXPECT_EQ((*VYNconfig_get_candidate_security_zones_ctx())->names[0][12], '\0');
}

TEST_F(zones, a_full_table_reuses_the_slot_a_removed_zone_frees)
{
    std::memset(config.get(), 0, sizeof *config);
    std::vector<std::string> names;
    for (int i = 0; i < VYN_SECURITY_ZONES_MAX; ++i)
        names.push_back("z" + std::to_string(i));
    // Collected in a second loop because growing names can move its strings, which would leave
    // earlier pointers dangling.
    std::vector<const char *> all;
    for (const auto &n : names)
        all.push_back(n.c_str());
    commit(all);
    EXPECT_EQ(number("z0"), 1u);
    EXPECT_EQ(number("z127"), 128u);
    // The table is full, so "new" fits only once the slot of "z64" has been released. It takes
    // that slot, 64, and so gets number 65.
    all[64] = "new";
    commit(all);
    EXPECT_EQ(number("new"), 65u);
    EXPECT_EQ(number("z64"), 0u);
    EXPECT_EQ(number("z127"), 128u);
}

TEST_F(zones, a_stored_context_with_a_slot_out_of_range_is_not_used)
{
    std::memset(config.get(), 0, sizeof *config);
    commit({"a", "b"});
    configure({"b"});
    // Sets the top bit of a most-significant-first number: slot 0 turns into 2147483648, far past
    // the last slot, 127.
    config->ctx.sorted[0][0] = 0x80;
    log_capture log;
    ASSERT_EQ(VYNconfig_generate_candidate_security_zones_ctx(config.get()), 0);
    // b had number 2. With the stored context rejected it counts as new and takes the first slot;
    // the call still succeeds and logs one message.
    EXPECT_EQ(number("b"), 1u);
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(zones, missing_arguments_and_context_are_refused)
{
    log_capture log;
    uint32_t index = 9;
    // A lookup doesn't create the context, so with none there it fails, in contrast to the 1 it
    // returns for an unknown name.
    EXPECT_EQ(VYNconfig_get_candidate_security_zone_index("a", &index), -1);
    EXPECT_EQ(VYNconfig_update_security_zones_running_ctx(config.get()), -1);
    EXPECT_EQ(VYNconfig_update_security_zones_running_ctx(nullptr), -1);
    EXPECT_EQ(VYNconfig_generate_candidate_security_zones_ctx(nullptr), -1);
    EXPECT_EQ(VYNconfig_security_zones_ctx_init(nullptr), -1);
    // Makes the context, so the next two lookups get as far as their null arguments.
    ASSERT_NE(VYNconfig_get_candidate_security_zones_ctx(), nullptr);
    EXPECT_EQ(VYNconfig_get_candidate_security_zone_index(nullptr, &index), -1);
    EXPECT_EQ(VYNconfig_get_candidate_security_zone_index("a", nullptr), -1);
    // The refused lookups left the caller's variable as it was, unlike a zone not found, which
    // sets it to 0.
    EXPECT_EQ(index, 9u);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_get_candidate_security_zone_index:N> PTR_IS_NULL: c_zones_ctx",
        "%VYN_CONFIG-E-ERR: <VYNconfig_update_security_zones_running_ctx> update_security_zones_running_ctx() failed",
        "<vyn_test(4242):VYNconfig_update_security_zones_running_ctx:N> PTR_IS_NULL: running",
        "<vyn_test(4242):VYNconfig_generate_candidate_security_zones_ctx:N> PTR_IS_NULL: config",
        "<vyn_test(4242):VYNconfig_security_zones_ctx_init:N> PTR_IS_NULL: ctx",
        "<vyn_test(4242):VYNconfig_get_candidate_security_zone_index:N> PTR_IS_NULL: zone_name",
        "<vyn_test(4242):VYNconfig_get_candidate_security_zone_index:N> PTR_IS_NULL: index",
    }));
}
