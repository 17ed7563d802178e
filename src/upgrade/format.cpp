// The formats of a stored configuration: their words and the validity test.
// Callers: the configuration manager and upgrade.cpp, through
// vynconfig/upgrade.h.
#include "vynconfig/upgrade.h"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"

#include "lh.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Names the two stored configuration formats and decides whether a file can be taken as one of
// them. The test answers 1 or 0 and leaves its reason in the caller's buffer. An existing file
// passes as JSON unread, while a CLI file must also carry the shebang as its whole first line.
constexpr const char shebang[] = "#!/usr/bin/clish";

constexpr vyn::kw::row<std::uint32_t> format_rows[] = {{VYN_TEXT_CFG_FORMAT_CLI, "cli"},
                                                        {VYN_TEXT_CFG_FORMAT_JSON, "json"}};
constexpr auto format_words = vyn::kw::table<format_rows>({.unknown_code_text = "unknown"});

void err_set(char *err, size_t err_size, const char *text)
{
    if (err_size > 0)
        std::snprintf(err, err_size, "%s", text);
}

} // namespace

extern "C" const char *VYNconfig_text_cfg_format_stringize(uint32_t format)
{
    return VYN_KW_STRINGIZE(format_words, format);
}

extern "C" int VYNconfig_text_cfg_is_valid(const char *path, uint32_t format, char *err, size_t err_size)
{
    if (PTR_IS_NULL(path) || PTR_IS_NULL(err))
        return 0;
    if (format != VYN_TEXT_CFG_FORMAT_CLI && format != VYN_TEXT_CFG_FORMAT_JSON) {
        err_set(err, err_size, "Unsupported format.");
        return 0;
    }
    if (IS_NOT(lh_file_is_exist(path))) {
        err_set(err, err_size, "");
        return 0;
    }
    if (format == VYN_TEXT_CFG_FORMAT_JSON)
        return 1;
    // The shebang is 16 characters, so these 18 bytes hold one character more than it: a first
    // line such as the shebang followed by "2" stays different instead of being cut to an equal
    // text.
    char first[sizeof shebang + 1];
    const int n = lh_file_line_get(path, 1, first, sizeof first);
    if (n == static_cast<int>(sizeof shebang - 1) && std::strcmp(first, shebang) == 0)
        return 1;
    err_set(err, err_size, "Shebang '#!/usr/bin/clish' was not found!");
    return 0;
}
