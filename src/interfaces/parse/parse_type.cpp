// The type step of display-name parsing: the ordered word table and its one
// search, find_type_word, for the display reader (parse_display.cpp) and
// VYNconfig_iface_desc_str_parse_type.
#include "interfaces/parse/parse.hpp"
#include "interfaces/parse/parse_numbers.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vyn::ifc {
namespace {

constexpr std::int8_t no = IFACE_TYPE_UNSET;

// One accepted word: the long or short word of a type from the type table,
// and the types it gives with no dot, one dot and two dots (no: refused).
struct word_row {
    std::int8_t type;
    bool short_word;
    std::array<std::int8_t, 3> by_dots;

    constexpr std::string_view word() const
    {
        const type_info &t = types[static_cast<unsigned>(type)];
        return short_word ? t.short_word : t.long_word;
    }
};

constexpr word_row family(std::int8_t port, bool short_word)
{
    return {port, short_word, {port, static_cast<std::int8_t>(port + 11), static_cast<std::int8_t>(port + 21)}};
}

constexpr word_row single(std::int8_t type, bool short_word = false)
{
    return {type, short_word, {type, no, no}};
}

constexpr word_row any_dots(std::int8_t type, bool short_word = false)
{
    return {type, short_word, {type, type, type}};
}

// Tried in this order, each as a prefix of the text; the first match
// decides. A word that begins another comes after it ("gi" after
// "gigabitethernet", "l2tp" after "l2tpv3", "s" after "serial" and "sp").
// Not a vyn::kw keyword table: a word is the start of a name, not the whole
// text, and the number of dots picks the type.
constexpr std::array<word_row, 50> words{{
    family(IFACE_TYPE_PORT_GIG, false),
    family(IFACE_TYPE_PORT_GIG, true),
    family(IFACE_TYPE_PORT_TEN, false),
    family(IFACE_TYPE_PORT_TEN, true),
    family(IFACE_TYPE_PORT_TWE, false),
    family(IFACE_TYPE_PORT_TWE, true),
    family(IFACE_TYPE_PORT_FO, false),
    family(IFACE_TYPE_PORT_FO, true),
    family(IFACE_TYPE_PORT_FI, false),
    family(IFACE_TYPE_PORT_FI, true),
    family(IFACE_TYPE_PORT_HU, false),
    family(IFACE_TYPE_PORT_HU, true),
    family(IFACE_TYPE_PORT_OOB, false),
    single(IFACE_TYPE_HOST_PORT),
    single(IFACE_TYPE_HOST_PORT, true),
    single(IFACE_TYPE_HOST_CHANNEL),
    {IFACE_TYPE_PORT_CHANNEL, false, {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_TRUNK_SUB, IFACE_TYPE_TRUNK_QINQ}},
    {IFACE_TYPE_PORT_CHANNEL, true, {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_TRUNK_SUB, IFACE_TYPE_TRUNK_QINQ}},
    single(IFACE_TYPE_VLAN),
    single(IFACE_TYPE_VRRP),
    single(IFACE_TYPE_VTI),
    single(IFACE_TYPE_LOOPBACK),
    single(IFACE_TYPE_LOOPBACK, true),
    single(IFACE_TYPE_L2TPV3),
    single(IFACE_TYPE_L2TP),
    {IFACE_TYPE_GRE, false, {IFACE_TYPE_GRE, IFACE_TYPE_GRE_SUB, IFACE_TYPE_GRE_SUB}},
    {IFACE_TYPE_SOFTGRE, false, {IFACE_TYPE_SOFTGRE, IFACE_TYPE_SOFTGRE_SUB, IFACE_TYPE_SOFTGRE_SUB}},
    single(IFACE_TYPE_IP4IP4),
    single(IFACE_TYPE_BRIDGE),
    single(IFACE_TYPE_BRIDGE, true),
    single(IFACE_TYPE_E1_LINK),
    single(IFACE_TYPE_MULTILINK),
    single(IFACE_TYPE_MULTILINK, true),
    single(IFACE_TYPE_SERVICE_PORT),
    single(IFACE_TYPE_SERVICE_PORT, true),
    single(IFACE_TYPE_SERIAL),
    single(IFACE_TYPE_SERIAL, true),
    single(IFACE_TYPE_ACCESS_LINES_AUX),
    single(IFACE_TYPE_LT),
    single(IFACE_TYPE_PPTP),
    single(IFACE_TYPE_PPPOE),
    single(IFACE_TYPE_OPENVPN),
    single(IFACE_TYPE_WIREGUARD),
    single(IFACE_TYPE_MODEM),
    single(IFACE_TYPE_VOICE_PORT),
    single(IFACE_TYPE_VOICE_PORT, true),
    any_dots(IFACE_TYPE_PW),
    any_dots(IFACE_TYPE_PW, true),
    any_dots(IFACE_TYPE_DYPW),
    any_dots(IFACE_TYPE_DYPW, true),
}};

// Every short row names a type that has a short word, and no word is hidden
// behind an earlier one that begins it.
constexpr bool words_are_reachable()
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].short_word && types[static_cast<unsigned>(words[i].type)].short_word == nullptr)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (words[i].word().starts_with(words[j].word()))
                return false;
    }
    return true;
}
static_assert(words_are_reachable());

