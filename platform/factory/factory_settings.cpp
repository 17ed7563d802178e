// The factory settings stand-in: the board family, type and hardware
// version from the environment, else from the key=value file
// /etc/vyn/factory-settings, else the default board. The file is a few
// lines; it is read with a bound, and only when it is a regular file (not
// through a link), so that a device or a FIFO in its place can neither hang
// a process nor fill its memory. A file that is there but cannot be read fails the settings:
// the default board is only for a system that has no such file.
#include "factory_settings.h"

#include "vyn_system_file.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int default_family = 29;
constexpr std::string_view default_board_type = "VYN-R2900";
constexpr std::string_view default_hw_version = "1.0";

struct settings {
    bool valid = false;
    int error = EINVAL; // why not valid: EINVAL, or the error of reading the file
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

// The most the settings file may hold.
constexpr std::size_t file_max = 64 * 1024;

// The settings file: absent (the defaults apply), read, or there but not
// usable (not a regular file, unreadable, larger than file_max).
struct settings_file {
    enum { absent, read, unusable } state = absent;
    int error = EINVAL; // unusable: the error of a failed open or read, else EINVAL
    std::string text;
};

settings_file read_settings_file()
{
    settings_file file;
    const vyn::files::opened f =
        vyn::sys::read_system_file("/etc/vyn/factory-settings", {.max = file_max}, "factory_settings", file.text);
    file.state = f ? settings_file::read
                   : f.why == vyn::files::refusal::missing ? settings_file::absent : settings_file::unusable;
    if (f.why == vyn::files::refusal::failed)
        file.error = f.error;
    return file;
}

// Value of key in the file's text.
std::optional<std::string> file_value(std::string_view text, std::string_view key)
{
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view l = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (l.empty() || l.front() == '#')
            continue;
        const auto eq = l.find('=');
        if (eq != std::string_view::npos && trim(l.substr(0, eq)) == key)
            return std::string{trim(l.substr(eq + 1))};
    }
    return std::nullopt;
}

// The three settings: the environment first, then the settings file (read
// once, and only when the environment leaves one of them open). False (with
// error set) when the file is needed and unusable.
bool lookup(std::optional<std::string> &family, std::optional<std::string> &type,
            std::optional<std::string> &version, int &error)
{
    struct key {
        const char *env_name;
        std::string_view name;
        std::optional<std::string> &value;
    };
    const key keys[] = {{"VYN_BOARD_FAMILY", "family", family},
                        {"VYN_BOARD_TYPE", "board_type", type},
                        {"VYN_HW_VERSION", "hw_version", version}};
    std::optional<settings_file> file;
    for (const key &k : keys) {
        if (const char *env = std::getenv(k.env_name); env != nullptr && *env != '\0') {
            k.value = env;
            continue;
        }
        if (!file)
            file = read_settings_file();
        if (file->state == settings_file::unusable) {
            error = file->error;
            return false;
        }
        k.value = file_value(file->text, k.name);
    }
    return true;
}

settings load()
{
    settings s;
    std::optional<std::string> family, type, version;
    if (!lookup(family, type, version, s.error))
        return s;

    const auto f = whole_int(family.value_or(std::to_string(default_family)), 0, 255);
    if (!f)
        return s;
    s.family = *f;
    s.board_type = type.value_or(std::string{default_board_type});
    if (!parse_version(version.value_or(std::string{default_hw_version}), s.hw_major, s.hw_minor))
        return s;
    s.valid = true;
    s.error = 0;
    return s;
}

// Only settings read whole are kept: a failure (a file that could not be
// read, descriptors or memory running out) is tried again by the next call.
const settings &ensure_loaded()
{
    if (!current.valid)
        current = load();
    return current;
}

} // namespace

extern "C" int factory_settings_init(void)
{
    try {
        std::lock_guard guard{lock};
        current = load();
        if (current.valid)
            return 0;
        errno = current.error;
        return -1;
    } catch (...) {
        errno = ENOMEM;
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
