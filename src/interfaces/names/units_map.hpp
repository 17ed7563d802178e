// The units map file and its mapping (see units_map.cpp).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vyn::ifc::units {

inline constexpr std::string_view path = "/var/cache/interfaces_units_map";

// Longest name field of a line.
inline constexpr std::size_t name_max = 23;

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

// The file mapped read-only, with the time and size at which it was mapped.
class mapping {
public:
    enum class status { mapped, empty, stat_failed, open_failed, mmap_failed };
    struct result {
        status what;
        int error = 0; // errno of a failure
    };

    mapping() = default;
    mapping(const mapping &) = delete;
    mapping &operator=(const mapping &) = delete;
    ~mapping();

    // Keeps the mapping when path names the same file with the same
    // modification time and size; else maps it again. An empty file is not
    // mapped; a failure leaves nothing mapped.
    result refresh(const std::string &path);
    void release() noexcept;
    std::string_view text() const;

private:
    bool is_current(const std::string &path, std::int64_t size, const struct stat &st) const;

    std::string path_;
    void *addr_ = nullptr;
    std::size_t size_ = 0;
    timespec mtime_{};
};

// The process-wide mapping of the units map.
mapping &current();

} // namespace vyn::ifc::units
