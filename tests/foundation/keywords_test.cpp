// Keyword tables: every rule of the parser and the stringizer on small
// tables shaped like the library's settings, and lookups in a large table.
#include "capture.hpp"

#include "foundation/keywords.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using vyn::test::log_capture;
namespace kw = vyn::kw;
using strings = std::vector<std::string>;
using on = kw::on_unknown_word;

namespace {

// Unknown keyword: failure with a line; unknown code: null with a line.
constexpr kw::row<std::uint32_t> sync_rows[] = {{0, "multicast"}, {1, "unicast"}};
// No unknown_word rule is given here, and the default refuses: "Unicast" returns -1 and leaves the
// caller's value as it was. Both messages are set, so a refused word and an unknown code each
// write a line.
constexpr auto sync_table = kw::table<sync_rows>({.word_message = "unknown sync-type: '%s'",
                                                  .code_message = "unknown sync-type: '%d'"});
// Unknown keyword: code kept, success, no line.
constexpr kw::row<std::uint32_t> summary_rows[] = {{0, "advertise"}, {1, "not-advertise"}, {2, "invalid"}};
// With no word_message the kept case is silent: "never" returns 0, writes no line and leaves the
// output at 77, so the caller can't tell from the result that the word was unknown.
constexpr auto summary_table = kw::table<summary_rows>({.unknown_word = on::keep});
// Unknown keyword: marker stored, failure.
constexpr kw::row<std::uint32_t> priority_rows[] = {{0, "0"}, {4096, "4096"}, {61440, "61440"}};
// fail_store writes the marker and still returns -1: "4095" leaves 0xFFFFFFFF in the output, so a
// caller that ignores the result doesn't go on with its old value.
constexpr auto priority_table = kw::table<priority_rows>({.unknown_word = on::fail_store, .marker = 0xFFFFFFFF, .word_message = "unknown stp priority: '%s'"});
// Unknown keyword: marker stored, success; no null checks.
constexpr kw::row<std::uint32_t> transport_rows[] = {{0, "tcp"}, {1, "udp"}, {2, "both"}};
// Turning check_null off drops the line, not the refusal: a null text or a null output still
// returns -1. A null text isn't handled as an unknown word either, so the marker isn't stored for
// it.
constexpr auto transport_table =
    kw::table<transport_rows>({.unknown_word = on::store,
                               .marker = 0xFFFFFFFF,
                               .word_message = "unknown transport type: '%s'",
                               .code_message = "Unknown transport (%d)",
                               .check_null = false});
// Codes without a keyword, an unknown code "invalid" without a line.
constexpr kw::row<int> scope_rows[] = {{-1, kw::none}, {0, "subtree"}, {1, "onelevel"}};
// A row with kw::none makes a code known without giving it a text. Code -1 gives null and no line,
// while code 2 has no row, so it gives null and the line.
constexpr auto scope_table = kw::table<scope_rows>({.code_message = "unknown search scope: '%d'"});
constexpr kw::row<std::uint32_t> track_rows[] = {{1, "and"}, {2, "or"}};
// No marker is set, so an unknown word stores 0, which is no code of this table. unknown_code_text
// takes the place of the null result: code 0 prints as "invalid", without a line because there is
// no code_message.
constexpr auto track_table = kw::table<track_rows>({.unknown_word = on::store, .word_message = "unknown track mode: '%s'", .unknown_code_text = "invalid"});
// Recognised only, never stored; null or unknown fails without a line.
constexpr kw::row<std::uint32_t> cause_rows[] = {{0, "bpduguard"}};
// With store off the result alone tells whether the word was known. "bpduguard" returns 0, leaves
// the output at 77, and is accepted even with a null output pointer.
constexpr auto cause_table = kw::table<cause_rows>({.check_null = false, .store = false});
// Read one way, printed another; a printed-only keyword; the invalid value
// without a keyword; an empty keyword.
constexpr kw::row<std::uint32_t> enc_rows[] = {
    {0, "des"},
    {29, "aes128gcmac", kw::parse_only},
    {29, "aes128gmac", kw::print_only},
    {30, "unknown", kw::print_only},
    {31, "", kw::both},
    {36, kw::none},
};
// Code 29 has two rows, split by use: "aes128gcmac" reads as 29, and 29 prints as "aes128gmac".
// Reading the printed-only word is therefore an unknown keyword and stores the marker. That
// marker, 36, has its own row without a keyword, so printing it gives null and no line, unlike 35.
constexpr auto enc_table = kw::table<enc_rows>({.unknown_word = on::store,
                                                .marker = 36,
                                                .word_message = "unknown encryption algorithm: '%s'",
                                                .code_message = "unknown encryption algorithm: '%d'"});

// The exported shapes, under names of their own so that lines show them.
int sync_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(sync_table, str, data); }
int summary_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(summary_table, str, data); }
int priority_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(priority_table, str, data); }
int transport_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(transport_table, str, data); }
int track_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(track_table, str, data); }
int cause_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(cause_table, str, data); }
int enc_parse(const char *str, std::uint32_t *data) { return VYN_KW_PARSE(enc_table, str, data); }
const char *sync_stringize(int code) { return VYN_KW_STRINGIZE(sync_table, code); }
const char *transport_stringize(int code) { return VYN_KW_STRINGIZE(transport_table, code); }
const char *scope_stringize(int code) { return VYN_KW_STRINGIZE(scope_table, code); }
const char *track_stringize(int code) { return VYN_KW_STRINGIZE(track_table, code); }
const char *enc_stringize(int code) { return VYN_KW_STRINGIZE(enc_table, code); }

