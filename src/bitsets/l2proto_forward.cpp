// Layer-2 protocol forward sets: which control protocols a pseudowire
// forwards, as words ("stp lldp") or "all". Callers: the pseudowire daemons
// and the configuration manager, through vynconfig/bitsets.h.
#include "vynconfig/bitsets.h"

#include "bitsets/bf.hpp"
#include "bitsets/sets.hpp"
#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"

#include <cstring>
#include <string_view>

static_assert(sizeof(bf_l2proto_forward) == 4);

namespace {

constexpr int width = VYN_BF_L2PROTO_FORWARD_CNT;
// The bit that no word names; "all" leaves it clear.
constexpr int unnamed_bit = 1;

// The word of each named bit. The protocol words are read as they stand;
// the others ("R" and the bit in hex) are printed from here and read by
// word_bit below, in either case and with leading zeros.
constexpr vyn::kw::row<int> word_rows[] = {
    {0, "stp"},
    {2, "lacp"},
    {3, "pnac"},
    {4, "R4", vyn::kw::print_only},
    {5, "R5", vyn::kw::print_only},
    {6, "R6", vyn::kw::print_only},
    {7, "R7", vyn::kw::print_only},
    {8, "R8", vyn::kw::print_only},
    {9, "R9", vyn::kw::print_only},
    {10, "RA", vyn::kw::print_only},
    {11, "RB", vyn::kw::print_only},
    {12, "RC", vyn::kw::print_only},
    {13, "RD", vyn::kw::print_only},
    {14, "lldp"},
    {15, "RF", vyn::kw::print_only},
};
constexpr auto words = vyn::kw::table<word_rows>();

// Longest text with its NUL: every word but "all" can stand for.
constexpr std::size_t text_size = 52;

constexpr std::size_t longest_text()
{
    std::size_t len = 0;
    for (const auto &r : word_rows)
        len += r.keyword.size() + 1;
    return len; // the last word's space is the NUL
}
static_assert(longest_text() <= text_size);

// The bit a word names: a protocol word, or "R" and a hex number (either
// case). -1 for anything else, bit 1 and numbers of 16 or more included.
int word_bit(std::string_view word)
{
    if (const auto r = words.find_word(word))
        return r->code;
    if (word.size() < 2 || word.front() != 'R')
        return -1;
    unsigned value = 0;
    if (!vyn::num::read(word.substr(1), value, 16))
        return -1;
    return value < static_cast<unsigned>(width) && value != unnamed_bit ? static_cast<int>(value) : -1;
}

} // namespace

extern "C" int VYNconfig_bf_l2proto_forward_stringize(const bf *bf, char *str, size_t size)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str) || IS_EQ(bf->cnt, 0) || IS_EQ(size, 0u))
        return -1;
    str[0] = '\0';
    bf_l2proto_forward all_but_unnamed = VYN_BF_INIT(width);
    if (bf->cnt == width) {
        std::memcpy(all_but_unnamed.field.bytes, vyn::bits::bytes(bf), sizeof all_but_unnamed.field.bytes);
        all_but_unnamed.field.bytes[0] |= 1u << unnamed_bit;
        if (vyn::bits::all_set(all_but_unnamed.base)) {
            if (IS_LT(size, sizeof "all"))
                return -1;
            std::memcpy(str, "all", sizeof "all");
            return 0;
        }
    }
    std::size_t len = 0;
    const int bits = std::min<int>(bf->cnt, width);
    for (int bit = 0; bit < bits; ++bit) {
        const auto r = words.find_code(bit);
        if (r == nullptr || VYNconfig_bf_base_get_bit(bf, bit) != 1)
            continue;
        const std::string_view w = r->keyword;
        const std::size_t need = len + (len != 0 ? 1 : 0) + w.size() + 1;
        if (need > size) {
            str[0] = '\0';
            VYN_SYSLOG("buffer overflow");
            return -1;
        }
        if (len != 0)
            str[len++] = ' ';
        std::memcpy(str + len, w.data(), w.size());
        len += w.size();
        str[len] = '\0';
    }
    return 0;
}

extern "C" int VYNconfig_bf_l2proto_forward_parse(bf *bf, const char *str)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str))
        return -1;
    std::string_view text(str);
    if (text.starts_with("all")) {
        if (VYNconfig_bf_base_set_all(bf) != 0 || VYNconfig_bf_base_clear_bit(bf, unnamed_bit) != 0)
            return -1;
        return 0;
    }
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        if (word.empty())
            continue;
        const int bit = word_bit(word);
        if (bit < 0 || VYNconfig_bf_base_set_bit(bf, bit) != 0)
            return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_l2proto_forward_parse_refattr(const char *str, bf *bf)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(bf))
        return -1;
    bf->cnt = width;
    VYNconfig_bf_base_clear_all(bf);
    if (VYNconfig_bf_l2proto_forward_parse(bf, str) != 0) {
        VYN_ERROR("failed to parse eompls fwd mask: '%s'", str);
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_l2proto_forward_serialize(cJSON *parent, const char *ref_attr_name, const bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    char text[text_size];
    if (VYNconfig_bf_l2proto_forward_stringize(bf, text, sizeof text) != 0) {
        VYN_ERROR("VYNconfig_bf_l2proto_forward_stringize failed");
        return -1;
    }
    return vyn::json::add_text(parent, ref_attr_name, {}, text) ? 0 : -1;
}

extern "C" int VYNconfig_bf_l2proto_forward_deserialize(const cJSON *parent, const char *ref_attr_name, bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    VYN_JSON_TEXT_OR_FAIL(parent, ref_attr_name, text, -1);
    return VYNconfig_bf_l2proto_forward_parse_refattr(text, bf);
}

extern "C" unsigned int VYNconfig_bf_l2proto_forward_to_uint(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return 0;
    const unsigned char *p = vyn::bits::bytes(bf);
    const std::size_t n = vyn::bits::storage_size(bf->cnt);
    return (n > 0 ? p[0] : 0u) | (n > 1 ? static_cast<unsigned>(p[1]) << 8 : 0u);
}
