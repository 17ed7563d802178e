// The coarse monotonic clock as the test programs that rewrite the units
// map see it.
//
// The library looks at the units map again once per short interval of
// CLOCK_MONOTONIC_COARSE. Linking coarse_clock.cpp into a test program
// interposes clock_gettime so that, by default, every reading of that clock
// comes a whole minute after the one before: each lookup finds the interval
// over and looks at the file, as a daemon's lookup after a pause does, and a
// rewrite is seen at once. Other clocks are the system's.
//
//   vyn::test::coarse_clock_hold hold;  // the clock stands; only advance() moves it
//   ... a rewrite within the interval is not seen ...
//   hold.advance(std::chrono::milliseconds{100});
#pragma once

#include <chrono>

namespace vyn::test {

class coarse_clock_hold {
public:
    coarse_clock_hold();
    ~coarse_clock_hold();
    coarse_clock_hold(const coarse_clock_hold &) = delete;
    coarse_clock_hold &operator=(const coarse_clock_hold &) = delete;

    void advance(std::chrono::milliseconds by);
};

} // namespace vyn::test
