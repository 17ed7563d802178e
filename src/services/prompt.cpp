// Prompt templates: one pass counts the tags to size the token list, a
// second reads them. Callers: the command shell, through
// vynconfig/services/prompt.h.
#include "vynconfig/services/prompt.h"

#include "foundation/check.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

// Turns a prompt template into a list of tokens and answers questions about the tags in it. The
// template is measured, its tags are counted to size one allocation, and a reader then fills one
// token per tag, stopping at the first bad one. Plain text between tags gets no token; a token's
// position and length tell where its tag stood. The existence query runs the same parse and frees
// the list itself, while a direct caller of the parser receives the list and has to free it.
static_assert(sizeof(prompt_token) == 60);
static_assert(offsetof(prompt_token, length) == 16 && offsetof(prompt_token, text) == 20);
static_assert(offsetof(prompt_token, left) == 52 && offsetof(prompt_token, position) == 56);
static_assert(sizeof(prompt_tokens) == 8);

namespace {

// These values leave the extern "C" functions as plain ints, so they are part of the interface.
// Some serve several cases: bad_number also reports null arguments and a failed allocation,
// bad_precision also a zero width without "-".
enum result : int {
    ok = 0,
    bad_number = -1,
    too_long = -2,
    bad_precision = -3,
    zero_number = -4,
    bad_letter = -5,
    bad_escape = -6,
    long_text = -7,
    not_closed = -8,
    zero_left_width = -9,
    wide = -10,
};

constexpr uint32_t max_width = 204;

// Tags are counted the way they are read: "%%" is one, a "%" that opens a
// tag runs to the "%" that closes it, and a backslash pairs with the
// character after it.
uint32_t count_tags(std::string_view t)
{
    // For "a%h%%%\n", with the backslash and n as two characters, the count is 3: "%h%", "%%" and
    // the escape. An unclosed "%" is counted and ends the count, because the reader fails on that
    // tag and goes no further.
    uint32_t n = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\') {
            ++n;
            ++i;
        } else if (t[i] == '%') {
            ++n;
            if (i + 1 < t.size() && t[i + 1] == '%')
                ++i;
            else if (const size_t close = t.find('%', i + 1); close != std::string_view::npos)
                i = close;
            else
                break;
        }
    }
    return n;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

class reader {
public:
    explicit reader(std::string_view t) : t_{t} {}

    // Reads one tag at a "%" or a backslash into tok.
    int tag(prompt_token &tok)
    {
        tok.position = static_cast<uint32_t>(at_);
        const size_t start = at_;
        const int rc = t_[at_] == '\\' ? escape(tok) : percent(tok);
        // The length covers both delimiters: "%h%" gives 3, "%%" and an escape give 2.
        tok.length = static_cast<uint32_t>(at_ - start);
        return rc;
    }

    // Moves to the next "%" or backslash; false at the end.
    bool next()
    {
        while (at_ < t_.size() && t_[at_] != '%' && t_[at_] != '\\')
            ++at_;
        return at_ < t_.size();
    }

private:
    // Past the end this gives NUL, which is no digit, "%" or tag letter, so the tests built on it
    // need no bounds check of their own.
    char peek(size_t ahead = 0) const { return at_ + ahead < t_.size() ? t_[at_ + ahead] : '\0'; }

    int escape(prompt_token &tok)
    {
        const char c = peek(1);
        if (c != 'n' && c != '\\')
            return bad_escape;
        tok.tag = c == 'n' ? VYN_PROMPT_TAG_NEWLINE : VYN_PROMPT_TAG_LITERAL;
        at_ += 2;
        return ok;
    }

    // For "%-8h%", format takes "-" and 8, letter takes "h", and the closing "%" is taken here,
    // which leaves at_ just behind the tag for the next search.
    int percent(prompt_token &tok)
    {
        ++at_;
        if (peek() == '%') {
            tok.tag = VYN_PROMPT_TAG_LITERAL;
            ++at_;
            return ok;
        }
        int rc = format(tok);
        if (rc == ok)
            rc = letter(tok);
        if (rc != ok)
            return rc;
        // Leftovers end up here as well: "%vg123%" reads 12 as the number, then meets "3" where
        // the tag should close.
        if (peek() != '%')
            return not_closed;
        ++at_;
        return ok;
    }

