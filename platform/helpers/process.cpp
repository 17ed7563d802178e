#include "lh.h"

#include "vyn_sysroot.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

int unit_from_text(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int unit = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), unit);
    if (ec != std::errc{} || end != text.data() + text.size() || unit < 1 || unit > 4)
        return 0;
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
    const std::string path = vyn::sys::sysroot_path("/etc/vyn/unit");
    if (std::FILE *f = std::fopen(path.c_str(), "re")) {
        char buf[32] = {};
        const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        if (const int unit = unit_from_text({buf, n}); unit != 0)
            return unit;
    }
    return 1;
}
