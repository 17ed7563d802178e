// Opening a file of the running system under the system root, through the
// foundation's safe opening (foundation/files.hpp), with errno saying why
// it failed. Callers: the kernel queries of this
// folder (class_net.cpp, system_queries.cpp), through system_files.hpp.
#include "interfaces/queries/system_files.hpp"

#include "foundation/files.hpp"
#include "vyn_sysroot.hpp"

#include <cerrno>
#include <cstdint>

namespace vyn::ifc {

unique_file open_system_file(std::string_view path)
{
    // The kernel's files are regular files of no stated size: only what is
    // not one (a FIFO, a device, a link at the last name under a test's
    // root) is refused, with errno telling why.
    files::opened f = files::open_regular(sys::sysroot_path(path).c_str(), {.max = UINTMAX_MAX});
    if (!f) {
        errno = f.why == files::refusal::failed || f.why == files::refusal::missing ? f.error
                : f.why == files::refusal::link                                    ? ELOOP
                                                                                   : EINVAL;
        return unique_file{};
    }
    unique_file file{::fdopen(f.fd.get(), "re")};
    if (file)
        f.fd.release();
    return file;
}

} // namespace vyn::ifc
