// Local file-system names of the locations on the router's own storage and
// on removable media: the mount point, then the medium name, directory part
// and file as the record holds them.
//
// A name whose ".." components climb above the mount point (a medium named
// "..", "usb://stick:/../../etc/f") is refused: it would name a file
// outside the storage the location stands for. Callers: the copy and load
// commands' daemons and the tool's url, through vynconfig/paths.h.
#include "vynconfig/paths.h"

#include "foundation/check.hpp"
#include "foundation/fields.hpp"
#include "foundation/log.hpp"
#include "paths/local.hpp"
#include "paths/record.hpp"
#include "foundation/writer.hpp"

#include <cstring>
#include <string_view>

#include <cstdint>

namespace {

using namespace vyn::paths;

// Its first 25 characters: the path, which begins with "/", supplies the
// last one.
constexpr const char flash_data_root[] = "/mnt/net_fs/mnt/data/data/";
constexpr int flash_data_root_used = 25;

const char *mount_point(std::uint32_t protocol)
{
    switch (protocol) {
    case VYN_PATH_PROTOCOL_USB: return "/media/usb";
    case VYN_PATH_PROTOCOL_MMC: return "/media/mmc";
    default: return "/media/hdd";
    }
}

// The name made of the pieces, each field read to its terminator (which the
// record's validity has found), into rel; false when it climbs above the
// mount point. The test and the name printed are made of the same bytes.
template <std::size_t N, class... Pieces>
bool relative_name(char (&rel)[N], std::string_view &out, const Pieces &...pieces)
{
    vyn::text_writer w(rel, N);
    (w.put(vyn::field::text(pieces).value_or(std::string_view{})), ...);
    out = w.view();
    return w.ok() && stays_under_root(out);
}

} // namespace

namespace vyn::paths {

bool stays_under_root(std::string_view rel) noexcept
{
    long depth = 0;
    while (!rel.empty()) {
        const std::size_t slash = rel.find('/');
        const std::string_view component = rel.substr(0, slash);
        if (component == "..")
            --depth;
        else if (!component.empty() && component != ".")
            ++depth;
        if (depth < 0)
            return false;
        if (slash == std::string_view::npos)
            break;
        rel.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace vyn::paths

extern "C" int VYNconfig_path_to_fs_path(const path_record *path, char *str, size_t size)
{
    if (PTR_IS_NULL(path) || PTR_IS_NULL(str) || IS_LE(size, 0U))
        return -1;
    if (VYNconfig_path_is_valid(path) != 1) {
        invalid_path_lines(*path, __func__);
        return -1;
    }
    const path_medium *m = medium_of(*path);
    if (path->protocol != VYN_PATH_PROTOCOL_FLASH && m == nullptr) {
        VYN_ERROR_LINE("invalid protocol: %d", static_cast<int>(path->protocol));
        return -1;
    }
    const path_storage &flash = path->flash;
    if (m == nullptr && flash.kind != VYN_PATH_FLASH_KIND_DATA) {
        VYN_ERROR_LINE("invalid kind: %d", static_cast<int>(flash.kind));
        return -1;
    }
    char rel[3 * VYN_PATH_FIELD_SIZE + VYN_PATH_NAME_SIZE];
    std::string_view name;
    if (m == nullptr ? !relative_name(rel, name, flash.path, flash.file)
                     : !relative_name(rel, name, m->name, m->path, m->file)) {
        VYN_ERROR("local name climbs above its mount point");
        return -1;
    }
    char *p = m == nullptr ? VYNconfig_snprintf(str, size, str, "%.*s%.*s", flash_data_root_used, flash_data_root,
                                                static_cast<int>(name.size()), name.data())
                           : VYNconfig_snprintf(str, size, str, "%s/%.*s", mount_point(path->protocol),
                                                static_cast<int>(name.size()), name.data());
    return PTR_IS_NULL(p) ? -1 : 0;
}
