// The number reader: what it reads, what it refuses, and that a refusal
// leaves the output (and the text of a prefix read) alone.
#include "foundation/numbers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

using namespace vyn::num;

namespace {

// One text read into a 16-bit field, with the status it must give.
struct case_row {
    std::string_view text;
    int base;
    flags f;
    // empty means that no digit of the base stands at the front, so "-1" and "g" are empty too.
    // junk means that digits were read but something follows them, as in "12a".
    status expected;
    std::uint64_t value; // on ok
};

// Into a 16-bit field.
const case_row u16_cases[] = {
    {"0", 10, {}, status::ok, 0},
    {"65535", 10, {}, status::ok, 65535},
    {"00065535", 10, {}, status::ok, 65535},
    {"65536", 10, {}, status::overflow, 0},
    {"99999999999999999999999", 10, {}, status::overflow, 0},
    {"", 10, {}, status::empty, 0},
    {"-1", 10, {}, status::empty, 0},
    {"+1", 10, {}, status::empty, 0},
    {" 1", 10, {}, status::empty, 0},
    {"1 ", 10, {}, status::junk, 0},
    {"12a", 10, {}, status::junk, 0},
    {"ffff", 16, {}, status::ok, 0xffff},
    {"FfFf", 16, {}, status::ok, 0xffff},
    {"10000", 16, {}, status::overflow, 0},
    {"0x1f", 16, {}, status::junk, 0},          // no prefix unless asked
    {"0x1f", 16, allow_hex_prefix, status::ok, 0x1f},
    {"0X1F", 16, allow_hex_prefix, status::ok, 0x1f},
    {"0x", 16, allow_hex_prefix, status::junk, 0}, // 0, then "x"
    {"0x1f", 10, allow_hex_prefix, status::junk, 0}, // decimal takes no prefix
    {"g", 16, {}, status::empty, 0},
    {"12", 1, {}, status::bad_base, 0},
    {"12", 37, {}, status::bad_base, 0},
    {"777", 8, {}, status::ok, 0777},
    {"8", 8, {}, status::empty, 0},
};

} // namespace

TEST(number_reader, reads_whole_texts_and_refuses_everything_else_without_touching_the_output)
{
    for (const case_row &c : u16_cases) {
        // 4242 is the expected value of no row, so it shows whether a refused read wrote to the
        // output.
        std::uint16_t out = 4242;
        EXPECT_EQ(parse(c.text, out, c.base, c.f), c.expected) << c.text;
        // A refusal must leave 4242 in place, so the row's value counts only for ok.
        EXPECT_EQ(out, c.expected == status::ok ? c.value : 4242U) << c.text;
        EXPECT_EQ(read(c.text, out, c.base, c.f), c.expected == status::ok) << c.text;
    }
}

TEST(number_reader, refuses_what_does_not_fit_each_field_width)
{
    std::uint8_t u8 = 1;
    EXPECT_TRUE(read("255", u8));
    EXPECT_FALSE(read("256", u8));
    // Hexadecimal 100 is 256, one more than eight bits hold: the limit applies to the value, not
    // to the number of digits.
    EXPECT_FALSE(read("100", u8, 16));
    std::uint32_t u32 = 1;
    EXPECT_TRUE(read("4294967295", u32));
    EXPECT_FALSE(read("4294967296", u32));
    EXPECT_TRUE(read("ffffffff", u32, 16));
    EXPECT_FALSE(read("100000000", u32, 16));
    std::uint64_t u64 = 1;
    EXPECT_TRUE(read("18446744073709551615", u64));
    EXPECT_FALSE(read("18446744073709551616", u64));
    std::int32_t i32 = 1;
    EXPECT_TRUE(read("2147483647", i32));
    EXPECT_FALSE(read("2147483648", i32));
    EXPECT_FALSE(read("-1", i32)); // no sign unless asked
    // The lowest value has a magnitude of 2147483648, one more than the positive limit, so the
    // sign must be taken into account before the range is checked.
    EXPECT_TRUE(read("-2147483648", i32, 10, allow_minus));
    EXPECT_EQ(i32, INT32_MIN);
    EXPECT_FALSE(read("-2147483649", i32, 10, allow_minus));
    // A sign alone is no number; at least one digit must follow it.
    EXPECT_FALSE(read("-", i32, 10, allow_minus));
    EXPECT_FALSE(read("--1", i32, 10, allow_minus));
    EXPECT_FALSE(read("+1", i32, 10, allow_minus));
    EXPECT_TRUE(read("+2147483647", i32, 10, allow_plus));
    EXPECT_EQ(i32, INT32_MAX);
    EXPECT_FALSE(read("+2147483648", i32, 10, allow_plus));
    // Allowing both signs still allows only one of them in a text.
    EXPECT_FALSE(read("+-1", i32, 10, allow_minus | allow_plus));
    EXPECT_FALSE(read("-+1", i32, 10, allow_minus | allow_plus));
    EXPECT_FALSE(read("+", i32, 10, allow_plus));
    std::int8_t i8 = 1;
    EXPECT_TRUE(read("-128", i8, 10, allow_minus));
    EXPECT_EQ(i8, -128);
    EXPECT_FALSE(read("128", i8));
}

