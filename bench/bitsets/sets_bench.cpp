// VLAN sets: parsing "vlan 1-4094", every other VLAN (2047 one-id pieces)
// and the whole range named 500 000 times through the interface range
// iterator, printing every other VLAN
// and counting the set ids, each beside the plain form (a hand-split text
// read with strtol, one snprintf per run, one get_bit per id).
#include <vynconfig/bitsets.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bf_vlans every_other()
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    for (int vid = 1; vid <= VYN_BF_VLAN_CNT; vid += 2)
        VYNconfig_bf_vlan_set_VID(&v.base, vid);
    return v;
}

constexpr std::size_t text_size = 16384;

const std::string every_other_text = [] {
    std::string text = "vlan ";
    for (int vid = 1; vid <= VYN_BF_VLAN_CNT; vid += 2)
        text += std::to_string(vid) + ",";
    text.pop_back();
    return text;
}();

void vlan_parse(benchmark::State &state, const std::string &text)
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bf_vlans_parse_refattr(text.c_str(), &v.base));
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(vlan_parse, all, std::string("vlan 1-4094"));
BENCHMARK_CAPTURE(vlan_parse, every_other, every_other_text);
// A stored text that names the whole range again and again (3.5 MB): the
// cost follows the length of the text, not the ids it names.
BENCHMARK_CAPTURE(vlan_parse, whole_range_500000_times, [] {
    std::string text = "vlan 1";
    for (int i = 0; i < 500000; ++i)
        text += ",1-4094";
    return text;
}())->Unit(benchmark::kMillisecond);

// The plain reader: the keyword, then "a" or "a-b" pieces split at ",",
// each id set on its own.
void vlan_parse_naive(benchmark::State &state, const std::string &text)
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    std::vector<char> copy(text.size() + 1);
    for (auto _ : state) {
        std::memcpy(copy.data(), text.c_str(), copy.size());
        VYNconfig_bf_base_clear_all(&v.base);
        for (char *piece = std::strtok(copy.data() + 5, ","); piece != nullptr; piece = std::strtok(nullptr, ",")) {
            char *end = nullptr;
            const long first = std::strtol(piece, &end, 10);
            const long last = *end == '-' ? std::strtol(end + 1, nullptr, 10) : first;
            for (long vid = first; vid <= last; ++vid)
                VYNconfig_bf_vlan_set_VID(&v.base, static_cast<int>(vid));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(vlan_parse_naive, all, std::string("vlan 1-4094"));
BENCHMARK_CAPTURE(vlan_parse_naive, every_other, every_other_text);

void vlan_stringize(benchmark::State &state)
{
    const bf_vlans v = every_other();
    std::vector<char> text(text_size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bf_vlan_stringize(&v.base, text.data(), text.size(), '\0'));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vlan_stringize);

void vlan_stringize_naive(benchmark::State &state)
{
    const bf_vlans v = every_other();
    std::vector<char> text(text_size);
    for (auto _ : state) {
        char *p = text.data();
        const char *end = text.data() + text.size();
        *p = '\0';
        for (int vid = 1; vid <= VYN_BF_VLAN_CNT; ++vid) {
            if (VYNconfig_bf_base_get_bit(&v.base, vid - 1) != 1)
                continue;
            int last = vid;
            while (last < VYN_BF_VLAN_CNT && VYNconfig_bf_base_get_bit(&v.base, last) == 1)
                ++last;
            const int n = last > vid ? std::snprintf(p, static_cast<std::size_t>(end - p), "%d-%d,", vid, last)
                                     : std::snprintf(p, static_cast<std::size_t>(end - p), "%d,", vid);
            p += n;
            vid = last;
        }
        if (p > text.data())
            p[-1] = '\0';
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vlan_stringize_naive);

void vlan_count(benchmark::State &state)
{
    const bf_vlans v = every_other();
    for (auto _ : state)
        benchmark::DoNotOptimize(VYNconfig_bf_vlan_count(&v.base));
}
BENCHMARK(vlan_count);

void vlan_count_naive(benchmark::State &state)
{
    const bf_vlans v = every_other();
    for (auto _ : state) {
        int count = 0;
        for (int vid = 1; vid <= VYN_BF_VLAN_CNT; ++vid)
            count += VYNconfig_bf_vlan_is_set_VID(&v.base, vid);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(vlan_count_naive);

} // namespace
