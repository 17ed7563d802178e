// The board plan built with each of its allocations failing in turn, and
// with no descriptor to open the factory settings with: every call gives
// its failure value with its lines, nothing escapes, nothing leaks (under
// AddressSanitizer), and a later call builds the plan after all.
// The plan is built once per process, so this runs in a process of its own
// (the ctest entries interfaces_board_alloc_sweep and
// interfaces_board_descriptors); the factory settings
// stand-in's own allocations are held out of the count.
#include "alloc_fail.hpp"
#include "capture.hpp"
#include "support/descriptor_exhaustion.hpp"
#include "support/sysroot_dir.hpp"

#include "factory_settings.h"

#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

using vyn::test::alloc_sweep;
using vyn::test::outcome;

namespace {

template <class F>
F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" [[gnu::visibility("default")]] int factory_settings_init(void)
{
    const vyn::test::alloc_fail::hold hold;
    return real<int (*)()>("factory_settings_init")();
}

extern "C" [[gnu::visibility("default")]] int factory_settings_get_board_type_family(void)
{
    const vyn::test::alloc_fail::hold hold;
    return real<int (*)()>("factory_settings_get_board_type_family")();
}

extern "C" [[gnu::visibility("default")]] int factory_settings_parse_hw_ver(int *major, int *minor)
{
    const vyn::test::alloc_fail::hold hold;
    return real<int (*)(int *, int *)>("factory_settings_parse_hw_ver")(major, minor);
}

TEST(board_alloc_sweep, DISABLED_the_plan_is_built_by_a_later_call_after_memory_ran_out)
{
    vyn::test::log_capture log;
    uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    // The last run may have allocated nothing: the run before it can end
    // well with its last allocation failing (registering the table's
    // destructor with the C library may find no memory, and then it is not
    // registered).
    alloc_sweep([&] {
        const int rc = VYNinterfaces_ports_max_get(max);
        return rc == 0 ? outcome::succeeded : rc == -1 ? outcome::failed : outcome::wrong;
    });
    EXPECT_GT(max[0], 0U);
    EXPECT_FALSE(log.texts().empty()); // the runs that failed
    for (const std::string &line : log.texts())
        EXPECT_EQ(line, "%VYN_CONFIG-E-ERR: <VYNinterfaces_ports_max_get> out of memory");
}

// With every descriptor taken, the factory settings file cannot be opened
// and the plan is not built; that failure is not kept: once descriptors are
// free again, the next call builds the plan from the file.
TEST(board_descriptors, DISABLED_the_plan_is_built_by_a_later_call_after_descriptors_ran_out)
{
    vyn::test::scoped_env family{"VYN_BOARD_FAMILY", nullptr}, type{"VYN_BOARD_TYPE", nullptr},
        version{"VYN_HW_VERSION", nullptr};
    vyn::test::sysroot_dir root;
    root.write("etc/vyn/factory-settings", "family=25\nhw_version=1.0\n");
    vyn::test::log_capture log;
    uint32_t max[VYN_BOARD_PORT_KINDS] = {};
    {
        vyn::test::descriptors_taken taken;
        EXPECT_EQ(VYNinterfaces_ports_max_get(max), -1);
    }
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "%VYN_PLATFORM-E-ERR: <factory_settings> /etc/vyn/factory-settings: Too many open files",
                               "%INTERFACES-E-ERR: <interfaces_map_init> factory_settings_init failed",
                               "%INTERFACES-E-ERR: <VYNinterfaces_ports_max_get> Failed interfaces map init",
                           }));
    ASSERT_EQ(VYNinterfaces_ports_max_get(max), 0);
    EXPECT_EQ(VYNinterfaces_ports_max_count_get(), 24u) << "family 25, from the file";
}
