// Interposes clock_gettime for CLOCK_MONOTONIC_COARSE (see coarse_clock.hpp).
#include "coarse_clock.hpp"

#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <mutex>

namespace {

using clock_gettime_fn = int (*)(clockid_t, timespec *);

// The C library's name for the clock_gettime this file is compiled against: a
// 32-bit target built with a 64-bit time_t calls its 64-bit twin.
#if defined(__USE_TIME_BITS64)
constexpr const char *clock_gettime_symbol = "__clock_gettime64";
#else
constexpr const char *clock_gettime_symbol = "clock_gettime";
#endif

clock_gettime_fn system_clock_gettime()
{
    static const auto fn = reinterpret_cast<clock_gettime_fn>(::dlsym(RTLD_NEXT, clock_gettime_symbol));
    return fn;
}

constexpr std::int64_t leap_ns = 60'000'000'000;

// A lock rather than 64-bit atomics, which a 32-bit target has only from
// libatomic.
std::mutex lock;
bool held = false;
std::int64_t offset_ns = 0; // added to the system's coarse clock
std::int64_t held_ns = 0;   // what a held clock reads

std::int64_t ns_of(const timespec &ts)
{
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t clock, timespec *ts)
{
    const int rc = system_clock_gettime()(clock, ts);
    // Failures and other clocks go back untouched and do not move the offset.
    if (rc != 0 || clock != CLOCK_MONOTONIC_COARSE)
        return rc;
    std::int64_t ns;
    {
        const std::lock_guard guard{lock};
        // Each free reading adds a leap before it is used: the first is the system's time plus 60
        // s, the second plus 120 s. A held reading leaves the offset alone.
        ns = held ? held_ns : ns_of(*ts) + (offset_ns += leap_ns);
    }
    ts->tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    ts->tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return 0;
}

namespace vyn::test {

coarse_clock_hold::coarse_clock_hold()
{
    timespec ts{};
    // Asks the system directly, since the interposed function would already have added the offset
    // that is added again below.
    system_clock_gettime()(CLOCK_MONOTONIC_COARSE, &ts);
    const std::lock_guard guard{lock};
    held_ns = ns_of(ts) + (offset_ns += leap_ns);
    held = true;
}

coarse_clock_hold::~coarse_clock_hold()
{
    const std::lock_guard guard{lock};
    held = false;
}

void coarse_clock_hold::advance(std::chrono::milliseconds by)
{
    const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(by).count();
    const std::lock_guard guard{lock};
    // Both move together, so that the first reading after the hold carries on from the advanced
    // time instead of falling behind it.
    offset_ns += ns;
    held_ns += ns;
}

} // namespace vyn::test
