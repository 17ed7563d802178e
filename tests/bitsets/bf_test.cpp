// The bit field record: bit layout, refusals, whole-field operations, the
// hex text form and the emptiness tests.
#include "capture.hpp"

#include "bitsets/bf.hpp"

#include <vynconfig/bitsets.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// The widest field used here. Larger counts, such as 65535, are only tried on a bare bf that needs
// no storage.
VYN_BF_DECLARE(bf_4096, 4096);

// Neither 00 nor ff, so a clear or a fill that runs too far changes it. It also shows in results:
// a storage byte that a test never wrote reads back as "a5".
constexpr unsigned char fill = 0xa5;

// A record with room for 4096 bits, every byte preset to a marker, so that a
// write past the storage of a smaller count shows as a changed marker.
struct field {
    union bf_4096 rec;

    // The marker goes in first, since the memset covers cnt as well. Storage bytes start as a5
    // too, not as zero, so a test that needs a known content must clear, fill or put first. cnt
    // must not exceed 4096, as the helpers index the bytes by size().
    explicit field(std::uint16_t cnt)
    {
        std::memset(&rec, fill, sizeof rec);
        rec.field.cnt = cnt;
    }
    // base and field share the union's memory, so what the library writes through this pointer is
    // what raw() and tail_untouched() read.
    bf *get() { return &rec.base; }
    // Whole bytes for the count: 12 bits take 2, and a count of 0 takes none.
    std::size_t size() const { return vyn::bits::storage_size(rec.field.cnt); }

    void put(std::initializer_list<unsigned> values)
    {
        // Only the storage bytes; the marker past them stays.
        std::size_t i = 0;
        // Values beyond the storage are dropped: {0x0f, 0xf0} put into a 1-bit field stores 0f
        // alone. With fewer values than bytes, the later bytes keep what they held.
        for (unsigned v : values)
            if (i < size())
                rec.field.bytes[i++] = static_cast<unsigned char>(v);
    }
    // The storage bytes as hex, read directly.
    std::string raw() const
    {
        // Built without the library's stringize, so it can serve as the independent reference for
        // stringize and parse.
        std::string s;
        char pair[3];
        for (std::size_t i = 0; i < size(); ++i) {
            std::snprintf(pair, sizeof pair, "%02x", rec.field.bytes[i]);
            s += pair;
        }
        return s;
    }
    bool tail_untouched() const
    {
        // Starts at the first byte after the storage: byte 2 for a count of 12, byte 0 for a count
        // of 0. For 4094 or 4096 bits the storage fills the array, so nothing is left to compare
        // and the answer is true.
        for (std::size_t i = size(); i < sizeof rec.field.bytes; ++i)
            if (rec.field.bytes[i] != fill)
                return false;
        return true;
    }
};

std::string check_line(const char *func, const std::string &tail)
{
    // check_line("F", "T") gives "<vyn_test(4242):F:N> T", the form in which a refused argument or
    // range is logged.
    return std::string("<vyn_test(4242):") + func + ":N> " + tail;
}

} // namespace

