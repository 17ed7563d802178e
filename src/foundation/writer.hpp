// The bounded text writer: pieces appended to a caller's buffer, never past
// its size, always NUL-terminated when the size is not 0.
//
//   vyn::text_writer w(str, size);
//   w.put("vlan ");
//   w.put_dec(vid);
//   w.put_format("%s:%d", name, n);
//   if (!w.ok())
//       return -1;   // str holds the pieces that fitted before the failure
//
// Pieces go in whole or not at all. The first piece that does not fit (with
// the terminator) is not written, and the failure is sticky: ok() stays
// false, nothing more is written, and the buffer holds the terminated text of
// the pieces before it (a printer that must leave an empty text on failure
// calls clear()). A buffer of size 0 is never written and ok() is false.
//
// Header only, and part of the foundation core that the platform stand-ins
// may include too (target vyn_foundation_core).
#pragma once

#include "foundation/digits.hpp"

#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace vyn {

class text_writer {
public:
    text_writer(char *buf, std::size_t size) noexcept : buf_{buf}, size_{size}, ok_{size > 0}
    {
        if (ok_)
            buf_[0] = '\0';
    }
    // Continues a text already in buf: appends after its first length
    // characters (length < size).
    text_writer(char *buf, std::size_t size, std::size_t length) noexcept
        : buf_{buf}, size_{size}, len_{length}, ok_{length < size}
    {
        if (ok_)
            buf_[len_] = '\0';
    }

    text_writer(const text_writer &) = delete;
    text_writer &operator=(const text_writer &) = delete;

    void put(std::string_view s) noexcept
    {
        if (!reserve(s.size()))
            return;
        if (!s.empty())
            std::memcpy(buf_ + len_, s.data(), s.size());
        commit(s.size());
    }
    void put(char c) noexcept
    {
        if (!reserve(1))
            return;
        buf_[len_] = c;
        commit(1);
    }
    // The decimal digits of v (up to 32 bits written two at a time, straight
    // into place).
    template <std::unsigned_integral U>
    void put_dec(U v) noexcept
    {
        if constexpr (sizeof(U) <= sizeof(std::uint32_t)) {
            const std::size_t n = vyn::digits::decimal_length(v);
            if (!reserve(n))
                return;
            vyn::digits::decimal_before(buf_ + len_ + n, v);
            commit(n);
        } else {
            std::size_t n = 1;
            for (U t = v; t >= 10; t = static_cast<U>(t / 10))
                ++n;
            if (!reserve(n))
                return;
            char *p = buf_ + len_ + n;
            do {
                *--p = static_cast<char>('0' + v % 10);
                v = static_cast<U>(v / 10);
            } while (v != 0);
            commit(n);
        }
    }
    // The hex digits of v, lower case unless upper; at least min_digits
    // digits, zero-padded (at most 20).
    template <std::unsigned_integral U>
    void put_hex(U v, bool upper = false, unsigned min_digits = 1) noexcept
    {
        if constexpr (sizeof(U) <= sizeof(std::uint32_t)) {
            if (!upper && min_digits <= 1) {
                const std::size_t n = vyn::digits::hex_length(v);
                if (!reserve(n))
                    return;
                vyn::digits::hex_before(buf_ + len_ + n, v);
                commit(n);
                return;
            }
        }
        char d[20];
        put(hex_digits(d, v, upper ? vyn::hex::upper_digits : vyn::hex::lower_digits, min_digits));
    }
    // A printf piece; formats are checked at compile time.
    [[gnu::format(printf, 2, 3)]] void put_format(const char *fmt, ...) noexcept
    {
        va_list ap;
        va_start(ap, fmt);
        put_vformat(fmt, ap);
        va_end(ap);
    }
    [[gnu::format(printf, 2, 0)]] void put_vformat(const char *fmt, va_list ap) noexcept
    {
        if (!ok_)
            return;
        const int n = std::vsnprintf(buf_ + len_, size_ - len_, fmt, ap);
        if (n < 0 || static_cast<std::size_t>(n) >= size_ - len_) {
            buf_[len_] = '\0'; // the piece is taken back whole
            ok_ = false;
            return;
        }
        len_ += static_cast<std::size_t>(n);
    }

    // Empties the text (ok() unchanged).
    void clear() noexcept
    {
        len_ = 0;
        if (size_ > 0)
            buf_[0] = '\0';
    }

    bool ok() const noexcept { return ok_; }
    std::size_t length() const noexcept { return len_; }
    std::size_t room() const noexcept { return ok_ ? size_ - 1 - len_ : 0; }
    std::string_view view() const noexcept { return {buf_, len_}; }
    const char *c_str() const noexcept { return buf_; }
    // Where the terminator stands (the end in the appending helpers' sense).
    char *end() const noexcept { return buf_ + len_; }

private:
    template <class U>
    static std::string_view hex_digits(char (&d)[20], U v, const char *set, unsigned min) noexcept
    {
        char *p = d + sizeof d;
        do {
            *--p = set[v % 16];
            v = static_cast<U>(v / 16);
        } while (p > d && (v != 0 || static_cast<unsigned>(d + sizeof d - p) < min));
        return {p, static_cast<std::size_t>(d + sizeof d - p)};
    }

    bool reserve(std::size_t n) noexcept
    {
        if (ok_ && n < size_ - len_)
            return true;
        ok_ = false;
        return false;
    }
    void commit(std::size_t n) noexcept
    {
        len_ += n;
        buf_[len_] = '\0';
    }

    char *buf_;
    std::size_t size_;
    std::size_t len_ = 0;
    bool ok_;
};

} // namespace vyn
