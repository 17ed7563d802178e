/*
 * Provides bounded string copying, int-range number parsing, binary search with a context
 * argument, and digit counting. Nothing is kept between calls, and some functions build on others:
 * strlcat finds the end of dst and passes the remaining room to strlcpy, while strltoi copies its
 * input into a terminated buffer for strtoi and learns of overflow through errno.
 */
#include "cext.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

extern "C" size_t strlcpy(char *dst, const char *src, size_t size)
{
    const size_t len = std::strlen(src);
    if (size != 0) {
        const size_t n = len < size - 1 ? len : size - 1;
        std::memcpy(dst, src, n);
        dst[n] = '\0';
    }
    return len;
}

extern "C" size_t strlcat(char *dst, const char *src, size_t size)
{
    const size_t have = strnlen(dst, size);
    // With size 0, or no NUL in the first size bytes, there is no room and dst stays untouched.
    if (have == size)
        return size + std::strlen(src);
    return have + strlcpy(dst + have, src, size - have);
}

extern "C" int strtoi(const char *nptr, char **endptr, int base)
{
    const long long v = std::strtoll(nptr, endptr, base);
    if (v > INT_MAX) {
        errno = ERANGE;
        return INT_MAX;
    }
    if (v < INT_MIN) {
        errno = ERANGE;
        return INT_MIN;
    }
    return static_cast<int>(v);
}

extern "C" int strltoi(const char *nptr, size_t len, int base, int *value)
{
    char buf[32];
    if (nptr == nullptr || value == nullptr || len == 0 || len >= sizeof buf)
        return -1;
    std::memcpy(buf, nptr, len);
    buf[len] = '\0';
    if (std::memchr(buf, '\0', len) != nullptr)
        return -1;
    char *end = nullptr;
    // strtoll leaves errno alone on success, so an old ERANGE would look like a failure below.
    errno = 0;
    const int v = strtoi(buf, &end, base);
    if (errno != 0 || end != buf + len)
        return -1;
    *value = v;
    return 0;
}

extern "C" void *bsearch_r(const void *key, const void *base, size_t nmemb, size_t size,
                           int (*compar)(const void *, const void *, void *), void *arg)
{
    const char *lo = static_cast<const char *>(base);
    while (nmemb > 0) {
        const char *mid = lo + (nmemb / 2) * size;
        const int c = compar(key, mid, arg);
        if (c == 0)
            return const_cast<char *>(mid);
        if (c > 0) {
            lo = mid + size;
            // Drops the lower half and mid itself: of 5 members, mid is 2, and members 3 and 4
            // remain.
            nmemb -= nmemb / 2 + 1;
        } else {
            nmemb /= 2;
        }
    }
    return nullptr;
}

extern "C" int math_get_number_digits(long long number)
{
    // Negating in unsigned arithmetic also works for LLONG_MIN, whose magnitude does not fit a
    // long long.
    unsigned long long u = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                      : static_cast<unsigned long long>(number);
    int digits = 1;
    while (u >= 10) {
        u /= 10;
        ++digits;
    }
    return digits;
}
