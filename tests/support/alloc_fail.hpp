// Allocation failure on demand, for the tests of the C entry boundary.
//
// Linking alloc_fail.cpp into a test program interposes malloc, calloc,
// realloc and the (non-aligned) operator new family. Once armed with n, the
// n-th allocation after arming fails (malloc gives null, operator new throws
// std::bad_alloc, the nothrow forms give null); every other one goes to the
// real allocator. The log capture's own allocations are not counted.
//
//   vyn::test::alloc_sweep([&] {
//       char buf[64];
//       const int rc = VYNconfig_x("1-3", buf, sizeof buf);
//       return rc == 0 ? vyn::test::outcome::succeeded
//            : rc == -1 ? vyn::test::outcome::failed : vyn::test::outcome::wrong;
//   });
#pragma once

#include <functional>

namespace vyn::test {

namespace alloc_fail {
// Fails the n-th allocation from now (n >= 1).
void arm(long n);
// Stops failing; true when the armed allocation was reached (and failed).
bool disarm();
// Allocations counted since arming.
long counted();
// While one lives, allocations are neither counted nor failed.
struct hold {
    hold();
    ~hold();
    hold(const hold &) = delete;
    hold &operator=(const hold &) = delete;
};
} // namespace alloc_fail

enum class outcome { succeeded, failed, wrong };

// Runs call once with the n-th allocation failing, for n = 1, 2, ... until
// a run reaches no failing allocation. Every run must give its success or
// its failure value and let no exception out; the last (unfailed) run must
// succeed. Returns the number of allocations of that last run.
long alloc_sweep(const std::function<outcome()> &call);

} // namespace vyn::test