TEST(bf_base, sizes_follow_the_count)
{
    // The size is the count divided by 8, rounded up, and the hex size is two digits a byte plus
    // the terminator: 102 bits give 13 bytes and 27 characters. 65535 is the largest count the
    // type holds; a rounding kept in 16 bits would wrap there, as 65535 + 7 becomes 6.
    const struct {
        std::uint16_t cnt;
        int size;
        int hex_size;
    } cases[] = {
        {1, 1, 3}, {7, 1, 3}, {8, 1, 3}, {9, 2, 5}, {12, 2, 5}, {32, 4, 9}, {102, 13, 27},
        {4094, 512, 1025}, {4096, 512, 1025}, {65535, 8192, 16385},
    };
    log_capture log;
    for (const auto &c : cases) {
        // A bf with just its count filled in is enough here, as these three calls work from cnt
        // alone.
        const bf head{c.cnt};
        EXPECT_EQ(VYNconfig_bf_base_cnt(&head), c.cnt);
        EXPECT_EQ(VYNconfig_bf_base_size(&head), c.size) << c.cnt;
        EXPECT_EQ(VYNconfig_bf_base_get_hex_str_size(&head), c.hex_size) << c.cnt;
    }
    // Checked before the zero count is tried, because the same capture is compared in full further
    // down.
    EXPECT_TRUE(log.texts().empty());

    // Reading the count of an empty field is no error and logs nothing, while both size calls
    // refuse it with -1, each with one line under its own name.
    const bf empty{0};
    EXPECT_EQ(VYNconfig_bf_base_cnt(&empty), 0);
    EXPECT_EQ(VYNconfig_bf_base_size(&empty), -1);
    EXPECT_EQ(VYNconfig_bf_base_get_hex_str_size(&empty), -1);
    EXPECT_EQ(log.texts(), (strings{
        check_line("VYNconfig_bf_base_size", "IS_EQ check failed: bf->cnt (0 == 0) !!!"),
        check_line("VYNconfig_bf_base_get_hex_str_size", "IS_EQ check failed: bf->cnt (0 == 0) !!!"),
    }));
}

TEST(bf_base, bit_i_is_mask_1_shl_i_mod_8_of_byte_i_div_8)
{
    log_capture log;
    field f(12);
    // The field starts out holding markers, so it is cleared before single bits are judged.
    ASSERT_EQ(VYNconfig_bf_base_clear_all(f.get()), 0);
    // Bits 0 and 7 make byte 0 equal 01 + 80 = 81; bits 8, 9 and 11 make byte 1 equal 01 + 02 + 08
    // = 0b. The order is mixed, so each call must keep the bits set before it.
    for (int bit : {0, 9, 7, 8, 11})
        EXPECT_EQ(VYNconfig_bf_base_set_bit(f.get(), bit), 0);
    EXPECT_EQ(f.raw(), "810b");
    EXPECT_EQ(VYNconfig_bf_base_get_bit(f.get(), 9), 1);
    EXPECT_EQ(VYNconfig_bf_base_get_bit(f.get(), 10), 0);
    // Clearing 11, 7 and 8 leaves bit 0 in byte 0 and bit 9 in byte 1, hence "0102".
    EXPECT_EQ(VYNconfig_bf_base_clear_bit(f.get(), 11), 0);
    EXPECT_EQ(VYNconfig_bf_base_clear_bit(f.get(), 7), 0);
    EXPECT_EQ(VYNconfig_bf_base_clear_bit(f.get(), 8), 0);
    EXPECT_EQ(f.raw(), "0102");
    EXPECT_EQ(VYNconfig_bf_base_get_bit(f.get(), 8), 0);
    EXPECT_TRUE(f.tail_untouched());
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_base, bits_outside_the_field_are_refused_and_change_nothing)
{
    using bit_op = std::function<int(bf *, int)>;
    const struct {
        const char *name;
        bit_op op;
    } ops[] = {
        {"VYNconfig_bf_base_set_bit", VYNconfig_bf_base_set_bit},
        {"VYNconfig_bf_base_get_bit", [](bf *b, int bit) { return VYNconfig_bf_base_get_bit(b, bit); }},
        {"VYNconfig_bf_base_clear_bit", VYNconfig_bf_base_clear_bit},
    };
    // The three logged numbers are the lowest bit, the bit asked for and the highest bit, cnt - 1.
    // Bit 12 of a 12-bit field would still fit the 2 storage bytes, so the limit is the count and
    // not the storage. With a count of 0 the count check comes first and the range is not
    // reported.
    const struct {
        std::uint16_t cnt;
        int bit;
        const char *tail;
    } cases[] = {
        {12, 12, "OUT_OF_RANGE check failed: bit is really out of range (0 12 11) !!!"},
        {12, -1, "OUT_OF_RANGE check failed: bit is really out of range (0 -1 11) !!!"},
        {1, INT_MIN, "OUT_OF_RANGE check failed: bit is really out of range (0 -2147483648 0) !!!"},
        {4096, 4096, "OUT_OF_RANGE check failed: bit is really out of range (0 4096 4095) !!!"},
        {0, 0, "IS_EQ check failed: bf->cnt (0 == 0) !!!"},
    };
    for (const auto &op : ops) {
        for (const auto &c : cases) {
            // A new capture for each case, so that exactly one line can be demanded.
            log_capture log;
            field f(c.cnt);
            // Bit 12 is mask 10 of byte 1 and is set in f0, so a clear that got through would show
            // as e0.
            f.put({0x0f, 0xf0});
            const std::string before = f.raw();
            EXPECT_EQ(op.op(f.get(), c.bit), -1) << op.name << " " << c.bit;
            EXPECT_EQ(f.raw(), before);
            EXPECT_TRUE(f.tail_untouched());
            EXPECT_EQ(log.texts(), strings{check_line(op.name, c.tail)});
        }
    }
}

