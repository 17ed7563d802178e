// Keyword to code and code to keyword over every row of the largest tables
// (the applications, the IPsec ciphers) and of a three-row one, through the
// library's lookups, beside a linear strcmp walk over the same rows.
#include <vynconfig/keywords.h>

#include "keywords/tables/applications.hpp"
#include "keywords/tables/ipsec.hpp"
#include "keywords/tables/system.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace t = vyn::keywords::tables;

// A table's readable keywords and printable codes, NUL-terminated copies.
struct rows {
    std::vector<std::string> words;
    std::vector<int32_t> word_codes;
    // Filled independently of words, so the lengths can differ: a parse-only row adds a word and
    // no code, a print-only row a code and no word.
    std::vector<int32_t> codes;
};

// Applies the same use rules as the linear walks below, so each word or code collected here is one
// that the matching walk can find.
template <class Table>
rows rows_of(const Table &table)
{
    rows r;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto &row = table[i];
        // A row with a null keyword is a gap in the table and goes in neither list.
        if (row.keyword.data() == nullptr)
            continue;
        if (row.use != vyn::kw::print_only) {
            r.words.emplace_back(row.keyword);
            r.word_codes.push_back(row.code);
        }
        if (row.use != vyn::kw::parse_only)
            r.codes.push_back(row.code);
    }
    return r;
}

// The naive form: one strcmp (or compare) per row until a match.
template <class Table>
int32_t linear_code(const Table &table, const char *word)
{
    // The null test has to come before strcmp. Passing data() also relies on the table's keywords
    // being NUL-terminated, which a string view alone does not promise.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].keyword.data() != nullptr && table[i].use != vyn::kw::print_only &&
            std::strcmp(table[i].keyword.data(), word) == 0)
            return table[i].code;
    return -1;
}

// The first row with the code wins when several share it. The result points into the table,
// nothing is copied; a matching gap row yields null, just like no match.
template <class Table>
const char *linear_keyword(const Table &table, int32_t code)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].code == code && table[i].use != vyn::kw::parse_only)
            return table[i].keyword.data();
    return nullptr;
}

// One iteration is a pass over all the words. The callable is a template parameter, so the
// compiler can inline it and the loop adds little to the lookup being measured.
template <class F>
void each_word(benchmark::State &state, const rows &r, F &&f)
{
    for (auto _ : state)
        for (const std::string &w : r.words)
            benchmark::DoNotOptimize(f(w.c_str()));
    // Counting lookups instead of passes makes tables of different length comparable: 1000 passes
    // over three words are 3000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * r.words.size()));
}

template <class F>
void each_code(benchmark::State &state, const rows &r, F &&f)
{
    for (auto _ : state)
        for (const int32_t c : r.codes)
            benchmark::DoNotOptimize(f(c));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * r.codes.size()));
}

// These three are filled during static initialisation, so the copying is never timed, but the
// tables have to be initialised before this point. The benchmarks only read them.
const rows applications = rows_of(t::applications);
const rows ciphers = rows_of(t::ipsec_encryption_algorithm);
const rows transports = rows_of(t::transport);

// ---- applications (220 named codes of 1-430; printed only) ----------------

void app_word_to_code_library(benchmark::State &state)
{
    // Asks the table itself, where the cipher and transport benchmarks go through a VYNconfig
    // parse function.
    each_word(state, applications, [](const char *w) { return t::applications.find_word(w); });
}
void app_word_to_code_strcmp(benchmark::State &state)
{
    // Each word starts again from row 0, so a word in row k costs k + 1 row visits, and a pass
    // averages about half the table per word.
    each_word(state, applications, [](const char *w) { return linear_code(t::applications, w); });
}
void app_code_to_word_library(benchmark::State &state)
{
    each_code(state, applications, [](int32_t c) { return VYNconfig_object_group_app_stringize(c); });
}
void app_code_to_word_linear(benchmark::State &state)
{
    // Compares integers row by row, so a step here is cheaper than in the strcmp walk.
    each_code(state, applications, [](int32_t c) { return linear_keyword(t::applications, c); });
}
BENCHMARK(app_word_to_code_library);
BENCHMARK(app_word_to_code_strcmp);
BENCHMARK(app_code_to_word_library);
BENCHMARK(app_code_to_word_linear);

// ---- IPsec ciphers (43 rows) ----------------------------------------------

void cipher_word_to_code_library(benchmark::State &state)
{
    each_word(state, ciphers, [](const char *w) {
        // The parser answers through a pointer. Returning the code hands it to DoNotOptimize, and
        // the zero start keeps the value defined if a word is refused.
        uint32_t code = 0;
        VYNconfig_ipsec_encryption_algorithm_parse(w, &code);
        return code;
    });
}
void cipher_word_to_code_strcmp(benchmark::State &state)
{
    each_word(state, ciphers, [](const char *w) { return linear_code(t::ipsec_encryption_algorithm, w); });
}
void cipher_code_to_word_library(benchmark::State &state)
{
    each_code(state, ciphers, [](int32_t c) { return VYNconfig_ipsec_encryption_algorithm_stringize(c); });
}
void cipher_code_to_word_linear(benchmark::State &state)
{
    each_code(state, ciphers, [](int32_t c) { return linear_keyword(t::ipsec_encryption_algorithm, c); });
}
BENCHMARK(cipher_word_to_code_library);
BENCHMARK(cipher_word_to_code_strcmp);
BENCHMARK(cipher_code_to_word_library);
BENCHMARK(cipher_code_to_word_linear);

// ---- a three-row table, for the cost that does not depend on length -------

void transport_word_to_code_library(benchmark::State &state)
{
    each_word(state, transports, [](const char *w) {
        // Zeroed and returned for the same reason as in the cipher benchmark.
        uint32_t code = 0;
        VYNconfig_parse_transport(w, &code);
        return code;
    });
}
void transport_code_to_word_library(benchmark::State &state)
{
    each_code(state, transports, [](int32_t c) { return VYNconfig_stringize_transport(c); });
}
BENCHMARK(transport_word_to_code_library);
BENCHMARK(transport_code_to_word_library);

} // namespace
