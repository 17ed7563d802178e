// Display-name parsing, short and long forms: the library's reader against
// the same number patterns read with sscanf (same word split and type step,
// same validity check), over the same names in the same run.
#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Both lists name the same eight interfaces in the same order, so the short and long runs differ
// only in spelling and spacing.
const std::vector<const char *> short_names = {
    "gi1/0/3", "te1/0/24.100", "gi1/0/3.100.200", "hu2/0/1", "po1/2", "po12.100", "lo5", "br17",
};
const std::vector<const char *> long_names = {
    "gigabitethernet 1/0/3",          "tengigabitethernet 1/0/24.100", "gigabitethernet 1/0/3.100.200",
    "hundredgigabitethernet 2/0/1",   "port-channel 1/2",              "port-channel 12.100",
    "loopback 5",                     "bridge 17",
};

// One sscanf pattern: matched (all fields and nothing after), next (fewer
// fields), or refused (text after the last field).
enum class outcome { matched, next, refused };

// Each fmt must end in %n directly after its last field, and want counts the fields alone, because
// sscanf leaves %n out of its return value. A failed pattern may already have stored its leading
// fields.
template <class... T>
outcome scan(const char *num, const char *fmt, int want, T *...fields)
{
    int used = -1;
    const int got = std::sscanf(num, fmt, fields..., &used);
    if (got != want)
        return outcome::next;
    return num[used] == '\0' ? outcome::matched : outcome::refused;
}

// The type in d on entry only picks the family of patterns. For ports and channels the final type
// follows from which pattern matched, so "gi" with 1/0/3.100 ends up as a sub-interface.
int sscanf_numbers(iface_desc &d, const char *num)
{
    unsigned char unit = 0, slot = 0;
    unsigned short number = 0, vid = IFACE_VID_NONE, inner = IFACE_VID_NONE;
    const int type = d.type;
    outcome o;
    if (type <= IFACE_TYPE_PORT_OOB || (type >= IFACE_TYPE_PORT_GIG_SUB && type <= IFACE_TYPE_PORT_OOB_SUB) ||
        (type >= IFACE_TYPE_PORT_GIG_QINQ && type <= IFACE_TYPE_PORT_OOB_QINQ)) {
        // Brings any of the three port variants back to its base type: 1, 12 and 22 all give 1.
        // Adding 11 or 21 then selects the variant with one or two vids.
        const int port = type % 11 == type ? type : type >= 21 ? type - 21 : type - 11;
        if ((o = scan(num, "%hhu/%hhu/%hu.%hu.%hu%n", 5, &unit, &slot, &number, &vid, &inner)) == outcome::next) {
            inner = IFACE_VID_NONE;
            if ((o = scan(num, "%hhu/%hhu/%hu.%hu%n", 4, &unit, &slot, &number, &vid)) == outcome::next) {
                vid = IFACE_VID_NONE;
                o = scan(num, "%hhu/%hhu/%hu%n", 3, &unit, &slot, &number);
                d.type = static_cast<signed char>(port);
            } else {
                d.type = static_cast<signed char>(port + 11);
            }
        } else {
            d.type = static_cast<signed char>(port + 21);
        }
    } else if (type == IFACE_TYPE_PORT_CHANNEL || type == IFACE_TYPE_TRUNK_SUB || type == IFACE_TYPE_TRUNK_QINQ) {
        struct form {
            const char *fmt;
            int fields;
            bool unit;
            signed char type;
        };
        // Order matters, since text left after a full match refuses the name and ends the search.
        // Tried early, "%hhu/%hu%n" would take 1/2 from 1/2.100 and refuse it, and "%hu%n" would
        // stop at the slash of 1/2.
        static const form forms[] = {
            {"%hhu/%hu.%hu.%hu%n", 4, true, IFACE_TYPE_TRUNK_QINQ}, {"%hhu/%hu.%hu%n", 3, true, IFACE_TYPE_TRUNK_SUB},
            {"%hhu/%hu%n", 2, true, IFACE_TYPE_PORT_CHANNEL},       {"%hu.%hu.%hu%n", 3, false, IFACE_TYPE_TRUNK_QINQ},
            {"%hu.%hu%n", 2, false, IFACE_TYPE_TRUNK_SUB},          {"%hu%n", 1, false, IFACE_TYPE_PORT_CHANNEL},
        };
        o = outcome::next;
        for (const form &f : forms) {
            vid = inner = IFACE_VID_NONE;
            // Forms without a unit get 10 added, which separates equal field counts: three fields
            // give 3 with a unit and 13 without.
            switch (f.fields + (f.unit ? 0 : 10)) {
            case 4: o = scan(num, f.fmt, 4, &unit, &number, &vid, &inner); break;
            case 3: o = scan(num, f.fmt, 3, &unit, &number, &vid); break;
            case 2: o = scan(num, f.fmt, 2, &unit, &number); break;
            case 13: o = scan(num, f.fmt, 3, &number, &vid, &inner); break;
            case 12: o = scan(num, f.fmt, 2, &number, &vid); break;
            default: o = scan(num, f.fmt, 1, &number); break;
            }
            if (o != outcome::next) {
                // The unit patterns run first and store a number before failing at the missing
                // slash: 12.100 leaves 12 in unit.
                if (!f.unit)
                    unit = 0;
                d.type = f.type;
                break;
            }
        }
    } else {
        o = scan(num, "%hu%n", 1, &number);
    }
    if (o != outcome::matched)
        return -1;
    // Reached only on a full match, so a refused text leaves these fields of d as they were,
    // though d.type may have changed.
    d.unit = unit;
    d.slot = slot;
    d.number = number;
    d.vid = vid;
    d.innervid = inner;
    return 0;
}

