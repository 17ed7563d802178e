// The per-interface conversions that daemons and the shell make, each in
// three forms in one run: the library, the naive libc form (sscanf,
// strtoul, a row-by-row table walk, the platform asked on every call) and
// a hand-written limit of about twenty lines that does the same work for
// the one input and nothing more. The environment is a device's: the unit
// from its file, no VYN_UNIT_ID.
//
// Compare the forms within one run, their repetitions interleaved, on one
// core:
//   taskset -c 3 conversions_bench --benchmark_repetitions=15
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// (one command line).
#include "interfaces/ifindex/ifindex_plan.hpp"
#include "support/device_environment.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include "lh.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace plan = vyn::ifc::ifindex;

// ---- Shared pieces of the limits -------------------------------------------

// Decimal digits at p into v, at most max; p moves past them.
bool digits(const char *&p, unsigned max, unsigned &v)
{
    // At least one digit is required; on this exit v is left unwritten.
    if (*p < '0' || *p > '9')
        return false;
    // The bound is tested after every digit, so a long number stops before v can overflow. With
    // max 4094, "4095" goes 4, 40, 409, 4095 and is refused at the last digit. A max of 0 lets
    // only zeros through.
    for (v = 0; *p >= '0' && *p <= '9'; ++p)
        if ((v = v * 10 + static_cast<unsigned>(*p - '0')) > max)
            return false;
    return true;
}

// The unit, asked of the platform on every call as the library must ask
// it (VYN_UNIT_ID wins on each call; the stand-in keeps the unit file's
// answer).
int limit_unit()
{
    return lh_unit_id_get();
}

// The casts narrow without a test: a vid of 65636 would become 100. The slot stays as
// iface_desc_make sets it.
iface_desc gig_sub(unsigned unit, unsigned number, unsigned vid)
{
    iface_desc d = iface_desc_make(IFACE_TYPE_PORT_GIG_SUB);
    d.unit = static_cast<unsigned char>(unit);
    d.number = static_cast<std::uint16_t>(number);
    d.vid = static_cast<std::uint16_t>(vid);
    return d;
}

// Set during static initialization and read by walk_count and by the agreement checks further
// down, so it has to stay above them.
const unsigned gig_ports = VYNconfig_iface_max_number_get(IFACE_TYPE_PORT_GIG);

// DoNotOptimize keeps the result of f alive, and ClobberMemory makes the compiler treat the
// descriptor or index that f writes through its captures as read. One call counts as one item.
template <class F>
void per_call(benchmark::State &state, F f)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(f());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// ---- Display name "gi1/0/3.100" --------------------------------------------
//
// The display reader (src/interfaces/parse/parse_display.cpp) reads a
// one-word name's numbers where they start and takes the name's dots from
// what they took; it lays out only the names that reading refuses (spaced
// names, blanks after the word, refusals). Laying out every name first (the
// words, the number text and the dots, then the numbers read from that text)
// was 14.2 ns against the limit's 4.1 ns (3.5x) in one run. Reading in place
// is 9.4 ns against 4.0 ns (2.3x); the earlier pair of a one-pass and a
// general reading was 8.4 ns (2.1x) in the same run.

constexpr const char *display_name = "gi1/0/3.100";

int display_naive(iface_desc &d)
{
    char word[32];
    unsigned unit = 0, slot = 0, number = 0, vid = 0;
    int used = 0;
    // %n stores how many characters were read and does not count among the five conversions. The
    // test of display_name[used] needs it to refuse text left over after the vid. The width 31
    // leaves room for the terminator in word.
    if (std::sscanf(display_name, "%31[a-z-]%u/%u/%u.%u%n", word, &unit, &slot, &number, &vid, &used) != 5 ||
        display_name[used] != '\0')
        return -1;
    int type = 0;
    // A result of 0 from this call is taken as a word that names no type.
    if (VYNconfig_iface_desc_str_parse_type(word, &type) == 0)
        return -1;
    d = gig_sub(unit, number, vid);
    // The word names the parent port, and its type plus 11 replaces the one gig_sub set. For "gi"
    // the sum has to be IFACE_TYPE_PORT_GIG_SUB, since displays_agree compares it with the limit's
    // descriptor.
    d.type = static_cast<signed char>(type + 11);
    return VYNconfig_iface_desc_is_valid(d) ? 0 : -1;
}

