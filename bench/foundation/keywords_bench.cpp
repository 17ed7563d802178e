// Keyword table lookups in a 400-row table, both ways, beside the linear
// strcmp walk of a plain row array; codes with gaps (hash index) and
// contiguous codes (direct index).
#include "foundation/keywords.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t rows_count = 400;

// Keywords of 4 to 15 characters sharing prefixes, as a setting's words do
// ("aes128gcm16", "rsa-sha1-2"): a stem and a number.
struct words_t {
    char text[rows_count][16]{};
    std::size_t len[rows_count]{};
    constexpr words_t()
    {
        constexpr const char *stems[] = {"aes", "rsa-sha", "ip-spoof", "icmp-type-", "sha2-", "tcp-all-flag"};
        for (std::size_t i = 0; i < rows_count; ++i) {
            const char *stem = stems[i % 6];
            std::size_t n = 0;
            while (stem[n] != '\0') {
                text[i][n] = stem[n];
                ++n;
            }
            char digits[4];
            std::size_t d = 0, v = i;
            do {
                digits[d++] = static_cast<char>('0' + v % 10);
                v /= 10;
            } while (v != 0);
            while (d > 0)
                text[i][n++] = digits[--d];
            len[i] = n;
        }
    }
};
constexpr words_t words{};

template <bool Gaps>
struct rows_t {
    vyn::kw::row<std::uint32_t> rows[rows_count]{};
    constexpr rows_t()
    {
        for (std::size_t i = 0; i < rows_count; ++i)
            rows[i] = {static_cast<std::uint32_t>(Gaps ? i * 3 + 1 : i), {words.text[i], words.len[i]}};
    }
};
constexpr rows_t<true> gap_rows{};
constexpr rows_t<false> dense_rows{};
constexpr auto gap_table = vyn::kw::table<gap_rows.rows>();
constexpr auto dense_table = vyn::kw::table<dense_rows.rows>();
static_assert(!gap_table.dense() && dense_table.dense());

// The plain form: an array of (code, word) searched front to back.
struct plain_row {
    std::uint32_t code;
    const char *word;
};
struct plain_t {
    plain_row rows[rows_count]{};
    constexpr plain_t()
    {
        for (std::size_t i = 0; i < rows_count; ++i)
            rows[i] = {static_cast<std::uint32_t>(i * 3 + 1), words.text[i]};
    }
};
constexpr plain_t plain{};

// Every row's word in a scrambled order, so that lookups are spread over
// the table.
std::size_t order(std::size_t k) { return k * 157 % rows_count; }

void keyword_to_code_table(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const char *word = words.text[order(k++ % rows_count)];
        benchmark::DoNotOptimize(gap_table.find_word(word));
    }
}
BENCHMARK(keyword_to_code_table);

void keyword_to_code_linear_strcmp(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const char *word = words.text[order(k++ % rows_count)];
        const plain_row *found = nullptr;
        for (const plain_row &r : plain.rows)
            if (std::strcmp(r.word, word) == 0) {
                found = &r;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(keyword_to_code_linear_strcmp);

void code_to_keyword_table_gaps(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const auto code = static_cast<std::uint32_t>(order(k++ % rows_count) * 3 + 1);
        benchmark::DoNotOptimize(gap_table.keyword_of(code));
    }
}
BENCHMARK(code_to_keyword_table_gaps);

void code_to_keyword_table_contiguous(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const auto code = static_cast<std::uint32_t>(order(k++ % rows_count));
        benchmark::DoNotOptimize(dense_table.keyword_of(code));
    }
}
BENCHMARK(code_to_keyword_table_contiguous);

void code_to_keyword_linear(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const auto code = static_cast<std::uint32_t>(order(k++ % rows_count) * 3 + 1);
        const char *found = nullptr;
        for (const plain_row &r : plain.rows)
            if (r.code == code) {
                found = r.word;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(code_to_keyword_linear);

} // namespace
