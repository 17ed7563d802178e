// One password enciphered into its stored form and one deciphered back to
// its clear text, through the library and the platform's password library
// (the key is read once per process, here from a scratch system root); and
// a URL read with and without a password, whose clear text is enciphered
// into the path record (target: within 2x of the URL without one).
//
// Each thread keys its cipher contexts once and only sets the initial vector
// per call. Release build, one core, medians of 5, 2027-01-04, in ns:
//                                 encipher   URL with password   URL without
//   keyed again on every call       528           2 215               354
//   keyed once per thread           413-443       2 123-2 180         366-396
// The URL's password is enciphered over its whole 72-byte field (the stored
// form is 144 hex digits whatever the password's length). AES-256-CFB8 runs
// the block cipher once per byte, each on the output of the one before, so
// the 72 blocks cannot overlap: OpenSSL's CFB8 alone takes 1 590 ns for 72
// bytes on this host (406 ns for 16), against 123 ns for 72 independent ECB
// blocks. That, not the setup, is the URL's cost, and it stays while the
// stored form does: the URL with a password is about 5.7x the one without.

#include <vynconfig/paths.h>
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

void url(benchmark::State &state, const char *text)
{
    path_record r;
    for (auto _ : state) {
        VYNconfig_path_init(&r);
        benchmark::DoNotOptimize(VYNconfig_path_parse(text, &r));
        benchmark::ClobberMemory();
    }
    if (!root_set)
        state.SkipWithError("no scratch system root");
}
void url_with_password(benchmark::State &state) { url(state, "ftp://u:pw@host:/f"); }
void url_without_password(benchmark::State &state) { url(state, "ftp://u@host:/f"); }
BENCHMARK(url_with_password);
BENCHMARK(url_without_password);

} // namespace