// The name as the library gets it: text the compiler cannot see into, so
// that the limit reads it as written instead of being folded away.
const char *opaque(const char *text)
{
    benchmark::DoNotOptimize(text);
    return text;
}

int display_limit(iface_desc &d)
{
    const char *p = opaque(display_name);
    unsigned unit, slot, number, vid;
    if (p[0] != 'g' || p[1] != 'i')
        return -1;
    p += 2;
    // The chain runs left to right and each step moves p, so its order is the grammar of the name.
    // For "gi1/0/3.100" it reads unit 1, slot 0 (the only slot that passes), number 3 and vid 100,
    // then needs the end of the text. Every || stops at the first mismatch, so p never runs past
    // the terminator.
    if (!digits(p, 4, unit) || unit == 0 || *p++ != '/' || !digits(p, 0, slot) || *p++ != '/' ||
        !digits(p, gig_ports, number) || number == 0 || *p++ != '.' || !digits(p, 4094, vid) || vid == 0 ||
        *p != '\0')
        return -1;
    d = gig_sub(unit, number, vid);
    return 0;
}

// ---- Spaced display name "gigabitethernet 1/0/3" ---------------------------
//
// The long type word, one blank and the numbers of the word's type: the
// display reader finds the word, then reads the numbers after the blank in
// place as it reads a one-word name's; more blanks, or words after the
// numbers, take the laid-out reading. Laying out every spaced name (the
// first word scanned to its end, the blanks, the rest scanned for its dots,
// then the numbers read from that text) was 15.8 ns against the naive
// form's 113 ns (7.2x) and the limit's 2.6 ns in one run. Reading after the
// blank is 10.1 ns against 113 ns (11.2x) and 2.5 ns, as fast as the
// one-word name above.

constexpr const char *spaced_name = "gigabitethernet 1/0/3";

iface_desc gig_port(unsigned unit, unsigned number)
{
    iface_desc d = iface_desc_make(IFACE_TYPE_PORT_GIG);
    d.unit = static_cast<unsigned char>(unit);
    d.number = static_cast<std::uint16_t>(number);
    return d;
}

int spaced_naive(iface_desc &d)
{
    char word[32];
    unsigned unit = 0, slot = 0, number = 0;
    int used = 0;
    if (std::sscanf(spaced_name, "%31[a-z-] %u/%u/%u%n", word, &unit, &slot, &number, &used) != 4 ||
        spaced_name[used] != '\0')
        return -1;
    int type = 0;
    if (VYNconfig_iface_desc_str_parse_type(word, &type) == 0)
        return -1;
    d = gig_port(unit, number);
    d.type = static_cast<signed char>(type);
    return VYNconfig_iface_desc_is_valid(d) ? 0 : -1;
}

int spaced_limit(iface_desc &d)
{
    const char *p = opaque(spaced_name);
    unsigned unit, slot, number;
    if (std::memcmp(p, "gigabitethernet ", 16) != 0)
        return -1;
    p += 16;
    if (!digits(p, 4, unit) || unit == 0 || *p++ != '/' || !digits(p, 0, slot) || *p++ != '/' ||
        !digits(p, gig_ports, number) || number == 0 || *p != '\0')
        return -1;
    d = gig_port(unit, number);
    return 0;
}

// ---- Kernel name "gi1_3.64" ------------------------------------------------
//
// The kernel reader (src/interfaces/parse/parse_ifname.cpp) reads the
// numbers after the word first and counts the name's dots only when they do
// not take the rest of it: a run that takes the whole rest holds one '.' per
// vlan. Counting the dots first (a pass over the name before the numbers)
// was 17.2 ns against the limit's 4.7 ns (3.6x) in one run. Reading first is
// 8.6 ns against 4.4 ns (2.0x); the earlier pair of a one-pass and a general
// reading was 9.5 ns (2.2x) in the same run.

constexpr const char *kernel_name = "gi1_3.64";

