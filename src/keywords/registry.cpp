// The keyword registry: the settings by name (see registry.hpp).
#include "keywords/registry.hpp"

#include "keywords/tables/access.hpp"
#include "keywords/tables/applications.hpp"
#include "keywords/tables/icmp.hpp"
#include "keywords/tables/ipsec.hpp"
#include "keywords/tables/system.hpp"
#include "keywords/tables/tracking.hpp"
#include "keywords/tables/tunnels.hpp"
#include "vynconfig/keywords.h"

#include <algorithm>

namespace vyn::keywords {
namespace {

using namespace tables;

// Makes the entry of a setting whose parser stores the code through a pointer. The table is a
// template argument, so its rows are bound at compile time, while the name is passed separately
// because one table can serve several settings: ipsec_vpn_mode stands behind both
// "ike_gateway_mode" and "ipsec_vpn_mode".
template <const auto &Table>
consteval setting stored(std::string_view name, int (*parse)(const char *, uint32_t *),
                         const char *(*stringize)(int32_t))
{
    // The values fill the fields of setting by position, so a change to the order of its fields
    // has to be repeated in each of these makers. parse_code stays null for this shape, which
    // leaves the -1 in failure without a use.
    return {kw::entry_of<Table>(name), parser_shape::stores, parse, nullptr, stringize, -1, false};
}

// Makes the entry of a setting that is only printed. Both parser pointers are null, so a user of
// the registry has to look at shape before calling either of them.
template <const auto &Table>
consteval setting printed(std::string_view name, const char *(*stringize)(int32_t))
{
    return {kw::entry_of<Table>(name), parser_shape::none, nullptr, nullptr, stringize, -1, false};
}

// Makes the entry of a setting whose parser returns the code itself. The failure value is an
// argument because the parsers differ: the ICMP ones return -1 for an unknown word, while the
// screen parser returns VYN_SCREEN_COUNT. A result has to be compared with failure and not just
// tested for being negative.
template <const auto &Table>
consteval setting returned(std::string_view name, int (*parse)(const char *), const char *(*stringize)(int32_t),
                           int failure)
{
    return {kw::entry_of<Table>(name), parser_shape::returns, nullptr, parse, stringize, failure, false};
}

// The categories: rules as the library applies them, rows from the plugin.
inline constexpr kw::rules category_rules{.word_message = "unknown content filtering category: '%s'"};

// Fits the category stringizer, which takes a pointer to an unsigned number, to the signature that
// the stringize field wants. The cast keeps the bits, so -1 arrives as 4294967295. The number is a
// local, so its address is good only during the call.
const char *category_name(int32_t code)
{
    const uint32_t number = static_cast<uint32_t>(code);
    return VYNconfig_object_group_cf_category_kl_stringize(&number);
}

// Builds the entry by hand, since there is no table here to take it from. The last value, true,
// tells a user of the registry that finding no rows does not mean the setting has no keywords.
consteval setting category_setting(std::string_view name)
{
    // The row count of 0 goes with the null row reader: the walks below run zero times and so
    // never call it.
    return {{name, &category_rules, 0, nullptr},
            parser_shape::stores,
            VYNconfig_object_group_cf_category_kl_parse,
            nullptr,
            category_name,
            -1,
            true};
}

// Keep the entries in the byte order of their names, because find_setting searches by halves. An
// underscore sorts after the digits, so "match_icmp6_type" comes before "match_icmp_type". A null
// stringizer marks a setting that is read but not printed, so it has to be tested before it is
// called.
constexpr setting all[] = {
    printed<ldap_search_scope>("access_ldap_server_global_search_scope",
                               VYNconfig_access_ldap_server_global_search_scope_stringize),
    printed<bras_action>("bras_global_bras_default_action", VYNconfig_bras_global_bras_default_action_stringize),
    printed<bras_action>("bras_global_bras_filter_action", VYNconfig_bras_global_bras_filter_action_stringize),
    stored<errdisable_cause>("errdisable_cause", VYNconfig_errdisable_cause_parse,
                             VYNconfig_errdisable_cause_stringize),
    printed<gre_tunnel>("gre_tunnel", VYNconfig_gre_tunnel_stringize),
    printed<ike_dpd_action>("ike_dead_peer_detection_action", VYNconfig_ike_dead_peer_detection_action_stringize),
    stored<ike_gateway_id_type>("ike_gateway_id_type", ike_gateway_id_type_parse, ike_gateway_id_type_stringize),
    printed<ipsec_vpn_mode>("ike_gateway_mode", VYNconfig_ike_gateway_mode_stringize),
    printed<ike_gateway_version>("ike_gateway_version", VYNconfig_ike_gateway_version_stringize),
    printed<ike_authentication_method>("ike_policy_authentication_method",
                                       VYNconfig_ike_policy_authentication_method_stringize),
    printed<ike_authentication_mode>("ike_policy_authentication_mode",
                                     VYNconfig_ike_policy_authentication_mode_stringize),
    printed<ike_policy_mode>("ike_policy_mode", VYNconfig_ike_policy_mode_stringize),
    printed<ipsec_authentication_algorithm>("ike_proposal_authentication_algorithm",
                                            VYNconfig_ike_proposal_authentication_algorithm_stringize),
    printed<ike_dh_group>("ike_proposal_dh_group", VYNconfig_ike_proposal_dh_group_stringize),
    printed<ipsec_encryption_algorithm>("ike_proposal_encryption_algorithm",
                                        VYNconfig_ike_proposal_encryption_algorithm_stringize),
    stored<vrrp_track_change>("ip_iface_ipv6_vrrp_track_vrrp_change",
                              VYNconfig_ip_iface_ipv6_vrrp_track_vrrp_change_parse,
                              VYNconfig_ip_iface_ipv6_vrrp_track_vrrp_change_stringize),
    stored<ipsec_authentication_algorithm>("ipsec_authentication_algorithm",
                                           VYNconfig_ipsec_authentication_algorithm_parse,
                                           VYNconfig_ipsec_authentication_algorithm_stringize),
    stored<ipsec_encryption_algorithm>("ipsec_encryption_algorithm", VYNconfig_ipsec_encryption_algorithm_parse,
                                       VYNconfig_ipsec_encryption_algorithm_stringize),
    stored<ipsec_protocol>("ipsec_protocol", VYNconfig_ipsec_protocol_parse, VYNconfig_ipsec_protocol_stringize),
    printed<ike_establish_criteria>("ipsec_vpn_ike_establish_criteria",
                                    VYNconfig_ipsec_vpn_ike_establish_criteria_stringize),
    stored<ipsec_vpn_mode>("ipsec_vpn_mode", VYNconfig_ipsec_vpn_mode_parse, VYNconfig_ipsec_vpn_mode_stringize),
    printed<server_authmode>("l2tp_server_authmode", VYNconfig_l2tp_server_authmode_stringize),
    printed<l2tp_ipsec_auth>("l2tp_server_ipsec_auth", VYNconfig_l2tp_server_ipsec_auth_stringize),
    stored<l2tp_ipsec_authentication_method>("l2tp_server_ipsec_authentication_method",
                                             VYNconfig_l2tp_server_ipsec_authentication_method_parse,
                                             VYNconfig_l2tp_server_ipsec_authentication_method_stringize),
    returned<icmp6_types>("match_icmp6_type", VYNconfig_match_icmp6_parse_type, nullptr, -1),
    returned<icmp_types>("match_icmp_type", VYNconfig_match_icmp_parse_type, nullptr, -1),
    stored<netflow_direction>("netflow_direction", VYNconfig_netflow_direction_parse,
                              VYNconfig_netflow_direction_stringize),
    printed<applications>("object_group_app", VYNconfig_object_group_app_stringize),
    category_setting("object_group_cf_category_kl"),
    stored<cf_vendor>("object_group_cf_vendor", VYNconfig_object_group_cf_vendor_parse,
                      VYNconfig_object_group_cf_vendor_stringize),
    printed<openvpn_authentication_algorithm>("openvpn_server_authentication_algorithm",
                                              VYNconfig_openvpn_server_authentication_algorithm_stringize),
    printed<openvpn_encryption_algorithm>("openvpn_server_encryption_algorithm",
                                          VYNconfig_openvpn_server_encryption_algorithm_stringize),
    printed<openvpn_server_protocol>("openvpn_server_protocol", VYNconfig_openvpn_server_protocol_stringize),
    printed<openvpn_tunnel>("openvpn_server_tunnel", VYNconfig_openvpn_server_tunnel_stringize),
    printed<server_authmode>("pptp_server_authmode", VYNconfig_pptp_server_authmode_stringize),
    stored<remote_access_authentication_mode>("remote_access_authentication_mode",
                                              VYNconfig_remote_access_authentication_mode_parse,
                                              VYNconfig_remote_access_authentication_mode_stringize),
    stored<remote_access_local_type>("remote_access_local_type", VYNconfig_remote_access_local_type_parse,
                                     VYNconfig_remote_access_local_type_stringize),
    stored<remote_access_outside_type>("remote_access_outside_type", VYNconfig_remote_access_outside_type_parse,
                                       VYNconfig_remote_access_outside_type_stringize),
    stored<remote_access_remote_type>("remote_access_remote_type", VYNconfig_remote_access_remote_type_parse,
                                      VYNconfig_remote_access_remote_type_stringize),
    stored<ospf_summary_advertise>("routing_ospf_summary_advertise", VYNconfig_routing_ospf_summary_advertise_parse,
                                   nullptr),
    returned<screens>("screen_name", VYNconfig_screen_name_parse, VYNconfig_screen_name_stringize, VYN_SCREEN_COUNT),
    stored<conntrack_sync_type>("security_conntrack_sync_type", VYNconfig_security_conntrack_sync_type_parse, nullptr),
    printed<zone_pair_rule_action>("security_zone_pair_rule_action",
                                   VYNconfig_security_zone_pair_rule_action_stringize),
    printed<sla_test_type>("sla_test_type", VYNconfig_sla_test_type_stringize),
    stored<stp_priority>("stp_priority", VYNconfig_stp_priority_parse, nullptr),
    printed<syslog_severity>("syslog_severity", VYNconfig_syslog_stringize_severity),
    stored<track_condition_type>("tracking_condition_condition_type", VYNconfig_tracking_condition_condition_type_parse,
                                 VYNconfig_tracking_condition_condition_type_stringize),
    stored<track_interface_state>("tracking_condition_interface_state",
                                  VYNconfig_tracking_condition_interface_state_parse,
                                  VYNconfig_tracking_condition_interface_state_stringize),
    stored<track_sla_mode>("tracking_condition_sla_mode", VYNconfig_tracking_condition_sla_mode_parse,
                           VYNconfig_tracking_condition_sla_mode_stringize),
    stored<track_sla_state>("tracking_condition_sla_state", VYNconfig_tracking_condition_sla_state_parse,
                            VYNconfig_tracking_condition_sla_state_stringize),
    stored<track_vrrp_state>("tracking_condition_vrrp_state", VYNconfig_tracking_condition_vrrp_state_parse,
                             VYNconfig_tracking_condition_vrrp_state_stringize),
    stored<track_mode>("tracking_track_track_mode", VYNconfig_tracking_track_track_mode_parse,
                       VYNconfig_tracking_track_track_mode_stringize),
    stored<transport>("transport", VYNconfig_parse_transport, VYNconfig_stringize_transport),
    printed<l2tpv3_protocol>("tunnels_l2tpv3_protocol", VYNconfig_tunnels_l2tpv3_protocol_stringize),
    printed<openvpn_authentication_algorithm>("tunnels_openvpn_authentication_algorithm",
                                              VYNconfig_tunnels_openvpn_authentication_algorithm_stringize),
    printed<openvpn_encryption_algorithm>("tunnels_openvpn_encryption_algorithm",
                                          VYNconfig_tunnels_openvpn_encryption_algorithm_stringize),
    printed<openvpn_tunnel_protocol>("tunnels_openvpn_protocol", VYNconfig_tunnels_openvpn_protocol_stringize),
    printed<openvpn_tunnel>("tunnels_openvpn_tunnel", VYNconfig_tunnels_openvpn_tunnel_stringize),
    stored<softgre_tunnel_type>("tunnels_softgre_tunnel_type", VYNconfig_tunnels_softgre_tunnel_type_parse,
                                VYNconfig_tunnels_softgre_tunnel_type_stringize),
    stored<vrrp_track_change>("vrrp_track_vrrp_change", VYNconfig_vrrp_track_vrrp_change_parse,
                              VYNconfig_vrrp_track_vrrp_change_stringize),
    stored<week_day>("week_day", VYNconfig_week_day_parse, VYNconfig_week_day_stringize),
};

// Checks each name against the one before it. As the order is transitive, neighbours in order mean
// that the whole list is in order.
constexpr bool sorted_and_distinct()
{
    for (std::size_t i = 1; i < std::size(all); ++i)
        if (!(all[i - 1].table.name < all[i].table.name))
            return false;
    return true;
}
// Evaluated during the build, so a misplaced or repeated setting does not compile. Without it, a
// misplaced entry could be missed by the binary search while still turning up in a walk of
// settings().
static_assert(sorted_and_distinct(), "settings are listed by name, each once");

} // namespace

// The span looks at the constant array itself, so it and the pointers from find_setting stay valid
// for the whole run and nothing has to be freed.
std::span<const setting> settings()
{
    return all;
}

const setting *find_setting(std::string_view name)
{
    // Finds the first setting whose name is not less than the wanted one, which is a match only if
    // the names are equal. "icmp" lands on "ike_dead_peer_detection_action", for example. The
    // comparison takes the setting first and the name second, as lower_bound calls it.
    const auto *it = std::lower_bound(std::begin(all), std::end(all), name,
                                      [](const setting &s, std::string_view n) { return s.table.name < n; });
    // The end test has to come first: a name after "week_day" in the order gives the end position,
    // which must not be read.
    return it != std::end(all) && it->table.name == name ? it : nullptr;
}

bool readable_row(const setting &s, std::string_view word, kw::row_view &found)
{
    // Rows are tried in table order and the first match wins. A setting whose rows come from the
    // plugin has size 0, so every word gives false here.
    for (std::size_t i = 0; i < s.table.size; ++i) {
        const kw::row_view r = s.table.row_at(i);
        // A row without a keyword has a null data pointer but still equals an empty word, as
        // string views compare by content. The pointer test keeps an empty word from matching such
        // a row. Rows meant only for printing are skipped, and found is written only on a match.
        if (r.use != kw::print_only && r.keyword.data() != nullptr && r.keyword == word) {
            found = r;
            return true;
        }
    }
    return false;
}

// Walks the whole table without stopping at the first match, since several rows may share a code.
// When none has it, the result is 0 rows with read_alike still true, so rows has to be checked
// before read_alike means anything.
printing printable_rows(const setting &s, long long code)
{
    printing p;
    for (std::size_t i = 0; i < s.table.size; ++i) {
        const kw::row_view r = s.table.row_at(i);
        if (r.code != code)
            continue;
        // Any row of this code that is not used both ways clears the flag, even one that is only
        // read and so is not counted below. A code with one row for both uses and one extra
        // spelling for reading gives rows 1 and read_alike false.
        if (r.use != kw::both)
            p.read_alike = false;
        // Counts the rows that may print the code; a spelling that is only read is left out.
        if (r.use != kw::parse_only)
            ++p.rows;
    }
    return p;
}

} // namespace vyn::keywords
