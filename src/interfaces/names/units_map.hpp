// The units map file and its published snapshot (see units_map.cpp).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyn::ifc::units {

inline constexpr std::string_view path = "/var/cache/interfaces_units_map";

// Longest name field of a line.
inline constexpr std::size_t name_max = 23;

// The largest map read: a bigger one is refused.
inline constexpr std::size_t size_max = 16 * 1024 * 1024;

// One line: "<name> <type> <number> <unit>", fields apart by blanks.
struct entry {
    std::string_view name;
    int type = 0;
    int number = 0;
    int unit = 0;
};

// The fields of one line (without its newline), or nothing when the line
// does not hold all four, a number does not fit an int or the name is longer
// than name_max.
std::optional<entry> parse_line(std::string_view line);
bool is_blank_line(std::string_view line);

// What a lookup compares of one line.
struct row {
    int type = 0;
    int number = 0;
    int unit = 0;
    bool operator==(const row &) const = default;
};

// The rows of a map's text in file order. Blank lines are left out;
// skipped(number, line) is called for every other line that does not read
// (numbered from 1), which is left out too.
std::vector<row> read_rows(std::string_view text, const std::function<void(std::size_t, std::string_view)> &skipped);

// Which state of the file a snapshot was read from.
struct file_id {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const file_id &o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// One reading of the file; never changed once published, so a reader keeps
// the snapshot it started with whatever the writer does meanwhile.
struct snapshot {
    std::string path;
    file_id id;
    std::vector<row> rows;
};

// The outcome of asking for the current snapshot.
struct result {
    enum status { ok, stat_failed, open_failed, read_failed, too_large } what = ok;
    int error = 0;       // errno of a failure
    std::int64_t size = 0; // the size of a map refused as too large
    std::shared_ptr<const snapshot> snap;
    // When this call read the file: the lines it skipped, and the first.
    std::size_t skipped = 0;
    std::size_t first_skipped = 0;
    std::string first_skipped_text;
};

// The process-wide snapshot of the file at path, read again when the file's
// identity (device, inode, size, modification time) differs from the
// published one. Safe to call from any thread.
result current(const std::string &path);

// How long a good reading of the map answers before the file is looked at
// again, on the coarse monotonic clock (which the vDSO serves without a
// system call).
inline constexpr std::int64_t recheck_ms = 100;

// The snapshot of the map under the system root (VYN_SYSROOT), as current()
// gives it, but looked at again only when the last good look is recheck_ms
// old or the system root has changed: within the interval a lookup makes no
// system call and allocates nothing. A failure is never kept.
result current_map();

} // namespace vyn::ifc::units
