// Hex text to and from characters and bytes.
#include "capture.hpp"

#include <vynconfig/foundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using vyn::test::channel;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

TEST(ascii_to_hex, writes_marker_and_lower_case_pairs)
{
    log_capture log;
    // Two characters for the marker, two for each of the three bytes, one for the terminator.
    char hex[9];
    EXPECT_EQ(ascii_to_hex(hex, "abc", sizeof hex), 0);
    EXPECT_STREQ(hex, "0x616263");
    // The debug lines tell the lengths and not the texts, so converted content does not reach the
    // log.
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-D-DBG: <ascii_to_hex> ASCII string: <3 characters>",
        "%VYN_CONFIG-D-DBG: <ascii_to_hex>   HEX string: <8 characters>",
    }));
    // A byte above 0x7f has to give exactly two digits. Taken as a negative char and widened, it
    // would print as ffffffff.
    char high[7];
    EXPECT_EQ(ascii_to_hex(high, "\xff\x01", sizeof high), 0);
    EXPECT_STREQ(high, "0xff01");
}

TEST(ascii_to_hex, a_small_buffer_cuts_the_text_and_says_so_per_byte_left)
{
    log_capture log;
    // Five characters fit: the marker, "61" and the first digit of "62". The return value is still
    // 0, so a caller cannot tell a cut from it.
    char hex[6];
    EXPECT_EQ(ascii_to_hex(hex, "abc", sizeof hex), 0);
    EXPECT_STREQ(hex, "0x616");
    // One line, for c: it finds the buffer full already, while b still placed one digit and wrote
    // none.
    EXPECT_EQ(log.texts(channel::plain), strings{"<ascii_to_hex> VYNconfig_strlcat: hex_str is full !!!\n"});

    log.clear();
    // Here the marker itself is cut to "0", so both a and b find the buffer full and two lines
    // follow.
    char tiny[2];
    EXPECT_EQ(ascii_to_hex(tiny, "ab", sizeof tiny), 0);
    EXPECT_STREQ(tiny, "0");
    EXPECT_EQ(log.texts(channel::plain).size(), 2u);
}

TEST(ascii_to_hex, refuses_size_zero_and_null)
{
    log_capture log;
    char hex[4] = "xyz";
    // Size 0 is refused without a line and without touching the buffer, while a null argument
    // writes a check line.
    EXPECT_EQ(ascii_to_hex(hex, "a", 0), -1);
    EXPECT_STREQ(hex, "xyz");
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(ascii_to_hex(nullptr, "a", 4), -1);
    EXPECT_EQ(ascii_to_hex(hex, nullptr, 4), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):ascii_to_hex:N> PTR_IS_NULL: hex_str",
        "<vyn_test(4242):ascii_to_hex:N> PTR_IS_NULL: ascii_str",
    }));
}

TEST(hex_to_ascii, reads_pairs_with_or_without_marker)
{
    log_capture log;
    char text[8];
    EXPECT_EQ(hex_to_ascii("0x616263", text, sizeof text), 0);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-D-DBG: <hex_to_ascii>   HEX string: <8 characters>",
        "%VYN_CONFIG-D-DBG: <hex_to_ascii> ASCII string: <3 characters>",
    }));
    // No marker, and upper and lower case digits in one text.
    EXPECT_EQ(hex_to_ascii("4A4b", text, sizeof text), 0);
    EXPECT_STREQ(text, "JK");
}

// One refused input: the text, the size claimed for the output and the lines expected, in order.
struct hex_refusal {
    const char *hex;
    size_t size;
    strings lines;
};

TEST(hex_to_ascii, refusals)
{
    // "-1" is refused because it reads as a negative number, hence FFFFFFFF. "0x" has no digits
    // left after its marker. "616263" needs four bytes with the terminator, so a size of 3
    // overflows.
    const hex_refusal cases[] = {
        {"616", 8, {"<hex_to_ascii> hex must be odd: '<3 characters>'"}},
        {"0a", 8, {"<hex_to_ascii> char '0A' not printable"}},
        {"-1", 8, {"<hex_to_ascii> char 'FFFFFFFF' not printable"}},
        {"6g", 8, {"<hex_to_ascii> wrong hex format: '<2 characters>'"}},
        {"0x", 8, {"<vyn_test(4242):hex_to_ascii:N> IS_EQ check failed: hex_len (0 == 0) !!!"}},
        {"61", 0, {"<vyn_test(4242):hex_to_ascii:N> IS_EQ check failed: ascii_size (0 == 0) !!!"}},
        {"616263", 3,
         {"<VYNconfig_snprintf> buffer overflow", "<vyn_test(4242):hex_to_ascii:N> PTR_IS_NULL: ptr"}},
    };
    for (const hex_refusal &c : cases) {
        log_capture log;
        // Drops the debug lines that would stand among the expected ones. The refusals and checks
        // listed above are written regardless.
        log.flags_all(false);
        char text[8] = "keep";
        EXPECT_EQ(hex_to_ascii(c.hex, text, c.size), -1) << c.hex;
        EXPECT_EQ(log.texts(), c.lines) << c.hex;
    }
}