// No word holds a dot or a blank: a reading counts the dots and looks for
// the second word after it.
constexpr bool words_have_no_dot_or_blank()
{
    for (const word_row &w : words)
        if (w.word().find_first_of(". \t") != std::string_view::npos)
            return false;
    return true;
}
static_assert(words_have_no_dot_or_blank());

// Each type of a row reads the same numbers, and moves within the same
// family by them: the display reader reads a name's numbers by the row's
// first type before it knows the name's dots.
constexpr bool rows_read_one_way()
{
    using display_numbers::family_shapes;
    using display_numbers::numbers_of;
    for (const word_row &w : words) {
        const auto first = static_cast<unsigned>(w.by_dots[0]);
        for (const std::int8_t type : w.by_dots) {
            const auto t = static_cast<unsigned>(type);
            if (type != no && (numbers_of(t) != numbers_of(first) || family_shapes[t] != family_shapes[first]))
                return false;
        }
    }
    return true;
}
static_assert(rows_read_one_way());

// The rows by the first letter of their words, each letter's rows in table
// order: a text is held only against the words that begin as it does, and
// the first of them that it begins with decides, as in the table.
struct letter_rows {
    std::array<std::uint8_t, words.size()> rows{}; // row numbers, grouped by letter
    std::array<std::uint8_t, 128> first{};         // where a letter's group starts
    std::array<std::uint8_t, 128> count{};         // and how many rows it holds
};

constexpr letter_rows by_letter = [] {
    letter_rows l;
    std::size_t at = 0;
    for (unsigned c = 0; c < 128; ++c) {
        l.first[c] = static_cast<std::uint8_t>(at);
        for (std::size_t i = 0; i < words.size(); ++i)
            if (static_cast<unsigned char>(words[i].word().front()) == c)
                l.rows[at++] = static_cast<std::uint8_t>(i);
        l.count[c] = static_cast<std::uint8_t>(at - l.first[c]);
    }
    return l;
}();
static_assert(words.size() < 256);

// The words with what they give, in the order of by_letter.rows: the rows
// that find_type_word walks.
constexpr std::size_t longest_word = 25; // "twentyfivegigabitethernet"
struct alignas(32) grouped_word {
    std::array<char, longest_word> text;
    word_match match;
};
static_assert(sizeof(grouped_word) == 32);

// Which of the types of by_dots a compact name may have: bit d for
// by_dots[d] when it is a type and no tunnel (VYNconfig_iface_desc_is_tunnel).
constexpr std::uint8_t compact_types(const std::array<std::int8_t, 3> &by_dots)
{
    unsigned bits = 0;
    for (unsigned d = 0; d < by_dots.size(); ++d)
        if (by_dots[d] != no && (row_of(by_dots[d]).traits & trait::tunnel) == 0)
            bits |= 1u << d;
    return static_cast<std::uint8_t>(bits);
}

constexpr auto grouped = [] {
    std::array<grouped_word, words.size()> g{};
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::uint8_t row = by_letter.rows[at];
        const std::string_view w = words[row].word();
        if (w.size() > longest_word)
            throw "a type word longer than longest_word";
        for (std::size_t i = 0; i < w.size(); ++i)
            g[at].text[i] = w[i];
        g[at].match = {static_cast<std::uint8_t>(w.size()), words[row].by_dots,
                       static_cast<std::uint8_t>(std::min(w.find_first_of("0123456789"), w.size())),
                       compact_types(words[row].by_dots)};
    }
    return g;
}();

} // namespace

// The words of the text's first letter, in table order; each is compared
// from its second letter. text[1] may be read once the group holds a word
// (text[0] is then its letter, no NUL), and text[i] once text[1..i)
// matched a word's letters.
const word_match *find_type_word(const char *text)
{
    const unsigned first = static_cast<unsigned char>(text[0]);
    if (first >= by_letter.first.size() || by_letter.count[first] == 0)
        return nullptr;
    const char second = text[1];
    const grouped_word *g = grouped.data() + by_letter.first[first];
    for (const grouped_word *end = g + by_letter.count[first]; g != end; ++g) {
        const std::size_t length = g->match.length;
        if (length > 1 && second != g->text[1])
            continue;
        std::size_t i = 2;
        while (i < length && text[i] == g->text[i])
            ++i;
        if (i >= length)
            return &g->match;
    }
    return nullptr;
}

} // namespace vyn::ifc

extern "C" int VYNconfig_iface_desc_str_parse_type(const char *iface, int *type)
{
    if (PTR_IS_NULL(iface) || PTR_IS_NULL(type))
        return 0;
    const vyn::ifc::word_match *w = vyn::ifc::find_type_word(iface);
    *type = w != nullptr ? w->by_dots[static_cast<unsigned>(vyn::ifc::dots_in(iface))] : int{IFACE_TYPE_UNSET};
    return *type == IFACE_TYPE_UNSET ? 0 : w->length;
}
