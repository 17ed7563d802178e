// The range iterator: walks a text such as "gi1/0/1-4,1/0/7, vlan 10-12"
// descriptor by descriptor. Pieces are cut off the caller's text with
// strtok_r; each piece becomes a first and a last descriptor (or a walk over
// the board's ports or the kernel's pseudowires), stepped one field at a
// time. Callers: the daemons and the tool's range through
// vynconfig/interfaces/ranges.h; inside, the bitsets' VLAN sets
// (bitsets/sets.cpp) through range.hpp's runs.
#include "interfaces/display/strict.hpp"
#include "interfaces/parse/parse.hpp"
#include "interfaces/ranges/range.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/last_error.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "foundation/resources.hpp"

#include "lh.h"
#include "nlapi.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

static_assert(offsetof(iface_iterator, is_valid) == 0);
static_assert(offsetof(iface_iterator, is_all) == 4);
static_assert(offsetof(iface_iterator, is_local) == 8);
static_assert(offsetof(iface_iterator, piece) == 12);
static_assert(offsetof(iface_iterator, position) == 16);
static_assert(offsetof(iface_iterator, current) == 20);
static_assert(offsetof(iface_iterator, last) == 29);
static_assert(offsetof(iface_iterator, rest) == 40);
static_assert(sizeof(iface_iterator) == (sizeof(void *) == 8 ? 48 : 44));
static_assert(sizeof(iface_desc_list) == 4);

