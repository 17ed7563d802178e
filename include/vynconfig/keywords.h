/*
 * libVYNconfig keywords: the keyword tables of enumerated settings, the
 * settings written as short phrases (structured names), a few small lookups,
 * the syslog process table and the content-filtering category plugin.
 *
 * Enumerated settings are stored as 32-bit codes (in configuration records
 * and in JSON, so the numbering is a stored format) and shown as keywords.
 * Keywords are compared exactly: case-sensitive, whole text, no
 * abbreviation.
 *
 * The common shapes, from which each table below states where it departs:
 *
 *   int VYNconfig_<setting>_parse(const char *str, uint32_t *data);
 *     A known keyword: stores its code in *data and returns 0. A NULL
 *     argument: one check line (naming "str" or "data") and -1. An unknown
 *     keyword: the table's error line, then the table's rule ("-1, data
 *     untouched" unless the table says otherwise).
 *
 *   const char *VYNconfig_<setting>_stringize(int32_t code);
 *     The keyword of a known code: a constant string owned by the library,
 *     never freed by the caller. NULL without a line for the codes a table
 *     marks "no keyword"; NULL after the table's error line for any other
 *     code, unless the table says otherwise.
 *
 * Error lines are the library's (facility VYN_CONFIG), written only when
 * that facility is on; results never depend on whether a line was written.
 * Nothing here allocates, except where a function says the caller frees.
 */
#ifndef VYNCONFIG_KEYWORDS_H
#define VYNCONFIG_KEYWORDS_H

#include "vynconfig/foundation.h"
#include "vynconfig/interfaces.h"
#include "vynconfig/values.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ==== Keyword tables ==================================================== */

/* Conntrack sync type: 0 "multicast", 1 "unicast". Unknown: -1, logged
 * "unknown sync-type: '%s'". */
VYN_API int VYNconfig_security_conntrack_sync_type_parse(const char *str, uint32_t *data);

/* OSPF summary advertising: 0 "advertise", 1 "not-advertise", 2 "invalid".
 * Unknown: 0, data untouched, no line. */
VYN_API int VYNconfig_routing_ospf_summary_advertise_parse(const char *str, uint32_t *data);

/* STP bridge priority: the sixteen multiples of 4096 "0" to "61440"; the
 * code is the number. Unknown: stores 0xFFFFFFFF, -1, logged
 * "unknown stp priority: '%s'". */
VYN_API int VYNconfig_stp_priority_parse(const char *str, uint32_t *data);

/* Syslog severity, one bit per level: 0 "none", 1 "emerg", 2 "alert",
 * 4 "crit", 8 "error", 16 "warning", 32 "notice", 64 "info", 128 "debug".
 * Other codes: NULL, logged "Unknown severity (%d)". */
VYN_API const char *VYNconfig_syslog_stringize_severity(int32_t code);

/* Transport: 0 "tcp", 1 "udp", 2 "both". Unknown keyword: stores
 * 0xFFFFFFFF and returns 0, logged "unknown transport type: '%s'". The
 * parser writes no check line: a NULL argument returns -1 silently. Other
 * codes: NULL, logged "Unknown transport (%d)". */
