// Strict validity: which descriptors may be printed and stored, and why not.
#include "capture.hpp"
#include "support/iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using vyn::test::pw_of;
using strings = std::vector<std::string>;

// Each row runs with a message buffer and again without one, and the answer must be the same both
// times. Rows of type 0 with number 3 can pass only on a board with at least three ports of that
// type, because that limit comes from the board.
TEST(strict_validity, gives_the_first_reason_that_refuses)
{
    const struct {
        // The arguments run type, unit, slot, number, vid, innervid. So desc_of(21, 1, 0, 3, 100,
        // 4095) is type 21 on unit 1, slot 0, number 3, with vid 100 and innervid 4095.
        iface_desc desc;
        int valid;
        const char *reason; // "" when valid
    } cases[] = {
        {desc_of(0, 1, 0, 3), 1, ""},
        {desc_of(0, 4, 0, 1), 1, ""},
        {desc_of(56, 1, 0, 1), 0, "invalid type: 56"},
        {desc_of(-1, 0, 0, 0), 0, "invalid type: -1"},
        {desc_of(-128, 0, 0, 0), 0, "invalid type: -128"},
        {desc_of(0, 5, 0, 3), 0, "invalid unit: 5"},
        {desc_of(0, 0, 0, 3), 0, "invalid unit: 0"},
        {desc_of(0, 5, 1, 3), 0, "invalid unit: 5"}, // the unit is looked at first
        {desc_of(0, 1, 1, 3), 0, "invalid slot: 1"},
        {desc_of(0, 1, 0, 0), 0, "invalid number: 0"},
        // a port-channel may leave its unit unspecified; its sub-interfaces too
        {desc_of(9, 0, 0, 12), 1, ""},
        {desc_of(9, 0, 0, 13), 0, "invalid number: 13"},
        {desc_of(9, 5, 0, 1), 0, "invalid unit: 5"},
        {desc_of(18, 0, 0, 2, 100), 1, ""},
        {desc_of(28, 0, 0, 2, 100, 200), 1, ""},
        {desc_of(43, 1, 12, 1), 1, ""},
        {desc_of(43, 1, 13, 1), 0, "invalid slot: 13"},
        {desc_of(43, 1, 0, 2), 0, "invalid number: 2"},
        {desc_of(10, 0, 0, 0, 4094), 1, ""},
        {desc_of(10, 0, 0, 0, 0), 0, "invalid vid: 0"},
        {desc_of(11, 1, 0, 3, 0), 0, "invalid vid: 0"},
        {desc_of(11, 1, 0, 3, 4095), 0, "invalid vid: 4095"},
        {desc_of(20, 0, 0, 7, 4095), 0, "invalid vid: 4095"},
        {desc_of(21, 1, 0, 3, 100, 200), 1, ""},
        {desc_of(21, 1, 0, 3, 100, 4095), 0, "invalid innervid: 4095"},
        {desc_of(21, 1, 0, 3, 100, 0), 0, "invalid innervid: 0"},
        // a QinQ interface without its outer VLAN is no interface either
        {desc_of(21, 1, 0, 3, 4095, 200), 0, "invalid vid: 4095"},
        {desc_of(30, 0, 0, 32), 1, ""},
        {desc_of(30, 0, 0, 33), 0, "invalid number: 33"},
        {desc_of(30, 0, 0, 0), 0, "invalid number: 0"},
        // unit and slot mean nothing to a loopback
        {desc_of(30, 9, 9, 1), 1, ""},
    };
    log_capture log;
    for (const auto &c : cases) {
        // Cleared for every row, so a valid descriptor has to leave it empty and a reason from the
        // row before cannot pass for this one.
        char msg[65] = "";
        EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(&c.desc, msg, sizeof msg), c.valid) << c.reason;
        EXPECT_STREQ(msg, c.reason);
        EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(&c.desc, nullptr, 0), c.valid) << c.reason;
    }
    // The refusals above go to the caller's buffer alone; none of them may write a log line.
    EXPECT_TRUE(log.texts().empty());
}