// One parser call and all it may change: the result, the output value and the log lines.
struct parse_case {
    int (*parse)(const char *, std::uint32_t *);
    const char *text;
    int rc;
    // 77 is a code in none of these tables, so finding it after the call means that nothing was
    // stored.
    std::uint32_t code; // after the call, from 77
    // Compared as a whole list, so an empty one requires silence.
    strings lines;
};

struct stringize_case {
    const char *(*stringize)(int);
    int code;
    const char *text; // null for a null result
    strings lines;
};

} // namespace

TEST(keyword_table, parses_known_keywords_exactly_and_follows_its_rule_for_unknown_ones)
{
    const parse_case cases[] = {
        {sync_parse, "unicast", 0, 1, {}},
        {sync_parse, "Unicast", -1, 77, {"%VYN_CONFIG-E-ERR: <sync_parse> unknown sync-type: 'Unicast'"}},
        {sync_parse, "unicas", -1, 77, {"%VYN_CONFIG-E-ERR: <sync_parse> unknown sync-type: 'unicas'"}},
        {sync_parse, "unicast ", -1, 77, {"%VYN_CONFIG-E-ERR: <sync_parse> unknown sync-type: 'unicast '"}},
        {summary_parse, "invalid", 0, 2, {}},
        {summary_parse, "never", 0, 77, {}},
        {priority_parse, "61440", 0, 61440, {}},
        {priority_parse, "4095", -1, 0xFFFFFFFF, {"%VYN_CONFIG-E-ERR: <priority_parse> unknown stp priority: '4095'"}},
        {transport_parse, "both", 0, 2, {}},
        {transport_parse, "sctp", 0, 0xFFFFFFFF, {"%VYN_CONFIG-E-ERR: <transport_parse> unknown transport type: 'sctp'"}},
        {track_parse, "", 0, 0, {"%VYN_CONFIG-E-ERR: <track_parse> unknown track mode: ''"}},
        {cause_parse, "bpduguard", 0, 77, {}},
        {cause_parse, "bpdu", -1, 77, {}},
        {enc_parse, "aes128gcmac", 0, 29, {}},
        {enc_parse, "", 0, 31, {}},
        {enc_parse, "aes128gmac", 0, 36, {"%VYN_CONFIG-E-ERR: <enc_parse> unknown encryption algorithm: 'aes128gmac'"}},
        {enc_parse, "unknown", 0, 36, {"%VYN_CONFIG-E-ERR: <enc_parse> unknown encryption algorithm: 'unknown'"}},
    };
    // The capture and the output value are made anew for each case, so neither a line nor a stored
    // code can carry over into the next one.
    for (const parse_case &c : cases) {
        log_capture log;
        std::uint32_t code = 77;
        EXPECT_EQ(c.parse(c.text, &code), c.rc) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(log.texts(), c.lines) << c.text;
    }
}

