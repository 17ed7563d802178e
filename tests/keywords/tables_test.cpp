// Every keyword table, through the registry and the exported functions:
// each row both ways, then what each setting does with a word or a code it
// does not know, written out per setting as the settings' users rely on it.
#include "capture.hpp"

#include "keywords/registry.hpp"

#include <vynconfig/keywords.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using vyn::keywords::parser_shape;
using vyn::keywords::setting;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Put into the target before a parse; finding it there afterwards means the parser wrote nothing.
// A parser that stored this very value could not be told from one that stored nothing.
constexpr uint32_t sentinel = 0xA5A5A5A5u;

// Picks the rows whose word can be given to a parser. Print-only rows are left out because their
// word need not read back: ipsec_encryption_algorithm prints "aes256gmac" for 31 but reads that
// word as 36. A row with a null keyword has no word to give.
bool readable(const vyn::kw::row_view &r)
{
    return r.use != vyn::kw::print_only && r.keyword.data() != nullptr;
}

// The code a setting's parser gives for word: rc (shape stores) or the
// returned code, and the code it stored (sentinel when it stored nothing).
struct parsed {
    int rc;
    uint32_t stored;
};

// Brings both parser shapes to one result, so the tests compare them alike. A setting of shape
// none has no parser, and callers must sort it out before coming here.
parsed parse(const setting &s, const char *word)
{
    // There is no target to write to, so stored reports the sentinel. That is why a returned-code
    // setting such as screen_name has kept in its unknown case.
    if (s.shape == parser_shape::returns)
        return {s.parse_code(word), sentinel};
    uint32_t code = sentinel;
    const int rc = s.parse(word, &code);
    return {rc, code};
}

} // namespace

TEST(keyword_tables, every_row_reads_to_its_code_and_prints_its_keyword)
{
    // Stays open over the whole loop, since known words and known codes must log nothing.
    log_capture log;
    std::size_t rows = 0;
    for (const setting &s : vyn::keywords::settings()) {
        // These rows are not checked here, and the coverage check of the unknown cases leaves the
        // same settings out.
        if (s.rows_from_plugin)
            continue;
        const std::string name{s.table.name};
        // An empty table would otherwise pass without a single row being compared.
        ASSERT_GT(s.table.size, 0u) << name;
        for (std::size_t i = 0; i < s.table.size; ++i, ++rows) {
            const vyn::kw::row_view r = s.table.row_at(i);
            // For failure messages; a row without a keyword still needs something to show.
            const std::string word{r.keyword.data() != nullptr ? r.keyword : "(none)"};
            if (s.shape != parser_shape::none && readable(r)) {
                // The parser gets the bare pointer and no length, so a table's keywords must end
                // in a NUL.
                const parsed p = parse(s, r.keyword.data());
                if (s.shape == parser_shape::returns) {
                    EXPECT_EQ(p.rc, r.code) << name << " " << word;
                } else {
                    EXPECT_EQ(p.rc, 0) << name << " " << word;
                    // A table whose rules do not store still accepts its words with 0 but leaves
                    // the target alone, so the sentinel is expected there.
                    EXPECT_EQ(p.stored, s.table.rules->store ? static_cast<uint32_t>(r.code) : sentinel)
                        << name << " " << word;
                }
            }
            // Parse-only rows are further spellings of a code that prints as something else.
            // "aes256gcmac" reads to 31, yet 31 prints "aes256gmac", so checking that row's own
            // word here would fail.
            if (s.stringize != nullptr && r.use != vyn::kw::parse_only) {
                const char *printed = s.stringize(static_cast<int32_t>(r.code));
                if (r.keyword.data() == nullptr) {
                    // A code may be known and still have no word; it then prints as null, and the
                    // check at the end of the test wants no line logged for it.
                    EXPECT_EQ(printed, nullptr) << name << " " << r.code;
                } else {
                    EXPECT_STREQ(printed, r.keyword.data()) << name << " " << r.code;
                }
            }
        }
    }
    // A floor against a registry that has lost settings: the loops above would pass just as well
    // with few rows or none.
    EXPECT_GT(rows, 500u);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
}

