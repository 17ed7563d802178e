// Display names: how the fields of each interface type are laid out after
// its type word. One row per type value, beside the type table of types.hpp
// that gives the words. Callers: the display names (display.cpp,
// display_index.cpp, display_alias.cpp), the strict test (display_strict.cpp)
// and the ifindex names (ifindex.cpp).
#pragma once

#include "interfaces/identity/types.hpp"

#include "foundation/digits.hpp"
#include "foundation/log.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vyn::ifc::display {

// The numbers that follow the word.
enum class head : std::uint8_t {
    none,             // no name of its own (lt_l3vpn)
    number,           // N
    vid,              // V (VLAN interfaces)
    unit_slot_number, // U/S/N
    channel,          // N, or U/N when the unit is set (port-channels)
    pseudowire,       // id_address (overlay layout)
    alias,            // from the kernel interface alias (types 53-55)
};

// What follows the head.
enum class tail : std::uint8_t {
    none,
    vid,          // .V
    vid_innervid, // .V.I
};

struct layout {
    head h;
    tail t;
    bool tight; // the short form puts no blank between word and numbers
};

namespace detail {
using h = head;
using t = tail;
// clang-format off
inline constexpr std::array<layout, IFACE_TYPE_COUNT> layouts{{
    /*  0 port_gig         */ {h::unit_slot_number, t::none,         true},
    /*  1 port_ten         */ {h::unit_slot_number, t::none,         true},
    /*  2 port_twe         */ {h::unit_slot_number, t::none,         true},
    /*  3 port_fo          */ {h::unit_slot_number, t::none,         true},
    /*  4 port_fi          */ {h::unit_slot_number, t::none,         true},
    /*  5 port_hu          */ {h::unit_slot_number, t::none,         true},
    /*  6 port_oob         */ {h::unit_slot_number, t::none,         true},
    /*  7 host_port        */ {h::unit_slot_number, t::none,         true},
    /*  8 host_channel     */ {h::unit_slot_number, t::none,         true},
    /*  9 port_channel     */ {h::channel,          t::none,         true},
    /* 10 vlan             */ {h::vid,              t::none,         false},
    /* 11 port_gig_sub     */ {h::unit_slot_number, t::vid,          true},
    /* 12 port_ten_sub     */ {h::unit_slot_number, t::vid,          true},
    /* 13 port_twe_sub     */ {h::unit_slot_number, t::vid,          true},
    /* 14 port_fo_sub      */ {h::unit_slot_number, t::vid,          true},
    /* 15 port_fi_sub      */ {h::unit_slot_number, t::vid,          true},
    /* 16 port_hu_sub      */ {h::unit_slot_number, t::vid,          true},
    /* 17 port_oob_sub     */ {h::unit_slot_number, t::vid,          true},
    /* 18 trunk_sub        */ {h::channel,          t::vid,          true},
    /* 19 softgre_sub      */ {h::number,           t::vid,          false},
    /* 20 gre_sub          */ {h::number,           t::vid,          false},
    /* 21 port_gig_qinq    */ {h::unit_slot_number, t::vid_innervid, true},
    /* 22 port_ten_qinq    */ {h::unit_slot_number, t::vid_innervid, true},
    /* 23 port_twe_qinq    */ {h::unit_slot_number, t::vid_innervid, true},
    /* 24 port_fo_qinq     */ {h::unit_slot_number, t::vid_innervid, true},
    /* 25 port_fi_qinq     */ {h::unit_slot_number, t::vid_innervid, true},
    /* 26 port_hu_qinq     */ {h::unit_slot_number, t::vid_innervid, true},
    /* 27 port_oob_qinq    */ {h::unit_slot_number, t::vid_innervid, true},
    /* 28 trunk_qinq       */ {h::channel,          t::vid_innervid, true},
    /* 29 vti              */ {h::number,           t::none,         false},
    /* 30 loopback         */ {h::number,           t::none,         true},
    /* 31 l2tp             */ {h::number,           t::none,         false},
    /* 32 l2tpv3           */ {h::number,           t::none,         false},
    /* 33 gre              */ {h::number,           t::none,         false},
    /* 34 softgre          */ {h::number,           t::none,         false},
    /* 35 ip4ip4           */ {h::number,           t::none,         false},
    /* 36 lt               */ {h::number,           t::none,         false},
    /* 37 pptp             */ {h::number,           t::none,         false},
    /* 38 pppoe            */ {h::number,           t::none,         false},
    /* 39 openvpn          */ {h::number,           t::none,         false},
    /* 40 wireguard        */ {h::number,           t::none,         false},
    /* 41 bridge           */ {h::number,           t::none,         true},
    /* 42 service_port     */ {h::number,           t::none,         true},
    /* 43 e1_link          */ {h::unit_slot_number, t::none,         false},
    /* 44 multilink        */ {h::number,           t::none,         true},
    /* 45 serial           */ {h::unit_slot_number, t::none,         true},
    /* 46 access_lines_aux */ {h::unit_slot_number, t::none,         true},
    /* 47 voice_port       */ {h::number,           t::none,         false},
    /* 48 modem            */ {h::number,           t::none,         false},
    /* 49 pw               */ {h::pseudowire,       t::none,         false},
    /* 50 lt_l3vpn         */ {h::none,             t::none,         false},
    /* 51 dypw             */ {h::pseudowire,       t::none,         false},
    /* 52 vrrp             */ {h::number,           t::none,         false},
    /* 53 ovpn             */ {h::alias,            t::none,         false},
    /* 54 ra_wireguard     */ {h::alias,            t::none,         false},
    /* 55 ppp              */ {h::alias,            t::none,         false},
}};
// clang-format on
} // namespace detail

