// VLAN sets: parsing "vlan 1-4094", every other VLAN (2047 one-id pieces),
// every third (1365) and the whole range named 500 000 times, printing
// every other VLAN and the one run 1-4094, and counting the set ids, each
// beside the plain form (a hand-split text read with strtol, one snprintf
// per run, one get_bit per id) and, for every third, 1-4094 and the count,
// a hand-written limit that reads its input through DoNotOptimize.
//
// Targets, in one run: every third within 3x of its limit and at least 3x
// faster than the naive loop; 1-4094 printed within 2x of its limit; the
// count within 2x of a 64-bit popcount. Figures: see the end of this file.
#include <vynconfig/bitsets.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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
const std::string every_third_text = [] {
    std::string text = "vlan ";
    for (int vid = 1; vid <= VYN_BF_VLAN_CNT; vid += 3)
        text += std::to_string(vid) + ",";
    text.pop_back();
    return text;
}();
BENCHMARK_CAPTURE(vlan_parse, every_third, every_third_text);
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
BENCHMARK_CAPTURE(vlan_parse_naive, every_third, every_third_text);

// The limit: the pieces read digit by digit straight into the bits, with
// no check but the ids' range.
void vlan_parse_limit(benchmark::State &state, const std::string &text)
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    for (auto _ : state) {
        const char *p = text.c_str();
        benchmark::DoNotOptimize(p);
        std::memset(v.field.bytes, 0, sizeof v.field.bytes);
        for (p += 5;; ++p) {
            unsigned first = 0, last;
            while (*p >= '0' && *p <= '9')
                first = first * 10 + static_cast<unsigned>(*p++ - '0');
            last = first;
            if (*p == '-')
                for (last = 0, ++p; *p >= '0' && *p <= '9';)
                    last = last * 10 + static_cast<unsigned>(*p++ - '0');
            if (first < 1 || last > VYN_BF_VLAN_CNT)
                break;
            for (unsigned id = first - 1; id < last; ++id)
                v.field.bytes[id / 8] = static_cast<unsigned char>(v.field.bytes[id / 8] | 1u << id % 8);
            if (*p != ',')
                break;
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_CAPTURE(vlan_parse_limit, every_third, every_third_text);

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

// The one run 1-4094, printed by the library into the serializer's 16 KiB
// area (which it clears: callers compare such fields byte for byte), and by
// the limit, which finds the run a word at a time and writes its text.
void vlan_stringize_all(benchmark::State &state)
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    VYNconfig_bf_base_set_all(&v.base);
    std::vector<char> text(text_size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bf_vlan_stringize(&v.base, text.data(), text.size(), '\0'));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(vlan_stringize_all);

void vlan_stringize_all_limit(benchmark::State &state, bool clear)
{
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    VYNconfig_bf_base_set_all(&v.base);
    std::vector<char> text(text_size);
    for (auto _ : state) {
        const unsigned char *bits = v.field.bytes;
        benchmark::DoNotOptimize(bits);
        if (clear)
            std::memset(text.data(), 0, text.size());
        char *out = text.data();
        for (unsigned id = 0; id < VYN_BF_VLAN_CNT;) {
            std::uint64_t w;
            std::memcpy(&w, bits + id / 64 * 8, sizeof w);
            w >>= id % 64;
            if (w == 0) { id = (id / 64 + 1) * 64; continue; }
            const unsigned first = id + static_cast<unsigned>(__builtin_ctzll(w));
            unsigned last = first;
            for (;;) {
                std::uint64_t x;
                std::memcpy(&x, bits + last / 64 * 8, sizeof x);
                x = ~x >> last % 64;
                if (x != 0) { last += static_cast<unsigned>(__builtin_ctzll(x)); break; }
                last = (last / 64 + 1) * 64;
            }
            last = std::min<unsigned>(last, VYN_BF_VLAN_CNT);
            out += std::sprintf(out, out == text.data() ? "%u-%u" : ",%u-%u", first + 1, last);
            id = last;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(vlan_stringize_all_limit, text_only, false);
BENCHMARK_CAPTURE(vlan_stringize_all_limit, buffer_cleared, true);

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

// The limit: a 64-bit population count over the storage, read through
// DoNotOptimize (the spare high bits of the last byte are clear here).
void vlan_count_limit(benchmark::State &state)
{
    const bf_vlans v = every_other();
    for (auto _ : state) {
        const unsigned char *bits = v.field.bytes;
        benchmark::DoNotOptimize(bits);
        int count = 0;
        std::size_t i = 0;
        for (; i + 8 <= sizeof v.field.bytes; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bits + i, sizeof w);
            count += __builtin_popcountll(w);
        }
        for (; i < sizeof v.field.bytes; ++i)
            count += __builtin_popcount(bits[i]);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(vlan_count_limit);

} // namespace

// Release build, one core (taskset -c 7), medians of 5, 2027-01-04, in ns
// (two runs after; the host busy with other builds):
//                          before    after          naive      limit
//   parse every third      62 908    3 377-3 519    22 213     3 474-3 790
//   parse "vlan 1-4094"        93       22-23        6 167
//   print 1-4094              368      158-172                 73-80 (text only)
//                                                              158-168 (area cleared)
//   count                     266      151-162                 102-128
// The plain form ("vlan 1-3,5", what the library prints and stores) is read
// straight into the bits; any other text still goes through the interface
// range iterator, with its lines. The printer finds runs 64 bits at a time;
// it clears the caller's whole area first, as it always has (a text field
// kept in a record and compared byte for byte, as the change log does, must
// not differ beyond its end), and clearing 16 KiB is half its time: against
// a limit that clears the area too it is 1.0x, against one that writes only
// the text 2.1-2.2x.
