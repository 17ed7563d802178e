// Building an interface-path-like text piece by piece: the appending
// formatter against the same pieces written with plain snprintf.
#include <vynconfig/foundation.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Each call takes the end left by the previous one and returns the new end, so p must be passed on
// from piece to piece.
void appending_formatter(benchmark::State &state)
{
    char buf[128];
    unsigned port = 0;
    for (auto _ : state) {
        char *p = buf;
        p = VYNconfig_snprintf(buf, sizeof buf, p, "%s", "interfaces|gigabitethernet");
        p = VYNconfig_snprintf(buf, sizeof buf, p, "|%u", 1u);
        p = VYNconfig_snprintf(buf, sizeof buf, p, "/%u", 0u);
        // The changing port, 1 to 63 and then 0, keeps the text from being the same in every
        // round.
        p = VYNconfig_snprintf(buf, sizeof buf, p, "/%u", ++port & 63);
        p = VYNconfig_snprintf(buf, sizeof buf, p, ".%u", 100u);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(appending_formatter);

// Here the offset is kept by hand. snprintf returns the length the text needs, so n is the true
// end only while everything fits; the longest text, with port 63, is 37 characters in a buffer of
// 128.
void plain_snprintf(benchmark::State &state)
{
    char buf[128];
    unsigned port = 0;
    for (auto _ : state) {
        size_t n = 0;
        n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, "%s", "interfaces|gigabitethernet"));
        n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, "|%u", 1u));
        n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, "/%u", 0u));
        n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, "/%u", ++port & 63));
        n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, ".%u", 100u));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plain_snprintf);

// Writes the tail first and then puts the front before it, so the pieces are meant to read
// "gigabitethernet 1/0/5.100".
void prepend_piece(benchmark::State &state)
{
    char buf[128];
    for (auto _ : state) {
        char *end = VYNconfig_snprintf(buf, sizeof buf, buf, "%s", "0/5.100");
        end = VYNconfig_snprintf_prepend(buf, sizeof buf, end, "%s", "gigabitethernet 1/");
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(prepend_piece);

} // namespace
