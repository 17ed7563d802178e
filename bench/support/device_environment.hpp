// The environment of a daemon on a device, for benchmarks: no VYN_UNIT_ID,
// so the stack unit comes from the unit file, which a scratch VYN_SYSROOT
// holds. Include it in one file of a program; the setting is made before
// main, and the scratch tree stays for the run (it is a few bytes in /tmp).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace vyn::bench {

inline bool device_environment()
{
    char root[] = "/tmp/vyn-bench-root.XXXXXX";
    if (::mkdtemp(root) == nullptr)
        return false;
    const std::string dir = std::string{root} + "/etc/vyn";
    ::mkdir((std::string{root} + "/etc").c_str(), 0755);
    ::mkdir(dir.c_str(), 0755);
    std::FILE *f = std::fopen((dir + "/unit").c_str(), "w");
    if (f == nullptr)
        return false;
    std::fputs("1\n", f);
    std::fclose(f);
    ::unsetenv("VYN_UNIT_ID");
    return ::setenv("VYN_SYSROOT", root, 1) == 0;
}

[[maybe_unused]] inline const bool device_environment_set = device_environment();

} // namespace vyn::bench
