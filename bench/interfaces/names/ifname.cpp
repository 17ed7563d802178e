// Kernel interface names both ways: the library's printer and parser against
// snprintf and sscanf with the same formats, over the same mix of names in
// the same run. Port-channel names are left out: reading them asks the units
// map for their unit, which a format cannot.
#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The fields a, b and c follow the order of the format, not of the descriptor: an E1 link has its
// slot in a and its number in b. Fields the format does not use are 0, and printf ignores such
// extra arguments.
struct sample {
    iface_desc desc;
    const char *format; // the name's format, for printing and for scanning
    unsigned a, b, c;   // its fields in order
};

// The unit is fixed at 1 to match the 1 written into the port and E1 formats. The slot comes last
// because the E1 link is the one sample that sets it.
iface_desc make(int type, unsigned number, unsigned vid = IFACE_VID_NONE, unsigned innervid = IFACE_VID_NONE,
                unsigned slot = 0)
{
    iface_desc d = iface_desc_make(type);
    d.unit = 1;
    d.slot = static_cast<unsigned char>(slot);
    iface_desc_set_number(&d, static_cast<uint16_t>(number));
    iface_desc_set_vid(&d, static_cast<uint16_t>(vid));
    iface_desc_set_innervid(&d, static_cast<uint16_t>(innervid));
    return d;
}

const std::vector<sample> &samples()
{
    // Port VLAN ids are printed in hex: number 5 with vid 100 gives "gi1_5.64", and 4094 becomes
    // "ffe". The SoftGRE name uses decimal instead, "dygre5.100", so its format must keep %u. The
    // E1 entry with slot 3 and number 5 gives "e1_1_3_5".
    static const std::vector<sample> s = {
        {make(IFACE_TYPE_PORT_GIG, 5), "gi1_%u", 5, 0, 0},
        {make(IFACE_TYPE_PORT_TEN, 12), "te1_%u", 12, 0, 0},
        {make(IFACE_TYPE_PORT_GIG_SUB, 5, 100), "gi1_%u.%x", 5, 100, 0},
        {make(IFACE_TYPE_PORT_TEN_SUB, 2, 4094), "te1_%u.%x", 2, 4094, 0},
        {make(IFACE_TYPE_PORT_GIG_QINQ, 5, 100, 200), "gi1_%u.%x.%x", 5, 100, 200},
        {make(IFACE_TYPE_PORT_TWE_QINQ, 10, 4094, 4094), "twe1_%u.%x.%x", 10, 4094, 4094},
        {make(IFACE_TYPE_SOFTGRE_SUB, 5, 100), "dygre%u.%u", 5, 100, 0},
        {make(IFACE_TYPE_GRE, 17), "gre_%u", 17, 0, 0},
        {make(IFACE_TYPE_VTI, 500), "vti%u", 500, 0, 0},
        {make(IFACE_TYPE_LOOPBACK, 3), "lo_%u", 3, 0, 0},
        {make(IFACE_TYPE_E1_LINK, 5, IFACE_VID_NONE, IFACE_VID_NONE, 3), "e1_1_%u_%u", 3, 5, 0},
        {make(IFACE_TYPE_BRIDGE, 44), "br%u", 44, 0, 0},
    };
    return s;
}

std::vector<const char *> names()
{
    // The texts are static because the returned pointers point into them and must outlive the
    // call. They are filled once, on the first call, and pointers are taken after the last text is
    // added. Their order is that of samples(), which lets callers pair names()[k] with
    // samples()[k].
    static std::vector<std::vector<char>> texts;
    std::vector<const char *> out;
    if (texts.empty())
        for (const auto &s : samples()) {
            texts.emplace_back(VYN_IFNAME_SIZE);
            VYNconfig_iface_desc_to_ifname(&s.desc, texts.back().data());
        }
    for (const auto &t : texts)
        out.push_back(t.data());
    return out;
}

void print_ifname_library(benchmark::State &state)
{
    const auto &s = samples();
    char name[VYN_IFNAME_SIZE];
    for (auto _ : state)
        for (const auto &x : s) {
            // The return code is kept as a result, and the memory barrier after it makes the
            // compiler treat the characters written to name as needed.
            benchmark::DoNotOptimize(VYNconfig_iface_desc_to_ifname(&x.desc, name));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void print_ifname_snprintf(benchmark::State &state)
{
    const auto &s = samples();
    char name[VYN_IFNAME_SIZE];
    for (auto _ : state)
        for (const auto &x : s) {
            // The descriptor's fields read as the library reads them.
            const unsigned n = iface_desc_get_number(&x.desc), v = iface_desc_get_vid(&x.desc),
                           i = iface_desc_get_innervid(&x.desc);
            // An E1 link prints slot then number, and the other types print number then vid. For
            // slot 3 and number 5 this passes 3 and 5. The choice sits inside the timed loop, as
            // picking fields by type is part of printing a descriptor.
            const unsigned a = x.desc.type == IFACE_TYPE_E1_LINK ? x.desc.slot : n;
            const unsigned b = x.desc.type == IFACE_TYPE_E1_LINK ? n : v;
            benchmark::DoNotOptimize(std::snprintf(name, sizeof name, x.format, a, b, i));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void parse_ifname_library(benchmark::State &state)
{
    // The names are made before the loop, so printing them is not counted as parsing time.
    const auto n = names();
    iface_desc d;
    for (auto _ : state)
        for (const char *name : n) {
            benchmark::DoNotOptimize(VYNconfig_ifname_parse_desc_try(name, &d));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n.size()));
}

void parse_ifname_sscanf(benchmark::State &state)
{
    const auto &s = samples();
    const auto n = names();
    unsigned a, b, c;
    for (auto _ : state)
        for (std::size_t k = 0; k < s.size(); ++k) {
            // The format that printed a name also scans it, so the literal parts must match and %x
            // turns "64" back into 100. A format with fewer fields leaves the remaining variables
            // untouched.
            benchmark::DoNotOptimize(std::sscanf(n[k], s[k].format, &a, &b, &c));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

// Checked once before timing: both sides make the same names.
[[maybe_unused]] const bool same_names = [] {
    const auto n = names();
    for (std::size_t k = 0; k < samples().size(); ++k) {
        const auto &x = samples()[k];
        char text[VYN_IFNAME_SIZE];
        // The expected text comes from a, b and c rather than from the descriptor, so a sample
        // whose fields disagree with its descriptor is caught as well.
        std::snprintf(text, sizeof text, x.format, x.a, x.b, x.c);
        if (std::strcmp(text, n[k]) != 0) {
            std::fprintf(stderr, "names differ: %s %s\n", text, n[k]);
            std::abort();
        }
        iface_desc d;
        // The parser has to accept each name too, or its benchmark would time a refusal. Aborting
        // here, during start-up, stops the run before any figures are printed.
        if (VYNconfig_ifname_parse_desc_try(n[k], &d) != 0) {
            std::fprintf(stderr, "not read back: %s\n", n[k]);
            std::abort();
        }
    }
    return true;
}();

} // namespace

BENCHMARK(print_ifname_library);
BENCHMARK(print_ifname_snprintf);
BENCHMARK(parse_ifname_library);
BENCHMARK(parse_ifname_sscanf);