// The vid in a kernel name is hexadecimal, hence %x: "64" gives 100. The unit is not taken from
// the "1" in the prefix but asked of the platform.
int kernel_naive(iface_desc &d)
{
    unsigned number = 0, vid = 0;
    int used = 0;
    if (std::strncmp(kernel_name, "gi1_", 4) != 0 ||
        std::sscanf(kernel_name + 4, "%u.%x%n", &number, &vid, &used) != 2 || kernel_name[4 + used] != '\0')
        return -1;
    d = gig_sub(static_cast<unsigned>(lh_unit_id_get()), number, vid);
    return 0;
}

int kernel_limit(iface_desc &d)
{
    const char *p = opaque(kernel_name);
    if (std::memcmp(p, "gi1_", 4) != 0)
        return -1;
    p += 4;
    unsigned number, vid = 0;
    if (!digits(p, 0xffff, number) || *p++ != '.')
        return -1;
    // At most four hex digits are taken; a fifth stays at p and is refused by the test for the
    // terminator after the loop.
    for (int n = 0; n < 4 && *p != '\0'; ++n, ++p) {
        // Setting bit 0x20 turns "A" to "F" into lower case and leaves the digits as they are.
        const unsigned c = static_cast<unsigned char>(*p) | 0x20u;
        // The subtractions are unsigned, so a character below the range wraps to a large number
        // and one comparison tests both ends.
        if (c - '0' > 9 && c - 'a' > 5)
            return -1;
        // For "64" vid goes from 6 to 6 * 16 + 4 = 100.
        vid = vid * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    // An empty vid never enters the loop above and is refused here as 0.
    if (*p != '\0' || vid == 0 || vid > 4094)
        return -1;
    d = gig_sub(static_cast<unsigned>(limit_unit()), number, vid);
    return 0;
}

// ---- Interface indexes of gi1/0/3.100 ------------------------------------

const std::uint32_t sample_ifindex = [] {
    // The library itself supplies the sample, so the index follows the plan in use. forms_agree
    // reads it during static initialization, so it must be defined before that check.
    std::uint32_t i = 0;
    const iface_desc d = gig_sub(1, 3, 100);
    if (VYNconfig_iface_desc_to_ifindex(&d, &i) != 0)
        std::abort();
    return i;
}();

const plan::range_row &subs_row = plan::ranges[plan::subs.row];

int to_desc_naive(std::uint32_t ifindex, iface_desc &d)
{
    // Walks the ranges one by one until one contains the index; an index in another kind of range
    // is refused rather than converted.
    for (std::size_t r = 0; r < plan::ranges.size(); ++r) {
        if (!plan::ranges[r].contains(ifindex))
            continue;
        if (r != plan::subs.row)
            return -1;
        std::uint32_t rel = ifindex - plan::ranges[r].first;
        // Starts at the last type and steps back while that type's first index lies beyond rel.
        // Offsets count parent ports, so they are scaled by vids_per_parent. The walk relies on
        // the first offset being 0 to stop.
        std::size_t at = plan::subs.types.size() - 1;
        while (plan::subs.offsets[at] * plan::vids_per_parent > rel)
            --at;
        rel -= plan::subs.offsets[at] * plan::vids_per_parent;
        // rel holds (number - 1) * vids_per_parent + (vid - 1). For port 3 and vid 100 the
        // division gives 2 and the remainder is 99, and adding 1 to each restores the pair.
        d = gig_sub(static_cast<unsigned>(lh_unit_id_get()), rel / plan::vids_per_parent + 1,
                    rel % plan::vids_per_parent + 1);
        d.type = static_cast<signed char>(plan::subs.types[at]);
        char reason[256];
        return VYNconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason) ? 0 : -1;
    }
    return -1;
}

int to_desc_limit(std::uint32_t ifindex, iface_desc &d)
{
    if (!subs_row.contains(ifindex))
        return -1;
    // The contains test has to come first, as it keeps this unsigned subtraction from wrapping.
    const std::uint32_t rel = ifindex - subs_row.first;
    // offsets[1] is where the second sub-interface type begins, so anything below it is a gigabit
    // sub-interface.
    if (rel >= plan::subs.offsets[1] * plan::vids_per_parent)
        return -1; // another sub-interface type: not this limit's work
    const unsigned number = rel / plan::vids_per_parent + 1;
    const unsigned unit = static_cast<unsigned>(limit_unit());
    if (number > gig_ports || unit < 1 || unit > 4) // the unit as the strict test checks it
        return -1;
    d = gig_sub(unit, number, rel % plan::vids_per_parent + 1);
    return 0;
}