TEST(number_reader, prefix_reads_advance_past_the_digits_only_on_success)
{
    std::string_view text = "12/0/5";
    std::uint8_t unit = 0;
    // The view itself is moved forward: 12 is read, the slash stops the read, and "/0/5" is left
    // for the next one.
    ASSERT_TRUE(read_prefix(text, unit));
    EXPECT_EQ(unit, 12);
    EXPECT_EQ(text, "/0/5");

    // 300 doesn't fit eight bits. The text must stay whole, and unit must keep the 12 of the
    // earlier read.
    text = "300/1";
    EXPECT_EQ(parse_prefix(text, unit), status::overflow);
    EXPECT_EQ(text, "300/1");
    EXPECT_EQ(unit, 12);

    text = "/1";
    EXPECT_EQ(parse_prefix(text, unit), status::empty);
    EXPECT_EQ(text, "/1");

    text = "0xffz";
    std::uint32_t v = 0;
    // The prefix is consumed with the digits, and "z" ends the number because it is no hexadecimal
    // digit.
    ASSERT_TRUE(read_prefix(text, v, 16, allow_hex_prefix));
    EXPECT_EQ(v, 0xffU);
    EXPECT_EQ(text, "z");
}

TEST(number_reader, range_reads_refuse_values_outside_the_range)
{
    std::uint16_t vid = 7;
    // Both ends of the range belong to it, so 1 and 4094 are accepted.
    EXPECT_TRUE(read_in<std::uint16_t>("1", vid, 1, 4094));
    EXPECT_TRUE(read_in<std::uint16_t>("4094", vid, 1, 4094));
    EXPECT_EQ(vid, 4094);
    EXPECT_FALSE(read_in<std::uint16_t>("0", vid, 1, 4094));
    EXPECT_FALSE(read_in<std::uint16_t>("4095", vid, 1, 4094));
    // This one already fails to fit 16 bits, whereas 0 and 4095 fit the field and are refused by
    // the range alone.
    EXPECT_FALSE(read_in<std::uint16_t>("70000", vid, 1, 4094));
    EXPECT_EQ(vid, 4094);
}

TEST(number_reader, reads_enumerations_as_their_underlying_type_and_at_compile_time)
{
    // No enumerators are needed: with a fixed underlying type, any value from 0 to 255 is valid
    // for the enumeration, so 200 is read and 300 is refused.
    enum class small : std::uint8_t {};
    small s{};
    EXPECT_TRUE(read("200", s));
    EXPECT_EQ(static_cast<int>(s), 200);
    EXPECT_FALSE(read("300", s));
    // A failed read would give 0 and break the static_assert, so this shows that the reader works
    // in a constant expression and gets the right value there.
    constexpr auto at_compile_time = [] {
        unsigned v = 0;
        return read("1234", v) ? v : 0U;
    }();
    static_assert(at_compile_time == 1234);
}
