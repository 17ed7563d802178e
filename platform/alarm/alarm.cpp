/*
 * Maps alarm codes to their names and two flags, and names back to codes, from one table built at
 * compile time. A code is simply the position of its row, so inserting, removing or moving a row
 * renumbers the ones after it. Lookups by code go through one range-checked helper, while lookup
 * by name scans the table. Nothing is written after compilation, so the functions share only
 * constant data and can be called in any order.
 */
#include "alarm.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// The name must view a string literal: alarm_code_stringize returns its data pointer as a C string
// and relies on the NUL that follows a literal.
struct row {
    std::string_view name;
    bool supported;
    bool operated;
};


// Masks operated with supported, so no row can be operated without being supported:
// alarm("door-open", false) leaves operated at its default of true, yet the stored flag is false.
constexpr row alarm(std::string_view name, bool supported = true, bool operated = true)
{
    return {name, supported, operated && supported};
}

// One row per code, in code order. Not a vyn::kw keyword table: a stand-in
// sees only the header-only core of the foundation, which the keyword tables
// are not part of (they write their lines through the library's check and
// log layer).
constexpr std::array<row, ALARM_CODES_CNT> alarms{{
    alarm("reserved", false),
    alarm("power-supply-1-failure"),
    alarm("power-supply-2-failure"),
    alarm("fan-1-failure"),
    alarm("fan-2-failure"),
    alarm("fan-3-failure"),
    alarm("fan-4-failure"),
    alarm("temperature-high"),
    alarm("temperature-critical"),
    alarm("temperature-low"),
    alarm("cpu-load-high"),
    alarm("memory-low"),
    alarm("storage-low"),
    alarm("storage-failure"),
    alarm("usb-storage-removed"),
    alarm("mmc-storage-removed"),
    alarm("config-save-failed"),
    alarm("config-commit-failed"),
    alarm("firmware-update-failed"),
    alarm("license-expiring"),
    alarm("license-expired"),
    alarm("ntp-unsynchronised"),
    alarm("clock-battery-low"),
    alarm("login-failures"),
    alarm("port-link-down"),
    alarm("port-flapping"),
    alarm("port-error-disabled"),
    alarm("port-loop-detected"),
    alarm("transceiver-removed"),
    alarm("transceiver-rx-power-low"),
    alarm("transceiver-rx-power-high"),
    alarm("transceiver-tx-power-low"),
    alarm("transceiver-tx-power-high"),
    alarm("transceiver-temperature-high"),
    alarm("port-channel-member-down"),
    alarm("port-channel-down"),
    alarm("storm-control"),
    alarm("mac-table-full"),
    alarm("arp-table-full"),
    alarm("route-table-full"),
    alarm("e1-loss-of-signal"),
    alarm("e1-loss-of-frame"),
    alarm("e1-alarm-indication-signal", true, false),
    alarm("e1-remote-alarm"),
    alarm("e1-slip"),
    alarm("e1-bit-errors"),
    alarm("serial-line-down"),
    alarm("modem-no-signal"),
    alarm("modem-sim-missing"),
    alarm("modem-registration-failed"),
    alarm("voice-port-down"),
    alarm("voice-registration-failed"),
    alarm("pseudowire-down"),
    alarm("pseudowire-remote-fault", true, false),
    alarm("bgp-peer-down"),
    alarm("ospf-neighbour-down"),
    alarm("isis-adjacency-down", false),
    alarm("bfd-session-down"),
    alarm("vrrp-state-change"),
    alarm("ipsec-tunnel-down"),
    alarm("ike-negotiation-failed"),
    alarm("gre-tunnel-down"),
    alarm("l2tp-tunnel-down"),
    alarm("pptp-tunnel-down"),
    alarm("openvpn-tunnel-down"),
    alarm("wireguard-peer-down"),
    alarm("pppoe-session-down"),
    alarm("dhcp-pool-exhausted"),
    alarm("dhcp-server-unreachable"),
    alarm("dns-server-unreachable"),
    alarm("radius-server-unreachable"),
    alarm("tacacs-server-unreachable"),
    alarm("syslog-server-unreachable"),
    alarm("snmp-trap-failed"),
    alarm("certificate-expiring"),
    alarm("certificate-expired"),
    alarm("firewall-session-table-full"),
    alarm("nat-pool-exhausted"),
    alarm("ddos-attack-detected"),
    alarm("ips-signature-match"),
    alarm("content-filter-failure"),
    alarm("sla-probe-failed"),
    alarm("sla-threshold-exceeded"),
    alarm("track-object-down"),
    alarm("interface-bandwidth-high"),
    alarm("interface-errors-high"),
    alarm("qos-queue-drops"),
    alarm("netflow-export-failed"),
    alarm("stack-unit-lost"),
    alarm("stack-link-down"),
    alarm("stack-master-changed"),
    alarm("poe-power-budget-exceeded"),
    alarm("poe-port-overload"),
    alarm("dry-contact-1-open"),
    alarm("dry-contact-2-open"),
    alarm("door-open", false),
    alarm("watchdog-reset"),
    alarm("process-restarted"),
    alarm("process-crashed"),
    alarm("kernel-oops"),
    alarm("reboot-required"),
    alarm("test"),
}};

// Too many rows would not compile, but too few would leave value-initialised rows with empty names
// at the end; this check catches that, so "test" has to stay last.
static_assert(alarms.back().name == "test", "one row per code");

// Compares each pair of rows once and also refuses an empty name. The last row has no later
// partner, so its name is not tested for emptiness here; the assertion above covers it.
constexpr bool names_unique()
{
    for (std::size_t i = 0; i < alarms.size(); ++i)
        for (std::size_t j = i + 1; j < alarms.size(); ++j)
            if (alarms[i].name == alarms[j].name || alarms[i].name.empty())
                return false;
    return true;
}
static_assert(names_unique());

// Returns NULL for a code outside 0 to ALARM_CODES_CNT - 1. The test for negative codes must come
// before the cast, which would turn -1 into a huge index.
const row *find(int code)
{
    if (code < 0 || code >= ALARM_CODES_CNT)
        return nullptr;
    return &alarms[static_cast<std::size_t>(code)];
}

} // namespace

// Needs an exact, case-sensitive match: "fan-1-failure" gives 3. Unsupported names are found too,
// so "reserved" gives 0 with success. On -1, code is left unwritten.
extern "C" int alarm_code_parse(const char *text, int *code)
{
    if (text == nullptr || code == nullptr)
        return -1;
    const std::string_view name(text);
    for (std::size_t i = 0; i < alarms.size(); ++i)
        if (alarms[i].name == name) {
            *code = static_cast<int>(i);
            return 0;
        }
    return -1;
}

// The text has static storage, so the caller must not free it; NULL for a code out of range.
extern "C" const char *alarm_code_stringize(int code)
{
    const row *r = find(code);
    return r == nullptr ? nullptr : r->name.data();
}

extern "C" int alarm_is_supported(int code)
{
    const row *r = find(code);
    return r != nullptr && r->supported ? 1 : 0;
}

// Can be 0 for a supported alarm, as for "pseudowire-remote-fault"; a code out of range also gives
// 0.
extern "C" int alarm_is_operated(int code)
{
    const row *r = find(code);
    return r != nullptr && r->operated ? 1 : 0;
}
