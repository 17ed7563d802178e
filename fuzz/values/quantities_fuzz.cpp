// Times of day, bandwidths, counter actions and date-time ranges: what
// parses prints back and reads again to the same record; a refusal leaves
// the record untouched.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// One text goes through four independent checks in turn: time, bandwidth, action and date range.
// Each parses into its own record, ends quietly on a refusal, and otherwise prints the record and
// has reads_back parse that print and compare.
void time_round_trip(const std::string &text)
{
    time_of_day t;
    if (!vyn::fuzz::parse_or_unchanged(text, t, VYNconfig_time_parse))
        return;
    char *printed = VYNconfig_time_stringize(&t);
    // Null is required exactly when the hour or minute needs more than two digits.
    VYN_FUZZ_ASSERT((printed != nullptr) == (t.hour <= 99 && t.minute <= 99));
    if (printed != nullptr)
        vyn::fuzz::reads_back(printed, t, VYNconfig_time_parse);
    // The caller owns the printed text; free also accepts the null of an unprintable time.
    std::free(printed);
}

void bandwidth_round_trip(const std::string &text, std::size_t out_size)
{
    bandwidth b;
    if (!vyn::fuzz::parse_or_unchanged(text, b, VYNconfig_bandwidth_parse))
        return;
    VYN_FUZZ_ASSERT(b.unit <= BANDWIDTH_UNIT_G);
    char printed[VYN_BANDWIDTH_STRLEN];
    VYN_FUZZ_ASSERT(VYNconfig_bandwidth_stringize(&b, printed, sizeof printed) == 0);
    vyn::fuzz::reads_back(printed, b, VYNconfig_bandwidth_parse);
    // The second print must succeed exactly when the text and its NUL fit: five characters need an
    // out_size of 6, and 5 must fail.
    auto bounded = vyn::fuzz::exact_buffer(out_size);
    VYN_FUZZ_ASSERT((VYNconfig_bandwidth_stringize(&b, bounded.data(), out_size) == 0) ==
                    (std::strlen(printed) < out_size));
}

void action_round_trip(const std::string &text)
{
    action_int ai;
    if (!vyn::fuzz::parse_or_unchanged(text, ai, VYNconfig_action_int_parse))
        return;
    char printed[VYN_ACTION_INT_STRLEN];
    VYN_FUZZ_ASSERT(VYNconfig_action_int_stringize(printed, sizeof printed, &ai) == 0);
    vyn::fuzz::reads_back(printed, ai, VYNconfig_action_int_parse);
}

// A range prints as its two moments in the reading format, joined by "-".
void date_range_round_trip(const std::string &text)
{
    range_date_time r;
    if (!vyn::fuzz::parse_or_unchanged(text, r, VYNconfig_range_date_time_parse))
        return;
    char start[64], stop[64];
    struct tm a {}, b {};
    const time_t ta = r.start, tb = r.stop;
    VYN_FUZZ_ASSERT(VYNconfig_date_time_to_date(&ta, &a) == 0 && VYNconfig_date_time_to_date(&tb, &b) == 0);
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so this
    // must hold before start is used.
    VYN_FUZZ_ASSERT(std::strftime(start, sizeof start, VYN_DATE_TIME_FORMAT, &a) != 0);
    VYN_FUZZ_ASSERT(std::strftime(stop, sizeof stop, VYN_DATE_TIME_FORMAT, &b) != 0);
    const std::string printed = std::string(start) + "-" + stop;
    vyn::fuzz::reads_back(printed.c_str(), r, VYNconfig_range_date_time_parse);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Runs once, before the first parse. In a zone with clock changes a repeated hour could read
    // back as a different moment.
    static const bool zone = [] {
        ::setenv("TZ", "UTC0", 1); // every local moment exists once
        ::tzset();
        return true;
    }();
    (void)zone;
    // Sizes run from 0 to VYN_BANDWIDTH_STRLEN + 1, covering no room at all and more than the full
    // buffer.
    const std::size_t out_size = vyn::fuzz::take_byte(data, size) % (VYN_BANDWIDTH_STRLEN + 2);
    const std::string text = vyn::fuzz::text(data, size);
    time_round_trip(text);
    bandwidth_round_trip(text, out_size);
    action_round_trip(text);
    date_range_round_trip(text);
    return 0;
}
