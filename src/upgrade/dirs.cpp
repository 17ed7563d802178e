// Directories the upgrade creates: only ever this user's own, never through
// a symbolic link.
#include "upgrade/upgrade.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vyn::upgrade {

int private_dir_make(const char *path)
{
    if (::mkdir(path, 0700) != 0) {
        if (errno != EEXIST)
            return -1;
        struct stat st {};
        if (::lstat(path, &st) != 0)
            return -1;
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
            errno = EPERM;
            return -1;
        }
    }
    return ::chmod(path, 0700);
}

} // namespace vyn::upgrade
