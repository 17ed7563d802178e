// The units map: on which stack unit each interface lives.
//
// Another component writes /var/cache/interfaces_units_map, one line per
// interface: "<name> <type> <number> <unit>". The file stays mapped between
// calls and is mapped again when its modification time or size changes.
//
// The mapped text is read as a bounded view: it need not end in a newline or
// a NUL, and no line is read past its own newline or past the mapping.
#include "interfaces/names/units_map.hpp"

#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "lh.h"
#include "vyn_sysroot.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace vyn::ifc::units {

namespace {

constexpr bool is_blank(char c)
{
    // What the scan's white space covers, less the newline that ends a line.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view skip_blanks(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i]))
        ++i;
    return s.substr(i);
}

// A decimal int with an optional sign; the value must fit an int. Written
// out rather than with std::from_chars, whose helpers would be exported.
bool read_int(std::string_view &s, int &out)
{
    s = skip_blanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    std::int64_t value = 0;
    std::size_t i = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > limit)
            return false;
    }
    if (i == 0)
        return false;
    s.remove_prefix(i);
    out = static_cast<int>(negative ? -value : value);
    return true;
}

bool same_time(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

std::optional<entry> parse_line(std::string_view line)
{
    line = skip_blanks(line);
    std::size_t n = 0;
    while (n < line.size() && !is_blank(line[n]) && line[n] != '\0')
        ++n;
    if (n == 0 || n > name_max)
        return std::nullopt;
    entry e;
    e.name = line.substr(0, n);
    line.remove_prefix(n);
    if (line.empty() || !is_blank(line.front()))
        return std::nullopt;
    if (!read_int(line, e.type) || !read_int(line, e.number) || !read_int(line, e.unit))
        return std::nullopt;
    // Whatever follows the fourth field is not read.
    return e;
}

bool is_blank_line(std::string_view line)
{
    return skip_blanks(line).empty();
}

mapping::~mapping()
{
    release();
}

void mapping::release() noexcept
{
    if (addr_ != nullptr)
        ::munmap(addr_, size_);
    addr_ = nullptr;
    size_ = 0;
    path_.clear();
}

bool mapping::is_current(const std::string &path, std::int64_t size, const struct stat &st) const
{
    return addr_ != nullptr && path == path_ && same_time(st.st_mtim, mtime_) &&
           static_cast<std::uintmax_t>(size) == size_;
}

mapping::result mapping::refresh(const std::string &path)
{
    // The helper library answers the size of regular files only.
    const std::int64_t file_size = lh_file_size_get(path.c_str());
    const int size_err = errno;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || file_size < 0) {
        const int err = file_size < 0 ? size_err : errno;
        release();
        return {status::stat_failed, err};
    }
    if (is_current(path, file_size, st))
        return {status::mapped};
    release();
    if (file_size == 0)
        return {status::empty};

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {status::open_failed, errno};
    // The size and time of what is actually mapped: the file may have been
    // replaced since it was looked at.
    result r{status::mapped};
    if (::fstat(fd, &st) != 0)
        r = {status::stat_failed, errno};
    else if (st.st_size == 0)
        r = {status::empty};
    else if (static_cast<std::uintmax_t>(st.st_size) > SIZE_MAX)
        r = {status::mmap_failed, EFBIG};
    if (r.what != status::mapped) {
        ::close(fd);
        return r;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    void *addr = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (addr == MAP_FAILED)
        r = {status::mmap_failed, errno};
    ::close(fd);
    if (r.what != status::mapped)
        return r;
    addr_ = addr;
    size_ = size;
    mtime_ = st.st_mtim;
    path_ = path;
    return r;
}

std::string_view mapping::text() const
{
    return addr_ != nullptr ? std::string_view(static_cast<const char *>(addr_), size_) : std::string_view{};
}

mapping &current()
{
    static mapping units_map;
    return units_map;
}

} // namespace vyn::ifc::units

using namespace vyn::ifc;

extern "C" int VYNconfig_get_unit_from_units_map(const char *target_iftype_str, int number, int *out_unit,
                                                 int short_form)
{
    if (PTR_IS_NULL(target_iftype_str) || PTR_IS_NULL(out_unit))
        return -1;

    units::mapping &map = units::current();
    const auto [what, err] = map.refresh(vyn::sys::sysroot_path(units::path));
    switch (what) {
    case units::mapping::status::mapped:
        break;
    case units::mapping::status::empty:
        return 0;
    case units::mapping::status::stat_failed:
        VYN_ERROR_LINE("stat failed: %s", std::strerror(err));
        return -1;
    case units::mapping::status::open_failed:
        VYN_ERROR_LINE("open failed: %s", std::strerror(err));
        return -1;
    case units::mapping::status::mmap_failed:
        VYN_ERROR_LINE("mmap failed: %s", std::strerror(err));
        return -1;
    }

    std::string_view rest = map.text();
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (units::is_blank_line(line))
            continue;

        const auto e = units::parse_line(line);
        if (!e) {
            map.release();
            // The line is refused under the message its readers know.
            VYN_ERROR("sscanf failed");
            return -1;
        }
        // A type beyond the type byte has no word; it is not cut to 8 bits.
        const char *word = e->type >= 0 && e->type <= UINT8_MAX ? VYNconfig_iface_stringize_type(e->type, short_form)
                                                                : nullptr;
        if (word == nullptr) {
            map.release();
            VYN_ERROR("VYNconfig_iface_stringize_type failed for %d", e->type);
            return -1;
        }
        if (e->number == number && std::strcmp(word, target_iftype_str) == 0) {
            if (*out_unit != e->unit)
                *out_unit = e->unit;
            return 0;
        }
    }
    return 0;
}

extern "C" int VYNconfig_update_desc_unit_from_units_map(iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return -1;
    const char *word = VYNconfig_iface_stringize_type(desc->type, 0);
    if (word == nullptr) {
        VYN_ERROR("VYNconfig_iface_stringize_type failed for %d", desc->type);
        return -1;
    }
    int unit = desc->unit;
    if (VYNconfig_get_unit_from_units_map(word, desc->number, &unit, 0) != 0) {
        VYN_ERROR("VYNconfig_get_unit_from_units_map failed");
        return -1;
    }
    // The unit byte takes what the map says only when it fits.
    if (OUT_OF_RANGE(unit, 0, UINT8_MAX))
        return -1;
    desc->unit = static_cast<unsigned char>(unit);
    return 0;
}
