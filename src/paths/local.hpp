// The mount point test of local names. Callers: local.cpp.
#pragma once

#include <string_view>

namespace vyn::paths {

// True when the relative name rel ("/"-separated; empty and "." components
// stay, ".." goes one up) never climbs above its starting directory.
bool stays_under_root(std::string_view rel) noexcept;

} // namespace vyn::paths
