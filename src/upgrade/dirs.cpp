// The work directory: made anew for every upgrade, only ever this user's own,
// never reached through a symbolic link. Callers: upgrade.cpp, through
// upgrade.hpp.
#include "upgrade/upgrade.hpp"

#include "foundation/log.hpp"

#include "lh.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vyn::upgrade {

int fresh_dir_make(const char *path)
{
    struct stat st {};
    if (::lstat(path, &st) == 0) {
        // Another user's directory is theirs to empty; what else stands
        // there (an earlier run's directory, a file, a link) goes, and a
        // link goes without its target.
        if (S_ISDIR(st.st_mode) && st.st_uid != ::geteuid()) {
            VYN_ERROR_LINE("%s belongs to another user", path);
            errno = EPERM;
            return -1;
        }
        if (lh_dir_rm(path) != 0) {
            VYN_ERROR_LINE("cannot remove the earlier %s: %s", path, std::strerror(errno));
            return -1;
        }
    } else if (errno != ENOENT) {
        return -1;
    }
    // A directory that appears again between the removal and here is not
    // this run's: mkdir fails.
    if (::mkdir(path, 0700) != 0)
        return -1;
    return ::chmod(path, 0700);
}

bool work_dir_kept()
{
    const char *keep = std::getenv("VYN_UPGRADE_KEEP_WORK_DIR");
    return keep != nullptr && std::strcmp(keep, "1") == 0;
}

} // namespace vyn::upgrade
