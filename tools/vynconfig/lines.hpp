// The lines of standard input as vynconfig reads them: each one bounded,
// free of NUL bytes and valid UTF-8, or refused with its reason. Kept apart
// from the subcommands so that its tests and its fuzz target drive it alone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vyn::tool {

// The longest line read: a longer one is refused, and reading goes on
// after its newline.
inline constexpr std::size_t line_max = 64 * 1024;

enum class line_fault { none, too_long, nul_byte, not_utf8 };

// "is longer than 65536 bytes", "holds a NUL byte", "is not UTF-8 text".
std::string fault_text(line_fault fault, std::size_t max = line_max);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool is_utf8(std::string_view text);

// text with every byte that is not part of a well-formed UTF-8 sequence,
// and every control character, written as \xNN: safe to show and to put
// into a JSON document.
std::string escaped(std::string_view text);

// Splits the bytes fed to it, chunk by chunk, into lines at '\n'. Each line
// goes to the sink with its number (from 1) either trimmed of blanks and a
// carriage return (fault none; blank lines are skipped, or with keep_blank
// given as the empty text) or refused with its fault (the text then empty). Memory stays within max bytes whatever the
// input.
class line_splitter {
public:
    using sink = std::function<void(std::size_t number, std::string_view line, line_fault fault)>;

    explicit line_splitter(sink to, std::size_t max = line_max, bool keep_blank = false)
        : to_{std::move(to)}, max_{max}, keep_blank_{keep_blank}
    {
    }
    void feed(std::string_view chunk);
    // The last line, when the input does not end with a newline.
    void finish();

private:
    void end_line();

    sink to_;
    std::size_t max_;
    bool keep_blank_;
    std::string line_;
    bool too_long_ = false;
    std::size_t number_ = 0;
};

} // namespace vyn::tool
