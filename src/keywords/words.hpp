// The words of a short phrase, as sscanf's "%s" sees them (runs of
// characters other than white space), and their copy into fixed fields.
// Unlike a "%Ns" conversion, a word longer than its field is refused
// whole: it is never cut, and its tail never becomes the next word.
#pragma once

#include "foundation/chars.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vyn::keywords {

// The first N words of text; the missing ones are empty.
template <std::size_t N>
struct words {
    std::array<std::string_view, N> word{};
    std::size_t count = 0; // how many of the N were found

    explicit words(std::string_view text)
    {
        std::size_t at = 0;
        while (count < N) {
            while (at < text.size() && chars::is_space(text[at]))
                ++at;
            const std::size_t start = at;
            while (at < text.size() && !chars::is_space(text[at]))
                ++at;
            if (at == start)
                break;
            word[count++] = text.substr(start, at - start);
        }
    }
};

// Copies word and its NUL into field; false (field untouched) when it does
// not fit.
template <std::size_t M>
bool copy_word(std::string_view word, char (&field)[M])
{
    if (word.size() >= M)
        return false;
    if (!word.empty())
        std::memcpy(field, word.data(), word.size());
    field[word.size()] = '\0';
    return true;
}

} // namespace vyn::keywords
