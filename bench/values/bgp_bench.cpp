// A community list of 32 members read and printed, beside the plain libc
// form (the text split with strtok and read with sscanf("%hu:%hu"), each
// member printed with snprintf), in one run.
#include <vynconfig/values.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Times reading and printing one community list, through the library and through libc. The list
// text is built once, at static initialisation, and feeds all four benchmarks: the parse pair
// reads it inside the timed loop, while the print pair reads it through parsed_list before timing
// starts. The numbers stay within 16 bits, as %hu needs: the last member is 65147:62069.
const std::string list_text = [] {
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(64000 + i * 37);
        text += ':';
        text += std::to_string(100 + i * 1999);
    }
    return text;
}();

bgp_community parsed_list()
{
    bgp_community c{};
    VYNconfig_bgp_community_parse(list_text.c_str(), &c);
    return c;
}

void community_parse(benchmark::State &state)
{
    bgp_community c{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bgp_community_parse(list_text.c_str(), &c));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(community_parse);

void community_parse_sscanf(benchmark::State &state)
{
    bgp_community c{};
    std::vector<char> copy(list_text.size() + 1);
    for (auto _ : state) {
        // strtok overwrites the commas with terminators, so each pass needs a fresh copy;
        // copy.size() includes the final terminator.
        std::memcpy(copy.data(), list_text.c_str(), copy.size());
        // This also zeroes c.count, the index of the next free member; without it a second pass
        // would append after the first.
        std::memset(&c, 0, sizeof c);
        for (char *item = std::strtok(copy.data(), ","); item != nullptr; item = std::strtok(nullptr, ",")) {
            if (std::sscanf(item, "%hu:%hu", &c.first[c.count], &c.second[c.count]) != 2)
                break;
            ++c.count;
        }
        benchmark::DoNotOptimize(c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(community_parse_sscanf);

void community_print(benchmark::State &state)
{
    const bgp_community c = parsed_list();
    char out[1024];
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bgp_community_stringize(&c, out, sizeof out, 1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(community_print);

void community_print_snprintf(benchmark::State &state)
{
    const bgp_community c = parsed_list();
    char out[1024];
    for (auto _ : state) {
        std::size_t len = 0;
        // Each call overwrites the terminator left by the one before: "64000:100" makes len 9,
        // then ",64037:2099" makes it 20.
        for (int i = 0; i < c.count; ++i)
            len += static_cast<std::size_t>(std::snprintf(out + len, sizeof out - len, i > 0 ? ",%u:%u" : "%u:%u",
                                                          c.first[i], c.second[i]));
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(community_print_snprintf);

} // namespace
