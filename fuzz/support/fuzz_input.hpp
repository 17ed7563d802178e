// Helpers for fuzz programs: turning the fuzzer's bytes into inputs, and the
// checks that the text readers' targets share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define VYN_FUZZ_ASSERT(cond)                                                                      \
    do {                                                                                           \
        if (!(cond))                                                                               \
            __builtin_trap();                                                                      \
    } while (0)

namespace vyn::fuzz {

// The bytes as a NUL-terminated text, cut at the first NUL.
inline std::string text(const std::uint8_t *data, std::size_t size)
{
    std::string s(reinterpret_cast<const char *>(data), size);
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Takes one byte from the front (0 when empty).
inline std::uint8_t take_byte(const std::uint8_t *&data, std::size_t &size)
{
    if (size == 0)
        return 0;
    --size;
    return *data++;
}

// A heap buffer of exactly size bytes, so a write past it is caught by
// AddressSanitizer; filled with a marker.
inline std::vector<char> exact_buffer(std::size_t size)
{
    return std::vector<char>(size, '\x5a');
}

// Prints r into exactly size bytes and checks the outcome against the whole
// text: the same text when it fits, -1 when it does not, and with untouched
// no byte written after the text (none at all on -1). Gives the whole text.
template <class Record, class Print>
std::string print_bounded(const Record &r, Print print, std::size_t size, bool untouched)
{
    char whole[128];
    VYN_FUZZ_ASSERT(print(&r, whole, sizeof whole) == 0);
    const std::size_t len = std::strlen(whole);
    auto out = exact_buffer(size);
    const int rc = print(&r, out.data(), size);
    VYN_FUZZ_ASSERT(rc == (len < size ? 0 : -1));
    if (rc == 0)
        VYN_FUZZ_ASSERT(std::memcmp(out.data(), whole, len + 1) == 0);
    if (untouched)
        for (std::size_t i = rc == 0 ? len + 1 : 0; i < size; ++i)
            VYN_FUZZ_ASSERT(out[i] == '\x5a');
    return whole;
}

// Reads text into r, first filled with the marker; a refusal must leave r
// as it was. True when the text read.
template <class Record, class Parse>
bool parse_or_unchanged(const std::string &text, Record &r, Parse parse)
{
    std::memset(&r, 0x5a, sizeof r);
    const Record marker = r;
    if (parse(text.c_str(), &r) == 0)
        return true;
    VYN_FUZZ_ASSERT(std::memcmp(&r, &marker, sizeof r) == 0);
    return false;
}

// The printed form of r reads back to r itself.
template <class Record, class Parse>
void reads_back(const char *printed, const Record &r, Parse parse)
{
    Record again{};
    VYN_FUZZ_ASSERT(parse(printed, &again) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&r, &again, sizeof r) == 0);
}

} // namespace vyn::fuzz
