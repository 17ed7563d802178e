// The kernel's view of one interface under /sys/class/net: its alias and
// its counters. Callers: the
// interface and counter daemons, through vynconfig/interfaces/queries.h.
#include "vynconfig/interfaces.h"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "interfaces/queries/system_files.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace vyn::ifc;

namespace {

// Builds "/sys/class/net/<ifname>/<tail>" into path; false when it does not
// fit or ifname is not one interface name.
template <std::size_t N>
bool class_net_path(char (&path)[N], const char *ifname, const char *tail)
{
    if (!is_path_component(ifname))
        return false;
    const int n = std::snprintf(path, N, "/sys/class/net/%s/%s", ifname, tail);
    // snprintf returns the length it needed, without the NUL. For a path of 128 bytes 127 still
    // fits, while 128 means the last character was cut.
    return n > 0 && static_cast<std::size_t>(n) < N;
}

// The counters: file name and field, in the order of the record.
struct counter {
    const char *name;
    uint32_t iface_statistics::*field;
};

// The file name and the field name come from the same token, so the two cannot drift apart; a
// field must therefore be spelled as its file is.
#define VYN_COUNTER(name) counter{#name, &iface_statistics::name}
constexpr std::array<counter, VYN_IFACE_STATISTICS_COUNT> counters{
    VYN_COUNTER(rx_packets),        VYN_COUNTER(tx_packets),        VYN_COUNTER(rx_bytes),
    VYN_COUNTER(tx_bytes),          VYN_COUNTER(rx_errors),         VYN_COUNTER(tx_errors),
    VYN_COUNTER(rx_dropped),        VYN_COUNTER(tx_dropped),        VYN_COUNTER(multicast),
    VYN_COUNTER(collisions),        VYN_COUNTER(rx_length_errors),  VYN_COUNTER(rx_over_errors),
    VYN_COUNTER(rx_crc_errors),     VYN_COUNTER(rx_frame_errors),   VYN_COUNTER(rx_fifo_errors),
    VYN_COUNTER(rx_missed_errors),  VYN_COUNTER(tx_aborted_errors), VYN_COUNTER(tx_carrier_errors),
    VYN_COUNTER(tx_fifo_errors),    VYN_COUNTER(tx_heartbeat_errors), VYN_COUNTER(tx_window_errors),
    VYN_COUNTER(rx_compressed),     VYN_COUNTER(tx_compressed),
};
#undef VYN_COUNTER

// These three checks pin the layout to 32-bit words with rx_packets first and tx_compressed at its
// counted place, so a field added, widened or moved across them stops the build.
static_assert(sizeof(iface_statistics) == 24 * sizeof(uint32_t));
static_assert(offsetof(iface_statistics, rx_packets) == 0);
static_assert(offsetof(iface_statistics, tx_compressed) == (VYN_IFACE_STATISTICS_COUNT - 1) * sizeof(uint32_t));

// One counter: an unsigned decimal number of at most 10 digits that fits in
// 32 bits, blanks around it allowed. The kernel prints 64-bit counters, so a
// larger value is refused rather than cut.
bool read_counter(std::FILE *f, uint32_t &value)
{
    // A 64-bit counter has at most 20 digits, so it fits with its newline and is refused by its
    // length below, not taken for a shorter number.
    char text[32];
    if (std::fgets(text, sizeof text, f) == nullptr)
        return false;
    std::string_view s{text};
    const auto blank = [](char c) { return vyn::chars::is_blank(c) || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    // The largest 32-bit value, 4294967295, has 10 digits. A larger number of 10 digits passes
    // here and is left to the read below.
    if (s.empty() || s.size() > 10)
        return false;
    uint32_t v = 0;
    if (!vyn::num::read(s, v))
        return false;
    // Written only on success, so a failed read leaves the caller's field as it was.
    value = v;
    return true;
}

} // namespace

extern "C" int VYNconfig_class_net_ifalias_get(const char *ifname, char *buff, size_t buff_size)
try {
    if (PTR_IS_NULL(ifname) || PTR_IS_NULL(buff) || IS_LE(buff_size, 0u))
        return 1;
    char path[128];
    if (!class_net_path(path, ifname, "ifalias")) {
        VYN_SYSLOG("can't create path to ifalias file");
        return 1;
    }
    const unique_file f = open_system_file(path);
    if (f == nullptr) {
        // Saved first, because the calls made while logging may change errno.
        const int err = errno;
        VYN_SYSLOG("can't open file '%s': %s(%d)", path, std::strerror(err), err);
        return 1;
    }
    std::size_t n = 0;
    // One byte is kept for the NUL: a buffer of 8 takes 7 characters. A longer alias is cut to
    // that and still counts as success.
    while (n + 1 < buff_size) {
        // Kept as an int so that EOF stays distinct from the byte 0xff.
        const int c = std::fgetc(f.get());
        if (c == EOF || c == '\n')
            break;
        buff[n++] = static_cast<char>(c);
    }
    buff[n] = '\0';
    // fgetc returns EOF for a failed read as well as at the end of the file, so only this test
    // tells the two apart.
    if (std::ferror(f.get()) != 0) {
        // A cut alias would name another connection: nothing is returned.
        VYN_SYSLOG("have errors in stream");
        buff[0] = '\0';
        return 1;
    }
    if (n == 0) {
        VYN_SYSLOG("ifalias is empty");
        return 1;
    }
    return 0;
}
VYN_ENTRY_CATCH(1)

extern "C" int VYNconfig_class_net_statistics_get(const char *ifname, iface_statistics *stats)
try {
    if (PTR_IS_NULL(ifname) || PTR_IS_NULL(stats))
        return 1;
    *stats = iface_statistics{};
    // Each counter stands alone: one that cannot be read is logged and keeps the 0 set above, and
    // the loop goes on. The return value 0 therefore does not say that every counter was read.
    for (const counter &c : counters) {
        // The longest tail, "statistics/tx_heartbeat_errors", takes 30 characters, so this result
        // needs no check.
        char tail[64];
        char path[256];
        std::snprintf(tail, sizeof tail, "statistics/%s", c.name);
        if (!class_net_path(path, ifname, tail)) {
            VYN_SYSLOG("can't create path to statistics file '%s'", c.name);
            continue;
        }
        const unique_file f = open_system_file(path);
        if (f == nullptr) {
            const int err = errno;
            VYN_SYSLOG("can't open file '%s': %s(%d)", path, std::strerror(err), err);
            continue;
        }
        if (!read_counter(f.get(), stats->*c.field))
            VYN_SYSLOG("can't read statistics file '%s'", path);
    }
    return 0;
}
VYN_ENTRY_CATCH(1)