namespace vyn::ifc::range {
namespace {

// How a piece is walked: the low byte of the iterator's piece word.
enum piece_kind : std::uint32_t {
    piece_text = 0,   // first to last, one field; units for "all"/"local"
    piece_physical,   // every Ethernet kind, unit by unit
    piece_kernel_pw,  // kernel interfaces pw<N> / dypw<N>
    piece_failed,     // an ended walk whose failure its next step reports
};
constexpr std::uint32_t piece_kind_mask = 0xff;

// The third byte of the piece word names the field that the piece's runs
// step by one (field + 1; 0 for E1 slots and pseudowires, which step
// otherwise), so that a step need not find it from the type again. The
// second byte stays 0: binaries built against an earlier header of the
// library step a run themselves when that byte names a field of the
// descriptor, and 0 leaves every step to the library.
constexpr unsigned run_field_shift = 16;

constexpr std::uint16_t number_limit = 0xffff;
constexpr unsigned stack_units = 4;

iface_iterator end_record()
{
    iface_iterator it{};
    it.current = iface_desc_make(IFACE_TYPE_UNSET);
    it.last = it.current;
    return it;
}

using vyn::chars::is_blank;
using vyn::chars::is_digit;

// Cuts the blanks off both ends of s in place.
char *trim(char *s)
{
    while (is_blank(*s))
        ++s;
    std::size_t n = std::strlen(s);
    while (n > 0 && is_blank(s[n - 1]))
        s[--n] = '\0';
    return s;
}

// A decimal number of 16 bits and nothing else.
bool read_u16(std::string_view text, unsigned &out)
{
    std::uint16_t v = 0;
    if (!vyn::num::read(text, v))
        return false;
    out = v;
    return true;
}

std::uint32_t serial_lines()
{
    std::uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    return VYNinterfaces_ports_max_get(max) == 0 ? max[static_cast<int>(board_count::serial)] : 0;
}

} // namespace

unsigned field_bound(int type)
{
    switch (field_of(type)) {
    case field::vid:
    case field::innervid:
        return IFACE_VID_NONE - 1;
    case field::slot:
        return e1_slot_max;
    case field::number:
        break;
    }
    if (type == IFACE_TYPE_SERIAL || type == IFACE_TYPE_ACCESS_LINES_AUX)
        return serial_lines();
    if (is_valid_type(type) && row_of(type).count != board_count::none)
        return VYNconfig_iface_max_number_get(type);
    const std::uint32_t max = VYNconfig_iface_max_number_get(type);
    return max != 0 ? max : number_limit;
}

namespace {

// The value after "-": a number, or for an E1 line also the whole
// unit/slot/number of the last line (the form the folding printer writes).
bool read_last(char *text, iface_desc &last)
{
    const int type = last.type;
    if (is_pseudowire(type))
        return false;
    const field f = field_of(type);
    const std::string_view s{text};
    unsigned v = 0;
    if (type == IFACE_TYPE_E1_LINK && s.find('/') != std::string_view::npos) {
        const auto a = s.find('/'), b = s.find('/', a + 1);
        unsigned unit = 0, number = 0;
        if (b == std::string_view::npos || !read_u16(s.substr(0, a), unit) ||
            !read_u16(s.substr(a + 1, b - a - 1), v) || !read_u16(s.substr(b + 1), number) ||
            unit != last.unit || number != last.number)
            return false;
    } else if (!read_u16(s, v)) {
        return false;
    }
    if (v < get(last, f) || v > field_bound(type))
        return false;
    set(last, f, v);
    return true;
}

// The first descriptor of a range, held to the bounds its last value is:
// the stepped field within its type's bound, on a unit of the stack.
bool start_is_valid(const iface_desc &first)
{
    const field f = field_of(first.type);
    const unsigned v = get(first, f);
    return first.unit <= stack_units && v >= (f == field::slot ? 0u : 1u) && v <= field_bound(first.type);
}

// The kinds that "all" and "local" name, by their type words.
constexpr int kinds[] = {
    IFACE_TYPE_PORT_GIG,  IFACE_TYPE_PORT_TEN,     IFACE_TYPE_PORT_TWE,   IFACE_TYPE_PORT_FO,
    IFACE_TYPE_PORT_FI,   IFACE_TYPE_PORT_HU,      IFACE_TYPE_PORT_OOB,   IFACE_TYPE_HOST_PORT,
    IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_VLAN,      IFACE_TYPE_BRIDGE,     IFACE_TYPE_GRE,
    IFACE_TYPE_VTI,       IFACE_TYPE_L2TPV3,       IFACE_TYPE_IP4IP4,     IFACE_TYPE_LT,
    IFACE_TYPE_PPTP,      IFACE_TYPE_PPPOE,        IFACE_TYPE_L2TP,       IFACE_TYPE_OPENVPN,
    IFACE_TYPE_WIREGUARD, IFACE_TYPE_SOFTGRE,      IFACE_TYPE_LOOPBACK,   IFACE_TYPE_MULTILINK,
    IFACE_TYPE_SERIAL,    IFACE_TYPE_SERVICE_PORT, IFACE_TYPE_MODEM,      IFACE_TYPE_E1_LINK,
    IFACE_TYPE_PW,        IFACE_TYPE_DYPW,
};

constexpr std::string_view physical_word = "physical";
constexpr std::string_view range_port_channel_word = "range-port-channel";

int kind_of(std::string_view word)
{
    for (const int t : kinds) {
        const type_info &row = row_of(t);
        if (word == row.long_word || (is_pseudowire(t) && word == row.short_word))
            return t;
    }
    return IFACE_TYPE_UNSET;
}

// The Ethernet kind after `after` (or the first, for -1) of which the board
// has ports; -1 when there is none.
int next_ethernet_kind(int after)
{
    for (int t = after + 1; t <= IFACE_TYPE_PORT_OOB; ++t)
        if (VYNconfig_iface_max_number_get(t) > 0)
            return t;
    return IFACE_TYPE_UNSET;
}

// ---- Pseudowires from the kernel -----------------------------------------

// N of a kernel name prefix + N (N written as "%u" writes it), or -1.
long long kernel_pw_index(std::string_view name, std::string_view prefix)
{
    if (name.substr(0, prefix.size()) != prefix)
        return -1;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return -1;
    std::uint32_t n = 0;
    if (!vyn::num::read(digits, n) || n == UINT32_MAX)
        return -1;
    return n;
}

// The pseudowire of the kernel interface ifname, from its alias.
bool kernel_pw_desc(const char *ifname, int type, iface_desc &desc)
{
    nlapi_interface rec{};
    if (nlapi_get_interface_by_name(ifname, &rec) != 0)
        return false; // gone since the list was read
    if (std::strncmp(rec.name, ifname, sizeof rec.name) != 0) {
        VYN_ERROR("incorrect ifname on nlapi interface");
        return false;
    }
    rec.alias[sizeof rec.alias - 1] = '\0';
    if (rec.alias[0] == '\0') {
        VYN_ERROR("no ifalias on pw interface");
        return false;
    }
    char word[16], ids[NLAPI_IFALIAS_SIZE], name[NLAPI_IFALIAS_SIZE + sizeof word];
    if (VYNconfig_pw_ifalias_parse(rec.alias, word, sizeof word, ids, sizeof ids) != 0 ||
        VYNconfig_snprintf(name, sizeof name, name, "%s %s", word, ids) == nullptr)
        return false;
    iface_desc d;
    if (VYNconfig_iface_pw_name_to_desc(name, &d) != 0)
        return false;
    if (d.type != type) {
        VYN_DEBUG("%s is not a %s", ifname, row_of(type).long_word);
        return false;
    }
    desc = d;
    return true;
}

// Moves it onto the kernel's next pseudowire of its type after its position
// (position N + 1 stands for pw<N>; 0 for none yet). 1 when found, 0 when
// there is none, -1 when the kernel cannot be asked.
int kernel_pw_next(iface_iterator &it, int type)
{
    nlapi_interface *raw = nullptr;
    std::size_t count = 0;
    const int rc = nlapi_get_interfaces(&raw, &count);
    // Held at once: freed however the steps below end.
    vyn::unique_free<nlapi_interface> list{raw};
    if (rc != 0) {
        VYN_ERROR("nlapi_get_interfaces failed");
        return -1;
    }
    const std::string_view prefix = type == IFACE_TYPE_PW ? "pw" : "dypw";
    std::vector<std::uint32_t> found;
    for (std::size_t i = 0; i < count; ++i) {
        nlapi_interface &rec = list.get()[i];
        rec.name[sizeof rec.name - 1] = '\0';
        const long long n = kernel_pw_index(rec.name, prefix);
        if (n >= 0 && static_cast<std::uint64_t>(n) + 1 > it.position)
            found.push_back(static_cast<std::uint32_t>(n));
    }
    list.reset();
    std::sort(found.begin(), found.end());
    for (const std::uint32_t n : found) {
        char ifname[NLAPI_IFNAME_SIZE];
        if (VYNconfig_snprintf(ifname, sizeof ifname, ifname, "%.*s%u", static_cast<int>(prefix.size()),
                               prefix.data(), n) == nullptr)
            continue;
        if (kernel_pw_desc(ifname, type, it.current)) {
            it.position = n + 1;
            return 1;
        }
    }
    return 0;
}

// ---- Reading a piece ----------------------------------------------------

// "<kind> all" or "<kind> local". 0 on the first descriptor, 1 for a kind
// with nothing in it (no pseudowire in the kernel), -1 on failure.
int parse_kind(iface_iterator &it, std::string_view word, bool local)
{
    it.is_all = local ? 0 : 1;
    it.is_local = local ? 1 : 0;
    const unsigned this_unit = static_cast<unsigned>(lh_unit_id_get());
    const unsigned first_unit = local ? this_unit : 1, last_unit = local ? this_unit : stack_units;

    if (word == physical_word) {
        const int first = next_ethernet_kind(IFACE_TYPE_UNSET);
        if (first == IFACE_TYPE_UNSET) {
            VYN_ERROR("no physical ports on this board");
            vyn::log::reason("physical: this board has no ports");
            return -1;
        }
        int last = first;
        for (int t = first; t != IFACE_TYPE_UNSET; t = next_ethernet_kind(t))
            last = t;
        it.piece = piece_physical;
        it.current = iface_desc_make(first);
        it.current.unit = static_cast<unsigned char>(first_unit);
        it.current.number = 1;
        it.last = iface_desc_make(last);
        it.last.unit = static_cast<unsigned char>(last_unit);
        it.last.number = static_cast<std::uint16_t>(VYNconfig_iface_max_number_get(last));
        return 0;
    }

    const bool unit_channels = word == range_port_channel_word;
    const int type = unit_channels ? IFACE_TYPE_PORT_CHANNEL : kind_of(word);
    if (type == IFACE_TYPE_UNSET) {
        VYN_ERROR("unknown interface kind '%.*s'", static_cast<int>(word.size()), word.data());
        vyn::log::reason("%.*s: not a kind of interface", static_cast<int>(word.size()), word.data());
        return -1;
    }
    if (is_pseudowire(type)) {
        it.piece = piece_kernel_pw;
        it.current = iface_desc_make(type);
        it.last = iface_desc_make(IFACE_TYPE_UNSET);
        const int rc = kernel_pw_next(it, type);
        return rc == 1 ? 0 : rc == 0 ? 1 : -1;
    }

    const field f = field_of(type);
    const unsigned first_value = f == field::slot ? 0 : 1;
    const unsigned last_value = field_bound(type);
    if (last_value < first_value || last_value == 0) {
        VYN_ERROR("no %s ports on this board", row_of(type).long_word);
        vyn::log::reason("%s: this board has none", row_of(type).long_word);
        return -1;
    }
    iface_desc d = iface_desc_make(type);
    if (type == IFACE_TYPE_E1_LINK)
        d.number = 1;
    // Ports, E1 lines and per-unit channels live on units; serial lines on
    // this device; everything else carries no unit.
    unsigned lo = 0, hi = 0;
    if (type <= IFACE_TYPE_HOST_PORT || type == IFACE_TYPE_E1_LINK || unit_channels) {
        lo = first_unit;
        hi = last_unit;
    } else if (type == IFACE_TYPE_SERIAL) {
        lo = hi = this_unit;
    }
    d.unit = static_cast<unsigned char>(lo);
    set(d, f, first_value);
    it.current = d;
    d.unit = static_cast<unsigned char>(hi);
    set(d, f, last_value);
    it.last = d;
    it.piece = piece_text;
    return 0;
}

// The reasons of a refused piece, in a person's words.

// A piece that begins with a digit continues the kind before it.
[[gnu::cold]] void say_not_a_number(const char *piece, int type)
{
    if (!is_valid_type(type) || row_of(type).long_word == nullptr) {
        vyn::log::reason("%s: not an interface name", piece);
        return;
    }
    const char *example = row_of(type).unit_slot ? "1/0/4" : "4";
    vyn::log::reason("%s: not a whole %s number such as %s", piece, row_of(type).long_word, example);
}

// The first field of d that is beyond what a range may reach.
[[gnu::cold]] void say_beyond_bound(const char *piece, const iface_desc &d)
{
    const field f = field_of(d.type);
    const char *name = d.unit > stack_units    ? "unit"
                       : f == field::vid      ? "vid"
                       : f == field::innervid ? "innervid"
                       : f == field::slot     ? "slot"
                                              : "number";
    display::strict::say_refusal(d.type, name, get(d, f));
    vyn::log::reason_in(piece, "out of range");
}

// A range end that read_last refused; first is the range's start.
[[gnu::cold]] void say_bad_end(const char *text, const iface_desc &first)
{
    unsigned v = 0;
    if (is_pseudowire(first.type))
        vyn::log::reason("%s: a pseudowire takes no range", text);
    else if (!read_u16(text, v) && first.type != IFACE_TYPE_E1_LINK)
        vyn::log::reason("%s: not a number that ends a range", text);
    else if (first.type != IFACE_TYPE_E1_LINK && v < get(first, field_of(first.type)))
        vyn::log::reason("%s: below the range's start", text);
    else {
        iface_desc end = first;
        if (first.type != IFACE_TYPE_E1_LINK)
            set(end, field_of(first.type), v);
        say_beyond_bound(text, end);
    }
}

// A piece of the text: one interface, a range, or a kind with "all" or
// "local". 0 on the first descriptor, 1 when the piece holds none, -1 on
// failure (logged).
int parse_ifaces_range(iface_iterator &it, char *text)
{
    const int previous_type = it.current.type;
    it.is_all = it.is_local = 0;
    it.piece = it.position = 0;
    char *piece = trim(text);

    // "<word> all" / "<word> local"
    const std::string_view s{piece};
    const auto word_end = s.find_first_of(" \t");
    if (word_end != std::string_view::npos) {
        const auto second = s.find_first_not_of(" \t", word_end);
        const std::string_view tail = s.substr(second);
        if (tail == "all" || tail == "local")
            return parse_kind(it, s.substr(0, word_end), tail == "local");
    }

    // The last value follows the first "-" after the first digit (type
    // words such as port-channel hold dashes of their own).
    char *last_text = nullptr;
    if (char *digit = std::find_if(piece, piece + s.size(), is_digit); digit != piece + s.size()) {
        if (char *dash = std::strchr(digit, '-'); dash != nullptr) {
            *dash = '\0';
            last_text = trim(dash + 1);
            trim(piece);
        }
    }

    iface_desc d;
    if (is_digit(piece[0])) {
        d = iface_desc_make(previous_type);
        if (VYNconfig_iface_desc_str_parse_num(&d, piece) != 0 || !VYNconfig_iface_desc_is_valid(d)) {
            VYN_ERROR("VYNconfig_iface_desc_str_parse_num failed");
            say_not_a_number(piece, previous_type);
            return -1;
        }
    } else if (VYNconfig_iface_parse_desc_try(piece, &d) != 0) {
        VYN_ERROR("VYNconfig_iface_parse_desc_try failed");
        vyn::log::reason("%s: not an interface name", piece);
        return -1;
    }
    if (last_text != nullptr && !start_is_valid(d)) {
        VYN_ERROR("invalid range start '%s'", piece);
        say_beyond_bound(piece, d);
        return -1;
    }
    // A single interface is a range of one: held to the same bounds, so
    // that what a walk gives folds into a text that walks again.
    if (last_text == nullptr && has_runs(d.type) && !start_is_valid(d)) {
        VYN_ERROR("invalid interface '%s'", piece);
        say_beyond_bound(piece, d);
        return -1;
    }
    it.current = d;
    it.last = d;
    if (last_text != nullptr && !read_last(last_text, it.last)) {
        VYN_ERROR("invalid range end '%s'", last_text);
        say_bad_end(last_text, d);
        return -1;
    }
    return 0;
}

// ---- Stepping -------------------------------------------------------------

// The 16-bit fields that runs step by one, by field.
using run_member = vyn_be16_field iface_desc::*;
constexpr run_member run_members[] = {&iface_desc::number, &iface_desc::vid, &iface_desc::innervid};
static_assert(static_cast<int>(field::number) == 0 && static_cast<int>(field::vid) == 1 &&
              static_cast<int>(field::innervid) == 2);

// The field that the runs of the piece step, up to the last value on the
// unit kept in the position word; null for pieces without runs.
inline run_member run_member_of(const iface_iterator &it)
{
    const std::uint32_t named = ((it.piece >> run_field_shift) & 0xff) - 1;
    return named < std::size(run_members) ? run_members[named] : nullptr;
}

// The step within a run: the field + 1. False at the end of the run and
// for pieces without runs.
inline bool step_in_run(iface_iterator &it)
{
    const run_member m = run_member_of(it);
    if (m == nullptr)
        return false;
    const unsigned v = it.current.*m;
    if (v >= it.position)
        return false;
    it.current.*m = static_cast<std::uint16_t>(v + 1);
    return true;
}

// The bytes of the iterator from its descriptor on that the fill of a run
// copies per descriptor: the descriptor and the 7 bytes after it.
constexpr std::size_t wide_copy = 16;
static_assert(offsetof(iface_iterator, current) + wide_copy <= sizeof(iface_iterator));

// Writes the descriptor it stands on to out and, room allowing, the rest of
// its run; it then stands on the last one written. Returns how many. Each
// descriptor but the last of the run is written with the wide copy, whose 7
// bytes past it the next descriptor overwrites: nothing is written beyond
// the descriptors counted.
std::size_t take_run(iface_iterator &it, iface_desc *out, std::size_t room)
{
    out[0] = it.current;
    const run_member m = run_member_of(it);
    if (m == nullptr)
        return 1;
    const unsigned first = it.current.*m;
    const std::size_t count = std::min<std::size_t>(room, first < it.position ? it.position - first + 1 : 1);
    unsigned char wide[wide_copy];
    std::memcpy(wide, reinterpret_cast<const unsigned char *>(&it) + offsetof(iface_iterator, current), sizeof wide);
    unsigned char *bytes = reinterpret_cast<unsigned char *>(out);
#pragma GCC unroll 8
    for (std::size_t i = 1; i + 1 < count; ++i) {
        std::memcpy(bytes + i * sizeof(iface_desc), wide, sizeof wide);
        out[i].*m = static_cast<std::uint16_t>(first + i);
    }
    if (count > 1) {
        out[count - 1] = it.current;
        out[count - 1].*m = static_cast<std::uint16_t>(first + count - 1);
    }
    it.current.*m = static_cast<std::uint16_t>(first + count - 1);
    return count;
}

bool step_text(iface_iterator &it)
{
    if (step_in_run(it))
        return true;
    iface_desc &d = it.current;
    const field f = field_of(d.type);
    if (f == field::slot && d.slot < it.position) {
        ++d.slot;
        return true;
    }
    if (d.unit < it.last.unit) {
        ++d.unit;
        set(d, f, f == field::slot ? 0 : 1);
        return true;
    }
    return false;
}

bool step_physical(iface_iterator &it)
{
    if (step_in_run(it))
        return true;
    iface_desc &d = it.current;
    int next = next_ethernet_kind(d.type);
    unsigned unit = d.unit;
    if (next == IFACE_TYPE_UNSET) {
        if (unit >= it.last.unit)
            return false;
        ++unit;
        next = next_ethernet_kind(IFACE_TYPE_UNSET);
        if (next == IFACE_TYPE_UNSET)
            return false;
    }
    d = iface_desc_make(next);
    d.unit = static_cast<unsigned char>(unit);
    d.number = 1;
    it.position = VYNconfig_iface_max_number_get(next);
    return true;
}

// A text or physical piece keeps the last value of its stepped field
// within a unit in its position word, once when the piece starts (again for
// each kind of a physical walk): a step then asks the board nothing.
void keep_bound(iface_iterator &it)
{
    const int type = it.current.type;
    if (it.piece == piece_text) {
        const field f = field_of(type);
        it.position = std::min(get(it.last, f), field_bound(type));
        if (f != field::slot)
            it.piece |= (static_cast<std::uint32_t>(f) + 1) << run_field_shift;
    } else if (it.piece == piece_physical) {
        it.position = VYNconfig_iface_max_number_get(type);
        it.piece |= (static_cast<std::uint32_t>(field::number) + 1) << run_field_shift;
    }
}

// 1 on the next descriptor of the piece, 0 when the piece is over, -1 when
// the kernel cannot be asked.
[[gnu::noinline]] int step(iface_iterator &it)
{
    switch (it.piece & piece_kind_mask) {
    case piece_physical:
        return step_physical(it) ? 1 : 0;
    case piece_kernel_pw:
        return kernel_pw_next(it, it.current.type);
    default:
        return step_text(it) ? 1 : 0;
    }
}

// Reads pieces, from first (nullptr: the rest of the text) on, until one
// stands on a descriptor: 0. 1 when the text is exhausted, -1 for a piece
// that cannot be read (its caller writes the last line); the iterator is
// then at its end.
[[gnu::noinline]] int next_piece(iface_iterator &it, char *first)
{
    for (char *tok = strtok_r(first, ",", &it.rest); tok != nullptr; tok = strtok_r(nullptr, ",", &it.rest)) {
        const int rc = parse_ifaces_range(it, tok);
        if (rc == 0) {
            it.is_valid = 1;
            keep_bound(it);
            return 0;
        }
        if (rc < 0) {
            it = end_record();
            return -1;
        }
    }
    it = end_record();
    return 1;
}

// An iterator whose step failed: ended, with the failure value.
int ended(iface_iterator &it)
{
    it = end_record();
    return -1;
}

} // namespace
bool current_run(const iface_iterator &it, unsigned &first, unsigned &last)
{
    if (it.is_valid != 1 || (it.piece & piece_kind_mask) != piece_text || it.current.type != it.last.type)
        return false;
    first = get(it.current, field_of(it.current.type));
    // Stepping within a unit stops at the last value or at the type's
    // bound, kept in the position word; then the unit steps.
    last = std::max(first, it.position);
    return true;
}

void skip_run(iface_iterator &it)
{
    unsigned first = 0, last = 0;
    if (current_run(it, first, last))
        set(it.current, field_of(it.current.type), last);
}

void skip_run_to(iface_iterator &it, unsigned value)
{
    unsigned first = 0, last = 0;
    if (current_run(it, first, last) && value >= first && value <= last)
        set(it.current, field_of(it.current.type), value);
}

} // namespace vyn::ifc::range

