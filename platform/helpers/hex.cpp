// Hexadecimal text decoded into the text it spells.
#include "lh.h"

#include "foundation/chars.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

extern "C" int lh_hex_to_str(const char *hex, char *str, size_t size)
{
    if (hex == nullptr || str == nullptr) {
        errno = EINVAL;
        return -1;
    }
    std::string_view digits{hex};
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    const size_t bytes = digits.size() / 2;
    if (digits.size() % 2 != 0 || bytes >= size || bytes > static_cast<size_t>(INT_MAX)) {
        errno = digits.size() % 2 != 0 ? EINVAL : ENOSPC;
        return -1;
    }
    // Every pair is checked before the first byte is written, so that str
    // stays as it was on failure even when it is hex itself.
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int hi = vyn::chars::xdigit_value(digits[i]);
        const int lo = vyn::chars::xdigit_value(digits[i + 1]);
        if (hi < 0 || lo < 0 || (hi | lo) == 0) {
            errno = EINVAL;
            return -1;
        }
    }
    // Byte k comes from characters 2k and 2k + 1 at or after it, so an
    // in-place decoding never overwrites digits still to be read.
    for (size_t k = 0; k < bytes; ++k)
        str[k] = static_cast<char>(vyn::chars::xdigit_value(digits[2 * k]) * 16 +
                                   vyn::chars::xdigit_value(digits[2 * k + 1]));
    str[bytes] = '\0';
    return static_cast<int>(bytes);
}