TEST(asciihex_to_binary, reads_bytes_and_counts_them)
{
    log_capture log;
    unsigned char bin[4] = {};
    // The result is the number of bytes written, not 0 for success: four digits give 2.
    EXPECT_EQ(asciihex_to_binary("0x0aff", bin, sizeof bin), 2);
    EXPECT_EQ(bin[0], 10);
    EXPECT_EQ(bin[1], 255);
    EXPECT_EQ(asciihex_to_binary("DEADbeef", bin, sizeof bin), 4);
    EXPECT_EQ(bin[3], 0xef);
    // An empty text is valid and gives zero bytes, unlike in hex_to_ascii, where no digits is a
    // refusal.
    EXPECT_EQ(asciihex_to_binary("", bin, sizeof bin), 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST(asciihex_to_binary, refusals)
{
    // "0x0aff" needs two bytes and gets one; "0x0af" has three digits. "0x+f" matters because
    // sscanf takes a sign in a hex number, so a plain scan would accept it as 15.
    const struct {
        const char *text;
        size_t size;
        const char *line;
    } cases[] = {
        {"0x0aff", 1, "%VYN_CONFIG-E-ERR: <asciihex_to_binary> binary buffer have a unsufficient size"},
        {"0x0af", 4, "%VYN_CONFIG-E-ERR: <asciihex_to_binary> ascii len is odd"},
        {"0xzz", 4, "%VYN_CONFIG-E-ERR: <asciihex_to_binary> sscanf failed"},
        {"0x+f", 4, "%VYN_CONFIG-E-ERR: <asciihex_to_binary> sscanf failed"},
    };
    for (const auto &c : cases) {
        log_capture log;
        unsigned char bin[4] = {};
        EXPECT_EQ(asciihex_to_binary(c.text, bin, c.size), -1) << c.text;
        EXPECT_EQ(log.texts(), strings{c.line}) << c.text;
    }
}

TEST(binary_to_asciihex, needs_two_characters_a_byte_and_a_terminator)
{
    log_capture log;
    const unsigned char bin[2] = {0x0a, 0xff};
    // Two bytes give four digits, and the fifth place is for the terminator.
    char ascii[5];
    EXPECT_EQ(binary_to_asciihex(bin, 2, ascii, 5), 0);
    EXPECT_STREQ(ascii, "0AFF");
    EXPECT_TRUE(log.texts().empty());
    // A size of 4 would hold the digits but not the terminator, so the call is refused as a whole
    // instead of cutting the text.
    EXPECT_EQ(binary_to_asciihex(bin, 2, ascii, 4), -1);
    // Zero bytes are an error in this direction, whereas asciihex_to_binary accepts an empty text.
    EXPECT_EQ(binary_to_asciihex(bin, 0, ascii, 4), -1);
    EXPECT_EQ(binary_to_asciihex(nullptr, 2, ascii, 4), -1);
    EXPECT_EQ(binary_to_asciihex(bin, 2, nullptr, 4), -1);
    EXPECT_EQ(binary_to_asciihex(bin, 2, ascii, 0), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):binary_to_asciihex:N> IS_LE check failed: ascii_size (4 <= 4) !!!",
        "<vyn_test(4242):binary_to_asciihex:N> IS_LE check failed: bin_len (0 <= 0) !!!",
        "<vyn_test(4242):binary_to_asciihex:N> PTR_IS_NULL: bin",
        "<vyn_test(4242):binary_to_asciihex:N> PTR_IS_NULL: ascii",
        "<vyn_test(4242):binary_to_asciihex:N> IS_LE check failed: ascii_size (0 <= 0) !!!",
    }));
}

TEST(hex, bytes_survive_the_round_trip)
{
    // Every byte value occurs once, 0 and the values above 127 included, so neither a terminator
    // nor a sign can hide a loss.
    unsigned char bin[256];
    for (int i = 0; i < 256; ++i)
        bin[i] = static_cast<unsigned char>(i);
    // 2 * 256 digits and the terminator, the smallest size the call accepts.
    char ascii[513];
    ASSERT_EQ(binary_to_asciihex(bin, sizeof bin, ascii, sizeof ascii), 0);
    unsigned char back[256] = {};
    // Asserts the count of 256 first, so the comparison does not run on a partly filled buffer.
    ASSERT_EQ(asciihex_to_binary(ascii, back, sizeof back), 256);
    EXPECT_EQ(std::memcmp(bin, back, sizeof bin), 0);
}
