// The change-log walk over 1 000, 4 000 and 16 000 objects with a few
// changes, objects in their slots and shuffled, beside the plain walk that
// scans the other array for every object. The keyed walk
// (log_configs_diff_keyed, objects found through a hash of their key) is
// measured on the shuffled configurations: its target is to stay within 3x
// of the walk over objects in their slots, and to grow linearly.
//
// Release build, one core (taskset -c 3), medians of 5, 2027-01-04 (the
// host busy with other builds), in microseconds and comparator calls per
// object:
//   objects   in place      shuffled           shuffled, keyed
//    1 000     44  (4.0)      1 557  (1 003)      52  (2.0)
//    4 000    179  (4.0)     23 862  (4 002)     220  (2.0)
//   16 000    722  (4.0)    398 932 (16 001)   1 621  (2.0)
// The keyed walk makes two comparisons per object at every size (the
// renamed object of the in-place walk costs it two scans); its time per
// object grows from 52 to 101 ns between 1 000 and 16 000 objects as the
// shuffled objects and the chain table stop fitting the nearer caches:
// 2.2x of the in-place walk at 16 000.

#include <vynconfig/changelog.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Both arrays of a comparison hold this record: key pairs a running object with its candidate, and
// value is the one attribute compared. The explicit pad puts value at offset 8 without hidden
// padding.
struct object {
    std::uint32_t key;
    std::uint8_t flags; // bit 0: in use
    std::uint8_t pad[3];
    std::int32_t value;
};

std::size_t comparisons = 0;

int same_key(const void *c, const void *r)
{
    ++comparisons;
    return static_cast<const object *>(c)->key != static_cast<const object *>(r)->key;
}

// The text sits in one static buffer, so a returned prefix is good only until the next call. The
// longest, "rule 4294967295", has 15 characters and fits.
const char *prefix_of(const void *obj)
{
    static char prefix[32];
    std::snprintf(prefix, sizeof prefix, "rule %u", static_cast<const object *>(obj)->key);
    return prefix;
}

// The attribute arrives as an untyped pointer, so memcpy reads it without assuming its type or
// alignment.
int value_is_default(const void *attr)
{
    std::int32_t v;
    std::memcpy(&v, attr, sizeof v);
    return v == 0;
}

// Takes the place of the running object when a candidate is new; its value is 0, which
// value_is_default accepts as the default.
const object none_object{};
// Both walks report by raising this count. It must be reset before each walk, or the "lines"
// counter would add up all iterations.
std::size_t lines = 0;

// Has the shape of a printf-like logger but formats nothing, which keeps the cost of output out of
// the timing.
void count_line(const char *, ...)
{
    ++lines;
}

// Counts one line for an object that came or went. In plain_walk a null candidate means removed
// and a null running object means added.
void existence(const void *, const void *, const void *, const char *)
{
    ++lines;
}

void attrs(const void *c, const void *r, const char *prefix)
{
    const auto *co = static_cast<const object *>(c);
    const auto *ro = r != nullptr ? static_cast<const object *>(r) : &none_object;
    log_attr_changes(&co->value, &ro->value, prefix, "value", value_is_default, cb_digit_stringize, count_line,
                     sizeof co->value, 12);
}

constexpr log_diff_cbs cbs{cb_default_next_idx, existence, same_key, prefix_of, attrs};

// A running configuration of n objects and a candidate with a few changes:
// one in a hundred values changed, one object gone, one new in its slot;
// shuffled, the candidate's objects are in another order.
struct configs {
    std::vector<object> running, candidate;
};

// For n = 1000 the keys are 1 to 1000 and slots 0, 100, ... 900 get a new value. Slot 500 also
// gets key 1001, so key 501 is gone, key 1001 is new and nine paired objects differ in value. n
// must be above 0, because slot n / 2 is written without a test.
configs make(std::size_t n, bool shuffled)
{
    configs c;
    for (std::size_t i = 0; i < n; ++i)
        c.running.push_back(object{static_cast<std::uint32_t>(i + 1), 1, {}, static_cast<std::int32_t>(i % 7)});
    c.candidate = c.running;
    for (std::size_t i = 0; i < n; i += 100)
        c.candidate[i].value += 1;
    c.candidate[n / 2].key = static_cast<std::uint32_t>(n + 1);
    // The fixed seed gives the library and the plain walk the same order to work on.
    if (shuffled)
        std::shuffle(c.candidate.begin(), c.candidate.end(), std::mt19937{42});
    return c;
}

