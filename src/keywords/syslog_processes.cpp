// The processes that the system log can be filtered by, with the
// syslog-ng filter expression that selects each one's messages.
#include "vynconfig/keywords.h"

#include "foundation/keywords.hpp"

#include <cstddef>
#include <string_view>
#include <utility>

// The id is the position. 27 names no process: its row keeps the positions
// with the empty name and the empty filter, so that a walk up to the row
// without a filter passes it, and the lookups never return it.
extern "C" constexpr syslog_process process_pairs[VYN_SYSLOG_PROCESS_COUNT] = {
    {"aaa-mgr", 0, "program(\"aaa-mgr\")"},
    {"alarm-mgr", 1, "program(\"alarm-mgr\")"},
    {"avahi", 2, "program(\"coreutils\")"},
    {"cluster-mgr", 3, "program(\"cluster-mgr\")"},
    {"cfgsync-mgr", 4, "program(\"cfg-mgr\")"},
    {"cli", 5, "program(\"klish\")"},
    {"device-mgr", 6, "program(\"udevd\")"},
    {"dhcp-client", 7, "program(\"dhclient\")"},
    {"dhcp-proxy", 8, "program(\"dhcp-proxy\")"},
    {"dhcp-server", 9, "program(\"dhcpd\")"},
    {"dns", 10, "program(\"pdns_recursor\")"},
    {"e1d", 11, "program(\"e1d\")"},
    {"env-mgr", 12, "program(\"env-mgr\")"},
    {"vynfs", 13, "program(\"vynfs\")"},
    {"file-mgr", 14, "program(\"file-mgr\")"},
    {"firewall-failover", 15, "program(\"firewall-failover\")"},
    {"haveged", 16, "program(\"haveged\")"},
    {"if-mgr", 17, "program(\"if-mgr\")"},
    {"if-mgr-ng", 18, "program(\"if-mgr-ng\")"},
    {"ipc-hub", 19, "program(\"ipchub\")"},
    {"ipc-mgr", 20, "program(\"dbus\")"},
    {"ips", 21, "program(\"^ips\")"},
    {"ips-storage-mgr", 22, "program(\"storage-ips\")"},
    {"ipsec", 23,
     "(program(\"imcv\") or "
     "program(\"sec-updater\") or "
     "program(\"sw-collector\") or "
     "program(\"attest\") or "
     "program(\"aikgen\") or "
     "program(\"ipsec_starter\") or "
     "program(\"ipsec_charon\") or "
     "program(\"scepclient\") or "
     "program(\"pt-tls-client\") or "
     "program(\"tpm_extendpcr\"))"},
    {"key-safed", 24, "program(\"key-safed\")"},
    {"l2tpclient", 25, "program(\"xl2tpd\")"},
    {"lb", 26, "program(\"lbd\")"},
    {"", 27, ""}, // no process: keeps the positions
    {"lldpd", 28, "program(\"lldpcli\")"},
    {"modem-cfgmgr", 29, "program(\"modem\")"},
    {"modem-mgr", 30, "program(\"ModemManager\")"},
    {"multiwan", 31, "program(\"wan_lb\")"},
    {"nhrp", 32, "program(\"opennhrp\")"},
    {"ntp", 33, "program(\"ntp\")"},
    {"oi-mgr", 34, "program(\"oi-mgr\")"},
    {"openvpn", 35, "program(\"openvpn\")"},
    {"pci-boot", 36, "program(\"pcieboot\")"},
    {"pppoe", 37, "program(\"pppd\")"},
    {"pptp", 38, "program(\"pptpd\")"},
    {"prober", 39, "program(\"prober\")"},
    {"rexd", 40, "program(\"REXd\")"},
    {"rngd", 41, "program(\"rngd\")"},
    {"routing", 42,
     "(program(\".*STATIC.*\") or "
     "program(\".*routing.*\") or "
     "program(\".*RIP.*\") or "
     "program(\".*IS-IS.*\") or "
     "program(\".*BGP.*\") or "
     "program(\".*OSPF.*\") or "
     "program(\".*IP_NEIGHBOR.*\"))"},
    {"service-mgr", 43, "program(\"service-mgr\")"},
    {"session-mgr", 44, "program(\"sessionmgr\")"},
    {"sflowd", 45, "program(\"hsflowd\")"},
    {"sla-mgr", 46, "program(\"sla-mgr\")"},
    {"snmp-server", 47, "program(\"snmpd\")"},
    {"ssh-server", 48, "program(\"sshd\")"},
    {"sync-mgr", 49, "program(\"sync-mgr\")"},
    {"syslog-mgr", 50, "program(\"syslog-mgr\")"},
    {"syslog-ng", 51, "program(\"syslog-ng\")"},
    {"systemdb", 52, "program(\"systemdb\")"},
    {"telnet-server", 53, "program(\"telnetd\")"},
    {"vrrp", 54, "program(\"Keepalived_vrrp\")"},
    {"zabbix-agent", 55, "program(\"zabbix_agent\")"},
    {"zabbix-proxy", 56, "program(\"zabbix_proxy\")"},
    {"cert-mgr", 57, "program(\"cert-mgr\")"},
    {"address-resolving", 58, "program(\"address_resolving_system\")"},
    {"firewalld", 59, "program(\"firewalld\")"},
    {"wireguard", 60, "program(\"wireguard\")"},
    {"others", 61, nullptr},
};

