// Sorting 100 000 mixed interface descriptors into list order: the library's
// qsort-based sort against std::sort over the same records with the same
// comparison.
#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t record_count = 100000;

// Ports, sub-interfaces, QinQ interfaces, channels, tunnels, pseudowires and
// a few unset records, in a fixed pseudo-random order.
const std::vector<iface_desc> &mixed_records()
{
    static const std::vector<iface_desc> records = [] {
        std::mt19937 rng(20261222);
        std::uniform_int_distribution<int> type(-1, IFACE_TYPE_COUNT - 1), unit(0, 4), number(1, 48),
            vid(1, 4095);
        std::vector<iface_desc> v;
        v.reserve(record_count);
        for (std::size_t k = 0; k < record_count; ++k) {
            iface_desc d = iface_desc_make(type(rng));
            if (d.type == IFACE_TYPE_PW || d.type == IFACE_TYPE_DYPW) {
                iface_desc_set_pw_id(&d, static_cast<uint32_t>(rng()));
                iface_desc_set_pw_neighbor(&d, static_cast<uint32_t>(rng()));
            } else if (d.type != IFACE_TYPE_UNSET) {
                d.unit = static_cast<unsigned char>(unit(rng));
                d.number = static_cast<uint16_t>(number(rng));
                d.vid = static_cast<uint16_t>(vid(rng));
                d.innervid = static_cast<uint16_t>(vid(rng));
            }
            v.push_back(d);
        }
        return v;
    }();
    return records;
}

// Times sorter(work) over fresh copies of the records.
template <class Sorter>
void sort_copies(benchmark::State &state, Sorter sorter)
{
    std::vector<iface_desc> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = mixed_records();
        state.ResumeTiming();
        sorter(work);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * record_count));
}

void library_sort(benchmark::State &state)
{
    sort_copies(state, [](std::vector<iface_desc> &v) {
        benchmark::DoNotOptimize(VYNconfig_iface_desc_sort(v.data(), v.size()));
    });
}
BENCHMARK(library_sort)->Unit(benchmark::kMillisecond);

void std_sort_same_comparison(benchmark::State &state)
{
    sort_copies(state, [](std::vector<iface_desc> &v) {
        std::sort(v.begin(), v.end(),
                  [](const iface_desc &a, const iface_desc &b) { return VYNconfig_compare_desc(&a, &b) < 0; });
    });
}
BENCHMARK(std_sort_same_comparison)->Unit(benchmark::kMillisecond);

} // namespace
