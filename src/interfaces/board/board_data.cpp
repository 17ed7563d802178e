// Per-family board data: the port maxima, combination and fibre ports of
// every board family and the switch daemon's tables of the switch-based
// ones, as constant rows. Its one reader is the board plan (board.cpp,
// board_switchd.cpp), through board_data.hpp.
#include "interfaces/board/board_data.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <initializer_list>

namespace vyn::ifc::board {
namespace {

// ---- Port maxima ----------------------------------------------------------

struct maxima_row {
    // Places a row does not need must hold -1, not 0, because 0 is a real family and find_maxima
    // skips only negative entries.
    std::array<int, 4> families; // unused places -1
    maxima max;                  // gigabit, 10G, 25G, 40G, 50G, 100G, oob, host ports, serial
};

// clang-format off
constexpr maxima_row maxima_rows[] = {
    {{ 0,  5,  6,  8}, { 6,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{ 1,  3, 19, -1}, { 8,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{ 2,  4, -1, -1}, { 9,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{ 7, -1, -1, -1}, {10,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{ 9, -1, -1, -1}, { 3,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{10, 16, -1, -1}, { 4,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{11, -1, -1, -1}, {12,  0,  0,  0, 0, 0, 0, 0, 3}},
    {{12, 14, -1, -1}, { 4,  2,  0,  0, 0, 0, 0, 0, 0}},
    {{13, -1, -1, -1}, {14,  2,  0,  0, 0, 0, 0, 0, 3}},
    {{22, -1, -1, -1}, {24,  2,  0,  0, 0, 0, 0, 2, 0}},
    {{25, -1, -1, -1}, {16,  8,  0,  0, 0, 0, 0, 1, 0}},
    {{26, 27, -1, -1}, { 8,  4,  0,  0, 0, 0, 0, 1, 0}},
    {{28, -1, -1, -1}, { 8,  4,  0,  2, 0, 0, 0, 1, 0}},
    {{29, -1, -1, -1}, { 4,  8,  0,  0, 0, 0, 0, 5, 0}},
    {{30, -1, -1, -1}, { 8,  8,  0,  0, 0, 0, 0, 0, 0}},
    {{31, 34, -1, -1}, { 8,  4,  0,  0, 0, 0, 0, 0, 0}},
    {{32, 35, -1, -1}, { 0,  0, 12,  0, 0, 0, 0, 0, 0}},
    {{33, -1, -1, -1}, { 0,  8,  4,  0, 0, 0, 1, 0, 0}},
    {{36, 37, 39, 40}, { 8,  0,  4,  0, 0, 0, 0, 0, 0}},
    {{38, -1, -1, -1}, { 0,  0,  4,  0, 0, 4, 1, 0, 0}},
    {{41, -1, -1, -1}, {24, 24,  0, 24, 0, 0, 0, 0, 0}},
    {{42, 43, 44, -1}, { 4,  2,  0,  0, 0, 0, 0, 0, 0}},
};
// clang-format on

constexpr std::optional<maxima> find_maxima(int family)
{
    // The first row naming the family wins, so a family belongs in one row only. The f >= 0 test
    // keeps a family of -1, the plan's default, from matching a padding place and getting that
    // row's counts.
    for (const maxima_row &row : maxima_rows)
        for (int f : row.families)
            if (f >= 0 && f == family)
                return row.max;
    // Some numbers below family_limit, such as 15 and 17, have no row and end here.
    return std::nullopt;
}

constexpr std::uint32_t count_of(const maxima &m, board_count k)
{
    return m[static_cast<std::size_t>(k)];
}

// ---- Combination and fibre-only gigabit ports -----------------------------

constexpr std::uint32_t ports(std::initializer_list<int> numbers)
{
    // Port n sets bit n, so bit 0 stays clear: ports({2, 4}) is 0x14. Numbers must stay below 32,
    // the width of the mask.
    std::uint32_t bits = 0;
    for (int n : numbers)
        bits |= std::uint32_t{1} << n;
    return bits;
}

constexpr std::uint32_t port_span(int first, int last)
{
    // Both ends are included: port_span(5, 6) is 0x60. A last below first gives 0, which
    // fiber_counts_agree relies on for families with no gigabit ports.
    std::uint32_t bits = 0;
    for (int n = first; n <= last; ++n)
        bits |= std::uint32_t{1} << n;
    return bits;
}

// One row shape serves both the combination and the fibre-only table, so find_ports can search
// either.
struct ports_row {
    std::array<int, 6> families; // unused places -1
    std::uint32_t ports;
};

// clang-format off
constexpr ports_row combo_rows[] = {
    {{10, -1, -1, -1, -1, -1}, ports({2, 4})},
    {{16, 29, -1, -1, -1, -1}, port_span(1, 4)},
    {{19, 26, 27, 28, -1, -1}, ports({3, 4, 7, 8})},
    {{25, -1, -1, -1, -1, -1}, ports({7, 8, 15, 16})},
    {{31, 34, 36, 37, 39, 40}, port_span(1, 8)},
};

constexpr ports_row fiber_only_rows[] = {
    {{ 0,  6,  8, -1, -1, -1}, port_span(5, 6)},
    {{ 2,  4, -1, -1, -1, -1}, ports({9})},
    {{ 5, -1, -1, -1, -1, -1}, port_span(1, 2)},
    {{ 7, -1, -1, -1, -1, -1}, port_span(9, 10)},
    {{11, -1, -1, -1, -1, -1}, port_span(9, 12)},
    {{13, -1, -1, -1, -1, -1}, port_span(9, 14)},
};

// Fibre ports by family 0..44.
constexpr std::array<std::uint8_t, family_limit> fiber_counts{
    2, 0, 1, 0, 1, 2, 2, 2, 2, 0, 2, 4, 2, 8, 2, 0, 4, 0, 0, 4, 0, 0, 2,
    0, 0, 12, 8, 8, 10, 12, 8, 12, 12, 12, 12, 12, 12, 12, 8, 12, 12, 0, 2, 2, 2,
};
// clang-format on

template <std::size_t N>
constexpr std::uint32_t find_ports(const ports_row (&rows)[N], int family)
{
    // As in find_maxima, negative places never match. A family without a row gets 0, which simply
    // means no such ports.
    for (const ports_row &row : rows)
        for (int f : row.families)
            if (f >= 0 && f == family)
                return row.ports;
    return 0;
}

// Every fibre port is a combination or fibre-only gigabit port or a port of
// a faster kind; the documented counts agree, except on family 41, whose
// ports are all kernel interfaces and which counts none.
constexpr bool fiber_counts_agree()
{
    // Goes through every family number, including those without maxima; for these n stays 0, so
    // their entry in fiber_counts must be 0 too.
    for (int f = 0; f < family_limit; ++f) {
        const std::optional<maxima> m = find_maxima(f);
        std::uint32_t n = 0;
        if (m) {
            const std::uint32_t gig = find_ports(combo_rows, f) | find_ports(fiber_only_rows, f);
            // Rejects a port bit outside 1 to the family's gigabit count. Family 10 has 4 gigabit
            // ports, so the mask is 0x1e and its bits 0x14 pass.
            if (gig & ~port_span(1, static_cast<int>(count_of(*m, board_count::gigabit))))
                return false;
            // The two masks are joined before counting, so a port listed in both tables would
            // count once. Family 25 has 4 combination ports and 8 10G ports, which gives the 12 in
            // fiber_counts.
            n = static_cast<std::uint32_t>(std::popcount(gig));
            for (board_count k : {board_count::ten, board_count::twentyfive, board_count::forty,
                                  board_count::fifty, board_count::hundred})
                n += count_of(*m, k);
        }
        // For family 41 the sum would be 24 + 24 = 48 while its entry is 0, so the comparison has
        // to leave it out.
        if (f != 41 && n != fiber_counts[static_cast<std::size_t>(f)])
            return false;
    }
    return true;
}
// Ties the four tables together at build time: a change to the maxima, combination or fibre-only
// rows that alters a fibre count needs the same change in fiber_counts, or the build stops.
static_assert(fiber_counts_agree());

// ---- Switch daemon tables -------------------------------------------------

constexpr iface_desc port_desc(int type, unsigned unit, unsigned number)
{
    // The values are given by position, so they must follow the member order of iface_desc. The
    // number is stored high byte first: 24 becomes 0x00, 0x18.
    return iface_desc{static_cast<signed char>(type),
                      static_cast<unsigned char>(unit),
                      0,
                      {{0x0f, 0xff}},
                      {{0x0f, 0xff}},
                      {{static_cast<unsigned char>(number >> 8), static_cast<unsigned char>(number & 0xff)}}};
}

// Where a family's ports sit on its switch: the switch port of the first
// port of each kind (40G ports take four numbers each), of the service
// port, and the chip's first physical port.
struct switch_layout {
    int family;
    std::uint32_t gig, ten, forty, host, service, phy;
};

// For family 28 this gives gigabit ports 1 to 8, 10G ports 9 to 12, 40G ports at 13 and 17, the
// service port at 21 and the host port at 22.
constexpr switch_layout switch_layouts[] = {
    {25, 1, 25, 0, 48, 24, 0},
    {26, 1, 9, 0, 14, 13, 1},
    {27, 2, 26, 0, 30, 1, 0},
    {28, 1, 9, 13, 22, 21, 1},
    {29, 1, 5, 0, 14, 13, 0},
};

constexpr switch_layout layout_of(int family)
{
    for (const switch_layout &l : switch_layouts)
        if (l.family == family)
            return l;
    // The zeroed layout has family 0, so the at.family check in switch_board fails the build for a
    // family without a row.
    return {};
}

// Works out all the switch tables of family F at compile time from its maxima, combination ports
// and layout. The tables are filled through each_ethernet or from ports_map, so they share one
// port order; changing that order changes lanes and physical ports as well.
template <int F>
struct switch_board {
    // A family without a maxima row stops the build here, since an empty optional cannot be read
    // in a constant expression.
    static constexpr maxima m = *find_maxima(F);
    static constexpr switch_layout at = layout_of(F);
    static constexpr std::uint32_t gig = count_of(m, board_count::gigabit);
    static constexpr std::uint32_t ten = count_of(m, board_count::ten);
    static constexpr std::uint32_t forty = count_of(m, board_count::forty);
    static constexpr std::uint32_t host = count_of(m, board_count::host);
    static constexpr std::uint32_t combo = find_ports(combo_rows, F);
    static constexpr std::size_t eth = gig + ten + forty;
    static constexpr std::size_t combos = static_cast<std::size_t>(std::popcount(combo));

    static_assert(at.family == F, "every switch-based family has a layout");
    // each_ethernet visits three kinds only, so a family with ports of another kind would silently
    // lack table entries without this check.
    static_assert(count_of(m, board_count::twentyfive) + count_of(m, board_count::fifty) +
                          count_of(m, board_count::hundred) + count_of(m, board_count::oob) ==
                      0,
                  "the switch carries gigabit, 10G and 40G ports only");

    // Visits every Ethernet port: kind, type, number within the kind and
    // switch port number.
    template <class Fn>
    static constexpr void each_ethernet(Fn fn)
    {
        // The order gigabit, 10G, 40G matters to callers: make_ports and make_serdes number by
        // running position.
        for (std::uint32_t n = 1; n <= gig; ++n)
            fn(IFACE_TYPE_PORT_GIG, n, at.gig + n - 1);
        for (std::uint32_t n = 1; n <= ten; ++n)
            fn(IFACE_TYPE_PORT_TEN, n, at.ten + n - 1);
        for (std::uint32_t n = 1; n <= forty; ++n)
            fn(IFACE_TYPE_PORT_FO, n, at.forty + 4 * (n - 1));
    }

    static constexpr auto make_ports()
    {
        // One entry for each Ethernet and host port plus the service port: 14 + 1 + 1 = 16 for
        // family 28. An entry left unfilled would keep switch port 0, which sp_numbers_sound
        // rejects.
        std::array<VYNinterfaces_switchd_port, eth + host + 1> a{};
        std::size_t i = 0;
        each_ethernet([&](int type, std::uint32_t n, std::uint32_t sp) { a[i++] = {sp, port_desc(type, 1, n)}; });
        for (std::uint32_t n = 1; n <= host; ++n)
            a[i++] = {at.host + n - 1, port_desc(IFACE_TYPE_HOST_PORT, 1, n)};
        // The service port is described with unit 0, unlike the others, which are on unit 1.
        a[i++] = {at.service, port_desc(IFACE_TYPE_SERVICE_PORT, 0, 1)};
        return a;
    }
    static constexpr auto ports_map = make_ports();

    static constexpr auto make_mapping()
    {
        std::array<VYNinterfaces_switchd_mapping, ports_map.size()> a{};
        // Physical ports follow the position in ports_map, not the switch port number. In family
        // 28 the second 40G port is at index 13, so switch port 17 maps to 1 + 13 = 14.
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = {ports_map[i].sp_num, at.phy + static_cast<std::uint32_t>(i)};
        return a;
    }
    static constexpr auto mapping = make_mapping();

    static constexpr auto make_swap()
    {
        std::array<VYNinterfaces_switchd_swap, ten + forty> a{};
        std::size_t i = 0;
        // Gigabit ports get no entry, so i moves only for the faster kinds and ends at ten +
        // forty. The choice between values goes by whether the port's number within its kind is
        // odd, not by its switch port.
        each_ethernet([&](int type, std::uint32_t n, std::uint32_t sp) {
            if (type == IFACE_TYPE_PORT_FO)
                a[i++] = {sp, 0x3210, n % 2 ? 0x0123u : 0x3210u, 0x0005};
            else if (type == IFACE_TYPE_PORT_TEN)
                a[i++] = {sp, 0, 0, n % 2 ? 0x0100u : 0x0001u};
        });
        return a;
    }
    static constexpr auto swap_map = make_swap();

    static constexpr auto make_serdes()
    {
        std::array<VYNinterfaces_switchd_serdes, eth> a{};
        std::size_t i = 0;
        // Running total of lanes handed out, so ranges never overlap. In family 28 the gigabit
        // ports take lanes 0 to 7, the 10G ports 8 to 11, and the two 40G ports start at 12 and
        // 16.
        std::uint32_t lane = 0;
        each_ethernet([&](int type, std::uint32_t, std::uint32_t sp) {
            const std::uint32_t lanes = type == IFACE_TYPE_PORT_FO ? 4 : 1;
            a[i++] = {sp, lane, lanes};
            lane += lanes;
        });
        return a;
    }
    static constexpr auto serdes_map = make_serdes();

    static constexpr auto make_leds()
    {
        std::array<VYNinterfaces_switchd_led, eth> a{};
        std::size_t i = 0;
        each_ethernet([&](int type, std::uint32_t n, std::uint32_t sp) {
            if (type == IFACE_TYPE_PORT_GIG)
                a[i++] = {sp, 0, n - 1};
            else
                a[i++] = {sp, 1, (type == IFACE_TYPE_PORT_FO ? ten : 0) + n - 1};
        });
        return a;
    }
    static constexpr auto led_map = make_leds();

    static constexpr auto make_tcv()
    {
        // Gigabit ports that are not combination ports get no entry, so the size counts combos
        // rather than gig: 4 + 4 + 2 = 10 for family 28.
        std::array<VYNinterfaces_switchd_tcv, combos + ten + forty> a{};
        std::size_t i = 0;
        std::uint32_t combo_idx = 0;
        each_ethernet([&](int type, std::uint32_t n, std::uint32_t) {
            if (type == IFACE_TYPE_PORT_GIG && (combo >> n & 1))
                a[i++] = {combo_idx++, port_desc(type, 1, n)};
            else if (type == IFACE_TYPE_PORT_TEN)
                a[i++] = {n - 1, port_desc(type, 1, n)};
            else if (type == IFACE_TYPE_PORT_FO)
                a[i++] = {static_cast<std::uint32_t>(combos) + ten + n - 1, port_desc(type, 1, n)};
        });
        return a;
    }
    static constexpr auto tcv_map = make_tcv();

    static constexpr bool sp_numbers_sound()
    {
        // Compares every pair, so a layout row whose ranges run into each other, say a service
        // port inside the gigabit range, stops the build.
        for (std::size_t i = 0; i < ports_map.size(); ++i) {
            if (ports_map[i].sp_num == 0 || ports_map[i].sp_num >= 512)
                return false;
            for (std::size_t j = i + 1; j < ports_map.size(); ++j)
                if (ports_map[i].sp_num == ports_map[j].sp_num)
                    return false;
        }
        return true;
    }
    static_assert(sp_numbers_sound(), "switch port numbers are distinct, 1..511");

    // Holds pointers into this instantiation's static arrays, which last as long as the program,
    // so the record can be handed out without copying.
    static constexpr VYNinterfaces_switchd_tables tables{
        F,
        ports_map.data(), ports_map.size(),
        mapping.data(), mapping.size(),
        swap_map.data(), swap_map.size(),
        serdes_map.data(), serdes_map.size(),
        led_map.data(), led_map.size(),
        tcv_map.data(), tcv_map.size(),
    };
};

} // namespace

// Naming each instantiation here is what makes its checks run. The extern declaration in the
// header gives the array external linkage, which constexpr alone would not. A new family needs a
// maxima row, a layout row, an entry here and a larger switchd_families_count.
constexpr VYNinterfaces_switchd_tables switchd_families[switchd_families_count] = {
    switch_board<25>::tables, switch_board<26>::tables, switch_board<27>::tables,
    switch_board<28>::tables, switch_board<29>::tables,
};
// Too few initialisers would leave zeroed rows at the end, and the last row's family would be 0.
static_assert(switchd_families[switchd_families_count - 1].family != 0, "a row for every family");

std::optional<maxima> family_maxima(int family)
{
    return find_maxima(family);
}

std::uint32_t combo_ports(int family)
{
    return find_ports(combo_rows, family);
}

std::uint32_t fiber_only_ports(int family)
{
    return find_ports(fiber_only_rows, family);
}

// The range check comes first because the family indexes the array directly; -1 or 45 gives 0.
std::uint32_t fiber_ports_count(int family)
{
    return family >= 0 && family < family_limit ? fiber_counts[static_cast<std::size_t>(family)] : 0;
}

const VYNinterfaces_switchd_tables *switchd_tables(int family)
{
    // The result points into the constant array, so the plan can keep it for the life of the
    // process.
    for (const VYNinterfaces_switchd_tables &t : switchd_families)
        if (t.family == family)
            return &t;
    return nullptr;
}

} // namespace vyn::ifc::board