TEST(strict_validity, leaves_pseudowires_and_remote_access_wireguard_to_their_makers)
{
    log_capture log;
    const iface_desc pw = pw_of(49, 100, 0x0a000001);
    // The note is longer than the 64 characters the other tests leave room for, so a 65-byte
    // buffer would cut it.
    char msg[128] = "";
    EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(&pw, msg, sizeof msg), 1);
    EXPECT_EQ(vyn::test::normalised(msg),
              "<VYNconfig_iface_desc_is_valid_strict:N> pseudowire 100_10.0.0.1 must not be validated here");
    // Id 0 and neighbour 0 still pass, which shows that no field of this type is checked. Without
    // a buffer the note is dropped, not sent to the log.
    const iface_desc dypw = pw_of(51, 0, 0);
    EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(&dypw, nullptr, 0), 1);
    EXPECT_TRUE(log.texts().empty());
}

TEST(strict_validity, types_without_a_number_limit_are_refused_on_their_number)
{
    log_capture log;
    // Number 1 would suit a type that has a limit. Type 45 has the limit 0, so any number is
    // refused, and the number check also writes a line under its own name.
    const iface_desc serial = desc_of(45, 0, 0, 1);
    char msg[65] = "";
    EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(&serial, msg, sizeof msg), 0);
    EXPECT_STREQ(msg, "invalid number: 1");
    EXPECT_EQ(log.texts(),
              strings{"%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_number_is_valid> invalid iface type: 45"});
}

TEST(strict_validity, cuts_a_reason_that_does_not_fit_and_keeps_the_answer)
{
    log_capture log;
    const iface_desc d = desc_of(0, 5, 0, 3);
    // The full reason, "invalid unit: 5", takes 15 characters. Eight bytes hold seven and the
    // terminator, which leaves "invalid"; the answer stays 0 and the cut is logged.
    char msg[8] = "";
    EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(&d, msg, sizeof msg), 0);
    EXPECT_STREQ(msg, "invalid");
    EXPECT_EQ(VYNconfig_iface_desc_is_valid_strict(nullptr, msg, sizeof msg), 0);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_iface_desc_is_valid_strict:N> snprintf failed",
        "<vyn_test(4242):VYNconfig_iface_desc_is_valid_strict:N> PTR_IS_NULL: desc",
    }));
}