TEST(keyword_table, checks_null_arguments_only_when_its_rules_say_so)
{
    log_capture log;
    std::uint32_t code = 77;
    EXPECT_EQ(sync_parse(nullptr, &code), -1);
    EXPECT_EQ(sync_parse("unicast", nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):sync_parse:N> PTR_IS_NULL: str",
                                    "<vyn_test(4242):sync_parse:N> PTR_IS_NULL: data"}));
    log.clear();
    EXPECT_EQ(transport_parse(nullptr, &code), -1);
    EXPECT_EQ(transport_parse("tcp", nullptr), -1);
    EXPECT_EQ(cause_parse(nullptr, nullptr), -1);
    EXPECT_EQ(cause_parse("bpduguard", nullptr), 0); // nothing is stored
    // Still 77 after transport_parse got a null text, although that table stores 0xFFFFFFFF for an
    // unknown word.
    EXPECT_EQ(code, 77U);
    EXPECT_TRUE(log.texts().empty());
}

TEST(keyword_table, stringizes_known_codes_and_follows_its_rule_for_the_others)
{
    const stringize_case cases[] = {
        {sync_stringize, 0, "multicast", {}},
        {sync_stringize, 2, nullptr, {"%VYN_CONFIG-E-ERR: <sync_stringize> unknown sync-type: '2'"}},
        {sync_stringize, -5, nullptr, {"%VYN_CONFIG-E-ERR: <sync_stringize> unknown sync-type: '-5'"}},
        {transport_stringize, -1, nullptr, {"%VYN_CONFIG-E-ERR: <transport_stringize> Unknown transport (-1)"}},
        {scope_stringize, -1, nullptr, {}},
        {scope_stringize, 1, "onelevel", {}},
        {scope_stringize, 2, nullptr, {"%VYN_CONFIG-E-ERR: <scope_stringize> unknown search scope: '2'"}},
        {track_stringize, 0, "invalid", {}},
        {track_stringize, 2, "or", {}},
        {enc_stringize, 29, "aes128gmac", {}},
        {enc_stringize, 30, "unknown", {}},
        {enc_stringize, 31, "", {}},
        {enc_stringize, 36, nullptr, {}},
        {enc_stringize, 35, nullptr, {"%VYN_CONFIG-E-ERR: <enc_stringize> unknown encryption algorithm: '35'"}},
    };
    for (const stringize_case &c : cases) {
        log_capture log;
        const char *text = c.stringize(c.code);
        // Null and the empty string are different answers and are checked apart: code 31 of
        // enc_table must give "", code 36 must give null.
        if (c.text == nullptr)
            EXPECT_EQ(text, nullptr) << c.code;
        else
            EXPECT_STREQ(text, c.text) << c.code;
        EXPECT_EQ(log.texts(), c.lines) << c.code;
    }
}

TEST(keyword_table, writes_no_line_when_the_facility_is_off)
{
    log_capture log;
    // Only the lines depend on the flags. The refused word must still return -1 and the unknown
    // code must still give null.
    log.flags_all(false);
    std::uint32_t code = 0;
    EXPECT_EQ(sync_parse("x", &code), -1);
    EXPECT_EQ(sync_stringize(9), nullptr);
    EXPECT_TRUE(log.texts().empty());
}

namespace {

// A large table with gaps, and a long keyword: every row both ways.
constexpr std::size_t large_size = 400;
// Builds the rows at compile time and owns the letters that they view. The views point into this
// very object, so a copy's rows would still refer to the words of the object it was copied from.
struct large_rows_t {
    // Values stay below 100000, which is less than 26 to the fourth power (456976), so a word has
    // at most four letters and the zeroed rest of its eight bytes terminates it.
    char words[large_size][8]{};
    kw::row<std::uint32_t> rows[large_size]{};
    constexpr large_rows_t()
    {
        for (std::size_t i = 0; i < large_size; ++i) {
            // 7919 shares no factor with 100000, so the 400 indexes give 400 different values and
            // thus different words. Index 1 gives 7919, whose base-26 digits, lowest first, are
            // 15, 18 and 11: "psl".
            std::size_t v = i * 7919 % 100000, n = 0;
            char tmp[8]{};
            // The body runs once even for 0, so index 0 gets the word "a" instead of an empty one.
            do {
                tmp[n++] = static_cast<char>('a' + v % 26);
                v /= 26;
            } while (v != 0);
            for (std::size_t k = 0; k < n; ++k)
                words[i][k] = tmp[k];
            // Codes run 1, 4, 7 and so on up to 1198. The steps of three leave the gaps that the
            // lookup test relies on: a code plus one is never a code.
            rows[i] = {static_cast<std::uint32_t>(i * 3 + 1), std::string_view{words[i], n}};
        }
    }
};
constexpr large_rows_t large_rows{};
constexpr auto large_table = kw::table<large_rows.rows>();

enum class colour : std::uint8_t { red = 1, green = 2, blue = 3 };
// The rows are out of code order on purpose of the test below: the table must count as dense
// because its codes are 1 to 3 without a gap, however they are listed.
constexpr kw::row<colour> colour_rows[] = {{colour::blue, "blue"}, {colour::red, "red"}, {colour::green, "green"}};
constexpr auto colour_table = kw::table<colour_rows>();

} // namespace

