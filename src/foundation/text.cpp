// Appending formatter, bounded copy and the string check. Callers: the daemons
// through vynconfig/foundation.h, and the library wherever it builds a text
// piece by piece.
#include "vynconfig/foundation.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "foundation/resources.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Room left at ptr, or -1 when ptr is not inside buffer[0..size).
long long room_at(const char *buffer, size_t size, const char *ptr)
{
    // The order matters: once ptr < buffer is ruled out, the difference is non-negative and the
    // cast cannot wrap. With size 16 and ptr at buffer + 10 the room is 6, terminator included.
    if (ptr < buffer || static_cast<size_t>(ptr - buffer) >= size)
        return -1;
    return static_cast<long long>(size - static_cast<size_t>(ptr - buffer));
}

// Formats at ptr within buffer[0..size). Returns the piece's length, or -1
// when it does not fit (the text is then cut at the end of the buffer).
int append(char *buffer, size_t size, char *ptr, const char *fmt, va_list ap)
{
    const long long room = room_at(buffer, size, ptr);
    if (room <= 0)
        return -1;
    const int n = std::vsnprintf(ptr, static_cast<size_t>(room), fmt, ap);
    // n leaves out the terminator, so n == room is already a cut: with room 6, "abcdef" gives n =
    // 6 but only "abcde" is stored.
    if (n < 0 || n >= room)
        return -1;
    return n;
}

} // namespace

extern "C" char *VYNconfig_snprintf(char *buffer, size_t size, char *ptr, const char *fmt, ...)
{
    if (PTR_IS_NULL(buffer) || PTR_IS_NULL(ptr) || PTR_IS_NULL(fmt))
        return nullptr;
    va_list ap;
    va_start(ap, fmt);
    const int n = append(buffer, size, ptr, fmt, ap);
    va_end(ap);
    if (n < 0) {
        VYN_SYSLOG("buffer overflow");
        // Also terminates the buffer when ptr lay outside it and append wrote nothing.
        if (size != 0)
            buffer[size - 1] = '\0';
        return nullptr;
    }
    return ptr + n;
}

extern "C" char *VYNconfig_snprintf_try(char *buffer, size_t size, char *ptr, const char *fmt, ...)
{
    if (PTR_IS_NULL(buffer) || PTR_IS_NULL(ptr) || PTR_IS_NULL(fmt))
        return nullptr;
    va_list ap;
    va_start(ap, fmt);
    const int n = append(buffer, size, ptr, fmt, ap);
    va_end(ap);
    if (n < 0) {
        // Takes the cut piece back, so the text ends where it did before the call. Getting ptr
        // back does not prove failure, as an empty piece returns it too.
        if (room_at(buffer, size, ptr) > 0)
            *ptr = '\0';
        return ptr;
    }
    return ptr + n;
}

extern "C" char *VYNconfig_snprintf_prepend(char *start, size_t size, char *end, const char *fmt, ...)
{
    if (PTR_IS_NULL(start) || PTR_IS_NULL(end) || PTR_IS_NULL(fmt))
        return nullptr;
    char *raw = nullptr;
    va_list ap;
    va_start(ap, fmt);
    const int n = vasprintf(&raw, fmt, ap);
    va_end(ap);
    // An empty piece is refused like a failure, but its buffer was allocated and must be freed;
    // after a negative result raw is undefined and is left alone.
    if (n <= 0) {
        if (n == 0)
            std::free(raw);
        VYN_SYSLOG("vasprintf failed");
        return nullptr;
    }
    const vyn::unique_free<char> piece{raw};
    const long long room = room_at(start, size, end);
    const size_t used = static_cast<size_t>(end - start);
    // Checked before anything moves, so a refusal leaves the text intact. With size 16 and 10
    // used, 5 characters fit and 6 do not.
    if (room <= 0 || static_cast<size_t>(n) >= size - used) {
        VYN_SYSLOG("buffer overflow");
        return nullptr;
    }
    // The extra byte carries the terminator, which end must point at. The ranges can overlap,
    // hence memmove, and it has to run before the piece overwrites the start.
    std::memmove(start + n, start, used + 1);
    std::memcpy(start, piece.get(), static_cast<size_t>(n));
    return end + n;
}

extern "C" char *VYNconfig_strncpy(char *dst, const char *src, size_t len)
{
    if (PTR_IS_NULL(dst))
        return nullptr;
    if (PTR_IS_NULL(src)) {
        // Nothing to copy: dst is left an empty text.
        if (len != 0)
            dst[0] = '\0';
        return nullptr;
    }
    std::strncpy(dst, src, len);
    // strncpy adds no terminator when src fills len, so the last byte is given up: len 4 turns
    // "abcdef" into "abc".
    if (len != 0)
        dst[len - 1] = '\0';
    return dst;
}

extern "C" int VYNconfig_string_check(const char *str, size_t maxlen)
{
    if (PTR_IS_NULL(str))
        return -1;
    if (maxlen != 0 && str[0] == '\0') {
        VYN_ERROR("string empty");
        return -1;
    }
    // maxlen counts the terminator, so "abc" needs at least 4; a maxlen of 0 ends up here without
    // str being read.
    if (std::memchr(str, '\0', maxlen) == nullptr) {
        const int shown = maxlen > 4096 ? 4096 : static_cast<int>(maxlen);
        VYN_ERROR("string '%.*s' not null-terminated", shown, str);
        return -1;
    }
    return 0;
}
