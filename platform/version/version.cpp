// The version library stand-in: the running version from /etc/vyn/version,
// a configuration's branch from its third line.
#include "vyn_version.h"

#include "foundation/numbers.hpp"
#include "vyn_system_file.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The version file is one short line; more is not a version file.
constexpr std::size_t version_file_max = 4096;

std::optional<std::uint32_t> number(std::string_view s)
{
    // The starting 0 never passes for a result: a failed read gives nullopt, so parse can tell a
    // bad number from a real 0.
    std::uint32_t v = 0;
    if (!vyn::num::read(s, v))
        return std::nullopt;
    return v;
}

// "<hw>.<major>.<revision>", nothing before or after.
std::optional<version_info> parse(std::string_view s)
{
    const auto first = s.find('.');
    // With no first dot the search stops here, because npos + 1 would wrap to 0. For "2.18.5" the
    // dots are at 1 and 4, giving "2", "18" and "5". A third dot would stay in the revision text
    // and be left to number() to judge.
    const auto second = first == std::string_view::npos ? first : s.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto hw = number(s.substr(0, first));
    const auto major = number(s.substr(first + 1, second - first - 1));
    const auto revision = number(s.substr(second + 1));
    if (!hw || !major || !revision)
        return std::nullopt;
    return version_info{*hw, *major, *revision, 0};
}

} // namespace

extern "C" int version_get(version_info *version)
try {
    if (version == nullptr)
        return -1;
    std::string whole;
    if (!vyn::sys::read_system_file("/etc/vyn/version", {.max = version_file_max}, "version_get", whole))
        return -1;
    std::string_view text{whole};
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    const auto parsed = parse(text);
    if (!parsed)
        return -1;
    *version = *parsed;
    return 0;
} catch (...) {
    // The path and the line are built in strings: no memory is no version.
    return -1;
}

extern "C" int version_get_branch(const char *line, version_info *version)
{
    if (line == nullptr || version == nullptr)
        return -1;
    const std::string_view text{line};
    // An empty line takes this path too and succeeds. A lone "#" does not: it leaves parse an
    // empty text without dots, hence -1.
    if (!text.starts_with('#')) {
        *version = version_info{0, 0, 0, 1};
        return 0;
    }
    const auto parsed = parse(text.substr(1));
    if (!parsed)
        return -1;
    *version = *parsed;
    return 0;
}
