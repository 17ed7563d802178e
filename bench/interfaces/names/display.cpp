// Printing display names, short and long, of a mix of ports, sub-interfaces,
// QinQ interfaces, port-channels and logical interfaces: the library's
// printer against snprintf with the same formats, in the same run.
//
// The numbers go into the name two decimal digits at a time, straight into
// place (foundation/digits.hpp): that measured faster than std::to_chars
// into a scratch buffer and a copy. Release, one core, medians of 5
// (2027-01-04), for the whole mix: 110 ns short and 112 ns long, against
// 754 and 787 ns with snprintf.
#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The slot is not a parameter and stays as iface_desc_make leaves it. The VLAN ids default to
// none, so plain ports and channels need not name them.
iface_desc make(int type, unsigned unit, unsigned number, unsigned vid = IFACE_VID_NONE,
                unsigned innervid = IFACE_VID_NONE)
{
    iface_desc d = iface_desc_make(type);
    d.unit = static_cast<unsigned char>(unit);
    d.number = static_cast<uint16_t>(number);
    d.vid = static_cast<uint16_t>(vid);
    d.innervid = static_cast<uint16_t>(innervid);
    return d;
}

const std::vector<iface_desc> &mix()
{
    // Each type here needs a case in snprintf_name, or same_texts fails before any timing.
    // Channels appear with unit 0 and with unit 1 because the two print differently.
    static const std::vector<iface_desc> descs = {
        make(IFACE_TYPE_PORT_GIG, 1, 3),
        make(IFACE_TYPE_PORT_TEN, 2, 24),
        make(IFACE_TYPE_PORT_TWE, 1, 7),
        make(IFACE_TYPE_PORT_GIG_SUB, 1, 3, 100),
        make(IFACE_TYPE_PORT_TEN_SUB, 3, 12, 4094),
        make(IFACE_TYPE_PORT_GIG_QINQ, 1, 3, 100, 200),
        make(IFACE_TYPE_PORT_CHANNEL, 0, 2),
        make(IFACE_TYPE_PORT_CHANNEL, 1, 12),
        make(IFACE_TYPE_TRUNK_SUB, 1, 2, 100),
        make(IFACE_TYPE_LOOPBACK, 0, 5),
        make(IFACE_TYPE_VLAN, 0, 0, 10),
        make(IFACE_TYPE_GRE, 0, 3200),
        make(IFACE_TYPE_BRIDGE, 0, 17),
        make(IFACE_TYPE_GRE_SUB, 0, 7, 3),
    };
    return descs;
}