int to_ifindex_naive(const iface_desc &d, std::uint32_t &ifindex)
{
    char reason[256];
    // Validity is tested before the arithmetic, which subtracts 1 from both number and vid and
    // would give a wrong index for a zero.
    if (!VYNconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason))
        return -1;
    for (const plan::range_row &r : plan::ranges)
        if (r.type == IFACE_TYPE_PORT_GIG_SUB) {
            std::size_t at = 0;
            while (plan::subs.types[at] != d.type)
                ++at;
            // The inverse of to_desc_naive. Port 3 with vid 100 at type offset 0 gives first + 2 *
            // vids_per_parent + 99.
            ifindex = r.first + (d.number + plan::subs.offsets[at] - 1) * plan::vids_per_parent + d.vid - 1;
            return 0;
        }
    return -1;
}

int to_ifindex_limit(const iface_desc &d, std::uint32_t &ifindex)
{
    // Stands in for the strict validity test by checking each field the index depends on, and the
    // unit and slot as well.
    if (d.type != IFACE_TYPE_PORT_GIG_SUB || d.unit < 1 || d.unit > 4 || d.slot != 0 || d.number < 1 ||
        d.number > gig_ports || d.vid < 1 || d.vid > 4094)
        return -1;
    // No type offset is added: gigabit sub-interfaces come first in the range, as to_desc_limit
    // also assumes. 1u keeps the product unsigned.
    ifindex = subs_row.first + (d.number - 1u) * plan::vids_per_parent + d.vid - 1;
    return 0;
}

// ---- VLAN list "vlan 1-4094" -----------------------------------------------

constexpr const char *vlan_text = "vlan 1-4094";

int vlans_naive(bf_vlans &v)
{
    char text[64];
    // strtok_r writes terminators into its text, so it works on a copy; + 5 skips "vlan ".
    std::snprintf(text, sizeof text, "%s", vlan_text + 5);
    char *save = nullptr;
    for (char *piece = strtok_r(text, ",", &save); piece != nullptr; piece = strtok_r(nullptr, ",", &save)) {
        char *end = nullptr;
        const unsigned long first = std::strtoul(piece, &end, 10);
        // The second strtoul moves end as well, so the one test of *end below covers both "a" and
        // "a-b". For "1-4094" end first stops at "-" and then at the terminator.
        const unsigned long last = *end == '-' ? std::strtoul(end + 1, &end, 10) : first;
        if (*end != '\0' || first < 1 || last > VYN_BF_VLAN_CNT || last < first)
            return -1;
        for (unsigned long vid = first; vid <= last; ++vid)
            if (VYNconfig_bf_vlan_set_VID(&v.base, static_cast<int>(vid)) != 0 &&
                !VYNconfig_bf_vlan_is_set_VID(&v.base, static_cast<int>(vid)))
                return -1;
    }
    return 1;
}

int vlans_limit(bf_vlans &v)
{
    const char *p = vlan_text;
    unsigned first, last;
    if (std::memcmp(p, "vlan ", 5) != 0)
        return -1;
    p += 5;
    // Takes exactly one "a-b" range. The bounds are checked here, because the bit writes below
    // test nothing.
    if (!digits(p, 4094, first) || first == 0 || *p++ != '-' || !digits(p, 4094, last) || last < first || *p != 0)
        return -1;
    // VLAN vid lives at bit vid - 1, so "1-4094" becomes bits 0 up to but not including 4094.
    const unsigned lo = first - 1, hi = last; // bits [lo, hi)
    unsigned char *b = v.field.bytes;
    // Sets single bits up to the next byte boundary. With lo = 0 it does nothing.
    for (unsigned i = lo; i < hi && i % 8 != 0; ++i)
        b[i / 8] = static_cast<unsigned char>(b[i / 8] | 1u << (i % 8));
    // Only bytes wholly inside the range are filled: for 0 to 4094 these are bytes 0 to 510. The
    // comparison matters for short ranges, where whole_to can be the smaller and the unsigned
    // difference would wrap.
    const unsigned whole_from = (lo + 7) / 8, whole_to = hi / 8;
    if (whole_to > whole_from)
        std::memset(b + whole_from, 0xff, whole_to - whole_from);
    // Sets the bits after the last whole byte, here 4088 to 4093. The max keeps a range inside one
    // byte from starting below lo: for "3-5" the loop begins at bit 2 and sets again what the
    // first loop set.
    for (unsigned i = std::max(lo, whole_to * 8); i < hi; ++i)
        b[i / 8] = static_cast<unsigned char>(b[i / 8] | 1u << (i % 8));
    return 1;
}

