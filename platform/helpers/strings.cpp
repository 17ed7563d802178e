/*
 * Appends one word to a separated list held in heap memory, letting realloc extend or move the
 * text.
 */
#include "lh.h"

#include <cstdlib>
#include <cstring>

extern "C" int lh_str_add(char **str, const char *sep, const char *add)
{
    if (str == nullptr || add == nullptr)
        return -1;
    const std::size_t have = *str == nullptr ? 0 : std::strlen(*str);
    const std::size_t sep_len = have == 0 || sep == nullptr ? 0 : std::strlen(sep);
    const std::size_t add_len = std::strlen(add);
    // For "ab", "," and "cd" this asks for 2 + 1 + 2 + 1 = 6 bytes, the last for the terminator.
    char *grown = static_cast<char *>(std::realloc(*str, have + sep_len + add_len + 1));
    if (grown == nullptr)
        return -1;
    if (sep_len != 0)
        std::memcpy(grown + have, sep, sep_len);
    std::memcpy(grown + have + sep_len, add, add_len + 1);
    *str = grown;
    return 0;
}