// The layout of a valid type value (0..55).
constexpr const layout &layout_of(int type)
{
    return detail::layouts[static_cast<unsigned>(type)];
}

// Every type with a word has a layout that prints it, and only those.
constexpr bool layouts_match_words()
{
    for (std::size_t i = 0; i < types.size(); ++i)
        if ((types[i].long_word == nullptr) != (detail::layouts[i].h == head::none))
            return false;
    return true;
}
static_assert(layouts_match_words());

// The words of the type table, padded to a fixed width so that a name can
// take one in a single fixed-size copy.
struct padded_word {
    char text[32];
    std::uint8_t len; // 0: the type has no word
};

constexpr padded_word pad(const char *w)
{
    padded_word p{};
    if (w == nullptr)
        return p;
    const std::size_t n = std::char_traits<char>::length(w);
    for (std::size_t i = 0; i < n; ++i)
        p.text[i] = w[i];
    p.len = static_cast<std::uint8_t>(n);
    return p;
}

// [type][short_form]: the long word, and the short word where there is one.
// Indexed by type for printing; names are read by parse_type's prefix table
// (interfaces/parse), so neither is a vyn::kw keyword table.
inline constexpr auto padded_words = [] {
    std::array<std::array<padded_word, 2>, IFACE_TYPE_COUNT> w{};
    for (std::size_t i = 0; i < types.size(); ++i) {
        w[i][0] = pad(types[i].long_word);
        w[i][1] = pad(types[i].short_word != nullptr ? types[i].short_word : types[i].long_word);
    }
    return w;
}();

constexpr bool words_fit()
{
    for (const auto &pair : padded_words)
        for (const padded_word &w : pair)
            if (w.len >= sizeof w.text)
                return false;
    return true;
}
static_assert(words_fit());

// A name under construction in a fixed local buffer, long enough for every
// layout (the longest word, a blank, five fields of five digits and their
// separators; or a whole alias-derived name).
class name_builder {
public:
    static constexpr std::size_t capacity = 64;

    // The first piece of a name: a whole padded word in one copy.
    void start(const padded_word &w)
    {
        static_assert(sizeof w.text < capacity);
        std::memcpy(buf_, w.text, sizeof w.text);
        end_ = buf_ + w.len;
    }
    void put(std::string_view s)
    {
        const std::size_t n = s.size() < room() ? s.size() : room();
        std::memcpy(end_, s.data(), n);
        end_ += n;
    }
    void put(char c)
    {
        if (room() > 0)
            *end_++ = c;
    }
    void put(std::uint32_t v)
    {
        const std::size_t n = digits::decimal_length(v);
        if (n <= room()) {
            end_ += n;
            digits::decimal_before(end_, v);
        } else {
            char d[10];
            put(digits::decimal(d, v));
        }
    }

    std::string_view text() const { return {buf_, static_cast<std::size_t>(end_ - buf_)}; }
    const char *data() const { return buf_; }
    bool full() const { return room() == 0; }

private:
    std::size_t room() const { return static_cast<std::size_t>(buf_ + capacity - 1 - end_); }

    char buf_[capacity]{};
    char *end_ = buf_;
};

// Puts the head and tail numbers of desc by its layout (heads number, vid,
// unit_slot_number and channel only).
void put_numbers(name_builder &b, const iface_desc &desc, const layout &l);

// The long or short display name of desc in a buffer of its own, for the
// lines and notes of functions that must not share the buffer of
// VYNconfig_iface_stringize_desc_static; empty (and the failure logged as
// that function logs it) when desc has no name.
struct own_name {
    char text[VYN_IFACE_DISPLAY_NAME_SIZE] = {};
};
own_name name_of(const iface_desc &desc, int short_form);

} // namespace vyn::ifc::display
