// The bit field record seen from inside the library: its storage bytes and
// the whole-field readers that the set types build on. Callers: the set types
// of this folder and the bit field bench.
#pragma once

#include "vynconfig/bitsets.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vyn::bits {

// The storage bytes start right after the count.
inline constexpr std::size_t bytes_offset = sizeof(bf);

// Storage bytes of a field of cnt bits; 0 for cnt 0.
constexpr std::size_t storage_size(std::uint16_t cnt) noexcept
{
    return (static_cast<std::size_t>(cnt) + 7u) / 8u;
}

// The bits of the last storage byte that lie below cnt (cnt > 0).
constexpr unsigned last_byte_mask(std::uint16_t cnt) noexcept
{
    const unsigned used = cnt % 8u;
    return used == 0 ? 0xffu : (1u << used) - 1u;
}

inline unsigned char *bytes(bf *field) noexcept
{
    return reinterpret_cast<unsigned char *>(field) + bytes_offset;
}

inline const unsigned char *bytes(const bf *field) noexcept
{
    return reinterpret_cast<const unsigned char *>(field) + bytes_offset;
}

// True when no bit below cnt is set (also for cnt 0).
inline bool none_set(const bf &field) noexcept
{
    const std::size_t n = storage_size(field.cnt);
    if (n == 0)
        return true;
    const unsigned char *p = bytes(&field);
    unsigned any = p[n - 1] & last_byte_mask(field.cnt);
    for (std::size_t i = 0; i + 1 < n; ++i)
        any |= p[i];
    return any == 0;
}

// True when every bit below cnt is set (also for cnt 0).
inline bool all_set(const bf &field) noexcept
{
    const std::size_t n = storage_size(field.cnt);
    if (n == 0)
        return true;
    const unsigned char *p = bytes(&field);
    const unsigned mask = last_byte_mask(field.cnt);
    unsigned every = (p[n - 1] & mask) == mask ? 0xffu : 0u;
    for (std::size_t i = 0; i + 1 < n; ++i)
        every &= p[i];
    return every == 0xffu;
}

// Number of set bits below cnt; the spare high bits are not counted.
inline std::size_t count_set(const bf &field) noexcept
{
    const std::size_t n = storage_size(field.cnt);
    if (n == 0)
        return 0;
    const unsigned char *p = bytes(&field);
    const std::size_t full = n - 1; // every byte but the last counts whole
    std::size_t count = static_cast<std::size_t>(std::popcount(p[full] & last_byte_mask(field.cnt)));
    // Eight bytes at a time: a count of bits does not depend on byte order.
    std::size_t i = 0;
    for (; i + 8 <= full; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        count += static_cast<std::size_t>(std::popcount(word));
    }
    for (; i < full; ++i)
        count += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(p[i])));
    return count;
}

// Sets bits first..last (first <= last < cnt): the bytes between the ends
// at once.
inline void set_bits(bf &field, unsigned first, unsigned last) noexcept
{
    unsigned char *p = bytes(&field);
    const unsigned lo = first / 8, hi = last / 8;
    const unsigned lo_mask = 0xffu << (first % 8), hi_mask = 0xffu >> (7 - last % 8);
    if (lo == hi) {
        p[lo] |= static_cast<unsigned char>(lo_mask & hi_mask);
        return;
    }
    p[lo] |= static_cast<unsigned char>(lo_mask);
    std::memset(p + lo + 1, 0xff, hi - lo - 1);
    p[hi] |= static_cast<unsigned char>(hi_mask);
}

} // namespace vyn::bits
