// The 32-bit integer readers.
#include "capture.hpp"

#include <vynconfig/foundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using vyn::test::log_capture;

namespace {

// One text with its base, shared by both readers. The value 0 in the failing rows is a filler that
// is never compared.
struct read_case {
    const char *text;
    int base;
    int result;
    long value;        // stored on success
    const char *line;  // expected line of VYNconfig_str_to_int, or ""
};

// Base 0 lets the prefix choose: "0x1f" is 31 and "017" is octal 15. The limits of the 32-bit
// range are followed by their first neighbours outside it. 4294967296 is 2 to the power 32, which
// would turn into 0 if it were cut to 32 bits instead of refused. The number in brackets in the
// "not digit" lines is the length passed in.
const read_case cases[] = {
    {"12", 10, 0, 12, ""},
    {"-12", 10, 0, -12, ""},
    {"2147483647", 10, 0, 2147483647, ""},
    {"-2147483648", 10, 0, -2147483648L, ""},
    {"0x1f", 0, 0, 31, ""},
    {"ff", 16, 0, 255, ""},
    {"017", 0, 0, 15, ""},
    {"12a", 10, 1, 0, "<VYNconfig_str_to_int> '12a'(3) is not digit"},
    {"abc", 10, 1, 0, "<VYNconfig_str_to_int> 'abc'(3) is not digit"},
    {"12 ", 10, 1, 0, "<VYNconfig_str_to_int> '12 '(3) is not digit"},
    {"2147483648", 10, 1, 0, "<VYNconfig_str_to_int> '2147483648' oversize integer"},
    {"-2147483649", 10, 1, 0, "<VYNconfig_str_to_int> '-2147483649' oversize integer"},
    {"99999999999999999999", 10, 1, 0, "<VYNconfig_str_to_int> '99999999999999999999' oversize integer"},
    {"4294967296", 10, 1, 0, "<VYNconfig_str_to_int> '4294967296' oversize integer"},
    {"12", 1, 1, 0, "<VYNconfig_str_to_int> base '1' not supported"},
    {"12", 37, 1, 0, "<VYNconfig_str_to_int> base '37' not supported"},
};

} // namespace

// Every case through read: its result, the value stored on success and the
// sentinel kept on failure, and the line as expected_line gives it.
template <class T, class Read, class Line>
void read_every_case(Read read, Line expected_line)
{
    for (const read_case &c : cases) {
        // A new capture for each case, so a line is compared with the case that wrote it.
        log_capture log;
        // No case yields -7, so it can stand for an untouched output.
        T value = -7;
        EXPECT_EQ(read(c.text, std::strlen(c.text), c.base, &value), c.result) << c.text;
        EXPECT_EQ(value, c.result == 0 ? c.value : -7) << c.text;
        // The table has the lines of the int reader. The caller's function turns them into those
        // of the reader under test, and an empty line still means that nothing is logged.
        const std::string line = expected_line(std::string{c.line});
        if (line.empty())
            EXPECT_TRUE(log.texts().empty()) << c.text;
        else
            EXPECT_EQ(log.texts(), std::vector<std::string>{line}) << c.text;
    }
}

TEST(str_to_int, reads_whole_32_bit_numbers)
{
    read_every_case<int>(VYNconfig_str_to_int, [](std::string line) { return line; });
}

TEST(str_to_lint, has_the_targets_32_bit_range_and_its_own_message)
{
    // Derives the other reader's line from the table. "<VYNconfig_str_to_int> '2147483648'
    // oversize integer" becomes "<VYNconfig_str_to_lint> '2147483648' oversize long integer". An
    // empty line contains neither text and stays empty. The expected results do not change, so
    // values past 32 bits are refused even where long is wider.
    read_every_case<long>(VYNconfig_str_to_lint, [](std::string line) {
        if (auto at = line.find("VYNconfig_str_to_int"); at != std::string::npos)
            line.replace(at, std::strlen("VYNconfig_str_to_int"), "VYNconfig_str_to_lint");
        if (auto at = line.find("oversize integer"); at != std::string::npos)
            line.replace(at, std::strlen("oversize integer"), "oversize long integer");
        return line;
    });
}

TEST(str_to_int, arguments_are_checked_before_reading)
{
    log_capture log;
    int value = 0;
    EXPECT_EQ(VYNconfig_str_to_int(nullptr, 2, 10, &value), 1);
    EXPECT_EQ(VYNconfig_str_to_int("12", 0, 10, &value), 1);
    EXPECT_EQ(VYNconfig_str_to_int("12", 2, 10, nullptr), 1);
    // Both the length and the output are bad here, but one line is expected, about the length. The
    // length is thus checked before the output pointer, and the first failed check ends the call.
    EXPECT_EQ(VYNconfig_str_to_lint("12", 0, 10, nullptr), 1);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
        "<vyn_test(4242):VYNconfig_str_to_int:N> PTR_IS_NULL: str",
        "<vyn_test(4242):VYNconfig_str_to_int:N> IS_LE check failed: str_len (0 <= 0) !!!",
        "<vyn_test(4242):VYNconfig_str_to_int:N> PTR_IS_NULL: data",
        "<vyn_test(4242):VYNconfig_str_to_lint:N> IS_LE check failed: str_len (0 <= 0) !!!",
    }));
}

TEST(str_to_int, a_text_without_digits_is_refused)
{
    log_capture log;
    int value = 5;
    // The length of 1 gets past the length check, and the single character it covers is the
    // terminator. The refusal therefore comes from the reading itself, and value stays 5.
    EXPECT_EQ(VYNconfig_str_to_int("", 1, 10, &value), 1);
    EXPECT_EQ(value, 5);
}
