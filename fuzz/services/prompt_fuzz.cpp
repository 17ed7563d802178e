// Prompt templates: a template that parses is written again from its tags
// alone; that text parses to the same tags, and each tag is found by the
// existence test.
#include "fuzz_input.hpp"

#include <vynconfig/services/prompt.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every tag without a case of its own comes out as "s", so newline and literal tags must be
// handled before this is called, as written() does.
const char *letter(uint32_t tag)
{
    switch (tag) {
    case VYN_PROMPT_TAG_VG: return "vg";
    case VYN_PROMPT_TAG_V: return "v";
    case VYN_PROMPT_TAG_R: return "r";
    case VYN_PROMPT_TAG_H: return "h";
    case VYN_PROMPT_TAG_U: return "u";
    default: return "s";
    }
}

std::string written(const prompt_token &t)
{
    if (t.tag == VYN_PROMPT_TAG_NEWLINE)
        return "\\n";
    if (t.tag == VYN_PROMPT_TAG_LITERAL)
        return "%%";
    std::string s = "%";
    if (t.left)
        s += '-';
    // Zero width, precision or number is left out of the text, so the parser must give 0 for an
    // absent one or same() fails.
    if (t.width)
        s += std::to_string(t.width);
    if (t.precision)
        s += "." + std::to_string(t.precision);
    s += letter(t.tag);
    if (t.number) {
        // A text that begins with a digit follows a number of three digits.
        std::string n = std::to_string(t.number);
        // For tag V with number 7 and text "1a" this gives "%v0071a%"; unpadded, "%v71a%" would
        // run the text's digit into the number. The count 3 - n.size() is unsigned, so it relies
        // on a number of at most three digits.
        if (t.tag == VYN_PROMPT_TAG_V && t.text[0] >= '0' && t.text[0] <= '9')
            n.insert(0, 3 - n.size(), '0');
        s += n;
    }
    s.append(t.text, strnlen(t.text, sizeof t.text));
    return s + "%";
}

// The whole text array is compared, bytes after the NUL included, so equal tokens need the same
// tail bytes too.
bool same(const prompt_token &a, const prompt_token &b)
{
    return a.tag == b.tag && a.number == b.number && a.width == b.width && a.precision == b.precision &&
           a.left == b.left && std::memcmp(a.text, b.text, sizeof a.text) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    prompt_tokens *list = nullptr;
    const int rc = VYNconfig_prompt_parsing(text.c_str(), &list);
    VYN_FUZZ_ASSERT(rc <= 0 && rc >= -10);
    // Only -2 comes without a list; other failures still hand one over, which the caller must
    // free.
    VYN_FUZZ_ASSERT((list == nullptr) == (rc == -2));
    if (rc != 0) {
        if (list != nullptr)
            VYN_FUZZ_ASSERT(list->count <= list->capacity);
        std::free(list);
        return 0;
    }
    std::string again_text;
    for (uint32_t i = 0; i < list->count; ++i)
        again_text += written(*prompt_tokens_at(list, i));
    prompt_tokens *again = nullptr;
    // The rewritten text can pass the template limit; then the second parse is skipped and again
    // stays null, which free accepts.
    if (again_text.size() <= VYN_PROMPT_TEMPLATE_MAX) {
        VYN_FUZZ_ASSERT(VYNconfig_prompt_parsing(again_text.c_str(), &again) == 0);
        VYN_FUZZ_ASSERT(again->count == list->count);
        for (uint32_t i = 0; i < list->count; ++i)
            VYN_FUZZ_ASSERT(same(*prompt_tokens_at(list, i), *prompt_tokens_at(again, i)));
    }
    for (uint32_t i = 0; i < list->count; ++i) {
        const prompt_token &t = *prompt_tokens_at(list, i);
        // The existence test runs on the original text, so it still applies when the second parse
        // was skipped.
        if (VYNconfig_prompt_tag_is_valid(t.tag))
            VYN_FUZZ_ASSERT(VYNconfig_prompt_token_exist(text.c_str(), t.tag, t.number) == 1);
    }
    std::free(again);
    std::free(list);
    return 0;
}
