// VLAN sets: bit i is VLAN id i + 1. The text form is an interface range of
// VLAN interfaces ("vlan 1-5,7"); the printed form is the bare id runs.
// Callers: the daemons that keep VLAN lists and the tool's vlans, through
// vynconfig/bitsets.h.
#include "vynconfig/bitsets.h"

#include "bitsets/bf.hpp"
#include "bitsets/sets.hpp"
#include "foundation/check.hpp"
#include "foundation/last_error.hpp"
#include "foundation/log.hpp"

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

static_assert(sizeof(bf_vlans) == 514);

namespace {

constexpr int width = VYN_BF_VLAN_CNT;
constexpr int vid_min = 1, vid_max = VYN_BF_VLAN_CNT;
constexpr std::string_view keyword = "vlan";

// The longest printed set: runs of two ids one apart ("1-2,4-5,...") with a
// separator after each comma, and its NUL.
constexpr std::size_t text_max = 16384;

// Reads a VLAN list in its plain form, the one the library prints and
// stores: "vlan ", then pieces "N" or "N-M" joined by "," with no blank,
// each id written without leading zero, 1 <= N <= M <= the field's count.
// The bits of each piece are set once the piece has been read to its comma
// or the end. False at the first piece of another form; the caller then
// walks the text with the interface range iterator from the start. The
// bits set so far are set by that walk too, since the iterator cuts the text
// at the same commas and reads each piece of this form as this run of VLAN
// ids, so nothing of this reading is left over when it gives up.
bool read_plain_list(const char *text, bf &field) noexcept
{
    if (std::strncmp(text, "vlan ", 5) != 0)
        return false;
    const char *p = text + 5;
    const unsigned cnt = field.cnt;
    // One id: 1 to 4 digits, no leading zero, 1..cnt.
    auto read_id = [&p, cnt](unsigned &id) noexcept {
        if (*p < '1' || *p > '9')
            return false;
        unsigned v = static_cast<unsigned>(*p++ - '0');
        for (int digits = 1; *p >= '0' && *p <= '9'; ++digits) {
            if (digits == 4)
                return false;
            v = v * 10 + static_cast<unsigned>(*p++ - '0');
        }
        id = v;
        return v <= cnt;
    };
    for (;;) {
        unsigned first = 0, last = 0;
        if (!read_id(first))
            return false;
        last = first;
        if (*p == '-') {
            ++p;
            if (!read_id(last) || last < first)
                return false;
        }
        // Only a whole piece counts: the iterator cuts the text at commas.
        const char end = *p++;
        if (end != ',' && end != '\0')
            return false;
        vyn::bits::set_bits(field, first - 1, last - 1);
        if (end == '\0')
            return true;
    }
}

} // namespace

extern "C" int VYNconfig_bf_vlan_stringize(const bf *bf, char *str, size_t size, char separator)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str) || IS_EQ(bf->cnt, 0) || IS_EQ(size, 0u))
        return -1;
    std::memset(str, 0, size);
    if (!vyn::bits::print_runs(*bf, width, 1, separator, str, size)) {
        VYN_SYSLOG("buffer overflow");
        return -1;
    }
    return 1;
}

extern "C" int VYNconfig_bf_vlan_parse(bf *bf, const char *str)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str))
        return -1;
    if (bf->cnt <= vid_max && read_plain_list(str, *bf))
        return 1;
    vyn::bits::range_walk walk;
    const auto start = walk.begin(str);
    if (start == vyn::bits::range_walk::start::blank)
        return 1;
    if (start != vyn::bits::range_walk::start::on_desc) {
        VYN_ERROR("VYNconfig_iface_it_begin failed");
        return -1;
    }
    int step = 0;
    for (; step == 0; step = walk.next()) {
        const iface_desc &desc = walk.get();
        if (!VYNconfig_iface_desc_is_vlan(&desc)) {
            VYN_ERROR("not a vlan interface '%s'", vyn::bits::display_name(desc).text);
            vyn::log::reason("not a VLAN: %s", vyn::bits::display_name(desc).text);
            return -1;
        }
        // A run of ids is set at once once its ends are checked, so that a
        // text costs time in proportion to its length, however many ids
        // its pieces name again; anything else goes id by id.
        unsigned first = 0, last = 0;
        if (walk.run(first, last) && first >= unsigned{vid_min} && last <= bf->cnt) {
            vyn::bits::set_bits(*bf, first - 1, last - 1);
            walk.skip_run();
            continue;
        }
        if (VYNconfig_bf_base_set_bit(bf, static_cast<int>(desc.vid) - 1) != 0) {
            VYN_ERROR("VYNconfig_bf_base_set_bit failed");
            return -1;
        }
    }
    if (step < 0) {
        VYN_ERROR("VYNconfig_iface_it_next failed");
        return -1;
    }
    return 1;
}

extern "C" int VYNconfig_bf_vlans_parse_refattr(const char *str, bf *bf)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(bf))
        return -1;
    bf->cnt = width;
    VYNconfig_bf_base_clear_all(bf);
    if (VYNconfig_bf_vlan_parse(bf, str) != 1) {
        VYN_ERROR("VYNconfig_bf_vlan_parse failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_vlans_serialize(cJSON *parent, const char *ref_attr_name, const bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    const std::unique_ptr<char[]> text(new (std::nothrow) char[text_max]);
    if (PTR_IS_NULL(text.get()))
        return -1;
    if (VYNconfig_bf_vlan_stringize(bf, text.get(), text_max, '\0') != 1) {
        VYN_ERROR("VYNconfig_bf_vlan_stringize failed");
        return -1;
    }
    return vyn::json::add_text(parent, ref_attr_name, "vlan ", text.get()) ? 0 : -1;
}

extern "C" int VYNconfig_bf_vlans_deserialize(const cJSON *parent, const char *ref_attr_name, bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    VYN_JSON_TEXT_OR_FAIL(parent, ref_attr_name, text, -1);
    // An empty set is stored as the bare keyword, which is no interface name.
    if (vyn::bits::is_bare_keyword(text, keyword)) {
        bf->cnt = width;
        return VYNconfig_bf_base_clear_all(bf);
    }
    return VYNconfig_bf_vlans_parse_refattr(text, bf);
}

extern "C" int VYNconfig_bf_vlan_is_set_VID(const bf *bf, int vid)
{
    if (PTR_IS_NULL(bf) || vid < vid_min || vid > vid_max)
        return 0;
    return VYNconfig_bf_base_get_bit(bf, vid - 1) == 1 ? 1 : 0;
}

extern "C" int VYNconfig_bf_vlan_set_VID(bf *bf, int vid)
{
    if (PTR_IS_NULL(bf) || OUT_OF_RANGE(vid, vid_min, vid_max))
        return 0;
    return VYNconfig_bf_base_set_bit(bf, vid - 1);
}

extern "C" int VYNconfig_bf_vlan_is_empty(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return 0;
    // VLAN 1 does not count: look at bits 1.. only.
    const std::size_t n = vyn::bits::storage_size(bf->cnt);
    if (n == 0)
        return 1;
    const unsigned char *p = vyn::bits::bytes(bf);
    unsigned any = 0;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned byte = p[i];
        if (i == 0)
            byte &= 0xfeu;
        if (i + 1 == n)
            byte &= vyn::bits::last_byte_mask(bf->cnt);
        any |= byte;
    }
    return any == 0 ? 1 : 0;
}

extern "C" int VYNconfig_bf_vlan_count(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return -1;
    return static_cast<int>(vyn::bits::count_set(*bf));
}
