// One password enciphered into its stored form and one deciphered back to
// its clear text, through the library and the platform's password library
// (the key is read once per process, here from a scratch system root).
#include <vynconfig/values.h>

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Before any benchmark: a system root of this run, where the first call
// makes the key; removed at exit.
char root[] = "/tmp/vyn_bench_root.XXXXXX";
const bool root_set = [] {
    if (mkdtemp(root) == nullptr || setenv("VYN_SYSROOT", root, 1) != 0)
        return false;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    return true;
}();

password clear_typed()
{
    password p{};
    p.type = VYN_PASSWORD_TYPE_ASCII_TEXT;
    return p;
}

void password_encipher(benchmark::State &state)
{
    password p = clear_typed();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_password_parse("Correct-Horse-7", 0, &p));
        benchmark::ClobberMemory();
    }
    if (!root_set)
        state.SkipWithError("no scratch system root");
}
BENCHMARK(password_encipher);

void password_decipher(benchmark::State &state)
{
    password p = clear_typed();
    VYNconfig_password_parse("Correct-Horse-7", 0, &p);
    char clear[VYN_PASSWORD_PLAIN_MAX + 1];
    for (auto _ : state) {
        benchmark::DoNotOptimize(VYNconfig_password_stringize_to_ascii(&p, clear, sizeof clear));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(password_decipher);

} // namespace
