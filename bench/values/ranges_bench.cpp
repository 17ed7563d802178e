// Number-range lists: a list of 64 ranges read with the range iterator and
// printed back with uint32_range_stringize, beside the plain libc form
// (strtok_r, sscanf and snprintf per range), in the same run; reading alone
// and printing alone too.
#include <vynconfig/values.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 64 ranges, singles and spans, numbers of 1 to 10 digits.
std::string range_list()
{
    std::string list;
    std::uint32_t n = 1;
    for (int i = 0; i < 64; ++i) {
        if (!list.empty())
            list += ',';
        list += std::to_string(n);
        // Every third entry stays a single number and the others become spans, so the list begins
        // 1,14-22,54-69,175.
        if (i % 3 != 0)
            list += '-' + std::to_string(n + 1 + i * 7);
        // The unsigned product may wrap, so the starts need not keep rising. Resetting values
        // above 4000000000 leaves room for the largest span end, n + 1 + 62 * 7, within 32 bits.
        n = n * 3 + 11 + static_cast<std::uint32_t>(i);
        if (n > 4000000000U)
            n = 17;
    }
    return list;
}

const std::string list = range_list();

std::vector<uint32_range> parsed_ranges()
{
    std::vector<uint32_range> ranges;
    // The copy gives the iterator a writable char pointer without the cast that read_list uses.
    // Every range is copied into the vector before the iterator moves on.
    std::string copy = list;
    uint32_range_iterator it;
    for (VYNconfig_uint32_range_it_begin(&it, copy.data()); !VYNconfig_uint32_range_it_is_end(&it);
         VYNconfig_uint32_range_it_next(&it))
        ranges.push_back(*VYNconfig_uint32_range_it_get(&it));
    return ranges;
}

// Joins the ranges' texts with "," into out; false when out is too small.
bool print_list(const std::vector<uint32_range> &ranges, char *out, std::size_t size)
{
    std::size_t len = 0;
    for (const uint32_range &r : ranges) {
        if (len != 0) {
            // Room is needed for the comma and at least a terminator after it: with size 10, a len
            // of 8 passes and a len of 9 is refused.
            if (len + 1 >= size)
                return false;
            out[len++] = ',';
        }
        if (uint32_range_stringize(&r, out + len, size - len) != 0)
            return false;
        // The stringizer returns a status rather than a length, so the text just written is
        // measured to find where the next range goes.
        len += std::strlen(out + len);
    }
    // An empty vector also ends here, with out left untouched.
    return true;
}

// The libc counterpart of print_list: the separator goes into the same snprintf call as the range,
// and a range whose ends are equal prints as one number.
bool print_list_naive(const std::vector<uint32_range> &ranges, char *out, std::size_t size)
{
    std::size_t len = 0;
    for (const uint32_range &r : ranges) {
        const char *sep = len != 0 ? "," : "";
        const int n = r.first == r.last ? std::snprintf(out + len, size - len, "%s%u", sep, r.first)
                                        : std::snprintf(out + len, size - len, "%s%u-%u", sep, r.first, r.last);
        // snprintf returns the length the whole text needs, without its terminator. With 5 bytes
        // left, "14-22" returns 5 and is refused as cut short. Passing this test also keeps size -
        // len above zero for the next call.
        if (n < 0 || static_cast<std::size_t>(n) >= size - len)
            return false;
        len += static_cast<std::size_t>(n);
    }
    return true;
}

std::vector<uint32_range> read_list(std::vector<uint32_range> &ranges)
{
    // Clearing keeps the capacity, so the pushes reuse the storage that the benchmarks reserve
    // before timing.
    ranges.clear();
    uint32_range_iterator it;
    char *text = const_cast<char *>(list.c_str()); // the iterator never writes the list
    for (VYNconfig_uint32_range_it_begin(&it, text); !VYNconfig_uint32_range_it_is_end(&it);
         VYNconfig_uint32_range_it_next(&it))
        ranges.push_back(*VYNconfig_uint32_range_it_get(&it));
    return ranges;
}

// The libc form: a copy cut with strtok_r, each piece read with sscanf.
void read_list_naive(std::vector<uint32_range> &ranges)
{
    ranges.clear();
    char copy[1024];
    // strtok_r writes terminators over the commas, so the shared list is copied on each call, and
    // that copy is part of the measured time.
    std::snprintf(copy, sizeof copy, "%s", list.c_str());
    char *save = nullptr;
    for (char *piece = strtok_r(copy, ",", &save); piece != nullptr; piece = strtok_r(nullptr, ",", &save)) {
        uint32_range r{};
        // The result tells the two forms apart: "14-22" fills both ends and gives 2, while "175"
        // gives 1 and its end is then set to its start. Zero or EOF stops the read, keeping the
        // ranges already stored.
        const int n = std::sscanf(piece, "%u-%u", &r.first, &r.last);
        if (n < 1)
            break;
        if (n == 1)
            r.last = r.first;
        ranges.push_back(r);
    }
}

void BM_range_list_read_and_print(benchmark::State &state)
{
    std::vector<uint32_range> ranges;
    ranges.reserve(64);
    char out[1024];
    for (auto _ : state) {
        read_list(ranges);
        benchmark::DoNotOptimize(print_list(ranges, out, sizeof out));
    }
    // Each pass refills the vector, so its size after the loop is the number of ranges handled per
    // pass, and the reported rate counts ranges rather than whole lists.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ranges.size()));
}
BENCHMARK(BM_range_list_read_and_print);

void BM_range_list_read_and_print_sscanf_snprintf(benchmark::State &state)
{
    std::vector<uint32_range> ranges;
    ranges.reserve(64);
    char out[1024];
    for (auto _ : state) {
        read_list_naive(ranges);
        benchmark::DoNotOptimize(print_list_naive(ranges, out, sizeof out));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ranges.size()));
}
BENCHMARK(BM_range_list_read_and_print_sscanf_snprintf);

void BM_range_list_read(benchmark::State &state)
{
    std::vector<uint32_range> ranges;
    ranges.reserve(64);
    for (auto _ : state) {
        read_list(ranges);
        benchmark::DoNotOptimize(ranges.data());
    }
    // The 64 here must match the loop bound in range_list, or the reported rate is wrong.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_range_list_read);

void BM_range_list_read_sscanf(benchmark::State &state)
{
    std::vector<uint32_range> ranges;
    ranges.reserve(64);
    for (auto _ : state) {
        read_list_naive(ranges);
        benchmark::DoNotOptimize(ranges.data());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_range_list_read_sscanf);

void BM_range_list_print(benchmark::State &state)
{
    // Reading happens before the loop, so only printing is timed.
    const std::vector<uint32_range> ranges = parsed_ranges();
    char out[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(print_list(ranges, out, sizeof out));
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_range_list_print);

void BM_range_list_print_snprintf(benchmark::State &state)
{
    // The input comes from the library's iterator here too, so both print benchmarks format the
    // same ranges.
    const std::vector<uint32_range> ranges = parsed_ranges();
    char out[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(print_list_naive(ranges, out, sizeof out));
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_range_list_print_snprintf);

} // namespace
