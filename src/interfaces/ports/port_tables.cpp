// The daemons' port and port-channel record arrays in interface order, the
// spanning-tree port priority, and the words of the port settings (keyword
// tables of the foundation). Callers: the port and spanning-tree daemons,
// through vynconfig/interfaces/ports.h.
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <vector>

namespace vyn::ifc {
namespace {

// ---- Records ---------------------------------------------------------------
// The records belong to the callers: the library knows only their size and
// where their 32-bit index (host byte order, any alignment) sits.

using record_key_fn = iface_desc (*)(const unsigned char *record, std::size_t idx_offset);

// The exported functions build a layout only after VYN_RECORDS_REFUSED has held size and
// idx_offset against each other, so the helpers that take one use both numbers without checking
// them again. Sorting and searching an array need the same key function, or the search meets an
// order it does not expect.
struct record_layout {
    std::size_t size;
    std::size_t idx_offset;
    record_key_fn key;
};

std::uint32_t record_index(const unsigned char *record, std::size_t idx_offset)
{
    std::uint32_t idx;
    // Copied byte by byte because idx_offset may be odd, where reading through a cast pointer
    // would be undefined.
    std::memcpy(&idx, record + idx_offset, sizeof idx);
    return idx;
}

// The ordering keys of a port record and of a port-channel record: the
// descriptor of the record's index, or the unset descriptor when the index
// names none. Their lines carry the names of the comparisons they serve.
#define VYN_RECORD_KEY(name, to_desc, idx_name)                                                                       \
    iface_desc name(const unsigned char *record, std::size_t idx_offset)                                               \
    {                                                                                                                  \
        const int idx = static_cast<int>(record_index(record, idx_offset));                                            \
        iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);                                                              \
        if (to_desc(idx, &d) != 0) {                                                                                   \
            VYN_ERROR(#to_desc " failed at " idx_name " = %d", idx);                                                   \
            d = iface_desc_make(IFACE_TYPE_UNSET);                                                                     \
        }                                                                                                              \
        return d;                                                                                                      \
    }
// An index that converts to no descriptor does not stop a sort or a search: it is logged, and
// whatever the conversion left in d is replaced, so all such records get the same unset key.
VYN_RECORD_KEY(compare_interfaces_port, VYNconfig_iface_port_to_desc, "port_idx")
VYN_RECORD_KEY(compare_interfaces_trunk, VYNconfig_iface_trunk_to_desc, "trunk_idx")
#undef VYN_RECORD_KEY

// Sorts the records by their keys, each key made once. The records are
// copied out and back in key order, so the sort is stable and a record is
// moved whole whatever its size.
bool records_sort(unsigned char *base, std::size_t n, const record_layout &layout)
{
    if (n < 2)
        return true;
    if (n > SIZE_MAX / layout.size)
        return false;
    struct keyed {
        iface_desc key;
        std::size_t at;
    };
    try {
        std::vector<keyed> order(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = {layout.key(base + i * layout.size, layout.idx_offset), i};
        std::stable_sort(order.begin(), order.end(), [](const keyed &a, const keyed &b) {
            return VYNconfig_compare_desc(&a.key, &b.key) < 0;
        });
        const std::vector<unsigned char> copy(base, base + n * layout.size);
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(base + i * layout.size, copy.data() + order[i].at * layout.size, layout.size);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// The record whose key equals key in a sorted array, or nullptr.
const unsigned char *records_bsearch(const unsigned char *base, const iface_desc &key, std::size_t n,
                                     const record_layout &layout)
{
    // The match, if there is one, lies in [lo, hi). With n = 5 the first probe is slot 2; a larger
    // key sets lo to 3 and the next probe is 3 + (5 - 3) / 2 = 4. With n = 0 the loop does not run
    // and the result is nullptr.
    std::size_t lo = 0, hi = n;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const unsigned char *record = base + mid * layout.size;
        // The key is made anew at each probe, so a record with a bad index is logged whenever a
        // search passes it.
        const iface_desc at = layout.key(record, layout.idx_offset);
        const int d = VYNconfig_compare_desc(&key, &at);
        // Among records with equal keys the first one probed is returned, which need not be the
        // first in the array: of three equal records it is the middle one.
        if (d == 0)
            return record;
        if (d < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return nullptr;
}

// ---- Setting words -----------------------------------------------------------

namespace kw = vyn::kw;

// The rules of a printed setting: "unknown" and the setting's line for a
// number without a word.
consteval kw::rules printed(const char *unknown_line)
{
    return {.code_message = unknown_line, .unknown_code_text = "unknown"};
}

constexpr kw::row<int> monitor_mode_rows[] = {{1, "network"}, {2, "monitor-only"}};
constexpr kw::row<int> load_balance_rows[] = {
    {1, "src-dst-mac"}, {2, "src-dst-ip-port"}, {3, "src-dst-mac-ip"}, {4, "src-dst-ip"}, {5, "src-dst-mac-ip-port"}};
// The numbers are codes, not rates, and hold for this setting alone: "auto" is 1 here but 3 in
// duplex_rows.
constexpr kw::row<int> speed_rows[] = {{1, "auto"}, {2, "10M"}, {3, "100M"}, {4, "1000M"}, {5, "10G"},
                                       {6, "25G"},  {7, "40G"}, {8, "50G"},  {9, "100G"}};
constexpr kw::row<int> duplex_rows[] = {{1, "full"}, {2, "half"}, {3, "auto"}};
constexpr kw::row<int> lacp_timeout_rows[] = {{1, "short"}, {2, "long"}};
constexpr kw::row<int> stp_admin_p2p_rows[] = {{1, "force-false"}, {2, "force-true"}, {3, "auto"}};
constexpr kw::row<int> channel_mode_rows[] = {{1, "on"}, {2, "auto"}};
// Also the bits of the port-modes set (every row but 0).
constexpr kw::row<int> port_mode_rows[] = {{0, "invalid"}, {1, "routerport"}, {2, "switchport"}, {4, "hybrid"}};
constexpr kw::row<int> switchport_mode_rows[] = {{1, "general"}, {2, "e1"}};
constexpr kw::row<int> frame_types_rows[] = {{1, "all"}, {2, "tagged-only"}, {3, "untagged-only"}};

constexpr auto monitor_mode_words = kw::table<monitor_mode_rows>(printed("Unknown mode (%d)"));
constexpr auto load_balance_words = kw::table<load_balance_rows>(printed("Unknown load balance (%d)"));
constexpr auto speed_words = kw::table<speed_rows>(printed("Unknown mode (%d)"));
constexpr auto duplex_words = kw::table<duplex_rows>(printed("Unknown mode (%d)"));
constexpr auto lacp_timeout_words = kw::table<lacp_timeout_rows>(printed("Unknown mode (%d)"));
constexpr auto stp_admin_p2p_words = kw::table<stp_admin_p2p_rows>(printed("Unknown mode (%d)"));
constexpr auto channel_mode_words = kw::table<channel_mode_rows>(printed("Unknown channel mode (%d)"));
constexpr auto port_mode_words = kw::table<port_mode_rows>(printed("Unknown mode (%d)"));
constexpr auto switchport_mode_words = kw::table<switchport_mode_rows>(printed("Unknown mode (%d)"));
constexpr auto frame_types_words = kw::table<frame_types_rows>(printed("Unknown mode (%d)"));

// The text of one stp priority: a multiple of 16 up to 240 in plain decimal.
bool stp_priority_read(std::string_view text, int &priority)
{
    // Three characters are enough for 240. A leading zero is refused so that each priority has one
    // spelling: "0" passes this test, "016" does not.
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0'))
        return false;
    unsigned value = 0;
    // 48 is accepted; 100 is refused because it leaves 4 when divided by 16, and 256 because it is
    // above 240.
    if (!vyn::num::read(text, value) || value > 240 || value % 16 != 0)
        return false;
    priority = static_cast<int>(value);
    return true;
}

// The longest text, "routerport, switchport, hybrid", takes 30 characters and the final NUL. A new
// row in port_mode_rows must still fit.
constexpr std::size_t port_modes_size = 45;
// One buffer serves every call: the next call overwrites the text an earlier one returned, so a
// caller that keeps it must copy it.
char port_modes_text[port_modes_size];

} // namespace
} // namespace vyn::ifc

using namespace vyn::ifc;

// A record array: base checked, and a record large enough to hold its index.
#define VYN_RECORDS_REFUSED(base, size, idx_offset)                                                                    \
    (PTR_IS_NULL(base) || IS_LT(size, sizeof(std::uint32_t)) || IS_MT(idx_offset, (size) - sizeof(std::uint32_t)))

extern "C" int VYNconfig_interfaces_port_sort(void *base, size_t n, size_t size, size_t idx_offset)
try {
    if (VYN_RECORDS_REFUSED(base, size, idx_offset))
        return -1;
    return records_sort(static_cast<unsigned char *>(base), n, {size, idx_offset, compare_interfaces_port}) ? 0 : -1;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_interfaces_trunk_sort(void *base, size_t n, size_t size, size_t idx_offset)
try {
    if (VYN_RECORDS_REFUSED(base, size, idx_offset))
        return -1;
    return records_sort(static_cast<unsigned char *>(base), n, {size, idx_offset, compare_interfaces_trunk}) ? 0 : -1;
}
VYN_ENTRY_CATCH(-1)

extern "C" void *VYNconfig_interfaces_port_bsearch_by_desc(const void *base, const iface_desc *key, size_t n,
                                                           size_t size, size_t idx_offset)
{
    if (VYN_RECORDS_REFUSED(base, size, idx_offset) || PTR_IS_NULL(key))
        return nullptr;
    // The array comes in as const but the record goes out writable, in the manner of the standard
    // bsearch. A caller that changes the record's index through it must sort again before the next
    // search.
    return const_cast<unsigned char *>(
        records_bsearch(static_cast<const unsigned char *>(base), *key, n, {size, idx_offset, compare_interfaces_port}));
}

// The array must already be in the order VYNconfig_interfaces_trunk_sort gives for the same size
// and idx_offset; this is not checked, and an unsorted array may hide a record that is there.
extern "C" void *VYNconfig_interfaces_trunk_bsearch_by_desc(const void *base, const iface_desc *key, size_t n,
                                                            size_t size, size_t idx_offset)
{
    if (VYN_RECORDS_REFUSED(base, size, idx_offset) || PTR_IS_NULL(key))
        return nullptr;
    return const_cast<unsigned char *>(records_bsearch(static_cast<const unsigned char *>(base), *key, n,
                                                       {size, idx_offset, compare_interfaces_trunk}));
}

extern "C" int VYNconfig_interfaces_stp_priority_parse(const char *data, int *priority)
{
    if (PTR_IS_NULL(data) || PTR_IS_NULL(priority))
        return -1;
    // Refused text sets *priority to -1, while a null argument returns before anything is written.
    if (!stp_priority_read(data, *priority)) {
        *priority = -1;
        VYN_ERROR("unknown interface stp priority: '%s'", data);
        return -1;
    }
    return 0;
}

// clang-format off
//  setting                   words
#define VYN_SETTING_WORDS(X)                           \
    X(global_monitor_mode,    monitor_mode_words)      \
    X(load_balance,           load_balance_words)      \
    X(port_speed,             speed_words)             \
    X(port_duplex,            duplex_words)            \
    X(port_lacp_timeout,      lacp_timeout_words)      \
    X(port_stp_admin_p2p,     stp_admin_p2p_words)     \
    X(port_channel_mode,      channel_mode_words)      \
    X(port_port_mode,         port_mode_words)         \
    X(switchport_mode,        switchport_mode_words)   \
    X(switchport_frame_types, frame_types_words)
// clang-format on

#define VYN_WORD_STRINGIZE(setting, words)                                                                             \
    extern "C" const char *VYNconfig_interfaces_##setting##_stringize(int number)                                      \
    {                                                                                                                  \
        return VYN_KW_STRINGIZE(words, number);                                                                        \
    }
// Makes one exported function for each line of the list. A new setting needs its rows, its table
// and a line there, and the first column becomes part of the exported name.
VYN_SETTING_WORDS(VYN_WORD_STRINGIZE)
#undef VYN_WORD_STRINGIZE

extern "C" const char *VYNconfig_interfaces_port_modes_stringize(uint32_t modes)
{
    char *const text = port_modes_text;
    char *end = text;
    *end = '\0';
    // Row 0 has no bit to test and is left out. The row order, not the caller, fixes the order of
    // the words: modes 6 gives "switchport, hybrid".
    for (const kw::row<int> &w : std::span(port_mode_rows).subspan(1)) {
        if ((modes & static_cast<std::uint32_t>(w.code)) == 0)
            continue;
        // end still equals text until a word has been written, which is what keeps the separator
        // away from the first one.
        end = VYNconfig_snprintf(text, port_modes_size, end, "%s%s", end == text ? "" : ", ", w.keyword.data());
        if (PTR_IS_NULL(end)) {
            VYN_ERROR_LINE("VYNconfig_snprintf failed");
            return text;
        }
    }
    // Bits without a row are passed over: 9 gives "routerport", while 0 and 8 leave the text empty
    // and give "invalid".
    return end == text ? "invalid" : text;
}