// The same formats with snprintf: the word from the type table, then the
// fields as the type lays them out.
int snprintf_name(const iface_desc &d, int short_form, char *str, size_t size)
{
    const char *word = VYNconfig_iface_stringize_type(d.type, short_form);
    if (word == nullptr)
        return -1;
    // The fields are widened to int because the formats use %d. Passing through uint16_t first
    // keeps the 16-bit values non-negative.
    const int unit = d.unit, slot = d.slot, number = uint16_t{d.number}, vid = uint16_t{d.vid},
              inner = uint16_t{d.innervid};
    int n = -1;
    switch (d.type) {
    case IFACE_TYPE_PORT_GIG:
    case IFACE_TYPE_PORT_TEN:
    case IFACE_TYPE_PORT_TWE:
        // The short form joins word and numbers, while the long form puts a space between them.
        // The first entry of the mix has unit 1 and number 3, so its word is followed by unit,
        // slot and 3, parted by slashes.
        n = std::snprintf(str, size, short_form ? "%s%d/%d/%d" : "%s %d/%d/%d", word, unit, slot, number);
        break;
    case IFACE_TYPE_PORT_GIG_SUB:
    case IFACE_TYPE_PORT_TEN_SUB:
        n = std::snprintf(str, size, short_form ? "%s%d/%d/%d.%d" : "%s %d/%d/%d.%d", word, unit, slot, number, vid);
        break;
    case IFACE_TYPE_PORT_GIG_QINQ:
        n = std::snprintf(str, size, short_form ? "%s%d/%d/%d.%d.%d" : "%s %d/%d/%d.%d.%d", word, unit, slot, number,
                          vid, inner);
        break;
    case IFACE_TYPE_PORT_CHANNEL:
        // Unit 0 means that the channel has no unit to show, so it is left out: unit 0, number 2
        // prints "2" after the word, and unit 1, number 12 prints "1/12". The trunk sub-interface
        // below follows the same rule and adds the vid, as in "1/2.100".
        n = unit == 0 ? std::snprintf(str, size, short_form ? "%s%d" : "%s %d", word, number)
                      : std::snprintf(str, size, short_form ? "%s%d/%d" : "%s %d/%d", word, unit, number);
        break;
    case IFACE_TYPE_TRUNK_SUB:
        n = unit == 0 ? std::snprintf(str, size, short_form ? "%s%d.%d" : "%s %d.%d", word, number, vid)
                      : std::snprintf(str, size, short_form ? "%s%d/%d.%d" : "%s %d/%d.%d", word, unit, number, vid);
        break;
    case IFACE_TYPE_LOOPBACK:
    case IFACE_TYPE_BRIDGE:
        n = std::snprintf(str, size, short_form ? "%s%d" : "%s %d", word, number);
        break;
    case IFACE_TYPE_VLAN:
        // A VLAN interface is named by its vid, not its number, which is 0 in the mix. From here
        // down the space stays in both forms, so short_form changes nothing but the word.
        n = std::snprintf(str, size, "%s %d", word, vid);
        break;
    case IFACE_TYPE_GRE:
        n = std::snprintf(str, size, "%s %d", word, number);
        break;
    case IFACE_TYPE_GRE_SUB:
        n = std::snprintf(str, size, "%s %d.%d", word, number, vid);
        break;
    default:
        return -1;
    }
    // snprintf returns the length the whole text needs, without the terminator. A result equal to
    // size therefore means the text was cut: 8 characters do not fit in 8 bytes. A negative result
    // is an error too.
    return n >= 0 && static_cast<size_t>(n) < size ? 0 : -1;
}

template <class Printer>
void print_all(benchmark::State &state, int short_form, Printer print)
{
    const std::vector<iface_desc> &descs = mix();
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    for (auto _ : state) {
        for (const iface_desc &d : descs) {
            int rc = print(d, short_form, name, sizeof name);
            // Both the return code and the buffer are handed to the benchmark library, so the
            // compiler must treat the text as used and cannot skip writing it. One buffer serves
            // all names, since each print starts again at its beginning.
            benchmark::DoNotOptimize(rc);
            benchmark::DoNotOptimize(name);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * descs.size()));
}

void print_display_library(benchmark::State &state)
{
    // The benchmark argument is the form: 1 asks for short names and 0 for long ones. It is read
    // once, outside the timed loop.
    print_all(state, static_cast<int>(state.range(0)), [](const iface_desc &d, int s, char *str, size_t size) {
        return VYNconfig_iface_stringize_desc(&d, s, str, size);
    });
}

void print_display_snprintf(benchmark::State &state)
{
    print_all(state, static_cast<int>(state.range(0)), snprintf_name);
}

// Both printers give the same texts, or the comparison means nothing.
bool same_texts()
{
    for (const iface_desc &d : mix())
        for (int s = 0; s < 2; ++s) {
            char a[VYN_IFACE_DISPLAY_NAME_SIZE], b[VYN_IFACE_DISPLAY_NAME_SIZE];
            // Both calls must succeed before the texts are compared, because a failed print may
            // leave its buffer without a usable string. Making the left side a string_view
            // compares characters rather than the addresses of the arrays.
            if (VYNconfig_iface_stringize_desc(&d, s, a, sizeof a) != 0 || snprintf_name(d, s, b, sizeof b) != 0 ||
                std::string_view{a} != b) {
                std::fprintf(stderr, "texts differ for type %d\n", d.type);
                return false;
            }
        }
    return true;
}
// This initializer runs during start-up, so differing texts end the program before a benchmark is
// timed. The comma expression gives the abort branch a bool value, which the || needs. The mix is
// built on this first use, as it is a static inside its function.
[[maybe_unused]] const bool checked = same_texts() || (std::abort(), false);

} // namespace

BENCHMARK(print_display_library)->ArgName("short")->Arg(1)->Arg(0);
BENCHMARK(print_display_snprintf)->ArgName("short")->Arg(1)->Arg(0);
