/*
 * Opens rooted system paths as owned streams that exec'd programs do not inherit.
 */
#include "interfaces/queries/system_files.hpp"

#include "vyn_sysroot.hpp"

namespace vyn::ifc {

unique_file open_system_file(std::string_view path)
{
    return unique_file{std::fopen(sys::sysroot_path(path).c_str(), "re")};
}

} // namespace vyn::ifc