TEST(bf_base, null_arguments_are_refused_by_name)
{
    field f(8);
    char text[8];
    // Most calls answer null with -1, but is_empty, is_filled and active_bits_count answer 0,
    // which is also an ordinary result of theirs; there the log line is what tells the two apart.
    // With both arguments null, and_bits names data_old alone, so the first argument is checked
    // first.
    const struct {
        const char *name;
        std::function<int()> call;
        int result;
        const char *arg;
    } cases[] = {
        {"VYNconfig_bf_base_size", [] { return VYNconfig_bf_base_size(nullptr); }, -1, "bf"},
        {"VYNconfig_bf_base_cnt", [] { return VYNconfig_bf_base_cnt(nullptr); }, -1, "bf"},
        {"VYNconfig_bf_base_set_bit", [] { return VYNconfig_bf_base_set_bit(nullptr, 0); }, -1, "bf"},
        {"VYNconfig_bf_base_get_bit", [] { return VYNconfig_bf_base_get_bit(nullptr, 0); }, -1, "bf"},
        {"VYNconfig_bf_base_clear_bit", [] { return VYNconfig_bf_base_clear_bit(nullptr, 0); }, -1, "bf"},
        {"VYNconfig_bf_base_clear_all", [] { return VYNconfig_bf_base_clear_all(nullptr); }, -1, "bf"},
        {"VYNconfig_bf_base_set_all", [] { return VYNconfig_bf_base_set_all(nullptr); }, -1, "bf"},
        {"VYNconfig_bf_base_or_bits", [&] { return VYNconfig_bf_base_or_bits(nullptr, f.get()); }, -1, "data_old"},
        {"VYNconfig_bf_base_or_bits", [&] { return VYNconfig_bf_base_or_bits(f.get(), nullptr); }, -1, "data_new"},
        {"VYNconfig_bf_base_and_bits", [&] { return VYNconfig_bf_base_and_bits(nullptr, nullptr); }, -1, "data_old"},
        {"VYNconfig_bf_base_and_bits", [&] { return VYNconfig_bf_base_and_bits(f.get(), nullptr); }, -1, "data_new"},
        {"VYNconfig_bf_base_not_bits", [] { return VYNconfig_bf_base_not_bits(nullptr); }, -1, "bf"},
        {"VYNconfig_bf_base_get_hex_str_size", [] { return VYNconfig_bf_base_get_hex_str_size(nullptr); }, -1, "bf"},
        {"VYNconfig_bf_base_stringize", [&] { return VYNconfig_bf_base_stringize(nullptr, text, sizeof text); }, -1, "bf"},
        {"VYNconfig_bf_base_stringize", [&] { return VYNconfig_bf_base_stringize(f.get(), nullptr, 8); }, -1, "data"},
        {"VYNconfig_bf_base_parse", [] { return VYNconfig_bf_base_parse(nullptr, "00"); }, -1, "bf"},
        {"VYNconfig_bf_base_parse", [&] { return VYNconfig_bf_base_parse(f.get(), nullptr); }, -1, "hex_str"},
        {"VYNconfig_bf_base_is_empty", [] { return VYNconfig_bf_base_is_empty(nullptr); }, 0, "bf"},
        {"VYNconfig_bf_base_is_filled", [] { return VYNconfig_bf_base_is_filled(nullptr); }, 0, "bf"},
        {"VYNconfig_bf_base_active_bits_count", [] { return VYNconfig_bf_base_active_bits_count(nullptr); }, 0, "bf"},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(c.call(), c.result) << c.name << " " << c.arg;
        EXPECT_EQ(log.texts(), strings{check_line(c.name, std::string("PTR_IS_NULL: ") + c.arg)});
    }
    // f was the valid partner in several of the refused calls and must still hold its marker byte.
    EXPECT_EQ(f.raw(), "a5");
}