TEST(keyword_table, finds_every_row_of_a_large_table_both_ways)
{
    // Makes sure that the lookups below don't take the direct path of contiguous codes.
    static_assert(!large_table.dense());
    for (std::size_t i = 0; i < large_size; ++i) {
        const kw::row<std::uint32_t> &r = large_rows.rows[i];
        const auto by_word = large_table.find_word(r.keyword);
        ASSERT_NE(by_word, nullptr) << r.keyword;
        EXPECT_EQ(by_word->code, r.code);
        EXPECT_EQ(std::string_view{large_table.keyword_of(r.code)}, r.keyword);
        EXPECT_EQ(large_table.find_code(r.code + 1), nullptr);
    }
    // Seven letters, longer than any generated word, so it can't be in the table.
    EXPECT_EQ(large_table.find_word("zzzzzzz"), nullptr);
    EXPECT_EQ(large_table.find_code(0), nullptr);
    EXPECT_EQ(large_table.find_code(-1), nullptr);
}

TEST(keyword_table, a_lookup_compares_a_few_rows_whatever_the_length)
{
    // The hash indexes' longest probe run bounds what a lookup compares,
    // hit or miss: a handful for 400 rows as for 3.
    static_assert(large_table.longest_probe() <= 8);
    static_assert(transport_table.longest_probe() <= 3);
    std::size_t length = 0;
    // The overload with a second argument also reports the length of the text it hashed. Both
    // overloads must agree on the hash of the same word.
    EXPECT_EQ(kw::detail::word_hash("aes128", length), kw::detail::word_hash(std::string_view{"aes128"}));
    EXPECT_EQ(length, 6u);
}

TEST(keyword_table, takes_enumerations_and_looks_contiguous_codes_up_directly)
{
    static_assert(colour_table.dense() && sync_table.dense() && !enc_table.dense());
    static_assert(colour_table.find_word("green")->code == colour::green);
    static_assert(std::string_view{colour_table.keyword_of(colour::blue)} == "blue");
    // 0 and 4 lie just outside the codes 1 to 3, so a direct lookup has to check both ends before
    // it indexes.
    static_assert(colour_table.find_code(0) == nullptr && colour_table.find_code(4) == nullptr);
    // The output is the plain underlying type, not the enumeration, and starts at 0, which no
    // colour has, so the 1 must come from the parser.
    std::uint8_t raw = 0;
    EXPECT_EQ(VYN_KW_PARSE(colour_table, "red", &raw), 0);
    EXPECT_EQ(raw, 1);
}

// What table() refuses at compile time (a negative-compile test shows the
// error itself, see keywords_refused.cpp).
constexpr kw::row<int> twice_word[] = {{1, "a"}, {2, "a"}};
constexpr kw::row<int> twice_code[] = {{1, "a"}, {1, "b"}};
// Repeats are allowed where they don't meet in the same direction. "b" reads as 1 and is printed
// for 2, while 1 prints as "a", so each lookup still has one answer.
constexpr kw::row<int> aliases[] = {{1, "a"}, {1, "b", kw::parse_only}, {2, "b", kw::print_only}};
static_assert(kw::has_duplicates(twice_word) && kw::has_duplicates(twice_code) && !kw::has_duplicates(aliases));

TEST(keyword_registry, lists_a_tables_rows_and_rules)
{
    static constexpr kw::registry_entry entry = kw::entry_of<enc_table>("encryption_algorithm");
    EXPECT_EQ(entry.name, "encryption_algorithm");
    // Both rows of code 29 and the row without a keyword count. The assertion stops the test
    // before row_at(1) if the size is wrong.
    ASSERT_EQ(entry.size, 6U);
    EXPECT_EQ(entry.row_at(1).code, 29);
    EXPECT_EQ(entry.row_at(1).keyword, "aes128gcmac");
    EXPECT_EQ(entry.row_at(1).use, kw::parse_only);
    EXPECT_EQ(entry.rules->marker, 36);
}