    // "-", width and ".precision" in front of the letter.
    int format(prompt_token &tok)
    {
        if (peek() == '-') {
            tok.left = 1;
            ++at_;
        }
        if (is_digit(peek())) {
            // No digit limit applies to a width, only the 32-bit range and max_width: 204 passes
            // and 205 gives wide.
            int rc = number(tok.width, 0);
            if (rc != ok)
                return rc;
            // A width of 0 gets its own code after "-": "%-0h%" gives zero_left_width, "%0h%"
            // gives bad_precision.
            if (tok.width == 0)
                return tok.left ? zero_left_width : bad_precision;
            if (tok.width > max_width)
                return wide;
        }
        return precision(tok);
    }

    int precision(prompt_token &tok)
    {
        if (peek() != '.')
            return ok;
        ++at_;
        // A precision must start with 1 to 9, so ".0" and ".05" are refused before any number is
        // read.
        if (!is_digit(peek()) || peek() == '0')
            return bad_precision;
        return number(tok.precision, 0);
    }

    int letter(prompt_token &tok)
    {
        switch (peek()) {
        case 'h': tok.tag = VYN_PROMPT_TAG_H; break;
        case 'r': tok.tag = VYN_PROMPT_TAG_R; break;
        case 's': tok.tag = VYN_PROMPT_TAG_S; break;
        case 'u': tok.tag = VYN_PROMPT_TAG_U; break;
        case 'v': return variable(tok);
        case '\0': return not_closed;
        default: return bad_letter;
        }
        ++at_;
        return ok;
    }

    // "v" with its number: "vg" reads at most two digits (1..32) and may
    // carry a precision; plain "v" reads at most three (1..255) and a text.
    int variable(prompt_token &tok)
    {
        ++at_;
        const bool group = peek() == 'g';
        if (group)
            ++at_;
        tok.tag = group ? VYN_PROMPT_TAG_VG : VYN_PROMPT_TAG_V;
        if (!is_digit(peek()))
            return bad_number;
        // The digit limit decides where the number ends and the text begins: "%v1234%" is number
        // 123 with the text "4".
        if (int rc = number(tok.number, group ? 2 : 3); rc != ok)
            return rc;
        // A "0" right behind the number is refused rather than taken as text: "%v1000%" reads 100
        // and fails on the last zero. This test comes before the range tests, so "%vg000%" gives
        // bad_precision and not zero_number.
        if (peek() == '0')
            return bad_precision;
        if (tok.number == 0)
            return zero_number;
        if (tok.number > (group ? 32u : 255u))
            return bad_number;
        return group ? precision(tok) : text(tok);
    }

    int text(prompt_token &tok)
    {
        const size_t close = t_.find('%', at_);
        const size_t end = close == std::string_view::npos ? t_.size() : close;
        // A text of exactly VYN_PROMPT_TEXT_SIZE bytes is accepted, and the copy adds no
        // terminating NUL.
        if (end - at_ > VYN_PROMPT_TEXT_SIZE)
            return long_text;
        std::memcpy(tok.text, t_.data() + at_, end - at_);
        // Without a closing "%" the text runs to the end of the template, and percent() then
        // reports not_closed.
        at_ = end;
        return ok;
    }

    // Decimal digits (at most max_digits when not 0) into out; a sign right
    // after them is refused.
    int number(uint32_t &out, int max_digits)
    {
        uint64_t v = 0;
        int digits = 0;
        while (is_digit(peek()) && (max_digits == 0 || digits < max_digits)) {
            v = v * 10 + static_cast<uint64_t>(peek() - '0');
            // v is 64 bits wide and tested after each digit, so it can't wrap before the test sees
            // a value above 32 bits. out is written only on success.
            if (v > std::numeric_limits<uint32_t>::max())
                return bad_number;
            ++at_;
            ++digits;
        }
        if (peek() == '+' || peek() == '-')
            return bad_precision;
        out = static_cast<uint32_t>(v);
        return ok;
    }

