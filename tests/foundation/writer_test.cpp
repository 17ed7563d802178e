// The bounded text writer: never past the size, always terminated, and a
// sticky failure that keeps the pieces written before it.
#include "foundation/writer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using vyn::text_writer;

TEST(text_writer, writes_pieces_of_every_kind)
{
    char buf[64];
    text_writer w(buf, sizeof buf);
    w.put("vlan ");
    w.put_dec(4094U);
    w.put(',');
    w.put_dec(std::uint64_t{18446744073709551615ULL});
    w.put(' ');
    w.put_hex(0xabcU);
    w.put(' ');
    w.put_hex(std::uint8_t{10}, true, 2);
    w.put_format(" %s:%d", "gi", -3);
    EXPECT_TRUE(w.ok());
    EXPECT_STREQ(buf, "vlan 4094,18446744073709551615 abc 0A gi:-3");
    EXPECT_EQ(w.view(), buf);
    EXPECT_EQ(w.length(), std::strlen(buf));
}

TEST(text_writer, keeps_the_pieces_that_fit_and_stops_at_the_first_that_does_not)
{
    // A canary past the given size shows that nothing is written there.
    struct piece_case {
        void (*put)(text_writer &);
        const char *kept; // in a 6-byte buffer after "abc"
    };
    const piece_case cases[] = {
        {[](text_writer &w) { w.put("de"); }, "abcde"},
        {[](text_writer &w) { w.put("def"); }, "abc"},
        {[](text_writer &w) { w.put_dec(123U); }, "abc"},
        {[](text_writer &w) { w.put_hex(0xfffU); }, "abc"},
        {[](text_writer &w) { w.put_format("%d", 123); }, "abc"},
        {[](text_writer &w) { w.put_format("%s", "de"); }, "abcde"},
    };
    for (const piece_case &c : cases) {
        char buf[8];
        std::memset(buf, '#', sizeof buf);
        text_writer w(buf, 6);
        w.put("abc");
        c.put(w);
        EXPECT_STREQ(buf, c.kept);
        EXPECT_EQ(w.ok(), std::strlen(c.kept) == 5) << c.kept;
        EXPECT_EQ(buf[6], '#');
        EXPECT_EQ(buf[7], '#');
        // Sticky: a piece that would fit is refused after a failure.
        const bool was_ok = w.ok();
        w.put('z');
        if (!was_ok) {
            EXPECT_STREQ(buf, "abc");
            EXPECT_FALSE(w.ok());
        }
    }
}

TEST(text_writer, tiny_buffers_and_continued_texts)
{
    char one[1] = {'#'};
    text_writer w1(one, 1);
    EXPECT_TRUE(w1.ok());
    EXPECT_EQ(one[0], '\0');
    w1.put("");
    EXPECT_TRUE(w1.ok());
    w1.put('a');
    EXPECT_FALSE(w1.ok());
    EXPECT_EQ(one[0], '\0');

    char none = '#';
    text_writer w0(&none, 0);
    w0.put("");
    EXPECT_FALSE(w0.ok());
    EXPECT_EQ(none, '#');

    char buf[8] = "ab";
    text_writer w(buf, sizeof buf, 2);
    w.put("cd");
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(w.end(), buf + 4);
    w.clear();
    EXPECT_STREQ(buf, "");
}
