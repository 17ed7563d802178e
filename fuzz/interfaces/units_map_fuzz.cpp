// The units map reader: every line is a row, a skipped line or a blank one;
// every row prints back to a line that reads as the same row; and the map
// put in place as the file answers a lookup of a row with that row's unit.
#include "fuzz_input.hpp"
#include "interfaces/names/units_map.hpp"

#include <vynconfig/interfaces.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string map_file;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char root[] = "/tmp/vyn_units_map_fuzz.XXXXXX";
    if (::mkdtemp(root) == nullptr)
        return 0;
    const std::string var = std::string(root) + "/var";
    ::mkdir(var.c_str(), 0755);
    ::mkdir((var + "/cache").c_str(), 0755);
    map_file = var + "/cache/interfaces_units_map";
    ::setenv("VYN_SYSROOT", root, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vyn::ifc;
    const std::string_view text{reinterpret_cast<const char *>(data), size};
    std::size_t skipped = 0, lines = 0, blank = 0;
    const std::vector<units::row> rows = units::read_rows(text, [&](std::size_t, std::string_view) { ++skipped; });
    for (std::string_view rest = text; !rest.empty(); ++lines) {
        const std::size_t nl = rest.find('\n');
        blank += units::is_blank_line(rest.substr(0, nl)) ? 1 : 0;
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    }
    VYN_FUZZ_ASSERT(rows.size() + skipped + blank == lines);

    for (const units::row &r : rows) {
        char line[64];
        std::snprintf(line, sizeof line, "x %d %d %d", r.type, r.number, r.unit);
        const std::vector<units::row> back = units::read_rows(line, [](std::size_t, std::string_view) {
            VYN_FUZZ_ASSERT(false);
        });
        VYN_FUZZ_ASSERT(back.size() == 1 && back[0] == r);
    }

    // Through the file: the first row whose type has a word answers for its
    // word and number when no row before it lacks a word.
    if (rows.empty() || map_file.empty())
        return 0;
    if (std::FILE *f = std::fopen(map_file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const units::row &first = rows.front();
    const char *word = first.type >= 0 && first.type < IFACE_TYPE_COUNT ? VYNconfig_iface_stringize_type(first.type, 0)
                                                                          : nullptr;
    int unit = -12345;
    const int rc = VYNconfig_get_unit_from_units_map(word != nullptr ? word : "none", first.number, &unit, 0);
    if (word != nullptr)
        VYN_FUZZ_ASSERT(rc == 0 && unit == first.unit);
    else
        VYN_FUZZ_ASSERT(rc == -1 && unit == -12345);
    return 0;
}