namespace {

// What a setting does with the word "nosuchword" and the code 9999.
constexpr int64_t kept = -2; // the parser leaves the code as it was
// One row per setting, with the parser's part and the stringizer's part side by side. The tests
// skip the part a setting has no function for, so the values there are not compared.
struct unknown_case {
    const char *setting;
    int rc;         // parser's result (or the returned code)
    // Wider than the 32-bit codes so that kept, -2, cannot be mistaken for one. 0xFFFFFFFF, which
    // transport and stp_priority store, stays a value of its own.
    int64_t stored; // what it stores, or kept
    // The text after the function name; null means the parser must log nothing, not that the line
    // goes unchecked.
    const char *word_line;
    // Null here expects a null pointer back, while some settings give the word "invalid" instead.
    const char *printed;
    // As with word_line, null means that no line may be logged for the code.
    const char *code_line;
    const char *parse_fn = nullptr;     // the function the lines name, when not
    const char *stringize_fn = nullptr; // VYNconfig_<setting>_parse/_stringize
};

// clang-format off
const unknown_case unknown_cases[] = {
    {"access_ldap_server_global_search_scope", 0, 0, nullptr, nullptr, "unknown search scope: '9999'"},
    {"bras_global_bras_default_action", 0, 0, nullptr, nullptr, "unknown type 9999"},
    {"bras_global_bras_filter_action", 0, 0, nullptr, nullptr, "unknown type 9999"},
    {"errdisable_cause", -1, kept, nullptr, nullptr, nullptr},
    {"gre_tunnel", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"ike_dead_peer_detection_action", 0, 0, nullptr, nullptr, "unknown dpd action: '9999'"},
    {"ike_gateway_id_type", 0, 0, "unknown id type: 'nosuchword'", nullptr, "unknown id type: '9999'",
     "ike_gateway_id_type_parse", "ike_gateway_id_type_stringize"},
    {"ike_gateway_mode", 0, 0, nullptr, nullptr, "unknown vpn mode: '9999'",
     nullptr, "VYNconfig_ipsec_vpn_mode_stringize"},
    {"ike_gateway_version", 0, 0, nullptr, nullptr, "unknown version: '9999'"},
    {"ike_policy_authentication_method", 0, 0, nullptr, nullptr, "unknown authentication method: '9999'"},
    {"ike_policy_authentication_mode", 0, 0, nullptr, nullptr, "unknown authentication mode: '9999'"},
    {"ike_policy_mode", 0, 0, nullptr, nullptr, "unknown phase 1 mode: '9999'"},
    {"ike_proposal_authentication_algorithm", 0, 0, nullptr, nullptr, "unknown authentication algorithm: '9999'",
     nullptr, "VYNconfig_ipsec_authentication_algorithm_stringize"},
    {"ike_proposal_dh_group", 0, 0, nullptr, nullptr, "unknown dh group: '9999'"},
    {"ike_proposal_encryption_algorithm", 0, 0, nullptr, nullptr, "unknown encryption algorithm: '9999'",
     nullptr, "VYNconfig_ipsec_encryption_algorithm_stringize"},
    {"ip_iface_ipv6_vrrp_track_vrrp_change", 0, kept, "unknown track vrrp change priority mode: 'nosuchword'",
     "invalid", nullptr, "VYNconfig_vrrp_track_vrrp_change_parse"},
    {"ipsec_authentication_algorithm", 0, 9, "unknown authentication algorithm: 'nosuchword'", nullptr,
     "unknown authentication algorithm: '9999'"},
    {"ipsec_encryption_algorithm", 0, 36, "unknown encryption algorithm: 'nosuchword'", nullptr,
     "unknown encryption algorithm: '9999'"},
    {"ipsec_protocol", 0, 0, "unknown ipsec protocol: 'nosuchword'", nullptr, "unknown ipsec protocol: '9999'"},
    {"ipsec_vpn_ike_establish_criteria", 0, 0, nullptr, nullptr, "unknown establish criteria: '9999'"},
    {"ipsec_vpn_mode", 0, 0, "unknown vpn mode: 'nosuchword'", nullptr, "unknown vpn mode: '9999'"},
    {"l2tp_server_authmode", 0, 0, nullptr, nullptr, "Unknown mode (9999)"},
    {"l2tp_server_ipsec_auth", 0, 0, nullptr, nullptr, "Unknown mode (9999)"},
    {"l2tp_server_ipsec_authentication_method", -1, 0, "unknown authentication_mode: 'nosuchword'", nullptr,
     "unknown auth mode: '9999'"},
    {"match_icmp6_type", -1, kept, nullptr, nullptr, nullptr, "VYNconfig_match_icmp6_parse_type"},
    {"match_icmp_type", -1, kept, nullptr, nullptr, nullptr, "VYNconfig_match_icmp_parse_type"},
    {"netflow_direction", -1, 0, "unknown netflow direction: 'nosuchword'", nullptr,
     "Unknown netflow direction (9999)"},
    {"object_group_app", 0, 0, nullptr, nullptr, "unknown application: '9999'"},
    {"object_group_cf_vendor", -1, kept, "unknown content filtering vendor: 'nosuchword'", nullptr,
     "unknown content filtering vendor: '9999'"},
    {"openvpn_server_authentication_algorithm", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"openvpn_server_encryption_algorithm", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"openvpn_server_protocol", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"openvpn_server_tunnel", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"pptp_server_authmode", 0, 0, nullptr, nullptr, "Unknown mode (9999)"},
    {"remote_access_authentication_mode", -1, 0, "unknown authentication_mode: 'nosuchword'", nullptr,
     "unknown auth mode: '9999'"},
    {"remote_access_local_type", -1, 0, "unknown outside_type: 'nosuchword'", nullptr, "unknown auth mode: '9999'"},
    {"remote_access_outside_type", -1, 0, "unknown outside_type: 'nosuchword'", nullptr, "unknown auth mode: '9999'"},
    {"remote_access_remote_type", -1, 0, "unknown outside_type: 'nosuchword'", nullptr, "unknown auth mode: '9999'"},
    {"routing_ospf_summary_advertise", 0, kept, nullptr, nullptr, nullptr},
    {"screen_name", VYN_SCREEN_COUNT, kept, "Unknown security screen name (nosuchword)", nullptr,
     "Unknown security screen id (9999)"},
    {"security_conntrack_sync_type", -1, kept, "unknown sync-type: 'nosuchword'", nullptr, nullptr},
    {"security_zone_pair_rule_action", 0, 0, nullptr, nullptr, "unknown zone pair rule action: '9999'"},
    {"sla_test_type", 0, 0, nullptr, nullptr, nullptr},
    {"stp_priority", -1, 0xFFFFFFFF, "unknown stp priority: 'nosuchword'", nullptr, nullptr},
    {"syslog_severity", 0, 0, nullptr, nullptr, "Unknown severity (9999)",
     nullptr, "VYNconfig_syslog_stringize_severity"},
    {"tracking_condition_condition_type", 0, 0, "unknown track condition type: 'nosuchword'", "invalid", nullptr},
    {"tracking_condition_interface_state", 0, 0, "unknown track condition interface state: 'nosuchword'",
     "invalid", nullptr},
    {"tracking_condition_sla_mode", 0, 0, "unknown track mode: 'nosuchword'", "invalid", nullptr},
    {"tracking_condition_sla_state", 0, 0, "unknown track sla state: 'nosuchword'", "invalid", nullptr},
    {"tracking_condition_vrrp_state", 0, 0, "unknown track condition vrrp state: 'nosuchword'", "invalid", nullptr},
    {"tracking_track_track_mode", 0, 0, "unknown track mode: 'nosuchword'", "invalid", nullptr},
    {"transport", 0, 0xFFFFFFFF, "unknown transport type: 'nosuchword'", nullptr, "Unknown transport (9999)",
     "VYNconfig_parse_transport", "VYNconfig_stringize_transport"},
    {"tunnels_l2tpv3_protocol", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"tunnels_openvpn_authentication_algorithm", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"tunnels_openvpn_encryption_algorithm", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"tunnels_openvpn_protocol", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"tunnels_openvpn_tunnel", 0, 0, nullptr, nullptr, "unknown protocol: '9999'"},
    {"tunnels_softgre_tunnel_type", -1, 0, "unknown tunnel type: 'nosuchword'", nullptr,
     "unknown tunnel type: '9999'"},
    {"vrrp_track_vrrp_change", 0, kept, "unknown track vrrp change priority mode: 'nosuchword'", "invalid", nullptr},
    {"week_day", -1, kept, nullptr, nullptr, "unknown wekk day: '9999'"},
};
// clang-format on

std::string line(const char *fn, const std::string &setting, const char *suffix, const char *text)
{
    // The usual name is put together from the setting: "gre_tunnel" with "_stringize" gives
    // VYNconfig_gre_tunnel_stringize. A case passes fn where the line names another function, as
    // ike_gateway_mode does, whose line names VYNconfig_ipsec_vpn_mode_stringize.
    const std::string func = fn != nullptr ? fn : "VYNconfig_" + setting + suffix;
    return "%VYN_CONFIG-E-ERR: <" + func + "> " + text;
}

} // namespace

