// Tests that need the real kernel (rtnetlink, ...) skip themselves when the
// suite runs under user-mode emulation. The cross build's emulator sets
// VYN_UNDER_EMULATION=1 for every program it runs.
//
//   TEST(netlink, reads_the_links)
//   {
//       VYN_SKIP_UNDER_EMULATION("rtnetlink dumps need the real kernel");
//       ...
//   }
//
// The skip is reported by the test program ("skipped under emulation: ...")
// and repeated at the end of scripts/cross-mips.sh.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace vyn::test {

inline bool under_emulation()
{
    const char *value = std::getenv("VYN_UNDER_EMULATION");
    return value != nullptr && std::string_view{value} == "1";
}

} // namespace vyn::test

#define VYN_SKIP_UNDER_EMULATION(why)                                                              \
    do {                                                                                           \
        if (::vyn::test::under_emulation())                                                        \
            GTEST_SKIP() << "skipped under emulation: " << (why);                                  \
    } while (0)