using namespace vyn::ifc::range;

extern "C" int VYNconfig_iface_it_begin(iface_iterator *it, char *range)
try {
    if (PTR_IS_NULL(it))
        return -1;
    *it = end_record();
    if (range == nullptr)
        return 1;
    const int rc = next_piece(*it, range);
    if (rc < 0)
        VYN_ERROR("parse_ifaces_range failed");
    return rc;
}
VYN_ENTRY_CATCH(ended(*it))

extern "C" int VYNconfig_iface_it_is_end(const iface_iterator *it)
{
    return it == nullptr || it->is_valid != 1;
}

namespace {

// get of a NULL or ended iterator: its check line, under the exported name.
[[gnu::cold, gnu::noinline]] iface_desc *get_refused(const iface_iterator *it, const char *func)
{
    if (!vyn::check::null(it, "it", func, __LINE__))
        vyn::check::compare<vyn::check::op::ne>(it->is_valid, 1, "it->is_valid", func, __LINE__);
    return nullptr;
}

} // namespace

extern "C" iface_desc *VYNconfig_iface_it_get(iface_iterator *it)
{
    if (it != nullptr && it->is_valid == 1) [[likely]]
        return &it->current;
    return get_refused(it, __func__);
}

namespace {

// The rest of a step, past the end of a run: the next unit or kind, the
// next pseudowire, the next piece. Its lines name the exported function
// (func) that it finishes.
[[gnu::noinline]] int next_beyond_run(iface_iterator &it, const char *func)
try {
    const int rc = step(it);
    if (rc == 1)
        return 0;
    if (rc < 0) {
        it = end_record();
        return -1;
    }
    const int next = next_piece(it, nullptr);
    if (next < 0)
        VYN_ERROR_AS(func, "parse_ifaces_range failed");
    return next;
} catch (...) {
    vyn::entry::failed(func);
    return ended(it);
}

// The step of an ended iterator: true (once) when its walk failed in a
// batch that had written descriptors before, and the failure is still to
// be reported.
bool reports_kept_failure(iface_iterator &it)
{
    if (it.piece != piece_failed)
        return false;
    it.piece = 0;
    return true;
}

} // namespace

