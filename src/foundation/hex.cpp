// Hex text to and from characters and bytes. Callers: the daemons through
// vynconfig/foundation.h, and inside, the stored passwords
// (values/passwords.cpp).
#include "vynconfig/foundation.h"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/hex_digits.hpp"
#include "foundation/log.hpp"

#include "cext.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The text after a "0x" marker: when the text holds "0x" anywhere, its first
// two characters are skipped (stored values carry the marker in front).
const char *skip_marker(const char *text)
{
    return std::strstr(text, "0x") != nullptr ? text + 2 : text;
}

// What the lines show of a converted text: its length only. These converters
// carry passwords on their way to and from their stored form, so the text
// itself never goes into a line.
struct hidden {
    char text[40];
    explicit hidden(const char *s) { std::snprintf(text, sizeof text, "<%zu characters>", std::strlen(s)); }
};

} // namespace

extern "C" int ascii_to_hex(char *hex_str, const char *ascii_str, size_t hex_str_size)
{
    if (hex_str_size == 0)
        return -1;
    if (PTR_IS_NULL(hex_str) || PTR_IS_NULL(ascii_str))
        return -1;
    constexpr const char *digits = vyn::hex::lower_digits;
    strlcpy(hex_str, "0x", hex_str_size);
    size_t len = std::strlen(hex_str);
    for (const char *p = ascii_str; *p != '\0'; ++p) {
        if (len >= hex_str_size - 1) {
            VYN_SYSLOG("VYNconfig_strlcat: hex_str is full !!!\n");
            continue;
        }
        const auto byte = static_cast<unsigned char>(*p);
        const char pair[3] = {digits[byte >> 4], digits[byte & 0xf], '\0'};
        len = strlcat(hex_str, pair, hex_str_size);
        if (len >= hex_str_size)
            len = hex_str_size - 1;
    }
    VYN_DEBUG("ASCII string: %s", hidden(ascii_str).text);
    VYN_DEBUG("  HEX string: %s", hidden(hex_str).text);
    return 0;
}

extern "C" int hex_to_ascii(const char *hex, char *ascii, size_t ascii_size)
{
    if (PTR_IS_NULL(hex) || PTR_IS_NULL(ascii) || IS_EQ(ascii_size, 0))
        return -1;
    const char *digits = skip_marker(hex);
    const size_t hex_len = std::strlen(digits);
    if (IS_EQ(hex_len, 0))
        return -1;
    if (hex_len % 2 != 0) {
        VYN_SYSLOG("hex must be odd: '%s'", hidden(hex).text);
        return -1;
    }
    char *ptr = ascii;
    for (size_t i = 0; i < hex_len; i += 2) {
        // Each pair is read as strtol reads it in base 16.
        const char pair[3] = {digits[i], digits[i + 1], '\0'};
        char *end = nullptr;
        const long value = std::strtol(pair, &end, 16);
        if (end != pair + 2) {
            VYN_SYSLOG("wrong hex format: '%s'", hidden(hex).text);
            return -1;
        }
        if (value < 0 || value > UCHAR_MAX || !vyn::chars::is_print(static_cast<char>(value))) {
            // Shown as the 32-bit target shows a negative long.
            VYN_SYSLOG("char '%02X' not printable", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
            return -1;
        }
        ptr = VYNconfig_snprintf(ascii, ascii_size, ptr, "%c", static_cast<int>(value));
        if (PTR_IS_NULL(ptr))
            return -1;
    }
    VYN_DEBUG("  HEX string: %s", hidden(hex).text);
    VYN_DEBUG("ASCII string: %s", hidden(ascii).text);
    return 0;
}

extern "C" int asciihex_to_binary(const char *text, unsigned char *binary, size_t binary_size)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(binary))
        return -1;
    if (std::strlen(text) % 2 != 0) {
        VYN_ERROR("ascii len is odd");
        return -1;
    }
    const char *p = skip_marker(text);
    size_t produced = 0;
    for (; *p != '\0'; p += 2) {
        if (produced >= binary_size) {
            VYN_ERROR("binary buffer have a unsufficient size");
            return -1;
        }
        const int hi = vyn::hex::digit_value(p[0]);
        const int lo = vyn::hex::digit_value(p[1]);
        if (hi < 0 || lo < 0) {
            VYN_ERROR("sscanf failed");
            return -1;
        }
        binary[produced++] = static_cast<unsigned char>(hi << 4 | lo);
    }
    if (produced > INT32_MAX)
        return -1;
    return static_cast<int>(produced);
}

extern "C" int binary_to_asciihex(const unsigned char *bin, size_t bin_len, char *ascii, size_t ascii_size)
{
    if (PTR_IS_NULL(ascii) || IS_LE(ascii_size, 0) || PTR_IS_NULL(bin) || IS_LE(bin_len, 0) ||
        IS_LE(ascii_size, static_cast<std::uint64_t>(bin_len) * 2))
        return -1;
    constexpr const char *digits = vyn::hex::upper_digits;
    for (size_t i = 0; i < bin_len; ++i) {
        ascii[2 * i] = digits[bin[i] >> 4];
        ascii[2 * i + 1] = digits[bin[i] & 0xf];
    }
    ascii[2 * bin_len] = '\0';
    return 0;
}
