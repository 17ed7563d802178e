// VLAN sets: bit i is VLAN id i + 1. The text form is an interface range of
// VLAN interfaces ("vlan 1-5,7"); the printed form is the bare id runs.
#include "vynconfig/bitsets.h"

#include "bitsets/bf.hpp"
#include "bitsets/sets.hpp"
#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <charconv>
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

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A whole decimal number of at most 16 bits.
bool read_u16(std::string_view s, unsigned &value)
{
    if (s.empty() || !is_digit(s.front()))
        return false;
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v > 0xffffu)
        return false;
    value = v;
    return true;
}

// The VLAN interface named by a display name, long ("vlan 5") or compact
// ("vlan5"): the type word begins the first word, the number text is the
// second word (no third), or in one word starts at its first digit.
bool read_vlan_name(std::string_view name, unsigned &vid)
{
    name.remove_prefix(std::min(name.size(), name.find_first_not_of(" \t")));
    const std::size_t blank = name.find_first_of(" \t");
    std::string_view number;
    if (blank != std::string_view::npos) {
        number = name.substr(blank);
        number.remove_prefix(std::min(number.size(), number.find_first_not_of(" \t")));
    }
    if (number.empty()) {
        const std::size_t digit = name.find_first_of("0123456789");
        if (digit == std::string_view::npos)
            return false;
        number = name.substr(digit);
    }
    return name.starts_with(keyword) && name.find('.') == std::string_view::npos && read_u16(number, vid);
}

// Walks a range text of VLAN interfaces as the interface range iterator
// does, with the same begin / is_end / get / next shape: pieces split at ","
// (empty pieces skipped), each a VLAN name or, after a first piece, bare
// numbers, with an optional "-" and the last id. Only VLAN interfaces are
// read here; a piece naming anything else is malformed.
class vlan_range_it {
public:
    // Stands on the first id. 0 when it does, 1 for a text without pieces,
    // -1 for a malformed first piece.
    int begin(std::string_view text)
    {
        rest_ = text;
        return read_piece();
    }
    bool is_end() const { return !valid_; }
    // The VLAN id the iterator stands on.
    unsigned vid() const { return cur_; }
    // 0 when it stands on the next id, 1 at the end of the text, -1 on a
    // malformed piece.
    int next()
    {
        if (!valid_)
            return 1;
        if (cur_ < last_) {
            ++cur_;
            return 0;
        }
        return read_piece();
    }

private:
    int read_piece()
    {
        valid_ = false;
        std::string_view piece;
        while (piece.empty() && !rest_.empty()) {
            const std::size_t comma = rest_.find(',');
            piece = rest_.substr(0, comma);
            rest_.remove_prefix(comma == std::string_view::npos ? rest_.size() : comma + 1);
        }
        if (piece.empty())
            return 1;
        const std::size_t dash = piece.find('-');
        std::string_view first = piece.substr(0, dash);
        first.remove_prefix(std::min(first.size(), first.find_first_not_of(" \t")));
        unsigned vid = 0, last = 0;
        bool read = false;
        if (!first.empty() && is_letter(first.front()))
            read = read_vlan_name(first, vid);
        else if (!first.empty() && is_digit(first.front()))
            read = seen_piece_ && read_u16(first, vid);
        if (!read || vid < vid_min || vid > vid_max)
            return -1;
        last = vid;
        if (dash != std::string_view::npos && (!read_u16(piece.substr(dash + 1), last) || last < vid || last > vid_max))
            return -1;
        cur_ = vid;
        last_ = last;
        seen_piece_ = valid_ = true;
        return 0;
    }

    std::string_view rest_;
    unsigned cur_ = 0, last_ = 0;
    bool valid_ = false, seen_piece_ = false;
};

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
    vlan_range_it it;
    int step = it.begin(str);
    if (step < 0) {
        VYN_ERROR("VYNconfig_iface_it_begin failed");
        return -1;
    }
    for (; !it.is_end(); step = it.next()) {
        if (VYNconfig_bf_base_set_bit(bf, static_cast<int>(it.vid()) - 1) != 0) {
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
    return vyn::bits::add_json_text(parent, ref_attr_name, "vlan ", text.get()) ? 0 : -1;
}

extern "C" int VYNconfig_bf_vlans_deserialize(const cJSON *parent, const char *ref_attr_name, bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    BF_JSON_STRING_OR_FAIL(parent, ref_attr_name, text);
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
