// vynconfig's line reader: fed in chunks of any size, it gives the same
// lines as the input split at its newlines, each either refused for its
// fault (too long, a NUL byte, not UTF-8) or taken trimmed of its blanks,
// and what it takes is UTF-8 text within the bound; keeping blank lines,
// every line of the input has its event.
#include "fuzz_input.hpp"
#include "vynconfig/lines.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace {

struct event {
    std::size_t number;
    std::string text;
    vyn::tool::line_fault fault;
    bool operator==(const event &) const = default;
};

// The lines as they should come out, from a plain split of the whole input.
std::vector<event> expected(std::string_view input, std::size_t max, bool keep_blank)
{
    using vyn::tool::line_fault;
    std::vector<event> out;
    std::size_t number = 0;
    while (!input.empty()) {
        const std::size_t nl = input.find('\n');
        const std::string_view line = input.substr(0, nl);
        input = nl == std::string_view::npos ? std::string_view{} : input.substr(nl + 1);
        ++number;
        if (line.size() > max)
            out.push_back({number, {}, line_fault::too_long});
        else if (line.find('\0') != std::string_view::npos)
            out.push_back({number, {}, line_fault::nul_byte});
        else if (!vyn::tool::is_utf8(line))
            out.push_back({number, {}, line_fault::not_utf8});
        else if (const auto first = line.find_first_not_of(" \t\r\f\v"); first != std::string_view::npos)
            out.push_back({number, std::string{line.substr(first, line.find_last_not_of(" \t\r\f\v") - first + 1)},
                           line_fault::none});
        else if (keep_blank)
            out.push_back({number, {}, line_fault::none});
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t chunk = 1 + vyn::fuzz::take_byte(data, size) % 17;
    const std::size_t mode = vyn::fuzz::take_byte(data, size);
    const std::size_t max = 1 + mode % 64;
    const bool keep_blank = (mode & 0x80) != 0;
    const std::string_view input{reinterpret_cast<const char *>(data), size};

    std::vector<event> got;
    vyn::tool::line_splitter lines{[&](std::size_t n, std::string_view text, vyn::tool::line_fault f) {
                                       VYN_FUZZ_ASSERT(text.size() <= max && vyn::tool::is_utf8(text));
                                       got.push_back({n, std::string{text}, f});
                                   },
                                   max, keep_blank};
    for (std::size_t at = 0; at < input.size(); at += chunk)
        lines.feed(input.substr(at, chunk));
    lines.finish();
    VYN_FUZZ_ASSERT(got == expected(input, max, keep_blank));

    // What is shown of a refused input is UTF-8 text without control bytes.
    const std::string shown = vyn::tool::escaped(input);
    VYN_FUZZ_ASSERT(vyn::tool::is_utf8(shown));
    for (const char c : shown)
        VYN_FUZZ_ASSERT(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    return 0;
}