TEST(keyword_tables, each_setting_treats_an_unknown_word_and_code_its_own_way)
{
    // Collects the settings that have a case, for the check in the other direction at the end.
    std::set<std::string> covered;
    log_capture log;
    for (const unknown_case &c : unknown_cases) {
        const setting *s = vyn::keywords::find_setting(c.setting);
        // Catches a case whose name is not in the registry, and keeps the lines below from
        // following a null pointer.
        ASSERT_NE(s, nullptr) << c.setting;
        covered.insert(c.setting);
        if (s->shape != parser_shape::none) {
            log.clear();
            const parsed p = parse(*s, "nosuchword");
            // A result of 0 does not mean that the word was known. Many settings accept any word
            // and store a fallback: gre_tunnel returns 0 and stores 0, ipsec_encryption_algorithm
            // returns 0 and stores 36.
            EXPECT_EQ(p.rc, c.rc) << c.setting;
            // kept is turned into the sentinel that parse put in the target. Any other value is
            // cut to 32 bits, to compare with what was stored.
            EXPECT_EQ(p.stored, c.stored == kept ? sentinel : static_cast<uint32_t>(c.stored)) << c.setting;
            // The whole log is compared, so a second line fails as much as a missing or different
            // one.
            EXPECT_EQ(log.texts(),
                      c.word_line ? strings{line(c.parse_fn, c.setting, "_parse", c.word_line)} : strings{})
                << c.setting;
        }
        if (s->stringize != nullptr) {
            // Drops the parser's line, so that what follows is the stringizer's alone.
            log.clear();
            const char *printed = s->stringize(9999);
            if (c.printed == nullptr) {
                EXPECT_EQ(printed, nullptr) << c.setting;
            } else {
                EXPECT_STREQ(printed, c.printed) << c.setting;
            }
            EXPECT_EQ(log.texts(),
                      c.code_line ? strings{line(c.stringize_fn, c.setting, "_stringize", c.code_line)} : strings{})
                << c.setting;
        }
    }
    // The reverse check: a table added to the registry without a row in unknown_cases fails here
    // by name.
    for (const setting &s : vyn::keywords::settings()) {
        if (!s.rows_from_plugin) {
            EXPECT_TRUE(covered.count(std::string{s.table.name})) << s.table.name << " has no unknown case";
        }
    }
}

