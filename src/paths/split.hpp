// The splits of a location text, written by hand with the results that the
// POSIX extended expressions "(.*)D(.*)" and "([^D]*)D(.*)" give under
// REG_NEWLINE (leftmost-longest; neither "." nor "[^D]" crosses a newline):
//
//   the match lies in the first line that holds the delimiter D;
//   "(.*)D(.*)":    group 1 runs from that line's start to the LAST D in it,
//   "([^D]*)D(.*)": group 1 runs from that line's start to the FIRST D in it,
//   and group 2 from after that D to the end of the line.
//
// Without newlines this is simply the text split at its last (first) D.
// No allocation, no system call. Header only: the tests and the fuzz target
// hold it against regexec.
#pragma once

#include <optional>
#include <string_view>

namespace vyn::paths {

struct halves {
    std::string_view left;  // group 1
    std::string_view right; // group 2
};

enum class at { last, first };

// The two groups, or nothing when no line holds delim.
constexpr std::optional<halves> split(std::string_view text, std::string_view delim, at where) noexcept
{
    const std::size_t hit = text.find(delim);
    if (hit == std::string_view::npos)
        return std::nullopt;
    const std::size_t nl_before = text.rfind('\n', hit);
    const std::size_t begin = nl_before == std::string_view::npos ? 0 : nl_before + 1;
    const std::size_t nl_after = text.find('\n', hit);
    const std::size_t end = nl_after == std::string_view::npos ? text.size() : nl_after;
    const std::string_view line = text.substr(begin, end - begin);
    const std::size_t cut = where == at::first ? hit - begin : line.rfind(delim);
    return halves{line.substr(0, cut), line.substr(cut + delim.size())};
}

} // namespace vyn::paths