TEST(bf_base, whole_field_operations_work_on_whole_bytes)
{
    log_capture log;
    field f(12);
    char text[5];
    // Filling writes whole bytes, so the four spare bits above bit 11 are set as well: the text is
    // "ffff", not "ff0f". Callers must not expect spare bits to be zero.
    ASSERT_EQ(VYNconfig_bf_base_set_all(f.get()), 0);
    ASSERT_EQ(VYNconfig_bf_base_stringize(f.get(), text, sizeof text), 0);
    EXPECT_STREQ(text, "ffff");
    EXPECT_EQ(VYNconfig_bf_base_is_filled(f.get()), 1);

    ASSERT_EQ(VYNconfig_bf_base_clear_all(f.get()), 0);
    EXPECT_EQ(f.raw(), "0000");
    EXPECT_EQ(VYNconfig_bf_base_is_empty(f.get()), 1);
    ASSERT_EQ(VYNconfig_bf_base_not_bits(f.get()), 0);
    EXPECT_EQ(f.raw(), "ffff");
    // Every bit of a byte is inverted, spare ones included: 5a becomes a5 and 03 becomes fc.
    f.put({0x5a, 0x03});
    ASSERT_EQ(VYNconfig_bf_base_not_bits(f.get()), 0);
    EXPECT_EQ(f.raw(), "a5fc");
    EXPECT_TRUE(f.tail_untouched());
    EXPECT_TRUE(log.texts().empty());

    // A field without bits: clearing and filling succeed and touch nothing,
    // inverting is refused.
    field none(0);
    EXPECT_EQ(VYNconfig_bf_base_clear_all(none.get()), 0);
    EXPECT_EQ(VYNconfig_bf_base_set_all(none.get()), 0);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(VYNconfig_bf_base_not_bits(none.get()), -1);
    EXPECT_TRUE(none.tail_untouched());
    EXPECT_EQ(log.texts(),
              strings{check_line("VYNconfig_bf_base_not_bits", "IS_EQ check failed: bf->cnt (0 == 0) !!!")});
}