TEST(keyword_tables, lines_depend_on_the_error_flag_and_results_do_not)
{
    log_capture log;
    // Switches off the flag the error lines depend on; the calls below must give the same results
    // as with it on.
    log.flag(38, 0, false);
    uint32_t code = 0;
    // The same outcome as in transport's unknown case: success, with 0xFFFFFFFF stored.
    EXPECT_EQ(VYNconfig_parse_transport("quic", &code), 0);
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(VYNconfig_stringize_transport(3), nullptr);
    EXPECT_EQ(VYNconfig_object_group_app_stringize(22), nullptr);
    EXPECT_TRUE(log.texts().empty());
}

// With every facility off the lines reach no log, yet each one is still the
// thread's recorded reason.
TEST(keyword_tables, the_error_record_keeps_each_line_whatever_the_flags)
{
    log_capture log;
    log.flags_all(false);
    for (const unknown_case &c : unknown_cases) {
        const setting *s = vyn::keywords::find_setting(c.setting);
        ASSERT_NE(s, nullptr) << c.setting;
        if (s->shape != parser_shape::none) {
            // Cleared before each call; otherwise the line of the previous setting could remain
            // and hide that this call recorded nothing.
            VYNconfig_last_error_clear();
            parse(*s, "nosuchword");
            // A setting that logs nothing for the word must leave the record empty, so silent
            // settings are checked too. The text has to match the logged line in full, prefix and
            // function name included.
            EXPECT_EQ(VYNconfig_last_error(), c.word_line ? line(c.parse_fn, c.setting, "_parse", c.word_line) : "")
                << c.setting;
        }
        if (s->stringize != nullptr) {
            // Cleared again, since the parser above may have left a line of its own.
            VYNconfig_last_error_clear();
            s->stringize(9999);
            EXPECT_EQ(VYNconfig_last_error(),
                      c.code_line ? line(c.stringize_fn, c.setting, "_stringize", c.code_line) : "")
                << c.setting;
        }
    }
    // Shows that the flags really were off, so the records above did not depend on a line reaching
    // the log.
    EXPECT_TRUE(log.texts().empty());
}