// The display-name steps around the sscanf number step.
int sscanf_parse(const char *str, iface_desc &d)
{
    d = iface_desc_make(IFACE_TYPE_UNSET);
    const char *word = str + std::strspn(str, " \t");
    if (*word == '\0')
        return -1;
    const char *word_end = word + std::strcspn(word, " \t");
    const char *second = word_end + std::strspn(word_end, " \t");
    const bool spaced = *second != '\0';
    char num[48];
    if (spaced) {
        // A number text longer than 47 characters is cut to fit.
        std::snprintf(num, sizeof num, "%s", second);
    } else {
        const char *digit = std::strpbrk(word, "0123456789");
        if (digit == nullptr || digit >= word_end)
            return -1;
        // Copies from the first digit to the end of the word, so gi1/0/3 gives 1/0/3 and trailing
        // blanks are dropped.
        std::snprintf(num, sizeof num, "%.*s", static_cast<int>(word_end - digit), digit);
    }
    int type = -1;
    // Here 0 means failure, unlike the other parse calls in this benchmark.
    if (VYNconfig_iface_desc_str_parse_type(word, &type) == 0)
        return -1;
    d.type = static_cast<signed char>(type);
    if (!spaced && VYNconfig_iface_desc_is_tunnel(&d))
        return -1;
    // sscanf skips blanks before a number and would accept "1/ 0/3", so they are refused here.
    // Starting at num + 1 is in bounds because num holds at least one character.
    for (const char *c = num + 1; *c != '\0'; ++c)
        if (*c <= ' ' || *c >= 0x7f)
            return -1;
    if (sscanf_numbers(d, num) != 0)
        return -1;
    return VYNconfig_iface_desc_is_valid(d) ? 0 : -1;
}

void check_same_results(const std::vector<const char *> &names)
{
    for (const char *n : names) {
        iface_desc a, b;
        // A mismatch is only reported on stderr; the benchmark still runs.
        if (VYNconfig_iface_parse_desc_try(n, &a) != 0 || sscanf_parse(n, b) != 0 || std::memcmp(&a, &b, sizeof a) != 0)
            std::fprintf(stderr, "results differ for '%s'\n", n);
    }
}

void parse_display_library(benchmark::State &state, const std::vector<const char *> &names)
{
    // Runs before the timed loop, so its cost stays out of the result.
    check_same_results(names);
    iface_desc d;
    for (auto _ : state)
        for (const char *n : names) {
            benchmark::DoNotOptimize(VYNconfig_iface_parse_desc_try(n, &d));
            benchmark::DoNotOptimize(d);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void parse_display_sscanf(benchmark::State &state, const std::vector<const char *> &names)
{
    iface_desc d;
    for (auto _ : state)
        for (const char *n : names) {
            benchmark::DoNotOptimize(sscanf_parse(n, d));
            benchmark::DoNotOptimize(d);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

} // namespace

BENCHMARK_CAPTURE(parse_display_library, short_names, short_names);
BENCHMARK_CAPTURE(parse_display_sscanf, short_names, short_names);
BENCHMARK_CAPTURE(parse_display_library, long_names, long_names);
BENCHMARK_CAPTURE(parse_display_sscanf, long_names, long_names);
