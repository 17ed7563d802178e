// Interface indexes both ways for 100 000 mixed interfaces of the default
// board: the library's conversions against a naive form that walks the
// range table row by row (and the sub-interface and QinQ offsets type by
// type) with the same arithmetic and the same strict test.
#include "interfaces/ifindex/ifindex_plan.hpp"
#include "support/device_environment.hpp"

#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

namespace plan = vyn::ifc::ifindex;

constexpr std::size_t interface_count = 100000;

// The two vectors run in parallel: descs[k] is what the library read from ifindexes[k], so both
// directions are timed over the same interfaces.
struct mixed {
    std::vector<std::uint32_t> ifindexes;
    std::vector<iface_desc> descs;
};

// Every range that holds interfaces on this board is picked alike, then an
// ifindex within it; those that read back to no interface are drawn again.
const mixed &mixed_interfaces()
{
    static const mixed m = [] {
        std::mt19937 rng(20261222);
        // Drawing a row first and an index second keeps the wide ranges from crowding out the
        // narrow ones: one QinQ parent alone spans 16760836 indexes. At least one row must be
        // kept, because the pick below goes up to rows.size() - 1.
        std::vector<const plan::range_row *> rows;
        for (const plan::range_row &r : plan::ranges)
            if (!r.empty() && r.type != IFACE_TYPE_VOICE_PORT)
                rows.push_back(&r);
        std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
        mixed v;
        while (v.ifindexes.size() < interface_count) {
            const plan::range_row &r = *rows[pick(rng)];
            const std::uint32_t ifindex = std::uniform_int_distribution<std::uint32_t>(r.first, r.last)(rng);
            iface_desc d;
            // The validity test runs first, so the conversion is asked just for indexes that pass
            // it. A rejected draw adds nothing to either vector, which keeps them in step, and the
            // next turn picks a new row as well as a new index.
            if (!VYNconfig_iface_ifindex_is_valid(static_cast<int32_t>(ifindex)) ||
                VYNconfig_iface_ifindex_to_desc(ifindex, &d) != 0)
                continue;
            v.ifindexes.push_back(ifindex);
            v.descs.push_back(d);
        }
        return v;
    }();
    return m;
}

// ---- The naive form ----------------------------------------------------------

template <std::size_t N>
std::size_t naive_position(const plan::family_plan<N> &f, int type)
{
    // There is no end test: the type has to be in f.types. naive_to_ifindex meets this by asking
    // for a position after has_shape has told which family the type belongs to.
    std::size_t i = 0;
    while (f.types[i] != type)
        ++i;
    return i;
}

int naive_to_ifindex(const iface_desc &d, std::uint32_t &ifindex)
{
    // The strict test comes before any arithmetic, since the formulas below subtract 1 from
    // 1-based fields. On failure ifindex is left as the caller set it.
    char reason[256];
    if (!VYNconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason))
        return -1;
    const int row_type = plan::row_type(d.type);
    for (const plan::range_row &r : plan::ranges) {
        if (r.type != row_type)
            continue;
        // Each parent owns a block of 4094 indexes, and offsets counts the parents of the types
        // placed before this one. With offset 0, number 3 and vid 100 the index is first + 2 *
        // 4094 + 99, or first + 8287. A QinQ parent owns 4094 * 4094 = 16760836 indexes, with
        // innervid moving fastest: number 1, vid 100, innervid 200 gives first + 99 * 4094 + 199.
        if (vyn::ifc::has_shape(d.type, vyn::ifc::shape::sub))
            ifindex = r.first + (d.number + plan::subs.offsets[naive_position(plan::subs, d.type)] - 1) * 4094 +
                      d.vid - 1;
        else if (vyn::ifc::has_shape(d.type, vyn::ifc::shape::qinq))
            ifindex = r.first + (d.number + plan::qinqs.offsets[naive_position(plan::qinqs, d.type)] - 1) * 16760836 +
                      (d.vid - 1) * 4094 + d.innervid - 1;
        else if (d.type == IFACE_TYPE_E1_LINK)
            ifindex = r.first + d.slot;
        else if (d.type == IFACE_TYPE_VLAN)
            ifindex = r.first + d.vid - 1;
        else
            ifindex = r.first + d.number - 1;
        return 0;
    }
    return -1;
}

template <std::size_t N>
std::size_t naive_type_of(const plan::family_plan<N> &f, std::uint32_t rel)
{
    std::size_t i = N - 1;
    // Walking down from the last type finds the last one whose block starts at or before rel. With
    // offsets 0, 5, 5 a rel in the sixth parent gives the third type, as the second spans no
    // parents. The product is taken in 64 bits so that it cannot wrap, and a first offset of 0
    // ends the walk.
    while (std::uint64_t{f.offsets[i]} * f.per_parent > rel)
        --i;
    return i;
}

