// Small readers of the running system's files, shared by the kernel
// queries. Callers: class_net.cpp and system_queries.cpp.
#pragma once

#include "foundation/resources.hpp"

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

using vyn::unique_file;

// Opens the fixed system path (resolved under the system root) for reading;
// only a regular file, not reached through a link at its last name (null
// and errno otherwise).
unique_file open_system_file(std::string_view path);

} // namespace vyn::ifc