TEST(bf_base, or_and_combine_byte_by_byte_and_leave_the_second_alone)
{
    log_capture log;
    field a(12), b(12);
    // 0f | 3c = 3f and 0c | 06 = 0e. The AND that follows gives 3c and 06, which is b itself.
    a.put({0x0f, 0x0c});
    b.put({0x3c, 0x06});
    ASSERT_EQ(VYNconfig_bf_base_or_bits(a.get(), b.get()), 0);
    EXPECT_EQ(a.raw(), "3f0e");
    ASSERT_EQ(VYNconfig_bf_base_and_bits(a.get(), b.get()), 0);
    EXPECT_EQ(a.raw(), "3c06");
    // (a | b) & b is b for any a, so the AND needs a fresh value to show bits being dropped: f0 &
    // 3c = 30 and 10 & 06 = 00.
    a.put({0xf0, 0x10});
    ASSERT_EQ(VYNconfig_bf_base_and_bits(a.get(), b.get()), 0);
    EXPECT_EQ(a.raw(), "3000");
    EXPECT_EQ(b.raw(), "3c06");
    EXPECT_TRUE(a.tail_untouched());
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_base, or_and_refuse_empty_or_unequal_counts)
{
    // 13 and 12 bits both take 2 bytes and are still refused: the counts must match, not the
    // storage. A zero count is reported as such and not as a mismatch, so both zero checks come
    // before the comparison.
    const struct {
        std::uint16_t old_cnt, new_cnt;
        const char *tail;
    } cases[] = {
        {32, 4096, "IS_NE check failed: old_bf->cnt (32 != 4096) !!!"},
        {13, 12, "IS_NE check failed: old_bf->cnt (13 != 12) !!!"},
        {0, 12, "IS_EQ check failed: old_bf->cnt (0 == 0) !!!"},
        {12, 0, "IS_EQ check failed: new_bf->cnt (0 == 0) !!!"},
    };
    for (const char *name : {"VYNconfig_bf_base_or_bits", "VYNconfig_bf_base_and_bits"}) {
        const bool is_or = std::strcmp(name, "VYNconfig_bf_base_or_bits") == 0;
        for (const auto &c : cases) {
            log_capture log;
            field a(c.old_cnt), b(c.new_cnt);
            a.put({0x0f, 0xf0});
            b.put({0xf0, 0x0f});
            const std::string before = a.raw();
            const int rc = is_or ? VYNconfig_bf_base_or_bits(a.get(), b.get())
                                 : VYNconfig_bf_base_and_bits(a.get(), b.get());
            EXPECT_EQ(rc, -1) << name << " " << c.old_cnt << " " << c.new_cnt;
            EXPECT_EQ(a.raw(), before);
            // The expected text is cut to b's storage: "f00f" for two bytes or more, nothing for a
            // count of 0. A 4096-bit b is compared in its first two bytes only.
            EXPECT_EQ(b.raw().substr(0, 4), std::string("f00f").substr(0, 2 * b.size()));
            EXPECT_TRUE(a.tail_untouched());
            EXPECT_EQ(log.texts(), strings{check_line(name, c.tail)});
        }
    }
}

TEST(bf_base, stringize_writes_two_lower_case_digits_a_byte_byte_0_first)
{
    log_capture log;
    field f(12);
    f.put({0x01, 0x02});
    char text[8];
    std::memset(text, 'x', sizeof text);
    // 5 is the least size that works, two bytes at two digits each plus the terminator. The 'x'
    // kept at text[5] shows that nothing is written after it.
    ASSERT_EQ(VYNconfig_bf_base_stringize(f.get(), text, 5), 0);
    EXPECT_STREQ(text, "0102");
    EXPECT_EQ(text[5], 'x');
    f.put({0xab, 0xcd});
    ASSERT_EQ(VYNconfig_bf_base_stringize(f.get(), text, sizeof text), 0);
    EXPECT_STREQ(text, "abcd");
    EXPECT_TRUE(log.texts().empty());

    // The terminator needs a byte of its own; the buffer is left alone.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(VYNconfig_bf_base_stringize(f.get(), text, 4), -1);
    EXPECT_EQ(std::string(text, sizeof text), "xxxxxxxx");
    EXPECT_EQ(log.texts(),
              strings{check_line("VYNconfig_bf_base_stringize", "IS_LT check failed: size (4 < 5) !!!")});

    log.clear();
    field none(0);
    // The needed size comes from get_hex_str_size, which refuses a count of 0. Its line is logged
    // first, then stringize reports the failed call.
    EXPECT_EQ(VYNconfig_bf_base_stringize(none.get(), text, sizeof text), -1);
    EXPECT_EQ(std::string(text, sizeof text), "xxxxxxxx");
    EXPECT_EQ(log.texts(), (strings{
        check_line("VYNconfig_bf_base_get_hex_str_size", "IS_EQ check failed: bf->cnt (0 == 0) !!!"),
        "%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_stringize> VYNconfig_bf_base_get_hex_str_size failed",
    }));
}

