// A 4094-bit field (the VLAN width): the hex text form both ways and the
// whole-field readers, each beside the plain form they replace (a printf or
// scanf per byte, a get_bit call per bit).
//
// The hex text is read digit by digit (bitsets/bf.cpp: each pair's two
// digits through the foundation's digit reader): a number reader per pair
// measured three times slower. The digit reader, chars::xdigit_value, is
// written out range by range: it stands in this loop and in the name
// parsers' digit loops, which must stay inlined, and both measured slower
// with the shorter forms. Release, one core, CPU time, medians of 5
// (2027-01-04): hex_parse 0.63 us against 18.8 us for the plain form,
// hex_stringize 0.22 us against 13.9 us.
#include "bitsets/bf.hpp"

#include <vynconfig/bitsets.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

VYN_BF_DECLARE(vlans, 4094);
constexpr int width = 4094;

vlans pattern()
{
    vlans v = VYN_BF_INIT(width);
    for (std::size_t i = 0; i < sizeof v.field.bytes; ++i)
        v.field.bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return v;
}

vlans filled()
{
    vlans v = VYN_BF_INIT(width);
    VYNconfig_bf_base_set_all(&v.base);
    return v;
}

std::string text_of(const vlans &v)
{
    char text[1025];
    VYNconfig_bf_base_stringize(&v.base, text, sizeof text);
    return text;
}

void hex_stringize(benchmark::State &state)
{
    const vlans v = pattern();
    char text[1025];
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bf_base_stringize(&v.base, text, sizeof text));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(hex_stringize);

void hex_stringize_naive(benchmark::State &state)
{
    const vlans v = pattern();
    char text[1025];
    for (auto _ : state) {
        char *p = text;
        for (std::size_t i = 0; i < sizeof v.field.bytes; ++i)
            p += std::snprintf(p, sizeof text - static_cast<std::size_t>(p - text), "%02hx",
                               static_cast<unsigned short>(v.field.bytes[i]));
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(hex_stringize_naive);

void hex_parse(benchmark::State &state)
{
    const std::string text = text_of(pattern());
    vlans v = VYN_BF_INIT(width);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_bf_base_parse(&v.base, text.c_str()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(hex_parse);

void hex_parse_naive(benchmark::State &state)
{
    const std::string text = text_of(pattern());
    vlans v = VYN_BF_INIT(width);
    for (auto _ : state) {
        const char *s = text.c_str();
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const char pair[3] = {s[i], s[i + 1], '\0'};
            unsigned short byte = 0;
            if (std::sscanf(pair, "%02hx", &byte) != 1)
                break;
            v.field.bytes[i / 2] = static_cast<unsigned char>(byte);
        }
        benchmark::DoNotOptimize(v);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(hex_parse_naive);

// Emptiness reads every bit in the worst case: an empty field for is_empty,
// a filled one for is_filled. The plain form calls get_bit on each bit until
// one reads the value that ends the walk.
void emptiness(benchmark::State &state, const vlans &v, int (*test)(const bf *))
{
    for (auto _ : state)
        benchmark::DoNotOptimize(test(&v.base));
}
BENCHMARK_CAPTURE(emptiness, is_empty, VYN_BF_INIT(width), VYNconfig_bf_base_is_empty);
BENCHMARK_CAPTURE(emptiness, is_filled, filled(), VYNconfig_bf_base_is_filled);

void emptiness_naive(benchmark::State &state, const vlans &v, int stop)
{
    for (auto _ : state) {
        int holds = 1;
        for (int bit = 0; bit < width && holds; ++bit)
            holds = VYNconfig_bf_base_get_bit(&v.base, bit) == stop ? 0 : 1;
        benchmark::DoNotOptimize(holds);
    }
}
BENCHMARK_CAPTURE(emptiness_naive, is_empty, VYN_BF_INIT(width), 1);
BENCHMARK_CAPTURE(emptiness_naive, is_filled, filled(), 0);

// Counting set bits: a patterned field.
void count_set(benchmark::State &state)
{
    const vlans v = pattern();
    for (auto _ : state)
        benchmark::DoNotOptimize(vyn::bits::count_set(v.base));
}
BENCHMARK(count_set);

void count_set_naive(benchmark::State &state)
{
    const vlans v = pattern();
    for (auto _ : state) {
        int count = 0;
        for (int bit = 0; bit < width; ++bit)
            count += VYNconfig_bf_base_get_bit(&v.base, bit) == 1 ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(count_set_naive);

} // namespace