namespace {

// Both lookups use an id as an index into process_pairs, so each id has to equal its row's
// position. Being constexpr, the check runs while compiling and costs nothing at run time.
constexpr bool ids_are_positions()
{
    for (uint32_t i = 0; i < VYN_SYSLOG_PROCESS_COUNT; ++i)
        if (process_pairs[i].id != i)
            return false;
    // Reached only when every row matched. A row left out of the initializer would be zero-filled,
    // and its id 0 would fail the comparison at any position but the first.
    return true;
}
// A process inserted in the middle stops the build until the ids after it are renumbered, which
// changes the id that callers know those processes by.
static_assert(ids_are_positions());
// The null filter marks the end for a walk over the rows, so "others" has to stay last. Row 27
// does not end such a walk, since its filter is an empty string and not a null pointer.
static_assert(process_pairs[VYN_SYSLOG_PROCESS_COUNT - 1].filter == nullptr);

// Shared by the keyword table and the lookup by id, so both leave out the same rows. The name must
// not be null, as its first character is read unconditionally.
constexpr bool names_a_process(const syslog_process &p)
{
    return p.name[0] != '\0';
}

// The names as a keyword table over the ids, built at compile time (a name
// given twice does not compile); the row of id 27 has no keyword.
constexpr vyn::kw::row<std::uint32_t> name_row(std::size_t i)
{
    // The position picks the row and the id becomes the keyword's code: position 5 gives code 5
    // with "cli", and position 27 gives code 27 with no keyword.
    const syslog_process &p = process_pairs[i];
    // The view points at the string literal in process_pairs, so nothing is copied. `none` is used
    // instead of an empty view because an empty keyword is a keyword of its own, as in
    // ike_gateway_id_type.
    return {p.id, names_a_process(p) ? std::string_view{p.name} : vyn::kw::none};
}

// Declared without a body, since only the specialization below is used: it matches an
// index_sequence in order to get at the indices as a pack.
template <class Ids>
struct name_rows;
template <std::size_t... I>
struct name_rows<std::index_sequence<I...>> {
    // Expands to name_row(0), name_row(1) and so on up to the last position. The array is a static
    // member because a template argument can refer only to an object with static storage, which a
    // local array would not have.
    static constexpr vyn::kw::row<std::uint32_t> rows[] = {name_row(I)...};
};

// The sequence is made from the row count, so a new process enters this table without a second
// list to maintain.
inline constexpr auto names =
    vyn::kw::table<name_rows<std::make_index_sequence<VYN_SYSLOG_PROCESS_COUNT>>::rows>();

} // namespace

// The pointer leads into the static array: it stays valid for the whole run and is not to be
// freed.
extern "C" const syslog_process *VYNconfig_syslog_process_get_by_id(uint32_t id)
{
    // The range test has to come first, because the name test indexes the array. The id is
    // unsigned, so there is no lower bound to check. The last id, 61, is accepted, and its row has
    // a null filter that callers must expect.
    if (id >= VYN_SYSLOG_PROCESS_COUNT || !names_a_process(process_pairs[id]))
        return nullptr;
    return &process_pairs[id];
}

// Finds the keyword row first and then the process row, so a match returns the same pointer as a
// lookup by that process's id.
extern "C" const syslog_process *VYNconfig_syslog_process_get_by_name(const char *name)
{
    // Null is tested before the first character is read. An empty name ends here too, in keeping
    // with the row that names no process.
    if (name == nullptr || *name == '\0')
        return nullptr;
    const auto row = names.find_word(name);
    // The code serves as the index, which holds because ids are positions: "dns" finds code 10,
    // and process_pairs[10] is the dns row.
    return row != nullptr ? &process_pairs[row->code] : nullptr;
}