int naive_to_desc(std::uint32_t ifindex, iface_desc &d)
{
    for (std::size_t r = 0; r < plan::ranges.size(); ++r) {
        const plan::range_row &row = plan::ranges[r];
        if (!row.contains(ifindex))
            continue;
        std::uint32_t rel = ifindex - row.first;
        // The row gives a starting type; the sub-interface and QinQ branches replace it with the
        // exact type found from the offsets.
        d = iface_desc_make(row.type);
        if (r == plan::subs.row) {
            const std::size_t at = naive_type_of(plan::subs, rel);
            // Taking off the parents of earlier types leaves a position within this type. For rel
            // 8287, 8287 % 4094 = 99 gives vid 100 and 8287 / 4094 = 2 gives number 3, undoing the
            // sum in naive_to_ifindex.
            rel -= plan::subs.offsets[at] * 4094;
            d.type = plan::subs.types[at];
            d.vid = static_cast<std::uint16_t>(rel % 4094 + 1);
            d.number = static_cast<std::uint16_t>(rel / 4094 + 1);
        } else if (r == plan::qinqs.row) {
            const std::size_t at = naive_type_of(plan::qinqs, rel);
            rel -= plan::qinqs.offsets[at] * 16760836;
            d.type = plan::qinqs.types[at];
            d.innervid = static_cast<std::uint16_t>(rel % 4094 + 1);
            d.vid = static_cast<std::uint16_t>(rel / 4094 % 4094 + 1);
            d.number = static_cast<std::uint16_t>(rel / 16760836 + 1);
        } else if (row.type == IFACE_TYPE_E1_LINK) {
            // The index of an E1 link carries the slot alone, so the number is set to 1 here.
            d.slot = static_cast<unsigned char>(rel);
            d.number = 1;
        } else if (row.type == IFACE_TYPE_VLAN) {
            d.vid = static_cast<std::uint16_t>(rel + 1);
            d.number = 0;
        } else {
            d.number = static_cast<std::uint16_t>(rel + 1);
        }
        // An ifindex holds no unit, so types that show one take it from this device's own port.
        // This has to come before the strict test, which judges the finished descriptor.
        if (VYNconfig_iface_desc_is_unit_slot(&d) && !VYNconfig_iface_desc_is_trunk_any(&d)) {
            iface_desc host;
            VYNconfig_iface_local_host_port_to_desc(&host); // this device's unit
            d.unit = host.unit;
        }
        char reason[256];
        return VYNconfig_iface_desc_is_valid_strict(&d, reason, sizeof reason) ? 0 : -1;
    }
    return -1;
}

// ---- Runs ------------------------------------------------------------------

template <class To>
void to_ifindex(benchmark::State &state, To to)
{
    const mixed &m = mixed_interfaces();
    for (auto _ : state) {
        // The sum gives every result a use, so the compiler cannot drop the conversions. The mix
        // is fetched before the loop, which keeps building it out of the timing.
        std::uint32_t sum = 0;
        for (const iface_desc &d : m.descs) {
            std::uint32_t ifindex = 0;
            if (to(d, ifindex) != 0)
                state.SkipWithError("an interface has no ifindex");
            sum += ifindex;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * interface_count));
}

template <class To>
void to_desc(benchmark::State &state, To to)
{
    const mixed &m = mixed_interfaces();
    for (auto _ : state) {
        unsigned sum = 0;
        for (std::uint32_t ifindex : m.ifindexes) {
            iface_desc d;
            if (to(ifindex, d) != 0)
                state.SkipWithError("an ifindex reads back to nothing");
            sum += d.number;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * interface_count));
}

void library_to_ifindex(benchmark::State &state)
{
    // The lambda fits the library's pointer parameters to the reference form that to_ifindex
    // calls; the naive function already has that form.
    to_ifindex(state, [](const iface_desc &d, std::uint32_t &i) { return VYNconfig_iface_desc_to_ifindex(&d, &i); });
}

void naive_walk_to_ifindex(benchmark::State &state)
{
    to_ifindex(state, naive_to_ifindex);
}

void library_to_desc(benchmark::State &state)
{
    to_desc(state, [](std::uint32_t i, iface_desc &d) { return VYNconfig_iface_ifindex_to_desc(i, &d); });
}

void naive_walk_to_desc(benchmark::State &state)
{
    to_desc(state, naive_to_desc);
}

} // namespace

BENCHMARK(library_to_ifindex)->Unit(benchmark::kMillisecond);
BENCHMARK(naive_walk_to_ifindex)->Unit(benchmark::kMillisecond);
BENCHMARK(library_to_desc)->Unit(benchmark::kMillisecond);
BENCHMARK(naive_walk_to_desc)->Unit(benchmark::kMillisecond);