TEST(keyword_tables, null_arguments_are_checked_except_where_a_parser_never_checks)
{
    log_capture log;
    uint32_t code = sentinel;
    EXPECT_EQ(VYNconfig_netflow_direction_parse(nullptr, &code), -1);
    // "both" is a good word, so the null target alone accounts for the -1.
    EXPECT_EQ(VYNconfig_netflow_direction_parse("both", nullptr), -1);
    // A parser that returns its code has no -1 to give here: null comes back as VYN_SCREEN_COUNT,
    // the same value as for an unknown name.
    EXPECT_EQ(VYNconfig_screen_name_parse(nullptr), VYN_SCREEN_COUNT);
    EXPECT_EQ(log.texts(), (strings{
                               "<vyn_test(4242):VYNconfig_netflow_direction_parse:N> PTR_IS_NULL: str",
                               "<vyn_test(4242):VYNconfig_netflow_direction_parse:N> PTR_IS_NULL: data",
                               "<vyn_test(4242):VYNconfig_screen_name_parse:N> PTR_IS_NULL: name",
                           }));
    // From here on the calls must log nothing, so the three lines above have to go first.
    log.clear();
    // These parsers refuse null with the same -1 as netflow_direction but say nothing about it, so
    // a caller finds no line in the log.
    EXPECT_EQ(VYNconfig_parse_transport(nullptr, &code), -1);
    EXPECT_EQ(VYNconfig_parse_transport("udp", nullptr), -1);
    EXPECT_EQ(VYNconfig_week_day_parse(nullptr, &code), -1);
    EXPECT_EQ(VYNconfig_week_day_parse("Monday", nullptr), -1);
    EXPECT_EQ(VYNconfig_errdisable_cause_parse(nullptr, &code), -1);
    // The exception: with a known word, a null target is accepted and the result is 0.
    EXPECT_EQ(VYNconfig_errdisable_cause_parse("bpduguard", nullptr), 0);
    EXPECT_EQ(VYNconfig_match_icmp_parse_type(nullptr), -1);
    // Checked once for all the calls that were given code, as none of them may have written to it.
    EXPECT_EQ(code, sentinel);
    EXPECT_TRUE(log.texts().empty());
}