namespace {

// The strict test as the type predicates state it: the answer, the reason
// of a refusal ("" when it passes) and the lines it writes.
struct verdict {
    int valid;
    std::string reason;
    strings lines;
    // Compares answer, reason and lines together, so one ASSERT_EQ covers all three.
    bool operator==(const verdict &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// verdict.
void PrintTo(const verdict &v, std::ostream *os)
{
    *os << v.valid << " '" << v.reason << "' " << testing::PrintToString(v.lines);
}

// The order of the checks is part of what is tested: with several bad fields, the first one met
// here names the reason.
verdict by_predicates(const iface_desc &d)
{
    // Opened before any predicate runs, so a line written by the number check ends up in the
    // refusal's verdict.
    log_capture log;
    const auto refused = [&log](const char *field, long long value) {
        return verdict{0, "invalid " + std::string{field} + ": " + std::to_string(value), log.texts()};
    };
    // A type outside the table is settled first, so no later check sees it.
    if (d.type < 0 || d.type >= IFACE_TYPE_COUNT)
        return refused("type", d.type);
    if (VYNconfig_iface_desc_is_unit_slot(&d)) {
        // Both halves are needed: type 9 passes with unit 0 but not with unit 5, and type 0 is
        // refused with unit 0.
        const bool trunk_unspec = VYNconfig_iface_desc_is_trunk_any(&d) && VYNconfig_iface_desc_unit_is_unspec(&d);
        if ((d.unit < 1 || d.unit > 4) && !trunk_unspec)
            return refused("unit", d.unit);
        // An E1 link takes slots 0 to 12 and number 1 only. The number has to be tested here,
        // because VYNconfig_iface_desc_number_is_valid accepts any number for this type.
        if (VYNconfig_iface_desc_is_e1_link(&d)) {
            if (d.slot >= 13)
                return refused("slot", d.slot);
            if (d.number != 1)
                return refused("number", std::uint16_t{d.number});
        } else if (d.slot != 0) {
            return refused("slot", d.slot);
        }
    }
    const auto vid_bad = [](unsigned v) { return v < 1 || v > 4094; };
    // The outer vid comes before the inner one, so a QinQ descriptor with 4095 and 200 is refused
    // for its vid.
    if ((VYNconfig_iface_desc_is_vlan(&d) || VYNconfig_iface_desc_is_sub(&d) || VYNconfig_iface_desc_is_qinq(&d)) &&
        vid_bad(d.vid))
        return refused("vid", std::uint16_t{d.vid});
    if (VYNconfig_iface_desc_is_qinq(&d) && vid_bad(d.innervid))
        return refused("innervid", std::uint16_t{d.innervid});
    // This must stay ahead of the number check. Types 49 and 51 have the limit 0 and would always
    // be refused there, and type 54 would fail above 16.
    if (VYNconfig_iface_desc_is_pw(&d) || VYNconfig_iface_desc_is_dypw(&d) || VYNconfig_iface_desc_is_ra_wireguard(&d))
        return {1, "", {}};
    if (!VYNconfig_iface_desc_number_is_valid(&d))
        return refused("number", std::uint16_t{d.number});
    return {1, "", {}};
}

verdict by_library(const iface_desc &d, bool with_reason)
{
    log_capture log;
    char msg[65] = "";
    // The size is passed even with a null buffer, so the null pointer alone must be enough to
    // suppress the reason. msg then stays empty.
    const int valid = VYNconfig_iface_desc_is_valid_strict(&d, with_reason ? msg : nullptr, sizeof msg);
    return {valid, msg, log.texts()};
}

} // namespace

// The library reads what the test asks of each type from its type table;
// the predicates say the same of every type, on every field's edges.
TEST(strict_validity, agrees_with_the_type_predicates_on_every_type_and_field_edge)
{
    // Starts below -1 and includes IFACE_TYPE_COUNT itself, so invalid types on both sides of the
    // table are covered.
    for (int type = -2; type <= IFACE_TYPE_COUNT; ++type) {
        const unsigned max = VYNconfig_iface_max_number_get(type);
        const bool noted = type == IFACE_TYPE_PW || type == IFACE_TYPE_DYPW || type == IFACE_TYPE_RA_WIREGUARD;
        // Each list holds values on both sides of a limit, for example slots 12 and 13. Together
        // they give 4 x 4 x 4 x 3 x 6 = 1152 descriptors per type. With max 0 some numbers repeat,
        // which does no harm.
        for (unsigned unit : {0u, 1u, 4u, 5u})
            for (unsigned slot : {0u, 1u, 12u, 13u})
                for (unsigned vid : {0u, 1u, 4094u, 4095u})
                    for (unsigned innervid : {0u, 1u, 4095u})
                        for (unsigned number : {0u, 1u, 2u, max, max + 1, 65535u}) {
                            const iface_desc d = desc_of(type, unit, slot, number, vid, innervid);
                            const verdict want = by_predicates(d);
                            // The note of a pass that is not checked here names the interface:
                            // its text is the note test's business.
                            if (!(noted && want.valid)) {
                                ASSERT_EQ(by_library(d, true), want) << type << " " << unit << "/" << slot << "/"
                                                                     << number << "." << vid << "." << innervid;
                            }
                            // Without a buffer only the reason may go missing; the answer and the
                            // log lines must not change.
                            verdict bare = want;
                            bare.reason.clear();
                            ASSERT_EQ(by_library(d, false), bare) << type;
                        }
    }
}
