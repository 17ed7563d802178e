// Range texts: walking "vlan 1-4094" with the iterator, one descriptor or a
// batch of 64 per call, against parsing every VLAN name one by one, and
// folding 4094 VLAN descriptors against a naive fold (qsort, then each name
// appended with strcat), in the same run.
//
// The walk steps as a daemon does: each step's result ends it, and the
// descriptor is taken once per step (Release, one core, medians of 9,
// 2027-01-04): 10.3 us through VYNconfig_iface_it_next, 3.4 us through
// VYNconfig_iface_it_next_n, against 168 us for the names parsed one by one.
//
// The fold (3 509 VLANs, every seventh missing, shuffled; Release, one
// core, medians of 9, 2027-01-04): 110 us against 331 us for the naive
// fold (3.0x). It used to make three allocations (a 32-byte key per
// descriptor, a sorted copy, the text in a string: about 172 KB, enough for
// the freed top of the heap to pass the allocator's 128 KB trim threshold
// and be given back and faulted in again on the next call); it now makes
// one, and measures the text before writing it into the caller's buffer,
// which a text too long leaves untouched. Writing the text straight away
// would take 76 us, but a failure would then leave the buffer written;
// keeping the text in scratch of each thread (81 us) cannot be made safe
// under memory pressure, since glibc aborts the process when it cannot
// register a thread's scratch for its destructor.
//
// The one allocation was a 24-byte record a descriptor (a 128-bit key and
// its place: 110 us against 329 us in the same conditions, 3.0x); it is
// now 12 bytes (a 64-bit key and a 32-bit place). Beside its type a
// descriptor has 8 bytes, so the records are first placed type by type
// (a count of each type, then each record in its type's stretch) and each
// stretch is sorted by its 64-bit key alone, which holds every other byte;
// the records are left unset until placed (clearing them first cost 3 us).
// The sort is not what the fold spends its time on (naming the runs is),
// so the figures did not move; a million descriptors take 12 MB of scratch
// rather than 24.
#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Upper bound of the naive loop and the items counted per pass in both iteration benchmarks. The
// range text below spells the same bound by hand, so the two have to change together or the rates
// stop being comparable.
constexpr unsigned vlans = 4094;

void BM_iterate_vlan_range(benchmark::State &state)
{
    for (auto _ : state) {
        char text[] = "vlan 1-4094";
        iface_iterator it;
        unsigned sum = 0;
        for (int step = VYNconfig_iface_it_begin(&it, text); step == 0; step = VYNconfig_iface_it_next(&it))
            sum += VYNconfig_iface_it_get(&it)->vid;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * vlans);
}
BENCHMARK(BM_iterate_vlan_range);

// The same walk in batches, as a daemon that takes many descriptors walks.
void BM_iterate_vlan_range_batch(benchmark::State &state)
{
    for (auto _ : state) {
        char text[] = "vlan 1-4094";
        iface_iterator it;
        iface_desc batch[64];
        unsigned sum = 0;
        int got = 0;
        VYNconfig_iface_it_begin(&it, text);
        while ((got = VYNconfig_iface_it_next_n(&it, batch, sizeof batch / sizeof batch[0])) > 0)
            for (int i = 0; i < got; ++i)
                sum += batch[i].vid;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * vlans);
}
BENCHMARK(BM_iterate_vlan_range_batch);

// Naive: one display name per VLAN, each parsed on its own.
void BM_iterate_vlan_names_naive(benchmark::State &state)
{
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned vid = 1; vid <= vlans; ++vid) {
            // The longest text, "vlan 4094", takes nine characters and a terminator.
            char name[16];
            std::snprintf(name, sizeof name, "vlan %u", vid);
            iface_desc d;
            if (VYNconfig_iface_parse_desc_try(name, &d) == 0)
                sum += d.vid;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * vlans);
}
BENCHMARK(BM_iterate_vlan_names_naive);