    std::string_view t_;
    size_t at_ = 0;
};

prompt_tokens *allocate(uint32_t capacity)
{
    // Header, tokens and one spare token share one block, so a single free() releases the list.
    // The block must be zeroed: the reader sets only the fields its tag carries, so an absent
    // width or number reads as 0.
    const size_t bytes = sizeof(prompt_tokens) + (static_cast<size_t>(capacity) + 1) * sizeof(prompt_token);
    auto *list = static_cast<prompt_tokens *>(std::calloc(1, bytes));
    if (list != nullptr)
        list->capacity = capacity;
    return list;
}

int parse(std::string_view t, prompt_tokens *list)
{
    reader r{t};
    // The capacity test bounds the writes. count_tags and the reader must split a template alike,
    // or a tag the count missed would be left unread.
    while (list->count < list->capacity && r.next()) {
        if (const int rc = r.tag(*prompt_tokens_at(list, list->count)); rc != ok)
            return rc;
        // Raised only after a whole tag was read, so after a failure count is also the index of
        // the tag that failed.
        ++list->count;
    }
    return ok;
}

} // namespace

extern "C" int VYNconfig_prompt_parsing(const char *template_text, prompt_tokens **list)
{
    if (PTR_IS_NULL(template_text) || PTR_IS_NULL(list))
        return bad_number;
    *list = nullptr;
    // Looking one character past the limit tells a template of exactly the maximum length, which
    // is accepted, from a longer one.
    const size_t len = ::strnlen(template_text, VYN_PROMPT_TEMPLATE_MAX + 1);
    if (len > VYN_PROMPT_TEMPLATE_MAX)
        return too_long;
    const std::string_view t{template_text, len};
    prompt_tokens *tokens = allocate(count_tags(t));
    if (PTR_IS_NULL(tokens))
        return bad_number;
    // A failed parse still hands over the list with the tags read before the error, so the caller
    // has to free it then too.
    const int rc = parse(t, tokens);
    // The tag that failed is not one of those read.
    if (rc != ok)
        *prompt_tokens_at(tokens, tokens->count) = prompt_token{};
    *list = tokens;
    return rc;
}

// Gives 1 when a token has both this tag and this number, 0 when none has, and a negative code on
// an error. The whole template must parse first, so a match in front of a bad tag is not reported.
// Tags that carry no number hold 0 there.
extern "C" int VYNconfig_prompt_token_exist(const char *template_text, uint32_t tag, uint32_t number)
{
    if (PTR_IS_NULL(template_text) || IS_NOT(VYNconfig_prompt_tag_is_valid(tag)))
        return -1;
    prompt_tokens *list = nullptr;
    int rc = VYNconfig_prompt_parsing(template_text, &list);
    if (rc == ok) {
        for (uint32_t i = 0; i < list->count && rc == ok; ++i) {
            const prompt_token &tok = *prompt_tokens_at(list, i);
            if (tok.tag == tag && tok.number == number)
                rc = 1;
        }
    }
    std::free(list);
    return rc;
}

extern "C" int VYNconfig_prompt_tag_is_valid(uint32_t tag)
{
    return tag >= VYN_PROMPT_TAG_VG && tag <= VYN_PROMPT_TAG_S && tag != VYN_PROMPT_TAG_LITERAL ? 1 : 0;
}

extern "C" const char *VYNconfig_prompt_tag_stringize(uint32_t tag)
{
    // Indexed by the tag value, so the order must follow the tag constants; a new tag needs its
    // text at the matching place.
    static constexpr const char *texts[] = {"", "%vg", "%v", "%r", "%h", "%u", "\\n", "", "%s"};
    if (!VYNconfig_prompt_tag_is_valid(tag)) {
        errno = EINVAL;
        return "";
    }
    return texts[tag];
}
