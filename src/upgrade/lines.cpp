// The two lines the upgrade reads: a configuration's version line and a
// script's progress line. Callers: upgrade.cpp and steps.cpp, through
// upgrade.hpp; the upgrade fuzz target reads lines through it too.
#include "upgrade/upgrade.hpp"

#include "foundation/chars.hpp"
#include "foundation/numbers.hpp"

namespace vyn::upgrade {
namespace {

// Turns text into numbers without copying it, and answers with an empty optional as soon as one
// part does not fit. A progress message is a view into the text passed in, so that text must
// outlive the result.
void skip_spaces(std::string_view &s)
{
    while (!s.empty() && chars::is_space(s.front()))
        s.remove_prefix(1);
}

} // namespace

std::optional<std::size_t> version_of_line(std::string_view line)
{
    if (line == "#1.0.3")
        return 1;
    if (!line.starts_with('#'))
        return std::nullopt;
    // "#19" gives 19, while "#1" is refused: version 1 is written only as "#1.0.3".
    int version = 0;
    if (!num::read(line.substr(1), version) || version < 2)
        return std::nullopt;
    return static_cast<std::size_t>(version);
}

std::optional<progress_line> progress_line_of(std::string_view text)
{
    progress_line p{};
    skip_spaces(text);
    if (!num::read_prefix(text, p.percent))
        return std::nullopt;
    skip_spaces(text);
    if (!num::read_prefix(text, p.counter))
        return std::nullopt;
    skip_spaces(text);
    std::size_t n = 0;
    while (n < text.size() && n < message_width && text[n] != '\t' && text[n] != '\n')
        ++n;
    // A line without a message is refused as a whole; "40 3 Converting" gives 40, 3 and
    // "Converting".
    if (n == 0)
        return std::nullopt;
    p.message = text.substr(0, n);
    return p;
}

} // namespace vyn::upgrade
