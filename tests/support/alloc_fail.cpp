// The allocation interposer and the sweep (see alloc_fail.hpp).
#include "alloc_fail.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <new>

// The allocator runs before the sanitizer has set itself up (it allocates
// while it starts): nothing here may be instrumented.
#define VYN_RAW __attribute__((no_sanitize("address", "undefined")))

namespace {

using malloc_fn = void *(*)(std::size_t);
using calloc_fn = void *(*)(std::size_t, std::size_t);
using realloc_fn = void *(*)(void *, std::size_t);
using free_fn = void (*)(void *);

malloc_fn real_malloc;
calloc_fn real_calloc;
realloc_fn real_realloc;
free_fn real_free;

// dlsym may allocate while the real functions are being found: those few
// bytes come from here and are never freed.
alignas(std::max_align_t) unsigned char boot_arena[4096];
std::size_t boot_used;
bool resolving;

VYN_RAW void *boot_alloc(std::size_t n)
{
    n = (n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (boot_used + n > sizeof boot_arena)
        return nullptr;
    void *p = boot_arena + boot_used;
    boot_used += n;
    return p;
}

VYN_RAW bool from_boot(const void *p)
{
    const auto *b = static_cast<const unsigned char *>(p);
    return b >= boot_arena && b < boot_arena + sizeof boot_arena;
}

VYN_RAW void resolve()
{
    if (real_malloc != nullptr || resolving)
        return;
    resolving = true;
    real_calloc = reinterpret_cast<calloc_fn>(dlsym(RTLD_NEXT, "calloc"));
    real_realloc = reinterpret_cast<realloc_fn>(dlsym(RTLD_NEXT, "realloc"));
    real_free = reinterpret_cast<free_fn>(dlsym(RTLD_NEXT, "free"));
    real_malloc = reinterpret_cast<malloc_fn>(dlsym(RTLD_NEXT, "malloc"));
    resolving = false;
}

long armed_at; // 0: not armed
long count;
bool hit;
int held;

// True when this allocation is the one to fail.
VYN_RAW bool fail_now()
{
    if (armed_at == 0 || held > 0)
        return false;
    if (++count != armed_at)
        return false;
    hit = true;
    return true;
}

} // namespace

extern "C" VYN_RAW void *malloc(std::size_t n)
{
    resolve();
    if (real_malloc == nullptr)
        return boot_alloc(n);
    return fail_now() ? nullptr : real_malloc(n);
}

extern "C" VYN_RAW void *calloc(std::size_t n, std::size_t size)
{
    resolve();
    if (real_calloc == nullptr)
        return boot_alloc(n * size); // the arena is zeroed and never reused
    return fail_now() ? nullptr : real_calloc(n, size);
}

extern "C" VYN_RAW void *realloc(void *p, std::size_t n)
{
    resolve();
    return fail_now() ? nullptr : real_realloc(p, n);
}

extern "C" VYN_RAW void free(void *p)
{
    if (p == nullptr || from_boot(p))
        return;
    resolve();
    real_free(p);
}

// The operator new family, on the malloc above (so that a sanitizer sees one
// allocator), failing in its own way.
VYN_RAW void *operator new(std::size_t n)
{
    if (fail_now())
        throw std::bad_alloc();
    resolve();
    if (void *p = real_malloc(n != 0 ? n : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t n) { return operator new(n); }
VYN_RAW void *operator new(std::size_t n, const std::nothrow_t &) noexcept
{
    if (fail_now())
        return nullptr;
    resolve();
    return real_malloc(n != 0 ? n : 1);
}
void *operator new[](std::size_t n, const std::nothrow_t &t) noexcept { return operator new(n, t); }
void operator delete(void *p) noexcept { free(p); }
void operator delete[](void *p) noexcept { free(p); }
void operator delete(void *p, std::size_t) noexcept { free(p); }
void operator delete[](void *p, std::size_t) noexcept { free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { free(p); }

// The log capture holds its own allocations out of the count through this.
extern "C" void vyn_test_alloc_hold(int on)
{
    held += on != 0 ? 1 : -1;
}

namespace vyn::test {

namespace alloc_fail {
void arm(long n)
{
    count = 0;
    hit = false;
    armed_at = n;
}
bool disarm()
{
    armed_at = 0;
    return hit;
}
long counted() { return count; }
hold::hold() { ++held; }
hold::~hold() { --held; }
} // namespace alloc_fail

long alloc_sweep(const std::function<outcome()> &call)
{
    for (long n = 1;; ++n) {
        outcome got = outcome::wrong;
        alloc_fail::arm(n);
        try {
            got = call();
        } catch (...) {
            alloc_fail::disarm();
            ADD_FAILURE() << "an exception escaped with allocation " << n << " failing";
            return -1;
        }
        const long used = alloc_fail::counted();
        const bool reached = alloc_fail::disarm();
        EXPECT_NE(got, outcome::wrong) << "allocation " << n << " failing";
        if (!reached) {
            EXPECT_EQ(got, outcome::succeeded) << "no allocation failing";
            return used;
        }
    }
}

} // namespace vyn::test