template <class F>
void vlans(benchmark::State &state, F f)
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    for (auto _ : state) {
        // Each parse starts from an empty set. The clearing is timed, but equally for every form.
        std::memset(v.field.bytes, 0, sizeof v.field.bytes);
        if (f(v) != 1)
            state.SkipWithError("the list is refused");
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// ---- Range walk: 4094 VLANs and the gigabit ports of four units -----------

constexpr const char *walk_text = "vlan 1-4094,gigabitethernet all";
// The number of interfaces one walk must visit; with 24 ports it would be 4094 + 96 = 4190.
const unsigned walk_count = 4094 + 4 * gig_ports;

unsigned walk_library()
{
    char text[64];
    std::snprintf(text, sizeof text, "%s", walk_text);
    iface_iterator it;
    unsigned sum = 0, n = 0;
    for (int step = VYNconfig_iface_it_begin(&it, text); step == 0; step = VYNconfig_iface_it_next(&it), ++n) {
        const iface_desc *d = VYNconfig_iface_it_get(&it);
        sum += d->vid + d->number;
    }
    return n == walk_count ? sum : 0;
}

// The same walk in batches of descriptors, each read back as a daemon
// would. Against the limit of its own run (10 repetitions, medians,
// 2027-01-04): 1.51-1.56x with three stores per descriptor in the fill,
// 1.30-1.35x with one 16-byte copy and the field's store; ARCHITECTURE.md
// keeps the reasons and what did not help.
unsigned walk_batch()
{
    char text[64];
    std::snprintf(text, sizeof text, "%s", walk_text);
    iface_iterator it;
    iface_desc batch[64];
    unsigned sum = 0, n = 0;
    int got = 0;
    VYNconfig_iface_it_begin(&it, text);
    while ((got = VYNconfig_iface_it_next_n(&it, batch, sizeof batch / sizeof batch[0])) > 0)
        for (int i = 0; i < got; ++i, ++n)
            sum += batch[i].vid + batch[i].number;
    return got == 0 && n == walk_count ? sum : 0;
}

// Naive: every name of the walk written and parsed on its own.
unsigned walk_naive()
{
    unsigned sum = 0, n = 0;
    char name[32];
    iface_desc d;
    for (unsigned vid = 1; vid <= 4094; ++vid, ++n) {
        std::snprintf(name, sizeof name, "vlan %u", vid);
        // A refused name adds nothing to sum but is still counted in n, so it shows as a wrong sum
        // in walks_agree and not in the test of the count.
        if (VYNconfig_iface_parse_desc_try(name, &d) == 0)
            sum += d.vid + d.number;
    }
    for (unsigned unit = 1; unit <= 4; ++unit)
        for (unsigned port = 1; port <= gig_ports; ++port, ++n) {
            std::snprintf(name, sizeof name, "gi%u/0/%u", unit, port);
            if (VYNconfig_iface_parse_desc_try(name, &d) == 0)
                sum += d.vid + d.number;
        }
    return n == walk_count ? sum : 0;
}

// The limit: the two pieces read by hand, the board's bound asked once.
unsigned walk_limit()
{
    const char *p = walk_text;
    unsigned first, last;
    if (std::memcmp(p, "vlan ", 5) != 0)
        return 0;
    p += 5;
    if (!digits(p, 4094, first) || *p++ != '-' || !digits(p, 4094, last) || *p++ != ',' ||
        std::strcmp(p, "gigabitethernet all") != 0)
        return 0;
    // Asked inside the walk instead of reading gig_ports, so that the limit pays for the question
    // too.
    const unsigned ports = VYNconfig_iface_max_number_get(IFACE_TYPE_PORT_GIG);
    unsigned sum = 0;
    iface_desc d = iface_desc_make(IFACE_TYPE_VLAN);
    for (unsigned vid = first; vid <= last; ++vid) {
        d.vid = static_cast<std::uint16_t>(vid);
        // Makes the compiler build every descriptor; without it the loop could be reduced to a
        // formula for the sum.
        benchmark::DoNotOptimize(d);
        sum += d.vid + d.number;
    }
    d = iface_desc_make(IFACE_TYPE_PORT_GIG);
    for (unsigned unit = 1; unit <= 4; ++unit)
        for (unsigned port = 1; port <= ports; ++port) {
            d.unit = static_cast<unsigned char>(unit);
            d.number = static_cast<std::uint16_t>(port);
            benchmark::DoNotOptimize(d);
            sum += d.vid + d.number;
        }
    return sum;
}

template <class F>
void walk(benchmark::State &state, F f)
{
    for (auto _ : state)
        if (f() == 0) {
            state.SkipWithError("the walk is not the expected one");
            break;
        }
    // An item is one interface visited, not one walk, so the rate reads as interfaces per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * walk_count));
}

// ---- Runs --------------------------------------------------------------------

void display_parse(benchmark::State &state, int form)
{
    iface_desc d;
    // The form is chosen inside the timed call, so all three pay for the same branch.
    per_call(state, [&] {
        return form == 0 ? VYNconfig_iface_parse_desc_try(display_name, &d)
               : form == 1 ? display_naive(d)
                           : display_limit(d);
    });
}

void spaced_parse(benchmark::State &state, int form)
{
    iface_desc d;
    per_call(state, [&] {
        return form == 0 ? VYNconfig_iface_parse_desc_try(spaced_name, &d)
               : form == 1 ? spaced_naive(d)
                           : spaced_limit(d);
    });
}

void kernel_parse(benchmark::State &state, int form)
{
    iface_desc d;
    per_call(state, [&] {
        return form == 0 ? VYNconfig_ifname_parse_desc_try(kernel_name, &d)
               : form == 1 ? kernel_naive(d)
                           : kernel_limit(d);
    });
}

void ifindex_to_desc(benchmark::State &state, int form)
{
    iface_desc d;
    std::uint32_t i = sample_ifindex;
    per_call(state, [&] {
        // Hides the value of the index from the compiler, which could otherwise work out an
        // inlined form in advance.
        benchmark::DoNotOptimize(i);
        return form == 0 ? VYNconfig_iface_ifindex_to_desc(i, &d) : form == 1 ? to_desc_naive(i, d) : to_desc_limit(i, d);
    });
}

void desc_to_ifindex(benchmark::State &state, int form)
{
    iface_desc d = gig_sub(1, 3, 100);
    std::uint32_t i = 0;
    per_call(state, [&] {
        // As with the index above, the descriptor must look unknown on every call.
        benchmark::DoNotOptimize(d);
        return form == 0   ? VYNconfig_iface_desc_to_ifindex(&d, &i)
               : form == 1 ? to_ifindex_naive(d, i)
                           : to_ifindex_limit(d, i);
    });
}

void vlan_list(benchmark::State &state, int form)
{
    // The lambda gives the library call the same signature as the other two forms, which are
    // passed as function pointers.
    if (form == 0)
        vlans(state, [](bf_vlans &v) { return VYNconfig_bf_vlan_parse(&v.base, vlan_text); });
    else
        vlans(state, form == 1 ? vlans_naive : vlans_limit);
}

void range_walk(benchmark::State &state, int form)
{
    walk(state, form == 0 ? walk_library : form == 1 ? walk_naive : form == 2 ? walk_limit : walk_batch);
}

bool same(const iface_desc &a, const iface_desc &b, const iface_desc &c)
{
    // Compares whole bytes, so fields that no form sets by hand, such as the slot, must match too.
    return std::memcmp(&a, &b, sizeof a) == 0 && std::memcmp(&a, &c, sizeof a) == 0;
}

bool displays_agree()
{
    iface_desc a, b, c;
    // The descriptors start uninitialized; && makes sure same runs only after all three
    // conversions have filled them.
    return VYNconfig_iface_parse_desc_try(display_name, &a) == 0 && display_naive(b) == 0 && display_limit(c) == 0 &&
           same(a, b, c);
}

bool spaceds_agree()
{
    iface_desc a, b, c;
    return VYNconfig_iface_parse_desc_try(spaced_name, &a) == 0 && spaced_naive(b) == 0 && spaced_limit(c) == 0 &&
           same(a, b, c);
}

bool kernels_agree()
{
    iface_desc a, b, c;
    return VYNconfig_ifname_parse_desc_try(kernel_name, &a) == 0 && kernel_naive(b) == 0 && kernel_limit(c) == 0 &&
           same(a, b, c);
}

bool ifindexes_agree()
{
    iface_desc a, b, c;
    std::uint32_t x = 0, y = 0, z = 0;
    // Checks both directions in turn: the descriptor a, once all forms agree on it, is the input
    // for the three conversions back to an index.
    return VYNconfig_iface_ifindex_to_desc(sample_ifindex, &a) == 0 && to_desc_naive(sample_ifindex, b) == 0 &&
           to_desc_limit(sample_ifindex, c) == 0 && same(a, b, c) && VYNconfig_iface_desc_to_ifindex(&a, &x) == 0 &&
           to_ifindex_naive(a, y) == 0 && to_ifindex_limit(a, z) == 0 && x == y && x == z;
}

bool vlans_agree()
{
    bf_vlans a = VYN_BF_INIT(VYN_BF_VLAN_CNT), b = a, c = a;
    // Success is 1 for these parsers, not 0 as in the other checks.
    return VYNconfig_bf_vlan_parse(&a.base, vlan_text) == 1 && vlans_naive(b) == 1 && vlans_limit(c) == 1 &&
           std::memcmp(&a, &b, sizeof a) == 0 && std::memcmp(&a, &c, sizeof a) == 0;
}

bool walks_agree()
{
    return walk_limit() != 0 && walk_library() == walk_limit() && walk_batch() == walk_limit() &&
           walk_naive() == walk_limit();
}

// Checked once before timing: the three forms of each conversion agree.
[[maybe_unused]] const bool forms_agree = [] {
    const struct {
        const char *what;
        bool (*agree)();
    } checks[] = {{"display", displays_agree}, {"spaced", spaceds_agree}, {"kernel", kernels_agree},
                  {"ifindex", ifindexes_agree}, {"vlans", vlans_agree},   {"walk", walks_agree}};
    for (const auto &c : checks)
        if (!c.agree()) {
            std::fprintf(stderr, "the forms of the %s conversion disagree\n", c.what);
            std::abort();
        }
    return true;
}();

} // namespace

