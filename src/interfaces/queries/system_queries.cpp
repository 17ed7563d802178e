// Questions about the running system: VRFs, kernel modules, the flow
// device and the switching driver's jumbo-frame switch. Callers: the interface
// daemons, through vynconfig/interfaces/queries.h.
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "interfaces/queries/system_files.hpp"
#include "vyn_sysroot.hpp"

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

using namespace vyn::ifc;

namespace {

// Paths as the running system names them; each goes through sysroot_path before use, either inside
// open_system_file or directly at the stat call.
constexpr const char *modules_path = "/proc/modules";
constexpr const char *netflow_path = "/dev/netflow";
constexpr const char *jumbo_path = "/sys/module/nae/parameters/enable_jumbo";
constexpr uint32_t mtu_without_jumbo = 1500;

// The jumbo-frame switch once read; below 0 while it has not been.
std::atomic<int> jumbo_kept{-1};

} // namespace

extern "C" int VYNconfig_vrf_instance_is_exist_in_system(const char *name)
try {
    if (PTR_IS_NULL(name))
        return -1;
    char path[256];
    const int n = std::snprintf(path, sizeof path, "/var/vrfs/%s", name);
    // snprintf returns the length it wanted, so a cut path is caught here: after the 10 characters
    // of "/var/vrfs/", a name of 245 characters still fits and one of 246 gives -1.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path)
        return -1;
    struct stat st;
    // The name is checked before stat runs, so "..", "a/b" or an empty name answers 0 without
    // touching the file system. An entry of any kind counts as existing.
    return is_path_component(name) && ::stat(vyn::sys::sysroot_path(path).c_str(), &st) == 0 ? 1 : 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_is_module_inserted(const char *name)
try {
    if (PTR_IS_NULL(name))
        return 0;
    const std::size_t len = std::strlen(name);
    // strncmp over zero characters would match the first word read.
    if (len == 0)
        return 0;
    const unique_file f = open_system_file(modules_path);
    if (f == nullptr)
        return 0;
    char word[1024];
    char format[16];
    // Gives "%1023s", which leaves fscanf one byte of word for the terminator.
    std::snprintf(format, sizeof format, "%%%zus", sizeof word - 1);
    while (std::fscanf(f.get(), format, word) == 1)
        if (std::strncmp(word, name, len) == 0)
            return 1;
    return 0;
}
VYN_ENTRY_CATCH(0)

extern "C" int VYNconfig_symbol_device_is_exist(const char *name)
try {
    if (PTR_IS_NULL(name))
        return 0;
    struct stat st;
    // Only a character device counts; a missing path and another kind of file both answer 0.
    return ::stat(vyn::sys::sysroot_path(netflow_path).c_str(), &st) == 0 && S_ISCHR(st.st_mode) ? 1 : 0;
}
VYN_ENTRY_CATCH(0)

extern "C" int VYNconfig_jumbo_frames_enabled_in_system(void)
try {
    // Relaxed order is enough because the int is the only data shared. Threads that both find -1
    // each read the file. Failures are not stored, so the next call tries again, while a stored
    // value is kept for the life of the process.
    const int kept = jumbo_kept.load(std::memory_order_relaxed);
    if (kept >= 0)
        return kept;
    const unique_file f = open_system_file(jumbo_path);
    if (f == nullptr) {
        VYN_ERROR("fopen error (%s)", std::strerror(errno));
        return -1;
    }
    char line[32];
    if (std::fgets(line, sizeof line, f.get()) == nullptr) {
        // fgets returns null for an empty file too, where errno says nothing, hence ENODATA.
        VYN_ERROR("fgets error (%s)", std::strerror(std::ferror(f.get()) != 0 ? errno : ENODATA));
        return -1;
    }
    // The switch is a number in C notation; one that does not fit an int
    // (or is negative) cannot be kept, so it is a read failure.
    errno = 0;
    char *end = nullptr;
    // Base 0 takes the notation from the prefix: "0x10" reads as 16, "010" as 8.
    const long value = std::strtol(line, &end, 0);
    if (errno == ERANGE || value < 0 || value > INT_MAX) {
        VYN_ERROR("fgets error (%s)", std::strerror(ERANGE));
        return -1;
    }
    jumbo_kept.store(static_cast<int>(value), std::memory_order_relaxed);
    return static_cast<int>(value);
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_limit_mtu_if_jumbo_disabled(uint32_t *mtu)
{
    if (PTR_IS_NULL(mtu))
        return -1;
    const int jumbo = VYNconfig_jumbo_frames_enabled_in_system();
    // On failure the caller's MTU stays as it was.
    if (jumbo < 0) {
        VYN_ERROR("VYNconfig_jumbo_frames_enabled_in_system failed!");
        return jumbo;
    }
    // With the switch at 0, 9000 becomes 1500 and 1400 stays; any other value leaves the MTU
    // alone.
    if (jumbo == 0 && *mtu > mtu_without_jumbo)
        *mtu = mtu_without_jumbo;
    return 0;
}
