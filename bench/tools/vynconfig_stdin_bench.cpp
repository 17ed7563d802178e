// vynconfig's standard input path: lines per second through the line
// reader alone.
#include "vynconfig/command.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Lines as a log or a configuration would carry them.
std::string sample_lines(int count)
{
    const char *forms[] = {"gi1/0/3", "gigabitethernet 1/0/5.100", "  te1/0/2\r", "gi1_5.100", "po2", "", "bogus"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += forms[i % 7];
        text += '\n';
    }
    return text;
}

void line_reader(benchmark::State &state)
{
    std::string text = sample_lines(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE *f = fmemopen(text.data(), text.size(), "r");
        vyn::tool::for_each_line(f, [&](std::string_view line) { bytes += line.size(); });
        std::fclose(f);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(line_reader)->Arg(10000);

} // namespace