VYN_API int VYNconfig_parse_transport(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_stringize_transport(int32_t code);

/* IKE establish criteria: 0 no keyword, 1 "by-request", 2 "route",
 * 3 "immediate". Other codes logged "unknown establish criteria: '%d'". */
VYN_API const char *VYNconfig_ipsec_vpn_ike_establish_criteria_stringize(int32_t code);

/* L2TPv3 protocol: 0 no keyword, 1 "ip", 2 "udp". Other codes logged
 * "unknown protocol: '%d'". */
VYN_API const char *VYNconfig_tunnels_l2tpv3_protocol_stringize(int32_t code);

/* LDAP search scope: -1 no keyword, 0 "subtree", 1 "onelevel". Other
 * codes logged "unknown search scope: '%d'". */
VYN_API const char *VYNconfig_access_ldap_server_global_search_scope_stringize(int32_t code);

/* SoftGRE tunnel type: 0 no keyword, 1 "data", 2 "management". Unknown
 * keyword: stores 0, -1, logged "unknown tunnel type: '%s'"; other codes
 * logged "unknown tunnel type: '%d'". */
VYN_API int VYNconfig_tunnels_softgre_tunnel_type_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tunnels_softgre_tunnel_type_stringize(int32_t code);

/* Week days: 0 "Sunday" ... 6 "Saturday", 7 "invalid". Unknown keyword:
 * -1, data untouched, no line; the parser writes no check line (a NULL
 * argument returns -1 silently). Other codes logged
 * "unknown wekk day: '%d'". */
VYN_API int VYNconfig_week_day_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_week_day_stringize(int32_t code);

/* Zone pair rule action: 0 "permit", 1 "deny", 2 "reject",
 * 3 "netflow-sample", 4 "sflow-sample", 5 "rate-limit", 6 "session-limit".
 * Other codes logged "unknown zone pair rule action: '%d'". */
VYN_API const char *VYNconfig_security_zone_pair_rule_action_stringize(int32_t code);

/* OpenVPN protocol: server 0 no keyword, tunnel 0 "none"; 1 "tcp",
 * 2 "udp". Other codes logged "unknown protocol: '%d'". */
VYN_API const char *VYNconfig_openvpn_server_protocol_stringize(int32_t code);
VYN_API const char *VYNconfig_tunnels_openvpn_protocol_stringize(int32_t code);

/* OpenVPN tunnel kind: 0 no keyword, 1 "ip", 2 "ethernet". GRE tunnel
 * kind: 0 "ip", 1 "ethernet", 2 no keyword. Other codes logged
 * "unknown protocol: '%d'". */
VYN_API const char *VYNconfig_openvpn_server_tunnel_stringize(int32_t code);
VYN_API const char *VYNconfig_tunnels_openvpn_tunnel_stringize(int32_t code);
VYN_API const char *VYNconfig_gre_tunnel_stringize(int32_t code);

/* OpenVPN ciphers: 0 "none", 1 "blowfish128", 2 "aes128", 3 "aes192",
 * 4 "aes256", 5 "des", 6 "des-ede", 7 "desx", 8 "3des", 9 "camellia128",
 * 10 "camellia192", 11 "camellia256", 12 "seed". Other codes logged
 * "unknown protocol: '%d'". */
VYN_API const char *VYNconfig_openvpn_server_encryption_algorithm_stringize(int32_t code);
VYN_API const char *VYNconfig_tunnels_openvpn_encryption_algorithm_stringize(int32_t code);

/* OpenVPN digests: 0 "md5", 1 "none", 2 "rsa-md5", ... 27 "whirlpool".
 * Other codes logged "unknown protocol: '%d'". */
VYN_API const char *VYNconfig_openvpn_server_authentication_algorithm_stringize(int32_t code);
VYN_API const char *VYNconfig_tunnels_openvpn_authentication_algorithm_stringize(int32_t code);

/* BRAS actions: 1 "permit", 2 "deny", 3 "redirect". Other codes logged
 * "unknown type %d". */
VYN_API const char *VYNconfig_bras_global_bras_default_action_stringize(int32_t code);
VYN_API const char *VYNconfig_bras_global_bras_filter_action_stringize(int32_t code);

/* NetFlow direction: 0 "unknown" (printed, not read), 1 "ingress",
 * 2 "egress", 3 "both". Unknown keyword: stores 0, -1, logged
 * "unknown netflow direction: '%s'"; other codes logged
 * "Unknown netflow direction (%d)". */
VYN_API int VYNconfig_netflow_direction_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_netflow_direction_stringize(int32_t code);

/* IKE phase 1 mode: 0 no keyword, 1 "main", 2 "aggressive". Other codes
 * logged "unknown phase 1 mode: '%d'". */
VYN_API const char *VYNconfig_ike_policy_mode_stringize(int32_t code);

/* IKE authentication method: 0 no keyword, 1 "public-key",
 * 2 "pre-shared-key", 3 "eap", 4 "xauth", 5 "xauth-psk-key", 6 "keyring",
 * 7 "trustpoint". Other codes logged "unknown authentication method: '%d'". */
VYN_API const char *VYNconfig_ike_policy_authentication_method_stringize(int32_t code);

/* IKE authentication mode: 0 no keyword, 1 "local", 2 "radius",
 * 3 "client". Other codes logged "unknown authentication mode: '%d'". */
VYN_API const char *VYNconfig_ike_policy_authentication_mode_stringize(int32_t code);

/* IKE Diffie-Hellman group: 0 no keyword; codes 1-21 print the group
 * numbers "1", "2", "5", "14", "15", "16", "17", "18", "22", "23", "24",
 * "25", "26", "19", "20", "21", "27", "28", "29", "30", "31". Other codes
 * logged "unknown dh group: '%d'". */
VYN_API const char *VYNconfig_ike_proposal_dh_group_stringize(int32_t code);

/* Dead peer detection action: 0 no keyword, 1 "none", 2 "clear",
 * 3 "hold", 4 "restart". Other codes logged "unknown dpd action: '%d'". */
VYN_API const char *VYNconfig_ike_dead_peer_detection_action_stringize(int32_t code);

/* IKE version: 0 no keyword, 1 "v1-only", 2 "v2-only". Other codes logged
 * "unknown version: '%d'". */
VYN_API const char *VYNconfig_ike_gateway_version_stringize(int32_t code);

/* IKE gateway id type: 0 no keyword, 1 the empty text "", 2 "ipv4",
 * 3 "dns", 4 "keyid". Unknown keyword: stores 0 and returns 0, logged
 * "unknown id type: '%s'"; other codes logged "unknown id type: '%d'". */
VYN_API int ike_gateway_id_type_parse(const char *str, uint32_t *data);
VYN_API const char *ike_gateway_id_type_stringize(int32_t code);

/* IPsec VPN mode: 0 no keyword, 1 "policy-based", 2 "route-based".
 * Unknown keyword: stores 0 and returns 0, logged "unknown vpn mode: '%s'";
 * other codes logged "unknown vpn mode: '%d'". The IKE gateway mode
 * stringizer is the same function (its lines name the VPN mode one). */
VYN_API int VYNconfig_ipsec_vpn_mode_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_ipsec_vpn_mode_stringize(int32_t code);
VYN_API const char *VYNconfig_ike_gateway_mode_stringize(int32_t code);

/* IPsec protocol: 0 no keyword, 1 "ah", 2 "esp". Unknown keyword: stores 0
 * and returns 0, logged "unknown ipsec protocol: '%s'"; other codes logged
 * "unknown ipsec protocol: '%d'". */
VYN_API int VYNconfig_ipsec_protocol_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_ipsec_protocol_stringize(int32_t code);

/* IPsec integrity algorithm: 0 "none", 1 "md5", 2 "md5-128", 3 "sha1",
 * 4 "sha1-160", 5 "aesxcbc", 6 "sha2-256", 7 "sha2-384", 8 "sha2-512",
 * 9 no keyword (the invalid value). Unknown keyword: stores 9 and returns 0
 * (a loader meeting a newer word keeps going), logged
 * "unknown authentication algorithm: '%s'"; other codes logged
 * "unknown authentication algorithm: '%d'". The IKE proposal stringizer is
 * the same function. */
VYN_API int VYNconfig_ipsec_authentication_algorithm_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_ipsec_authentication_algorithm_stringize(int32_t code);
VYN_API const char *VYNconfig_ike_proposal_authentication_algorithm_stringize(int32_t code);

/* IPsec cipher: 0 "des", 1 "3des", 2-4 "blowfish128/192/256",
 * 5-7 "aes128/192/256", 8-28 the AES "ctr", "ccm8", "ccm12", "ccm16",
 * "gcm8", "gcm12", "gcm16" modes at 128, 192 and 256 bits ("aes128ctr" ...
 * "aes256gcm16"), 29-31 read as "aes128gcmac", "aes192gcmac", "aes256gcmac"
 * and printed "aes128gmac", "aes192gmac", "aes256gmac", 32-34
 * "camellia128/192/256", 35 "null", 36 no keyword (the invalid value).
 * Unknown keyword: stores 36 and returns 0, logged
 * "unknown encryption algorithm: '%s'"; other codes logged
 * "unknown encryption algorithm: '%d'". The IKE proposal stringizer is the
 * same function. */
VYN_API int VYNconfig_ipsec_encryption_algorithm_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_ipsec_encryption_algorithm_stringize(int32_t code);
VYN_API const char *VYNconfig_ike_proposal_encryption_algorithm_stringize(int32_t code);

/* SLA test type: 0 "default", 1 "udp-jitter", 2 "icmp-jitter",
 * 3 "icmp-echo", 4 "tcp-connect"; any other code NULL without a line. */
VYN_API const char *VYNconfig_sla_test_type_stringize(int32_t code);

/* Remote access authentication mode: 0 no keyword, 1 "local", 2 "radius".
 * Unknown keyword: stores 0, -1, logged "unknown authentication_mode: '%s'";
 * other codes logged "unknown auth mode: '%d'". */
VYN_API int VYNconfig_remote_access_authentication_mode_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_remote_access_authentication_mode_stringize(int32_t code);

/* Remote access address kinds: outside 1 "object-group", 2 "address",
 * 3 "interface"; local 1 "object-group", 2 "address"; remote
 * 1 "object-group", 2 "address-range". Unknown keyword: stores 0, -1,
 * logged "unknown outside_type: '%s'"; other codes logged
 * "unknown auth mode: '%d'". */
VYN_API int VYNconfig_remote_access_outside_type_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_remote_access_outside_type_stringize(int32_t code);
VYN_API int VYNconfig_remote_access_local_type_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_remote_access_local_type_stringize(int32_t code);
VYN_API int VYNconfig_remote_access_remote_type_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_remote_access_remote_type_stringize(int32_t code);

/* L2TP server IPsec authentication: 0 "none" (printed, not read),
 * 1 "pre-shared-key", 2 "x509". Unknown keyword: stores 0, -1, logged
 * "unknown authentication_mode: '%s'"; other codes logged
 * "unknown auth mode: '%d'". The _auth_ stringizer prints the same rows and
 * logs other codes "Unknown mode (%d)". */
VYN_API int VYNconfig_l2tp_server_ipsec_authentication_method_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_l2tp_server_ipsec_authentication_method_stringize(int32_t code);
VYN_API const char *VYNconfig_l2tp_server_ipsec_auth_stringize(int32_t code);

/* PPTP and L2TP server authentication: 0 "none", 1 "local", 2 "radius".
 * Other codes logged "Unknown mode (%d)". */
VYN_API const char *VYNconfig_pptp_server_authmode_stringize(int32_t code);
VYN_API const char *VYNconfig_l2tp_server_authmode_stringize(int32_t code);

/* Tracking objects. Every parser stores 0 and returns 0 on an unknown
 * keyword, after its line; every stringizer returns "invalid", without a
 * line, for a code it does not know.
 *   track mode            1 "and", 2 "or"                 "unknown track mode: '%s'"
 *   condition type        1 "sla", 2 "vrrp", 3 "interface"
 *                                                  "unknown track condition type: '%s'"
 *   SLA mode              1 "state", 2 "reachability"     "unknown track mode: '%s'"
 *   SLA state             1 "success", 2 "fail"           "unknown track sla state: '%s'"
 *   VRRP state            1 "master", 2 "backup", 3 "fault"
 *                                          "unknown track condition vrrp state: '%s'"
 *   interface state       1 "up", 2 "down"
 *                                     "unknown track condition interface state: '%s'" */
VYN_API int VYNconfig_tracking_track_track_mode_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tracking_track_track_mode_stringize(int32_t code);
VYN_API int VYNconfig_tracking_condition_condition_type_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tracking_condition_condition_type_stringize(int32_t code);
VYN_API int VYNconfig_tracking_condition_sla_mode_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tracking_condition_sla_mode_stringize(int32_t code);
VYN_API int VYNconfig_tracking_condition_sla_state_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tracking_condition_sla_state_stringize(int32_t code);
VYN_API int VYNconfig_tracking_condition_vrrp_state_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tracking_condition_vrrp_state_stringize(int32_t code);
VYN_API int VYNconfig_tracking_condition_interface_state_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_tracking_condition_interface_state_stringize(int32_t code);

/* VRRP tracking priority change: 0 "set", 1 "increment", 2 "decrement".
 * Unknown keyword: returns 0, data untouched, logged
 * "unknown track vrrp change priority mode: '%s'"; other codes "invalid"
 * without a line. The IPv6 interface forms call these (their lines name
 * these). */
VYN_API int VYNconfig_vrrp_track_vrrp_change_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_vrrp_track_vrrp_change_stringize(int32_t code);
VYN_API int VYNconfig_ip_iface_ipv6_vrrp_track_vrrp_change_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_ip_iface_ipv6_vrrp_track_vrrp_change_stringize(int32_t code);

/* Content-filtering vendor: 1 "kaspersky-lab". Unknown keyword: -1, logged
 * "unknown content filtering vendor: '%s'"; other codes logged
 * "unknown content filtering vendor: '%d'". */
VYN_API int VYNconfig_object_group_cf_vendor_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_object_group_cf_vendor_stringize(int32_t code);

/* Error-disable cause: 0 "bpduguard". The parser only recognises: 0 for
 * the keyword, -1 for NULL or any other text, never a line, and it stores
 * nothing either way. Other codes: NULL without a line. */
VYN_API int VYNconfig_errdisable_cause_parse(const char *str, uint32_t *data);
VYN_API const char *VYNconfig_errdisable_cause_stringize(int32_t code);

/* ---- Tables of other shapes -------------------------------------------- */

/* Security screens, codes 0-25 in this order: "destination-limit",
 * "fin-no-ack-flags", "icmp-frag", "icmp-threshold",
 * "icmp-type-echo-request", "icmp-type-quench", "icmp-type-reserved",
 * "icmp-type-time-exceeded", "icmp-type-unreachable", "ip-frag",
 * "ip-spoofing", "ip-spoofing-exception", "ip-sweep", "land-attack",
 * "large-icmp", "no-flags", "port-scan", "source-limit", "syn-fin-flags",
 * "syn-flood", "syn-frag", "tcp-all-flags", "udp-frag", "udp-threshold",
 * "unknown-proto", "win-nuke".
 * The parser returns the code, or VYN_SCREEN_COUNT (26) for an unknown
 * name (logged "Unknown security screen name (%s)") and for NULL (check
 * line). The stringizer returns the name, or NULL for any other code
 * (logged "Unknown security screen id (%d)"). */
#define VYN_SCREEN_COUNT 26
/* Screen name to code and code to name, as described above; the names are
 * static, never free them. */
VYN_API int VYNconfig_screen_name_parse(const char *name);
VYN_API const char *VYNconfig_screen_name_stringize(int32_t code);

/* ICMP and ICMPv6 message types: the type number of a message name
 * ("echo-reply" 0, "port-unreachable" 3, ...; several names share a type,
 * and the code within the type is not returned), or of a decimal number
 * 0-255 written as such. -1 for NULL, the empty text, a number followed by
 * other characters, a number above 255 and any other text. No line. */
VYN_API int VYNconfig_match_icmp_parse_type(const char *str);
VYN_API int VYNconfig_match_icmp6_parse_type(const char *str);

/* Applications of an application object group, codes 1-430 with gaps
 * (1 "ftp-control", 2 "pop", ... 430 "ms-sms"). A code without a name:
 * NULL, logged "unknown application: '%d'". */
VYN_API const char *VYNconfig_object_group_app_stringize(int32_t code);

/* Content-filtering categories, named by the category plugin (see below),
 * which both functions load first when it is not loaded yet.
 * _parse: stores the category number of name and returns 0; -1 for a NULL
 * argument (check line), a plugin that cannot be loaded (logged
 * "cant open categories plugin") or a name the plugin does not know (logged
 * "unknown content filtering category: '%s'"; *code untouched).
 * _stringize: the plugin's name for *code; for a number it does not name,
 * "unknown(<number>)" in a static 128-byte buffer that the next such call
 * overwrites (not for two threads at once); NULL for a NULL code (check
 * line) or a plugin that cannot be loaded (logged). The names belong to the
 * plugin; never free them. */
VYN_API int VYNconfig_object_group_cf_category_kl_parse(const char *name, uint32_t *code);
VYN_API const char *VYNconfig_object_group_cf_category_kl_stringize(const uint32_t *code);

/* ---- IPsec key sizes --------------------------------------------------- */

/* Key size in bits of an IPsec integrity algorithm (codes 1-8 of the table
 * above: 128, 128, 160, 160, 128, 256, 384, 512), or -1 for any other code
 * (logged "Unknown algorithm: %d"). */
VYN_API int VYNconfig_get_auth_algo_key_size_in_bits(int32_t code);

/* Key size in bits of an IPsec cipher (codes 0-35: des 64, 3des 192,
 * blowfish and plain AES 128/192/256, the AES ctr/ccm/gcm modes 160/224/288,
 * GMAC 128/192/256, camellia 128/192/256, null 0), or -1 for any other code
 * (logged "Unknown algorithm: %d"). */
VYN_API int VYNconfig_get_enc_algo_key_size_in_bits(int32_t code);

/* Size in bits of a key as typed: with is_hex nonzero 4 bits a character,
 * less 8 when it starts "0x" and has at least three characters; else 8
 * bits a character. -1 for NULL (check line "str") and the empty key. */
VYN_API int VYNconfig_measure_key_size_in_bits(const char *str, int is_hex);

/* ==== Structured names and small lookups ================================ */

/* Reads "<area> <prefix>": an OSPF area in dotted decimal and an IPv4 or
 * IPv6 subnet prefix (a network_ip_prefix record of the network library,
 * 40 bytes, in summary). Words are separated by blanks; an area longer
 * than 15 characters or a prefix longer than 49 is refused whole, never
 * read cut; a missing word counts as empty. Returns 0; -1 for a NULL
 * argument; -2 when the area does not read (debug line
 * "VYNconfig_dot_decimal_parse failed"); -3 when the prefix does not read
 * ("network_ip_parse_prefix failed"); -4 when it is not a subnet address
 * ("incoming prefix is not subnet"). area and summary are written only on
 * success. */
struct network_ip_prefix;
/* Reads an OSPF area summary, as described above: 0, or -1 to -4. */
VYN_API int VYNconfig_routing_ospf_summary_parse(const char *str, dot_decimal *area, struct network_ip_prefix *summary);

/* An IKE subnet name, as VYNconfig_ike_subnet_name_parse fills it:
 *   0   name      up to 31 characters and a NUL
 *   32  local     1 for the local side ("l"), 0 for the remote one ("r")
 *   33  prefix    network_ip_prefix record of the network library (40 bytes)
 *   73  protocol  canonical protocol name, up to 9 characters, or empty
 *   84  port      32-bit, -1 when absent
 *   88  any       1 for the address word "any"
 *   92  dynamic   1 for the address word "dynamic"
 * 96 bytes on every host. */
#define VYN_IKE_SUBNET_NAME_SIZE 32
#define VYN_IKE_SUBNET_PROTOCOL_SIZE 10
typedef struct ike_subnet_name {
    char name[VYN_IKE_SUBNET_NAME_SIZE];
    unsigned char local;
    unsigned char prefix[40];
    char protocol[VYN_IKE_SUBNET_PROTOCOL_SIZE];
    int32_t port;
    int32_t any;
    int32_t dynamic;
} ike_subnet_name;

/* Reads "<name> <l|r> <address> [<protocol> [<port>]]", where address is
 * "any", "dynamic" or a prefix and port a number 0-65535; with a port the
 * protocol must be TCP or UDP; words after the fifth are not read. The
 * record is cleared first (port -1) and filled only when the whole name
 * reads: on failure it stays cleared. A word longer than its field (name
 * 31, side 1, address 49, protocol 9) is refused, not read cut.
 * Returns 0, or -1 with an error line: "wrong name format!",
 * "wrong protocol for port (%x)", "wrong protocol",
 * "VYNconfig_stringize_ip_protocol failed", "network_ip_parse_prefix failed!";
 * -1 with a check line for NULL. */
VYN_API int VYNconfig_ike_subnet_name_parse(const char *str, ike_subnet_name *data);

/* Copy the second word (_name_parse) or the first word (_user_parse) of
 * str, up to 31 characters, into name, which holds at least 32 bytes.
 * Returns 0; -1 for NULL (check line), no such word (logged
 * "sscanf failed\n") or a word longer than 31 characters (logged
 * "word too long"); name is written only on success. */
VYN_API int VYNconfig_ike_access_profile_name_parse(const char *str, char *name);
VYN_API int VYNconfig_ike_access_profile_user_parse(const char *str, char *name);

/* A policy-based-routing next hop:
 *   0   kind      1 address, 2 interface, 3 blackhole, 4 unreachable,
 *                 5 prohibit, 6 WAN load-balance rule
 *   4   address   network_ip_address record of the network library (36 bytes)
 *   40  iface     interface descriptor (9 bytes)
 *   52  lb_rule   load-balance rule number
 * 56 bytes on every host. */
typedef struct routing_pbr_nexthop {
    uint32_t kind;
    unsigned char address[36];
    iface_desc iface;
    uint32_t lb_rule;
} routing_pbr_nexthop;

/* The next hop as text, in a static 256-byte buffer that each call
 * overwrites (not for two threads at once): the address, the interface's
 * long display name, "blackhole", "unreachable", "prohibit" or
 * "wan load-balance <rule>"; "unsupported" for another kind (logged
 * "unknown nexthop: '%d'"); the empty text when the address or interface
 * cannot be printed (logged). NULL for a NULL nh (check line). */
VYN_API const char *VYNconfig_routing_pbr_set_nexthop_stringize(const routing_pbr_nexthop *nh);

/* Port speed codes of the interface settings. */
enum vyn_port_speed {
    VYN_PORT_SPEED_AUTO = 1,
    VYN_PORT_SPEED_10M = 2,
    VYN_PORT_SPEED_100M = 3,
    VYN_PORT_SPEED_1000M = 4,
    VYN_PORT_SPEED_10G = 5,
    VYN_PORT_SPEED_25G = 6,
    VYN_PORT_SPEED_40G = 7,
    VYN_PORT_SPEED_50G = 8,
    VYN_PORT_SPEED_100G = 9
};

/* The speed of a speed code in kbit/s: "auto" gives the top speed of the
 * port's kind (10G, 25G, 40G, 50G, 100G ports and their sub-interfaces and
 * QinQ interfaces; 1 000 000 for any other interface). -1 for a NULL desc
 * (check line) or a code outside 1-9. */
VYN_API int64_t VYNconfig_get_port_speed(const iface_desc *desc, uint32_t speed_code);

/* A speed in kbit/s as text: "unknown" for 0, "1000M" for 1 000 000, else
 * the value divided by 1000 as often as it stays at least 1000, printed
 * "%g" with the unit K, M, G, T, P, E or Z for none to six divisions
 * ("500K", "1M", "2.5G", "1T" for 1 000 000 000). Every 64-bit value fits.
 * The text is in a static 9-byte buffer that each call overwrites (not for
 * two threads at once). */
VYN_API const char *VYNconfig_stringize_speed_value(uint64_t kbps);

/* The traffic-control u32 match lines for the port range
 * [range[0], range[1]] at header offset `offset`: one "match u16" line for
 * a single port, else a "match comp gt" line when the low port is at least
 * 2 and a "match comp lt" line when the high port is below 65535 (each line
 * "\t\t... \\\n"). Writes the text, possibly empty, into out. Returns 0;
 * -1 for NULL or a size of 0 (check line) or a text that does not fit in
 * size (no line; out then holds the whole lines that fitted). */
VYN_API int VYNconfig_acl_port_range_to_tc_match_str(const uint32_t range[2], int offset, char *out, size_t size);

/* Fill names[0..count-1] with "test1", "test2", ... (_unique_word) or
 * "test 1", "test 2", ... (_unique_words_with_space), each newly allocated;
 * the caller frees each with free(). obj and sub are only checked for NULL.
 * Returns 0 (count 0 allocates nothing); -1 for NULL (check line) or an
 * allocation failure (logged "asprintf failed"; the names made so far are
 * freed and every slot is NULL). */
VYN_API int VYNconfig_test_names_get_unique_word(const void *obj, const void *sub, char **names, uint32_t count);
VYN_API int VYNconfig_test_names_get_unique_words_with_space(const void *obj, const void *sub, char **names,
                                                             uint32_t count);

/* The QoS policy map table: 1024 entries, each a flag byte (bit 0: used)
 * and a name of up to 284 characters. */
#define VYN_QOS_POLICY_MAP_COUNT 1024
#define VYN_QOS_POLICY_MAP_NAME_LEN 284
typedef struct qos_policy_map {
    unsigned char flags;
    char name[VYN_QOS_POLICY_MAP_NAME_LEN + 1];
} qos_policy_map;

/* Index of the first used entry of maps[0..1023] whose name equals name
 * over at most 284 characters, or -1 (also for NULL, without a line). */
VYN_API int VYNconfig_qos_policy_map_search(const qos_policy_map *maps, const char *name);

/* An NHRP group map as the daemons store it: the member flags are the
 * bytes 8377 to 19064; a member is present when bit 0 of its byte is set. */
#define VYN_NHRP_GROUP_MAP_MEMBERS_AT 8377
#define VYN_NHRP_GROUP_MAP_MEMBERS_END 19065
typedef struct nhrp_group_map {
    unsigned char head[VYN_NHRP_GROUP_MAP_MEMBERS_AT];
    unsigned char members[VYN_NHRP_GROUP_MAP_MEMBERS_END - VYN_NHRP_GROUP_MAP_MEMBERS_AT];
} nhrp_group_map;

/* 1 when no member flag is set, else 0; 0 for NULL (check line). */
VYN_API int VYNconfig_nhrp_group_map_is_empty(const nhrp_group_map *map);

/* qsort comparators of stored table entries. Every entry has its in-use
 * flag in bit 0 of byte 4; entries not in use sort after those in use.
 *   DHCP option and vendor sub-option: by the code in byte 9, ascending.
 *   zone: by strcmp of the name from byte 9.
 *   zone pair rule: by the three 13-byte names at bytes 13, 26 and 39,
 *     then by the signed 32-bit number (host order) at bytes 9-12; NULL
 *     entries sort last. */
VYN_API int VYNconfig_dhcp_server_option_comparator(const void *a, const void *b);
VYN_API int VYNconfig_dhcp_server_vendor_subopt_comparator(const void *a, const void *b);
VYN_API int VYNconfig_zone_comparator(const void *a, const void *b);
VYN_API int VYNconfig_zone_pair_rule_comparator(const void *a, const void *b);

/* ==== Syslog processes and the category plugin ========================== */

/* One process that the system log can be filtered by: the name shown to
 * users, its id (its position in process_pairs) and its syslog-ng filter
 * expression. */
typedef struct syslog_process {
    const char *name;
    uint32_t id;
    const char *filter;
} syslog_process;

/* The rows of process_pairs: ids 0 to 61. The last row, "others", has no
 * filter (NULL); a walk stops there. Id 27 names no process: its row keeps
 * the positions and has the empty name and the empty filter; the lookups
 * below never return it. */
#define VYN_SYSLOG_PROCESS_COUNT 62
VYN_API extern const syslog_process process_pairs[VYN_SYSLOG_PROCESS_COUNT];

/* The row of id, or NULL for id 27 and ids of 62 and more. */
VYN_API const syslog_process *VYNconfig_syslog_process_get_by_id(uint32_t id);

/* The first row whose name equals name exactly, or NULL (also for NULL and
 * the empty name). */
VYN_API const syslog_process *VYNconfig_syslog_process_get_by_name(const char *name);

/* The category plugin's two functions, NULL until the plugin is loaded (by
 * the first category lookup; it stays loaded for the life of the process):
 * the number of a category name or 0xFFFFFFFF, and the name of a number or
 * NULL. The plugin is the shared object "libcategories.so", found as the
 * dynamic linker finds libraries, and exports lcat_get_category_num and
 * lcat_get_category_name with these contracts. */
VYN_API extern uint32_t (*get_category_num)(const char *name);
VYN_API extern const char *(*get_category_name)(uint32_t number);

VYN_END_DECLS

#endif
