// Lookups in tables that other daemons keep in shared memory: the switch
// daemon's trunk table (channel groups) and the sub-interface table. Callers:
// the port-channel and tunnel daemons, through vynconfig/interfaces/indexes.h.
#include "interfaces/indexes/indexes.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <atomic>
#include <cstddef>
#include <cstring>

namespace vyn::ifc {
namespace {

// An entry is in use when bit 0 of its byte 4 is set.
bool in_use(const unsigned char *entry)
{
    // Both tables keep the flag at this offset, so trunk and sub-interface entries share the test.
    return (entry[4] & 1u) != 0;
}

// The trunk table: two 32-bit words, then one pointer per port-channel.
constexpr std::size_t trunk_table_head = 8;
// Offset 9 is not a multiple of 4, so the word is read bytewise through vyn_be32_get and not
// through a cast pointer.
constexpr std::size_t trunk_entry_index = 9; // 32-bit port-channel index

// The stored pointer is used as it stands, so it has to be valid in the calling process. k is not
// checked here; with 8-byte pointers, k = 3 reads at byte 8 + 24 = 32.
const unsigned char *trunk_entry(const void *trunks, int k)
{
    const void *entry = nullptr;
    std::memcpy(&entry, static_cast<const unsigned char *>(trunks) + trunk_table_head + k * sizeof entry,
                sizeof entry);
    return static_cast<const unsigned char *>(entry);
}

// A separate bad_entry value lets the caller log the offending index, which a plain "not found"
// would hide.
enum class search { found, none, bad_entry };

// The first port-channel of channel number channel_group on wanted_unit or
// unit 0; bad_idx receives the index of an entry that names no port-channel.
search channel_group_find(const void *trunks, int channel_group, int wanted_unit, iface_desc &found, int &bad_idx)
{
    for (int k = 0; k < trunks_total; ++k) {
        const unsigned char *entry = trunk_entry(trunks, k);
        // Gaps are allowed in this table: an empty or unused slot is passed over and the search
        // goes on.
        if (entry == nullptr || !in_use(entry))
            continue;
        // The index comes from the entry itself, not from its position k in the table.
        const int idx = static_cast<int>(vyn_be32_get(entry + trunk_entry_index));
        iface_desc channel = iface_desc_make(IFACE_TYPE_UNSET);
        if (VYNconfig_iface_trunk_to_desc(idx, &channel) != 0) {
            bad_idx = idx;
            // One undecodable entry ends the whole search, even if a later entry would have
            // matched.
            return search::bad_entry;
        }
        // Table order decides, not closeness of the unit. For group 5 on unit 2, a unit 0 channel
        // numbered 5 wins if it comes before the one on unit 2.
        if (channel.number == channel_group && (channel.unit == wanted_unit || channel.unit == 0)) {
            found = iface_desc_make(IFACE_TYPE_PORT_CHANNEL);
            found.unit = channel.unit;
            // The comparison above has shown the value equal to channel.number, so the narrowing
            // loses nothing.
            found.number = static_cast<std::uint16_t>(channel_group);
            return search::found;
        }
    }
    return search::none;
}

// The sub-interface table: a 9-byte head, then fixed-size entries holding
// their descriptor at byte 9.
constexpr int tunnel_sub_entries = 16838;
constexpr std::size_t tunnel_sub_head = 9;
// Entry 2 starts at 9 + 2 * 1663 = 3335 and its descriptor at 3344. Entries therefore have no
// useful alignment and are accessed as bytes.
constexpr std::size_t tunnel_sub_entry_size = 1663;
constexpr std::size_t tunnel_sub_entry_desc = 9;

// The last position found. Only a shortcut: a stale value costs a scan.
std::atomic<int> tunnel_sub_hint{0};

const unsigned char *tunnel_sub_entry(const void *subs, int k)
{
    return static_cast<const unsigned char *>(subs) + tunnel_sub_head +
           static_cast<std::size_t>(k) * tunnel_sub_entry_size;
}

// The descriptor is copied out because it may be misaligned, and the copy relies on iface_desc
// having the same layout as in the table. The in-use test comes before the comparison, so a
// descriptor left behind in a freed entry never matches.
bool tunnel_sub_matches(const void *subs, int k, const iface_desc &desc)
{
    const unsigned char *entry = tunnel_sub_entry(subs, k);
    iface_desc held;
    std::memcpy(&held, entry + tunnel_sub_entry_desc, sizeof held);
    return in_use(entry) && VYNconfig_iface_desc_cmp(&held, &desc) == 0;
}

} // namespace
} // namespace vyn::ifc