namespace {

// The fastest repetition beside the mean and median: on a machine shared
// with other work the speed of a core changes from second to second, and
// the fastest run of each form is the one least disturbed.
double fastest(const std::vector<double> &runs)
{
    // The empty case is split off because min_element would return end(), which must not be
    // dereferenced.
    return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
}

} // namespace

// Registers one benchmark function three times; 0, 1 and 2 are the form values its body tests.
// ComputeStatistics adds a "min" row to the aggregates of repeated runs. The last line has no
// semicolon, so the place of use supplies it.
#define VYN_THREE_FORMS(f)                                                                                    \
    BENCHMARK_CAPTURE(f, library, 0)->ComputeStatistics("min", fastest);                                     \
    BENCHMARK_CAPTURE(f, naive, 1)->ComputeStatistics("min", fastest);                                       \
    BENCHMARK_CAPTURE(f, limit, 2)->ComputeStatistics("min", fastest)

VYN_THREE_FORMS(display_parse);
VYN_THREE_FORMS(spaced_parse);
VYN_THREE_FORMS(kernel_parse);
VYN_THREE_FORMS(ifindex_to_desc);
VYN_THREE_FORMS(desc_to_ifindex);
VYN_THREE_FORMS(vlan_list);
VYN_THREE_FORMS(range_walk);
BENCHMARK_CAPTURE(range_walk, batch, 3)->ComputeStatistics("min", fastest);