TEST(bf_base, parse_reads_pairs_from_byte_0_and_keeps_the_rest)
{
    // The field is 12 bits, so at most 4 digits fit. A shorter text is accepted and changes only
    // the bytes it names, down to none for "" and "0". Both characters of a pair must be hex
    // digits: a blank, a sign or the x of "0x", which general number readers let through, are
    // refused. In "01zz" the good first pair is not stored either, so a caller never sees half a
    // text.
    const struct {
        const char *text;
        int result;
        const char *bytes; // after parsing into a field holding a5a5
        strings lines;
    } cases[] = {
        {"0102", 0, "0102", {}},
        {"ABcd", 0, "abcd", {}},
        {"01", 0, "01a5", {}},
        {"010", 0, "01a5", {}}, // a trailing odd digit is not read
        {"01z", 0, "01a5", {}},
        {"0", 0, "a5a5", {}},
        {"", 0, "a5a5", {}},
        {"01020", -1, "a5a5",
         {check_line("VYNconfig_bf_base_parse", "IS_MT check failed: hex_str_len (5 > 4) !!!")}},
        // A bad pair anywhere refuses the whole text.
        {"01zz", -1, "a5a5", {"%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_parse> sscanf failed"}},
        {"g1", -1, "a5a5", {"%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_parse> sscanf failed"}},
        {"1g", -1, "a5a5", {"%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_parse> sscanf failed"}},
        {" 1", -1, "a5a5", {"%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_parse> sscanf failed"}},
        {"-1", -1, "a5a5", {"%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_parse> sscanf failed"}},
        {"0x", -1, "a5a5", {"%VYN_CONFIG-E-ERR: <VYNconfig_bf_base_parse> sscanf failed"}},
    };
    for (const auto &c : cases) {
        log_capture log;
        field f(12);
        EXPECT_EQ(VYNconfig_bf_base_parse(f.get(), c.text), c.result) << '"' << c.text << '"';
        EXPECT_EQ(f.raw(), c.bytes) << '"' << c.text << '"';
        EXPECT_TRUE(f.tail_untouched());
        EXPECT_EQ(log.texts(), c.lines) << '"' << c.text << '"';
    }

    log_capture log;
    field none(0);
    // The count is checked before the text: "" succeeds on a 12-bit field but is refused on an
    // empty one.
    EXPECT_EQ(VYNconfig_bf_base_parse(none.get(), ""), -1);
    EXPECT_TRUE(none.tail_untouched());
    EXPECT_EQ(log.texts(),
              strings{check_line("VYNconfig_bf_base_parse", "IS_EQ check failed: bf->cnt (0 == 0) !!!")});
}

TEST(bf_base, text_form_survives_the_round_trip)
{
    field f(4094);
    // 7 is odd, so any 256 bytes in a row take on all 256 values; the 512 bytes here go through
    // every value twice.
    for (std::size_t i = 0; i < f.size(); ++i)
        f.rec.field.bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    // 4094 bits take 512 bytes: 1024 digits and the terminator.
    std::vector<char> text(1025);
    ASSERT_EQ(VYNconfig_bf_base_stringize(f.get(), text.data(), text.size()), 0);
    ASSERT_EQ(std::strlen(text.data()), 1024u);
    field back(4094);
    // Zeros replace the markers, so a byte that parse left out would read as 00.
    ASSERT_EQ(VYNconfig_bf_base_clear_all(back.get()), 0);
    ASSERT_EQ(VYNconfig_bf_base_parse(back.get(), text.data()), 0);
    EXPECT_EQ(back.raw(), f.raw());
    EXPECT_EQ(back.raw(), text.data());
}

