// Route next hops: kinds, the part each kind reads and prints, validity.
#include "capture.hpp"
#include "iface_descs.hpp"

#include <vynconfig/values_iface.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// The type is set after the initialiser because that resets it to 0. A word the parser does not
// know gives 0 as well, which leaves the record unset.
route_nexthop of_kind(const char *word)
{
    route_nexthop nh{};
    EXPECT_EQ(VYNconfig_init_route_nexthop(&nh), 0);
    nh.type = VYNconfig_route_nexthop_type_parse(word);
    return nh;
}

// The part the kind carries, printed by its printer; "" when none prints.
std::string part(const route_nexthop &nh)
{
    // One buffer serves all three attempts. A printer returns non-zero for a kind that is not its
    // own, so the first success gives the answer.
    char text[VYN_IFACE_DISPLAY_NAME_SIZE];
    if (VYNconfig_route_nexthop_address_stringize(&nh, text, sizeof text) == 0)
        return text;
    if (VYNconfig_route_nexthop_interface_stringize(&nh, text, sizeof text) == 0)
        return text;
    if (VYNconfig_route_nexthop_wlb_rule_stringize(&nh, text, sizeof text) == 0)
        return text;
    return "";
}

} // namespace

TEST(route_nexthop, starts_unset_with_no_rule)
{
    // The record is filled with 0xa5 first, so a field that the initialiser skipped would keep
    // junk. A zeroed record would hide the omission.
    route_nexthop nh;
    std::memset(&nh, 0xa5, sizeof nh);
    ASSERT_EQ(VYNconfig_init_route_nexthop(&nh), 0);
    EXPECT_EQ(nh.type, 0U);
    EXPECT_EQ(network_ip_address_is_valid(&nh.address), 0);
    EXPECT_EQ(VYNconfig_iface_desc_is_valid(nh.iface), 0);
    EXPECT_EQ(nh.wlb_rule, -1);
    EXPECT_EQ(VYNconfig_route_nexthop_is_valid(&nh), 0);
    EXPECT_STREQ(VYNconfig_route_nexthop_type_stringize(&nh), "unknown");
    // This record starts with indeterminate bytes, not 0xa5, so equality shows that nothing left
    // over from before the initialiser takes part in the comparison.
    route_nexthop other;
    VYNconfig_init_route_nexthop(&other);
    EXPECT_EQ(VYNconfig_route_nexthop_cmp(&nh, &other), 0);
}

TEST(route_nexthop, each_kind_reads_its_part_and_prints_it_back)
{
    // The third column is the printed form, which may differ from the input: "gi1/0/3" comes back
    // with its full type word. A wan rule may go down to the lowest 32-bit value. The last three
    // kinds carry no part, so a null or stray text is accepted.
    const struct {
        const char *kind;
        const char *text;
        std::string part;
    } cases[] = {
        {"unicast", "192.0.2.1", "192.0.2.1"},
        {"unicast", "2001:db8::1", "2001:db8::1"},
        {"interface", "gi1/0/3", "gigabitethernet 1/0/3"},
        {"interface", "port-channel 2", "port-channel 2"},
        {"wan", "7", "7"},
        {"wan", "-2147483648", "-2147483648"},
        {"blackhole", nullptr, ""},
        {"unreachable", "ignored", ""},
        {"prohibit", nullptr, ""},
    };
    log_capture log;
    for (const auto &c : cases) {
        // The kind must be set before the parse, since it decides how the text is read.
        route_nexthop nh = of_kind(c.kind);
        EXPECT_STREQ(VYNconfig_route_nexthop_type_stringize(&nh), c.kind);
        ASSERT_EQ(VYNconfig_route_via_nexthop_parse(c.text, &nh), 0) << c.kind;
        EXPECT_EQ(VYNconfig_route_nexthop_is_valid(&nh), 1) << c.kind;
        EXPECT_EQ(part(nh), c.part) << c.kind;
        // The second parse reads the printed form, so short and long spellings must give equal
        // records. For blackhole it passes "" where the first parse got null, and both are
        // accepted.
        route_nexthop again = of_kind(c.kind);
        ASSERT_EQ(VYNconfig_route_via_nexthop_parse(c.part.c_str(), &again), 0) << c.part;
        EXPECT_EQ(VYNconfig_route_nexthop_cmp(&again, &nh), 0) << c.part;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(route_nexthop, refused_parts_leave_the_record_and_name_the_text)
{
    // These sit just outside the accepted forms: an octet of 256, a rule one above the 32-bit
    // maximum 2147483647, a trailing letter and a leading plus. A leading minus is allowed, as the
    // wan row above shows.
    const struct {
        const char *kind;
        const char *text;
        const char *line;
    } cases[] = {
        {"unicast", "192.0.2.256", "network_ip_parse_address failed for '192.0.2.256'"},
        {"wan", "2147483648", "Wan rule parse failed for '2147483648'"},
        {"wan", "7x", "Wan rule parse failed for '7x'"},
        {"wan", "+7", "Wan rule parse failed for '+7'"},
    };
    for (const auto &c : cases) {
        route_nexthop nh = of_kind(c.kind);
        const route_nexthop before = nh;
        // A new capture for each case means the list holds that case's single line.
        log_capture log;
        EXPECT_EQ(VYNconfig_route_via_nexthop_parse(c.text, &nh), -1) << c.text;
        EXPECT_EQ(VYNconfig_route_nexthop_cmp(&nh, &before), 0) << c.text;
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-E-ERR: <VYNconfig_route_via_nexthop_parse> ") +
                                       c.line});
    }
    route_nexthop nh = of_kind("interface");
    log_capture log;
    EXPECT_EQ(VYNconfig_route_via_nexthop_parse("nonsense 1", &nh), -1);
    // Only the last line is checked, which leaves room for lines that the interface parser writes
    // before this one.
    EXPECT_EQ(log.texts().back(),
              "%VYN_CONFIG-E-ERR: <VYNconfig_route_via_nexthop_parse> VYNconfig_iface_parse_desc failed for "
              "'nonsense 1'");
    // With type 0 there is no way to read the text, so even a good address is refused.
    route_nexthop none{};
    VYNconfig_init_route_nexthop(&none);
    EXPECT_EQ(VYNconfig_route_via_nexthop_parse("1.1.1.1", &none), -1);
}

