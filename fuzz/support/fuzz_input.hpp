// Helpers for fuzz programs: turning the fuzzer's bytes into inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

} // namespace vyn::fuzz

#define VYN_FUZZ_ASSERT(cond)                                                                      \
    do {                                                                                           \
        if (!(cond))                                                                               \
            __builtin_trap();                                                                      \
    } while (0)