using namespace vyn::ifc;

// Forms the whole body of the two functions below and returns on every path. It expects
// channel_group, trunks and desc to be in scope. Once the arguments pass, desc is reset first, so
// a failed search leaves it with the unset type.
#define VYN_CHANNEL_GROUP_TO_DESC(wanted_unit)                                                                        \
    do {                                                                                                               \
        const int port_channel = channel_group;                                                                        \
        if (PTR_IS_NULL(desc) || PTR_IS_NULL(trunks) || OUT_OF_RANGE(port_channel, 1, trunks_total))                  \
            return -1;                                                                                                 \
        *desc = iface_desc_make(IFACE_TYPE_UNSET);                                                                     \
        int bad_idx = 0;                                                                                               \
        switch (channel_group_find(trunks, channel_group, (wanted_unit), *desc, bad_idx)) {                            \
        case search::found:                                                                                            \
            return 0;                                                                                                  \
        case search::bad_entry:                                                                                        \
            VYN_ERROR("VYNconfig_iface_trunk_to_desc failed, idx %d", bad_idx);                                        \
            return -1;                                                                                                 \
        case search::none:                                                                                             \
            break;                                                                                                     \
        }                                                                                                              \
        return -1;                                                                                                     \
    } while (0)

extern "C" int VYNconfig_iface_channel_group_to_desc_by_unit(const void *trunks, int channel_group, int unit,
                                                             iface_desc *desc)
{
    VYN_CHANNEL_GROUP_TO_DESC(unit);
}

extern "C" int VYNconfig_iface_channel_group_to_desc_by_idx(const void *trunks, int channel_group, int port_idx,
                                                            iface_desc *desc)
{
    // Port indexes start at 0 and units at 1: indexes 0 to 16 give unit 1, and index 20 gives 20 /
    // 17 + 1 = 2.
    VYN_CHANNEL_GROUP_TO_DESC(port_idx / ports_per_unit + 1);
}

extern "C" int VYNconfig_iface_desc_to_tunnel_sub(const iface_desc *desc, const void *subs)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(subs))
        return -1;
    // Relaxed order is enough: the hint guards no other data, and the entry it points to is
    // compared again before use.
    const int hint = tunnel_sub_hint.load(std::memory_order_relaxed);
    if (hint >= 0 && hint < tunnel_sub_entries && tunnel_sub_matches(subs, hint, *desc))
        return hint;
    // Trying the next entry makes a walk through the table in order cheap: after a hit at 41, a
    // lookup of entry 42 succeeds here without a scan.
    if (hint >= 0 && hint + 1 < tunnel_sub_entries && tunnel_sub_matches(subs, hint + 1, *desc)) {
        tunnel_sub_hint.store(hint + 1, std::memory_order_relaxed);
        return hint + 1;
    }
    for (int k = 0; k < tunnel_sub_entries; ++k) {
        // Used entries are taken to be contiguous from the start, so the first free one ends the
        // scan. The two hint probes above do not depend on this.
        if (!in_use(tunnel_sub_entry(subs, k)))
            return -1;
        if (tunnel_sub_matches(subs, k, *desc)) {
            tunnel_sub_hint.store(k, std::memory_order_relaxed);
            return k;
        }
    }
    // Reached only when every entry is in use and none matches. A miss leaves the hint unchanged.
    return -1;
}