TEST(bf_base, emptiness_counts_only_the_bits_below_cnt)
{
    // A 12-bit field uses the low half of byte 1. "00f0" therefore counts as empty, and "ff0f" and
    // "ffff" both as filled with 12 bits. "ff07" lacks bit 11 and "7f0f" lacks bit 7. With a count
    // of 16 there are no spare bits, so "0080" holds one real bit, 15. Parsing keeps the spare
    // bits as given, which makes these cases possible.
    const struct {
        std::uint16_t cnt;
        const char *hex;
        int empty, filled;
        std::size_t set;
    } cases[] = {
        {12, "0000", 1, 0, 0},
        {12, "00f0", 1, 0, 0},  // spare high bits only
        {12, "ff0f", 0, 1, 12},
        {12, "ffff", 0, 1, 12},
        {12, "ff07", 0, 0, 11},
        {12, "7f0f", 0, 0, 11},
        {8, "80", 0, 0, 1},
        {16, "0080", 0, 0, 1},
        {16, "ffff", 0, 1, 16},
        {1, "fe", 1, 0, 0},
        {1, "01", 0, 1, 1},
    };
    log_capture log;
    for (const auto &c : cases) {
        field f(c.cnt);
        ASSERT_EQ(VYNconfig_bf_base_parse(f.get(), c.hex), 0);
        EXPECT_EQ(VYNconfig_bf_base_is_empty(f.get()), c.empty) << c.cnt << " " << c.hex;
        EXPECT_EQ(VYNconfig_bf_base_is_filled(f.get()), c.filled) << c.cnt << " " << c.hex;
        EXPECT_EQ(vyn::bits::count_set(*f.get()), c.set) << c.cnt << " " << c.hex;
    }

    // The last bit of a wide field, and a field without bits.
    field vlans(4094);
    ASSERT_EQ(VYNconfig_bf_base_clear_all(vlans.get()), 0);
    // 4094 = 511 * 8 + 6, so the last byte has six valid bits, and bit 4093 is the highest of
    // them.
    ASSERT_EQ(VYNconfig_bf_base_set_bit(vlans.get(), 4093), 0);
    EXPECT_EQ(VYNconfig_bf_base_is_empty(vlans.get()), 0);
    EXPECT_EQ(vyn::bits::count_set(*vlans.get()), 1u);
    // Inverting sets every bit but 4093 and also the two spare ones. The field must not pass as
    // filled until 4093 is set, and the count must be 4094, not 4096.
    ASSERT_EQ(VYNconfig_bf_base_not_bits(vlans.get()), 0);
    EXPECT_EQ(VYNconfig_bf_base_is_filled(vlans.get()), 0);
    ASSERT_EQ(VYNconfig_bf_base_set_bit(vlans.get(), 4093), 0);
    EXPECT_EQ(VYNconfig_bf_base_is_filled(vlans.get()), 1);
    EXPECT_EQ(vyn::bits::count_set(*vlans.get()), 4094u);
    field none(0);
    // Without bits both answers are 1, so filled does not imply non-empty.
    EXPECT_EQ(VYNconfig_bf_base_is_empty(none.get()), 1);
    EXPECT_EQ(VYNconfig_bf_base_is_filled(none.get()), 1);
    EXPECT_EQ(vyn::bits::count_set(*none.get()), 0u);
    EXPECT_TRUE(log.texts().empty());
}

TEST(bf_base, active_bits_count_counts_positions_not_set_bits)
{
    log_capture log;
    // The result is cnt - 1, whatever the bits hold: 12 gives 11 both cleared and filled. Counts
    // of 0 and 1 both give 0, so the result never goes below zero.
    const struct {
        std::uint16_t cnt;
        bool all_set;
        int count;
    } cases[] = {
        {0, false, 0}, {1, false, 0}, {1, true, 0}, {12, false, 11}, {12, true, 11}, {4094, false, 4093},
    };
    for (const auto &c : cases) {
        field f(c.cnt);
        if (c.all_set)
            ASSERT_EQ(VYNconfig_bf_base_set_all(f.get()), 0);
        else
            ASSERT_EQ(VYNconfig_bf_base_clear_all(f.get()), 0);
        EXPECT_EQ(VYNconfig_bf_base_active_bits_count(f.get()), c.count) << c.cnt;
    }
    EXPECT_TRUE(log.texts().empty());
}
