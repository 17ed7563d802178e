// Prompt templates: the tags read, every refusal, and the tag words.
#include "capture.hpp"

#include <vynconfig/services/prompt.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;

namespace {

// The parser's list is released with free, so the default deleter of unique_ptr would not match
// it.
struct freer {
    void operator()(prompt_tokens *l) const { std::free(l); }
};
using tokens_ptr = std::unique_ptr<prompt_tokens, freer>;

// Owns the list after a refusal as well, because the tags read before the error are still handed
// over.
struct parsed {
    int rc;
    tokens_ptr list;
};

parsed parse(const std::string &text)
{
    // A non-null start value makes the null list expected for over-long text something the parser
    // has to write itself. The pointer goes straight to an owner that frees it, so the parser must
    // set it on every path used here.
    prompt_tokens *list = reinterpret_cast<prompt_tokens *>(0x1);
    const int rc = VYNconfig_prompt_parsing(text.c_str(), &list);
    return {rc, tokens_ptr{list}};
}

// A token as a short text: tag, number, width, precision, left, length,
// position and text.
std::string shown(const prompt_token &t)
{
    // For example "%-20u%" gives "5 n0 w20 p0 left len6 @0". The strnlen bound matters because a
    // text of 32 characters may fill its field with no terminator.
    return std::to_string(t.tag) + " n" + std::to_string(t.number) + " w" + std::to_string(t.width) + " p" +
           std::to_string(t.precision) + (t.left ? " left" : "") + " len" + std::to_string(t.length) + " @" +
           std::to_string(t.position) + (t.text[0] ? " '" + std::string{t.text, strnlen(t.text, 32)} + "'" : "");
}

std::vector<std::string> shown(prompt_tokens *list)
{
    std::vector<std::string> out;
    // Goes by count, so the cleared record behind the last token is not shown; the tests look at
    // that one on their own.
    for (uint32_t i = 0; i < list->count; ++i)
        out.push_back(shown(*prompt_tokens_at(list, i)));
    return out;
}

} // namespace

TEST(prompt_parsing, reads_every_tag_with_its_format)
{
    using strings = std::vector<std::string>;
    // Length counts the whole tag with both percent signs, and position is the offset of its first
    // character: in "a%r%b" the tag is 3 long at 1. Plain text such as "router>" makes no token. A
    // doubled percent sign and a doubled backslash both give tag 7, with length 2.
    const struct {
        std::string text;
        // A version-style number takes at most three digits, so "%v1234%" is number 123 with the
        // text '4'. The last rows sit on limits that still pass: 32 characters of text, and a
        // template of 256.
        strings tokens;
    } cases[] = {
        {"", {}},
        {"router>", {}},
        {"%h%>", {"4 n0 w0 p0 len3 @0"}},
        {"%-20u%", {"5 n0 w20 p0 left len6 @0"}},
        {"%-u%", {"5 n0 w0 p0 left len4 @0"}},
        {"%204.7s%", {"8 n0 w204 p7 len8 @0"}},
        {"%v3abc%", {"2 n3 w0 p0 len7 @0 'abc'"}},
        {"%v255%", {"2 n255 w0 p0 len6 @0"}},
        {"%v1234%", {"2 n123 w0 p0 len7 @0 '4'"}},
        {"%v1" + std::string(32, 'x') + "%", {"2 n1 w0 p0 len36 @0 '" + std::string(32, 'x') + "'"}},
        {"%vg2%", {"1 n2 w0 p0 len5 @0"}},
        {"%vg32.4%", {"1 n32 w0 p4 len8 @0"}},
        {"%10vg1%", {"1 n1 w10 p0 len7 @0"}},
        {"a%r%b\\nc%%d\\\\", {"3 n0 w0 p0 len3 @1", "6 n0 w0 p0 len2 @5", "7 n0 w0 p0 len2 @8",
                              "7 n0 w0 p0 len2 @11"}},
        {"%h%%u%", {"4 n0 w0 p0 len3 @0", "5 n0 w0 p0 len3 @3"}},
        {std::string(256, 'a'), {}},
    };
    for (const auto &c : cases) {
        const parsed p = parse(c.text);
        // Stops here on a failure, as the list is dereferenced below.
        ASSERT_EQ(p.rc, 0) << c.text;
        ASSERT_NE(p.list, nullptr);
        EXPECT_EQ(shown(p.list.get()), c.tokens) << c.text;
        // The record after the last one read is left clear.
        EXPECT_EQ(prompt_tokens_at(p.list.get(), p.list->count)->tag, 0u) << c.text;
    }
}