TEST(route_nexthop, a_kind_without_an_address_prints_none)
{
    route_nexthop nh = of_kind("unreachable");
    char text[64] = "keep";
    // For this kind the type alone makes the record valid, though none of the three printers has
    // anything to print.
    EXPECT_EQ(VYNconfig_route_nexthop_is_valid(&nh), 1);
    EXPECT_EQ(VYNconfig_route_nexthop_address_stringize(&nh, text, sizeof text), -1);
    EXPECT_EQ(VYNconfig_route_nexthop_interface_stringize(&nh, text, sizeof text), -1);
    EXPECT_EQ(VYNconfig_route_nexthop_wlb_rule_stringize(&nh, text, sizeof text), -1);
    // An address kind without a valid address is not valid.
    EXPECT_EQ(VYNconfig_route_nexthop_is_valid(&(nh = of_kind("unicast"))), 0);
    // The assignment yields nh itself, an lvalue, so its address can be taken, which a temporary
    // would not allow. The kind is set but no part has been read.
    EXPECT_EQ(VYNconfig_route_nexthop_is_valid(&(nh = of_kind("interface"))), 0);
}

TEST(route_nexthop, kind_words_map_both_ways)
{
    // The order is the numbering: kind n is words[n - 1], so unicast is 1 and wan is 6. Reordering
    // the list breaks both checks in the loop.
    const char *const words[] = {"unicast", "interface", "blackhole", "unreachable", "prohibit", "wan"};
    log_capture log;
    for (uint32_t kind = 1; kind <= 6; ++kind) {
        EXPECT_EQ(VYNconfig_route_nexthop_type_parse(words[kind - 1]), kind);
        route_nexthop nh{};
        nh.type = kind;
        EXPECT_STREQ(VYNconfig_route_nexthop_type_stringize(&nh), words[kind - 1]);
    }
    EXPECT_TRUE(log.texts().empty());
    // Words are matched by case. A refused word gives 0, the same number as an unset next hop, and
    // one log line.
    EXPECT_EQ(VYNconfig_route_nexthop_type_parse("Unicast"), 0U);
    EXPECT_EQ(log.texts(),
              strings{"%VYN_CONFIG-E-ERR: <VYNconfig_route_nexthop_type_parse> unknown route nexthop type: 'Unicast'"});
    // 7 is one past the last kind; it and a null record both print as "unknown".
    route_nexthop seven{};
    seven.type = 7;
    EXPECT_STREQ(VYNconfig_route_nexthop_type_stringize(&seven), "unknown");
    EXPECT_STREQ(VYNconfig_route_nexthop_type_stringize(nullptr), "unknown");
}