TEST(keyword_tables, words_are_exact_and_a_few_codes_print_another_spelling)
{
    log_capture log;
    uint32_t code = sentinel;
    EXPECT_EQ(VYNconfig_week_day_parse("Monday", &code), 0);
    EXPECT_EQ(code, 1u);
    // Each word differs from "Monday" in case, in length or by one space, so this rules out
    // folding case, matching a prefix and trimming blanks.
    for (const char *word : {"monday", "Mon", "Monday ", " Monday", "MONDAY"}) {
        // Needed on each pass, the first above all, where code still holds the 1 stored for
        // "Monday".
        code = sentinel;
        EXPECT_EQ(VYNconfig_week_day_parse(word, &code), -1) << word;
        EXPECT_EQ(code, sentinel) << word;
    }
    // One code with two spellings: the word read for 31 is not the word printed for it, so text
    // that was printed cannot simply be parsed back.
    EXPECT_EQ(VYNconfig_ipsec_encryption_algorithm_parse("aes256gcmac", &code), 0);
    EXPECT_EQ(code, 31u);
    EXPECT_STREQ(VYNconfig_ipsec_encryption_algorithm_stringize(31), "aes256gmac");
    EXPECT_STREQ(VYNconfig_ike_proposal_encryption_algorithm_stringize(29), "aes128gmac");
    EXPECT_EQ(VYNconfig_ipsec_encryption_algorithm_parse("aes256gmac", &code), 0); // read as unknown
    EXPECT_EQ(code, 36u);
    // 36 is what an unknown word is stored as, and it prints as null without a line. The count at
    // the end shows this: its two lines come from parsing "aes256gmac" and "unknown".
    EXPECT_EQ(VYNconfig_ipsec_encryption_algorithm_stringize(36), nullptr);
    EXPECT_EQ(VYNconfig_netflow_direction_parse("unknown", &code), -1); // printed, not read
    EXPECT_STREQ(VYNconfig_netflow_direction_stringize(0), "unknown");
    EXPECT_EQ(ike_gateway_id_type_parse("", &code), 0);
    EXPECT_EQ(code, 1u);
    EXPECT_STREQ(ike_gateway_id_type_stringize(1), "");
    // The code is not the group number: 14 stands for the word "19".
    EXPECT_STREQ(VYNconfig_ike_proposal_dh_group_stringize(14), "19");
    EXPECT_EQ(log.texts().size(), 2u); // the two unknown words above
}

