// Small readers of the running system's files, shared by the kernel
// queries.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vyn::ifc {

// A name that may stand for one directory entry: not empty, no "/", not "."
// or "..". Interface and VRF names from callers are checked with it before
// they go into a path.
constexpr bool is_path_component(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

struct file_closer {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using unique_file = std::unique_ptr<std::FILE, file_closer>;

// Opens the fixed system path (resolved under the system root) for reading.
unique_file open_system_file(std::string_view path);

} // namespace vyn::ifc
