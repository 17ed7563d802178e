// The units map: on which stack unit each interface lives.
//
// Another component writes /var/cache/interfaces_units_map, one line per
// interface: "<name> <type> <number> <unit>", at any time, by replacing it or
// by rewriting it in place. The file is read into memory, its lines into
// rows, and the result is published as one immutable snapshot that readers
// share; it is read again when the file's identity (device, inode, size,
// modification time) changes, and read once more when it changes while it
// is being read. A reader holds the snapshot it started with, so neither a
// replaced nor a truncated file can pull text from under it. The file is
// looked at (stat) at most once per short interval, so that a port-channel
// name read per interface makes no system call; a rewrite is seen within
// the interval.
//
// Callers: the kernel reader (parse/parse_ifname.cpp), which gives a
// port-channel name its unit, and the daemons, through
// vynconfig/interfaces/names.h; the units map fuzz target reads files
// through units_map.hpp.
#include "interfaces/names/units_map.hpp"

#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/files.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "foundation/resources.hpp"
#include "lh.h"
#include "vyn_sysroot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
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

// A decimal int after blanks, with an optional sign; the value must fit.
bool read_int(std::string_view &s, int &out)
{
    s = skip_blanks(s);
    return vyn::num::read_prefix(s, out, 10, vyn::num::allow_minus | vyn::num::allow_plus);
}

result failure(result::status what, int error, std::int64_t size = 0)
{
    result r;
    r.what = what;
    r.error = error;
    r.size = size;
    return r;
}

file_id id_of(const struct stat &st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// A few bytes of a refused line, fit for a log line.
std::string shown(std::string_view line)
{
    constexpr std::size_t most = 40;
    std::string text;
    for (const char c : line.substr(0, most))
        text += c >= 0x20 && c < 0x7f && c != '\'' ? c : '?';
    if (line.size() > most)
        text += "...";
    return text;
}

// The attempts at reading a file that keeps changing under the reader.
constexpr int read_attempts = 4;

// The whole of the regular file open at fd, as it was at st; false with
// the errno when it cannot be read, and changed set when it changed while it
// was read.
bool read_all(int fd, const struct stat &st, std::string &text, bool &changed)
{
    text.assign(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    struct stat after;
    if (::fstat(fd, &after) != 0)
        return false;
    changed = got != static_cast<std::size_t>(st.st_size) || !(id_of(after) == id_of(st)) ||
              after.st_ctim.tv_sec != st.st_ctim.tv_sec || after.st_ctim.tv_nsec != st.st_ctim.tv_nsec;
    text.resize(got);
    return true;
}

// A fresh snapshot of the file at path.
result load(const std::string &path)
{
    result r;
    for (int attempt = 0; attempt < read_attempts; ++attempt) {
        const vyn::files::opened f = vyn::files::open_regular(path.c_str(), {.max = size_max});
        switch (f.why) {
        case vyn::files::refusal::none:
            break;
        case vyn::files::refusal::too_large:
            return failure(result::too_large, 0, static_cast<std::int64_t>(f.st.st_size));
        case vyn::files::refusal::not_regular:
            return failure(result::stat_failed, EINVAL);
        case vyn::files::refusal::link:
            return failure(result::open_failed, ELOOP);
        default:
            return failure(result::open_failed, f.error);
        }
        const vyn::unique_fd &fd = f.fd;
        const struct stat &st = f.st;
        std::string text;
        bool changed = false;
        if (!read_all(fd.get(), st, text, changed))
            return failure(result::read_failed, errno);
        if (changed)
            continue;
        auto snap = std::make_shared<snapshot>();
        snap->path = path;
        snap->id = id_of(st);
        r = {};
        snap->rows = read_rows(text, [&](std::size_t number, std::string_view line) {
            if (r.skipped++ == 0) {
                r.first_skipped = number;
                r.first_skipped_text = shown(line);
            }
        });
        r.snap = std::move(snap);
        return r;
    }
    return failure(result::read_failed, EAGAIN);
}

// The last good look at the file by current_map(): under which system root
// and when.
struct last_look {
    std::string root;
    std::int64_t at_ms = 0;
    bool good = false;
};

// The published snapshot and the last look, built at first use (nothing
// runs when the library is loaded); the lock guards only these, never a
// read of the file.
struct shared_state {
    std::mutex lock;
    std::shared_ptr<const snapshot> published;
    last_look looked;
};

shared_state &shared()
{
    static shared_state state;
    return state;
}

void publish(std::shared_ptr<const snapshot> snap)
{
    shared_state &s = shared();
    const std::lock_guard guard{s.lock};
    s.published = std::move(snap);
}

// Milliseconds on the coarse monotonic clock, or nothing when it cannot be
// read (then the file is looked at).
std::optional<std::int64_t> coarse_ms()
{
    timespec ts{};
    if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0)
        return std::nullopt;
    return std::int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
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

std::vector<row> read_rows(std::string_view text, const std::function<void(std::size_t, std::string_view)> &skipped)
{
    std::vector<row> rows;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++number;
        if (is_blank_line(line))
            continue;
        if (const auto e = parse_line(line))
            rows.push_back({e->type, e->number, e->unit});
        else
            skipped(number, line);
    }
    return rows;
}

result current(const std::string &path)
{
    shared_state &s = shared();
    // The helper library answers the size of regular files only.
    const std::int64_t file_size = lh_file_size_get(path.c_str());
    const int size_err = errno;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || file_size < 0) {
        const int err = file_size < 0 ? size_err : errno;
        publish(nullptr);
        return failure(result::stat_failed, err);
    }
    {
        const std::lock_guard guard{s.lock};
        if (s.published != nullptr && s.published->path == path && s.published->id == id_of(st)) {
            result r;
            r.snap = s.published;
            return r;
        }
    }
    result r = load(path);
    if (r.what == result::read_failed && r.error == EAGAIN) {
        // A file rewritten faster than it can be read: the last whole
        // reading of it stands until a read succeeds.
        const std::lock_guard guard{s.lock};
        if (s.published != nullptr && s.published->path == path) {
            result kept;
            kept.snap = s.published;
            return kept;
        }
        return r;
    }
    publish(r.snap);
    return r;
}

