#include "factory_settings.h"

#include "vyn_sysroot.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int default_family = 29;
constexpr std::string_view default_board_type = "VYN-R2900";
constexpr std::string_view default_hw_version = "1.0";

struct settings {
    bool loaded = false;
    bool valid = false;
    int family = -1;
    std::string board_type;
    int hw_major = 0;
    int hw_minor = 0;
};

std::mutex lock;
settings current;

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<int> whole_int(std::string_view s, int lo, int hi)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v < lo || v > hi)
        return std::nullopt;
    return v;
}

bool parse_version(std::string_view s, int &major, int &minor)
{
    const auto dot = s.find('.');
    if (dot == std::string_view::npos)
        return false;
    const auto a = whole_int(s.substr(0, dot), 0, 65535);
    const auto b = whole_int(s.substr(dot + 1), 0, 65535);
    if (!a || !b)
        return false;
    major = *a;
    minor = *b;
    return true;
}

// Value of key: the environment first, then the settings file.
std::optional<std::string> lookup(const char *env_name, std::string_view key)
{
    if (const char *env = std::getenv(env_name); env != nullptr && *env != '\0')
        return std::string{env};
    std::ifstream in{vyn::sys::sysroot_path("/etc/vyn/factory-settings")};
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view l = trim(line);
        if (l.empty() || l.front() == '#')
            continue;
        const auto eq = l.find('=');
        if (eq != std::string_view::npos && trim(l.substr(0, eq)) == key)
            return std::string{trim(l.substr(eq + 1))};
    }
    return std::nullopt;
}

settings load()
{
    settings s;
    s.loaded = true;
    const auto family = lookup("VYN_BOARD_FAMILY", "family");
    const auto type = lookup("VYN_BOARD_TYPE", "board_type");
    const auto version = lookup("VYN_HW_VERSION", "hw_version");

    const auto f = whole_int(family.value_or(std::to_string(default_family)), 0, 255);
    if (!f)
        return s;
    s.family = *f;
    s.board_type = type.value_or(std::string{default_board_type});
    if (!parse_version(version.value_or(std::string{default_hw_version}), s.hw_major, s.hw_minor))
        return s;
    s.valid = true;
    return s;
}

const settings &ensure_loaded()
{
    if (!current.loaded)
        current = load();
    return current;
}

} // namespace

extern "C" int factory_settings_init(void)
{
    try {
        std::lock_guard guard{lock};
        current = load();
        return current.valid ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

extern "C" int factory_settings_get_board_type_family(void)
{
    try {
        std::lock_guard guard{lock};
        const settings &s = ensure_loaded();
        return s.valid ? s.family : -1;
    } catch (...) {
        return -1;
    }
}

extern "C" const char *factory_settings_get_board_type_str(void)
{
    try {
        std::lock_guard guard{lock};
        const settings &s = ensure_loaded();
        return s.valid ? s.board_type.c_str() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

extern "C" int factory_settings_parse_hw_ver(int *major, int *minor)
{
    if (major == nullptr || minor == nullptr)
        return -1;
    try {
        std::lock_guard guard{lock};
        const settings &s = ensure_loaded();
        if (!s.valid)
            return -1;
        *major = s.hw_major;
        *minor = s.hw_minor;
        return 0;
    } catch (...) {
        return -1;
    }
}
