#include "lh.h"

#include "vyn_sysroot.hpp"

#include "foundation/numbers.hpp"
#include "foundation/resources.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int unit_from_text(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int unit = 0;
    return vyn::num::read_in(text, unit, 1, 4) ? unit : 0;
}

// The unit file's answer, kept while the file stays the same: interface
// names ask for the unit on every parse, and a stat is much cheaper than an
// open and a read.
struct unit_file_cache {
    std::mutex lock;
    std::string path;
    struct stat st {};
    bool valid = false;
    int unit = 0;
};

bool same_file(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

int unit_from_file(const std::string &path)
{
    static unit_file_cache cache;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    std::lock_guard guard{cache.lock};
    if (cache.valid && cache.path == path && same_file(cache.st, st))
        return cache.unit;
    int unit = 0;
    if (const vyn::unique_file f{std::fopen(path.c_str(), "re")}) {
        char buf[32] = {};
        const size_t n = std::fread(buf, 1, sizeof buf - 1, f.get());
        unit = unit_from_text({buf, n});
    }
    cache.path = path;
    cache.st = st;
    cache.valid = true;
    cache.unit = unit;
    return unit;
}

} // namespace

extern "C" const char *lh_process_self_name_get(void)
{
    return program_invocation_short_name;
}

extern "C" int lh_process_self_pid_get(void)
{
    return static_cast<int>(getpid());
}

extern "C" int lh_unit_id_get(void)
{
    if (const char *env = std::getenv("VYN_UNIT_ID"); env != nullptr && *env != '\0') {
        if (const int unit = unit_from_text(env); unit != 0)
            return unit;
    }
    try {
        if (const int unit = unit_from_file(vyn::sys::sysroot_path("/etc/vyn/unit")); unit != 0)
            return unit;
    } catch (...) {
    }
    return 1;
}