TEST(prompt_parsing, refusals_keep_the_tags_read_before_them)
{
    // Many rows sit one step past a limit the previous test accepts: 257 characters against 256,
    // width 205 against 204, "%v256%" against 255, "%vg33%" against 32, and 33 characters of text
    // against 32. The long row of nines does not fit in 32 bits.
    const struct {
        std::string text;
        int rc;
        // Tokens complete before the error. In "%u%%" the first three characters are a whole tag,
        // and the last percent sign opens one that is not closed, so one token is kept with -8.
        uint32_t kept;
    } cases[] = {
        {std::string(257, 'a'), -2, 0},
        {"%.u%", -3, 0},      {"%.0u%", -3, 0},     {"%.05u%", -3, 0},   {"%.-5u%", -3, 0},
        {"%5+u%", -3, 0},     {"%0u%", -3, 0},      {"%vg320%", -3, 0},  {"%v2550%", -3, 0},
        {"%vg5.%", -3, 0},    {"%v0%", -4, 0},      {"%vg0%", -4, 0},    {"%x%", -5, 0},
        {"%h%%q%", -5, 1},    {"a\\t", -6, 0},      {"%h%\\", -6, 1},    {"%v1" + std::string(33, 'x') + "%", -7, 0},
        {"%h", -8, 0},        {"%hx%", -8, 0},      {"%vg123%", -8, 0},  {"%u%%", -8, 1},
        {"%v9abc", -8, 0},    {"%-0u%", -9, 0},     {"%300u%", -10, 0},  {"%205u%", -10, 0},
        {"%vg33%", -1, 0},    {"%v256%", -1, 0},    {"%v%", -1, 0},      {"%99999999999u%", -1, 0},
    };
    for (const auto &c : cases) {
        const parsed p = parse(c.text);
        EXPECT_EQ(p.rc, c.rc) << c.text;
        // Over-long text is the one refusal here that gives no list, so there is nothing to count.
        if (c.rc == -2) {
            EXPECT_EQ(p.list, nullptr);
            continue;
        }
        ASSERT_NE(p.list, nullptr) << c.text;
        EXPECT_EQ(p.list->count, c.kept) << c.text;
        // The tag that failed must leave no trace: for "%h%%q%" the count is 1 and record 1 still
        // has tag 0.
        EXPECT_EQ(prompt_tokens_at(p.list.get(), p.list->count)->tag, 0u) << c.text;
    }
}

TEST(prompt_parsing, null_arguments_are_checked)
{
    log_capture log;
    prompt_tokens *list = nullptr;
    EXPECT_EQ(VYNconfig_prompt_parsing(nullptr, &list), -1);
    EXPECT_EQ(VYNconfig_prompt_parsing("%h%", nullptr), -1);
    // One message for each of the two refused calls.
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST(prompt_token_exist, finds_a_tag_with_its_number_or_gives_the_parse_result)
{
    // Tag and number both have to match: "%vg2%" holds tag 1 with number 2, so asking for 1 and 3,
    // or for 2 and 2, gives 0. A template that doesn't parse gives the parser's code, as "%x%"
    // does with -5. Asking for tag 0, 7 or 9 gives -1 even though "%h%" parses.
    const struct {
        const char *text;
        uint32_t tag, number;
        int rc;
    } cases[] = {
        {"%vg2%", 1, 2, 1},      {"%vg2%", 1, 3, 0},    {"%vg2%", 2, 2, 0}, {"x%v7ab%y", 2, 7, 1},
        {"%h%%u%", 5, 0, 1},     {"%h%", 3, 0, 0},      {"\\n", 6, 0, 1},   {"%x%", 4, 0, -5},
        {"%h%", 7, 0, -1},       {"%h%", 0, 0, -1},     {"%h%", 9, 0, -1},
    };
    log_capture log;
    for (const auto &c : cases)
        EXPECT_EQ(VYNconfig_prompt_token_exist(c.text, c.tag, c.number), c.rc) << c.text << " " << c.tag;
    EXPECT_EQ(VYNconfig_prompt_token_exist(nullptr, 1, 1), -1);
}

TEST(prompt_tags, valid_tags_have_their_template_text)
{
    // Indexed by tag number; the empty strings stand at the tags without a text: 0, 7 and 9.
    const char *texts[] = {"", "%vg", "%v", "%r", "%h", "%u", "\\n", "", "%s", ""};
    for (uint32_t tag = 0; tag < std::size(texts); ++tag) {
        // Tag 7 is left out although the parser produces it for doubled characters.
        const bool valid = tag >= 1 && tag <= 8 && tag != 7;
        EXPECT_EQ(VYNconfig_prompt_tag_is_valid(tag), valid ? 1 : 0) << tag;
        // Cleared on each round, or the EINVAL from tag 0 would still be there when tag 1
        // succeeds.
        errno = 0;
        EXPECT_STREQ(VYNconfig_prompt_tag_stringize(tag), texts[tag]) << tag;
        EXPECT_EQ(errno, valid ? 0 : EINVAL) << tag;
    }
    EXPECT_EQ(VYNconfig_prompt_tag_is_valid(UINT32_MAX), 0);
}