// The walk as it reads plainly: for every object, scan the other array.
const void *scan(const object *objects, int n, const object &obj, bool among_candidates)
{
    // Starting at -1 asks for the first index, and a negative result ends the walk. same_key takes
    // the candidate first, so among_candidates decides which side the scanned element is passed
    // on.
    for (int j = cb_default_next_idx(objects, -1, sizeof(object), n); j >= 0;
         j = cb_default_next_idx(objects, j, sizeof(object), n))
        if ((among_candidates ? same_key(&objects[j], &obj) : same_key(&obj, &objects[j])) == 0)
            return &objects[j];
    return nullptr;
}

// The first pass finds running objects with no candidate, the second handles new and changed
// candidates. In place, the match for slot i comes after about i + 1 comparisons, so 16 000
// objects cost roughly 128 million in each pass.
void plain_walk(const configs &c)
{
    const int n = static_cast<int>(c.running.size());
    for (int i = cb_default_next_idx(c.running.data(), -1, sizeof(object), n); i >= 0;
         i = cb_default_next_idx(c.running.data(), i, sizeof(object), n))
        if (scan(c.candidate.data(), n, c.running[i], true) == nullptr)
            existence(nullptr, &c.running[i], nullptr, prefix_of(&c.running[i]));
    for (int i = cb_default_next_idx(c.candidate.data(), -1, sizeof(object), n); i >= 0;
         i = cb_default_next_idx(c.candidate.data(), i, sizeof(object), n)) {
        const void *r = scan(c.running.data(), n, c.candidate[i], false);
        // Both uses below share this one prefix; calling prefix_of again in between would
        // overwrite it.
        const char *prefix = prefix_of(&c.candidate[i]);
        if (r == nullptr)
            existence(&c.candidate[i], nullptr, nullptr, prefix);
        // Runs for new objects too: attrs turns the null r into none_object, so their values are
        // compared with the default.
        attrs(&c.candidate[i], r, prefix);
    }
}

std::uint64_t key_of(const void *obj)
{
    return static_cast<const object *>(obj)->key;
}

enum class walk { library, keyed, plain };

void run(benchmark::State &state, bool shuffled, walk how)
{
    const configs c = make(static_cast<std::size_t>(state.range(0)), shuffled);
    const int n = static_cast<int>(c.running.size());
    for (auto _ : state) {
        lines = 0;
        comparisons = 0;
        switch (how) {
        case walk::library:
            log_configs_diff(c.candidate.data(), c.running.data(), nullptr, sizeof(object), n, cbs);
            break;
        case walk::keyed:
            log_configs_diff_keyed(c.candidate.data(), c.running.data(), nullptr, sizeof(object), n, cbs, key_of);
            break;
        case walk::plain:
            plain_walk(c);
            break;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["comparisons_per_object"] = static_cast<double>(comparisons) / n;
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_log_configs_diff_in_place(benchmark::State &s) { run(s, false, walk::library); }
void BM_log_configs_diff_shuffled(benchmark::State &s) { run(s, true, walk::library); }
void BM_log_configs_diff_keyed_shuffled(benchmark::State &s) { run(s, true, walk::keyed); }
void BM_plain_walk_in_place(benchmark::State &s) { run(s, false, walk::plain); }
void BM_plain_walk_shuffled(benchmark::State &s) { run(s, true, walk::plain); }

BENCHMARK(BM_log_configs_diff_in_place)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_log_configs_diff_shuffled)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_log_configs_diff_keyed_shuffled)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plain_walk_in_place)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plain_walk_shuffled)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

} // namespace