// Every VLAN but every seventh, shuffled: many runs.
std::vector<unsigned char> vlan_list()
{
    // Of the 4094 VLANs the 584 multiples of 7 are left out, so 3510 remain: 585 runs of six, from
    // 1-6 and 8-13 up to 4089-4094.
    std::vector<iface_desc> descs;
    for (unsigned vid = 1; vid <= vlans; ++vid)
        if (vid % 7 != 0) {
            iface_desc d = iface_desc_make(IFACE_TYPE_VLAN);
            d.vid = static_cast<uint16_t>(vid);
            descs.push_back(d);
        }
    // The fixed seed gives both fold benchmarks the same order to work on.
    std::shuffle(descs.begin(), descs.end(), std::mt19937(7));
    // Four bytes for the head, then the descriptors back to back. The size has to agree with where
    // iface_desc_list_descs points, or the memcpy below would run past the end.
    std::vector<unsigned char> buf(4 + sizeof(iface_desc) * descs.size());
    auto *list = reinterpret_cast<iface_desc_list *>(buf.data());
    iface_desc_list_set_count(list, static_cast<uint32_t>(descs.size()));
    std::memcpy(iface_desc_list_descs(list), descs.data(), sizeof(iface_desc) * descs.size());
    return buf;
}

void BM_fold_vlans(benchmark::State &state)
{
    // Built once, outside the timed loop. The list pointer looks into this buffer, so the buffer
    // has to live as long as the list is used.
    const auto buf = vlan_list();
    const auto *list = reinterpret_cast<const iface_desc_list *>(buf.data());
    std::vector<char> out(1 << 16);
    for (auto _ : state)
        benchmark::DoNotOptimize(VYNconfig_iface_desc_range_stringize(list, 1, 0, out.data(), out.size()));
    state.SetItemsProcessed(state.iterations() * iface_desc_list_get_count(list));
}
BENCHMARK(BM_fold_vlans);

int print_order(const void *a, const void *b)
{
    // The run search in the naive fold compares neighbours only, so it depends on this order
    // putting consecutive VLANs side by side.
    return VYNconfig_iface_desc_cmp_print(static_cast<const iface_desc *>(a), static_cast<const iface_desc *>(b));
}

// Naive: sort a copy, then append each run with strcat, which walks the
// whole text every time.
void BM_fold_vlans_naive(benchmark::State &state)
{
    const auto buf = vlan_list();
    const auto *list = reinterpret_cast<const iface_desc_list *>(buf.data());
    const std::size_t n = iface_desc_list_get_count(list);
    // Ample for strcat, which checks no bounds: a run adds at most 47 characters of name, a comma
    // and "-4094", and 585 runs of 53 come to 31005.
    std::vector<char> out(1 << 16);
    for (auto _ : state) {
        // qsort works in place, so each pass sorts its own copy; otherwise later passes would be
        // handed sorted input.
        std::vector<iface_desc> d(iface_desc_list_descs_const(list), iface_desc_list_descs_const(list) + n);
        std::qsort(d.data(), n, sizeof(iface_desc), print_order);
        // Without this, strcat would append to the text of the pass before.
        out[0] = '\0';
        for (std::size_t i = 0; i < n;) {
            std::size_t end = i;
            // The end is inclusive. With VLANs 1 to 6 and then 8, it stops at index 5 because 8 is
            // not 7; the piece becomes "-6" and the next run starts at index 6.
            while (end + 1 < n && d[end + 1].vid == d[end].vid + 1)
                ++end;
            char piece[48];
            VYNconfig_iface_stringize_desc(&d[i], 1, piece, sizeof piece);
            if (i != 0)
                std::strcat(out.data(), ",");
            std::strcat(out.data(), piece);
            // A run of one VLAN keeps its bare name.
            if (end != i) {
                std::snprintf(piece, sizeof piece, "-%u", unsigned{d[end].vid});
                std::strcat(out.data(), piece);
            }
            i = end + 1;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_fold_vlans_naive);

} // namespace
