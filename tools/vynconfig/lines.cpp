// Bounded, checked lines of standard input (see lines.hpp).
#include "lines.hpp"

#include <cstdio>

namespace vyn::tool {
namespace {

// The result is a view into line, valid only as long as its bytes are. For "  eth0\r" first is 2
// and the last non-blank is at 5, so 5 - 2 + 1 keeps four characters.
std::string_view trimmed(std::string_view line)
{
    constexpr std::string_view blanks = " \t\r\f\v";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8_sequence(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xbf; // the bounds of the second byte
    // 0xc0 and 0xc1 could only begin overlong forms, and 0x80 to 0xbf are continuation bytes, so
    // they all end in the refusal below.
    if (lead >= 0xc2 && lead <= 0xdf) {
        n = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        n = 3;
        // After 0xe0 a second byte under 0xa0 would encode a value that fits in two bytes; after
        // 0xed one above 0x9f would encode a surrogate.
        lo = lead == 0xe0 ? 0xa0 : 0x80;
        hi = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        n = 4;
        lo = lead == 0xf0 ? 0x90 : 0x80;
        // F4 8F BF BF is U+10FFFF, the last code point, so a higher second byte is out of range.
        hi = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size test must come first: it keeps byte(1) and the loop below inside s.
    if (s.size() < n || byte(1) < lo || byte(1) > hi)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return n;
}

line_fault fault_of(std::string_view line)
{
    // A NUL is well-formed one-byte UTF-8, so is_utf8 would let it through.
    if (line.find('\0') != std::string_view::npos)
        return line_fault::nul_byte;
    return is_utf8(line) ? line_fault::none : line_fault::not_utf8;
}

} // namespace

std::string fault_text(line_fault fault, std::size_t max)
{
    switch (fault) {
    case line_fault::too_long: return "is longer than " + std::to_string(max) + " bytes";
    case line_fault::nul_byte: return "holds a NUL byte";
    case line_fault::not_utf8: return "is not UTF-8 text";
    case line_fault::none: break;
    }
    return {};
}

bool is_utf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t n = utf8_sequence(text);
        if (n == 0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = utf8_sequence(text);
        const auto c = static_cast<unsigned char>(text.front());
        // Only one byte is consumed on a bad sequence, so a valid character right after a stray
        // lead byte is still kept.
        if (n == 0 || c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

void line_splitter::feed(std::string_view chunk)
{
    while (!chunk.empty()) {
        const std::size_t nl = chunk.find('\n');
        const std::string_view piece = chunk.substr(0, nl);
        // Checked before appending, so line_ never grows past max_. With max_ 4, "abc" followed by
        // "de" gives 5 and drops the line, while exactly 4 bytes pass. Blanks and a carriage
        // return count, since trimming comes later.
        if (!too_long_ && line_.size() + piece.size() > max_) {
            too_long_ = true;
            line_.clear();
            line_.shrink_to_fit();
        }
        if (!too_long_)
            line_.append(piece);
        // No newline yet: the piece waits in line_, or too_long_ stays set, until the next feed or
        // finish.
        if (nl == std::string_view::npos)
            return;
        end_line();
        chunk.remove_prefix(nl + 1);
    }
}

void line_splitter::finish()
{
    // An overlong line has already emptied line_, so the flag must be tested too. Input ending in
    // a newline leaves neither, and no extra line is reported.
    if (too_long_ || !line_.empty())
        end_line();
}

void line_splitter::end_line()
{
    // Counted before any blank line is skipped, so the numbers match the input's own lines.
    ++number_;
    const line_fault fault = too_long_ ? line_fault::too_long : fault_of(line_);
    if (fault != line_fault::none)
        to_(number_, {}, fault);
    else if (const std::string_view text = trimmed(line_); !text.empty() || keep_blank_)
        to_(number_, text, fault);
    // Cleared only after the sink returns, because text is a view into line_; a sink that keeps
    // the text must copy it.
    line_.clear();
    too_long_ = false;
}

} // namespace vyn::tool