result current_map()
{
    shared_state &s = shared();
    const std::string_view root = vyn::sys::sysroot_root();
    const std::optional<std::int64_t> now = coarse_ms();
    {
        const std::lock_guard guard{s.lock};
        if (now && s.looked.good && s.published != nullptr && s.looked.root == root && *now - s.looked.at_ms >= 0 &&
            *now - s.looked.at_ms < recheck_ms) {
            result r;
            r.snap = s.published;
            return r;
        }
    }
    result r = current(vyn::sys::sysroot_path(path));
    const std::lock_guard guard{s.lock};
    s.looked.good = r.what == result::ok && now.has_value();
    if (s.looked.good) {
        s.looked.root.assign(root);
        s.looked.at_ms = *now;
    }
    return r;
}

} // namespace vyn::ifc::units

using namespace vyn::ifc;

extern "C" int VYNconfig_get_unit_from_units_map(const char *target_iftype_str, int number, int *out_unit,
                                                 int short_form)
try {
    if (PTR_IS_NULL(target_iftype_str) || PTR_IS_NULL(out_unit))
        return -1;

    const units::result r = units::current_map();
    switch (r.what) {
    case units::result::ok:
        break;
    case units::result::stat_failed:
        VYN_ERROR_LINE("stat failed: %s", std::strerror(r.error));
        return -1;
    case units::result::open_failed:
        VYN_ERROR_LINE("open failed: %s", std::strerror(r.error));
        return -1;
    case units::result::read_failed:
        VYN_ERROR_LINE("read failed: %s", std::strerror(r.error));
        return -1;
    case units::result::too_large:
        VYN_ERROR_LINE("the units map of %lld bytes is larger than %zu bytes", static_cast<long long>(r.size),
                       units::size_max);
        return -1;
    }
    // A line that does not read is left out, once, when the file is read.
    if (r.skipped > 0)
        VYN_ERROR("sscanf failed, %zu units map lines skipped (first: line %zu '%s')", r.skipped,
                  r.first_skipped, r.first_skipped_text.c_str());

    for (const units::row &row : r.snap->rows) {
        // A type beyond the type byte has no word; it is not cut to 8 bits.
        const char *word = row.type >= 0 && row.type <= UINT8_MAX
                               ? VYNconfig_iface_stringize_type(row.type, short_form)
                               : nullptr;
        if (word == nullptr) {
            VYN_ERROR("VYNconfig_iface_stringize_type failed for %d", row.type);
            return -1;
        }
        if (row.number == number && std::strcmp(word, target_iftype_str) == 0) {
            if (*out_unit != row.unit)
                *out_unit = row.unit;
            return 0;
        }
    }
    return 0;
}
VYN_ENTRY_CATCH(-1)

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