namespace {

// The step of it_next that is not one within a run, under the exported
// name func.
[[gnu::noinline]] int next_not_in_run(iface_iterator *it, const char *func)
{
    if (vyn::check::null(it, "it", func, __LINE__))
        return -1;
    if (it->is_valid != 1)
        return reports_kept_failure(*it) ? -1 : 1;
    return next_beyond_run(*it, func);
}

} // namespace

extern "C" int VYNconfig_iface_it_next(iface_iterator *it)
{
    if (it == nullptr || it->is_valid != 1 || !step_in_run(*it)) [[unlikely]]
        return next_not_in_run(it, __func__);
    return 0;
}

extern "C" int VYNconfig_iface_it_next_n(iface_iterator *it, iface_desc *out, size_t n)
{
    if (PTR_IS_NULL(it) || PTR_IS_NULL(out) || IS_EQ(n, 0u))
        return -1;
    if (it->is_valid != 1)
        return reports_kept_failure(*it) ? -1 : 0;
    const std::size_t room = std::min<std::size_t>(n, INT_MAX);
    std::size_t written = 0;
    do {
        written += take_run(*it, out + written, room - written);
        if (step_in_run(*it))
            continue; // the room ran out within the run
        const int rc = next_beyond_run(*it, __func__);
        if (rc != 0) {
            if (rc < 0)
                it->piece = piece_failed;
            break;
        }
    } while (written < room);
    return static_cast<int>(written);
}