TEST(icmp_types, names_or_whole_decimal_numbers)
{
    // A name can mean different numbers to the two parsers: "echo" is 8 in one and 128 in the
    // other, and "redirect" is unknown to the first. A number must be digits from start to end and
    // at most 255, so 256, "13a", " 13", "+5" and "0x10" all give -1.
    const struct {
        const char *text;
        int v4, v6;
    } cases[] = {
        {"echo-reply", 0, 129},
        {"echo", 8, 128},
        {"port-unreachable", 3, 1},
        {"packet-too-big", 3, 2},
        {"time-exceeded", 11, 3},
        {"redirect", -1, 137},
        {"traceroute", 30, -1},
        {"13", 13, 13},
        {"0", 0, 0},
        {"255", 255, 255},
        {"256", -1, -1},
        {"13a", -1, -1},
        {"", -1, -1},
        {" 13", -1, -1},
        {"-1", -1, -1},
        {"+5", -1, -1},
        {"0x10", -1, -1},
        {"Echo", -1, -1},
    };
    // Refused texts are silent in both parsers, so one empty log at the end covers the whole
    // table.
    log_capture log;
    for (const auto &c : cases) {
        EXPECT_EQ(VYNconfig_match_icmp_parse_type(c.text), c.v4) << c.text;
        EXPECT_EQ(VYNconfig_match_icmp6_parse_type(c.text), c.v6) << c.text;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(ipsec_key_sizes, by_algorithm_code_and_as_typed)
{
    // Codes begin at 1, hence the code - 1 in the lookup: code 3 takes auth[2], which is 160.
    const int auth[] = {128, 128, 160, 160, 128, 256, 384, 512};
    for (int32_t code = 1; code <= 8; ++code)
        EXPECT_EQ(VYNconfig_get_auth_algo_key_size_in_bits(code), auth[code - 1]) << code;
    // A sample of the codes, with both ends of the range, 0 and 35. Code 35 has a size of 0 bits,
    // which is an answer and not the -1 of an unknown code.
    const struct {
        int32_t code;
        int bits;
    } enc[] = {{0, 64},   {1, 192},  {2, 128},  {4, 256},  {7, 256},  {8, 160},  {10, 288}, {11, 160},
               {19, 288}, {20, 160}, {28, 288}, {29, 128}, {31, 256}, {32, 128}, {34, 256}, {35, 0}};
    for (const auto &e : enc)
        EXPECT_EQ(VYNconfig_get_enc_algo_key_size_in_bits(e.code), e.bits) << e.code;

    log_capture log;
    // 0 is no authentication algorithm, although it is a valid encryption code with 64 bits. 9 and
    // 36 are what the ipsec parsers store for unknown words, so a mistyped algorithm ends in -1
    // here.
    EXPECT_EQ(VYNconfig_get_auth_algo_key_size_in_bits(0), -1);
    EXPECT_EQ(VYNconfig_get_auth_algo_key_size_in_bits(9), -1);
    EXPECT_EQ(VYNconfig_get_enc_algo_key_size_in_bits(36), -1);
    EXPECT_EQ(VYNconfig_get_enc_algo_key_size_in_bits(-1), -1);
    EXPECT_EQ(log.texts(), (strings{
                               "%VYN_CONFIG-E-ERR: <VYNconfig_get_auth_algo_key_size_in_bits> Unknown algorithm: 0",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_get_auth_algo_key_size_in_bits> Unknown algorithm: 9",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_get_enc_algo_key_size_in_bits> Unknown algorithm: 36",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_get_enc_algo_key_size_in_bits> Unknown algorithm: -1",
                           }));
    // The measuring calls up to the null one must add nothing, so the four lines above are
    // dropped.
    log.clear();
    // With 1 as the second argument the key counts as hex at 4 bits a digit, and a leading 0x is
    // left out. Both spellings have 16 digits, so 64 bits.
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("0x0123456789abcdef", 1), 64);
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("0123456789abcdef", 1), 64);
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("0x1", 1), 4);
    // With no digits after it the 0x is not taken as a prefix but counted as two characters: 2
    // times 4 is 8.
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("0x", 1), 8);
    // With 0 the key is plain text at 8 bits a character: 6 times 8 is 48. A leading 0x is then
    // part of the text, so "0xsecret" below has 8 characters and 64 bits.
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("secret", 0), 48);
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("0xsecret", 0), 64);
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("", 0), -1);
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits("", 1), -1);
    EXPECT_TRUE(log.texts().empty());
    // Null gives -1 as well, but with a line that names the argument, where the calls before it
    // left the log empty.
    EXPECT_EQ(VYNconfig_measure_key_size_in_bits(nullptr, 1), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_measure_key_size_in_bits:N> PTR_IS_NULL: str"}));
}
