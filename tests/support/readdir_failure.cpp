// Interposes readdir (see readdir_failure.hpp).
#include "readdir_failure.hpp"

#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>

namespace {

// The C library's name for the readdir this file is compiled against: with
// 64-bit file offsets on a 32-bit target, readdir64.
#if defined(__USE_FILE_OFFSET64)
constexpr const char *readdir_symbol = "readdir64";
#else
constexpr const char *readdir_symbol = "readdir";
#endif

using readdir_fn = dirent *(*)(DIR *);

bool armed = false;
int entries_left = 0;
int failure = 0;

} // namespace

namespace vyn::test {

readdir_failure::readdir_failure(int after, int error)
{
    entries_left = after;
    failure = error;
    armed = true;
}

readdir_failure::~readdir_failure()
{
    armed = false;
}

} // namespace vyn::test

extern "C" __attribute__((visibility("default"))) dirent *readdir(DIR *dir)
{
    static const auto real = reinterpret_cast<readdir_fn>(::dlsym(RTLD_NEXT, readdir_symbol));
    if (armed && entries_left == 0) {
        errno = failure;
        return nullptr;
    }
    dirent *e = real(dir);
    if (armed && e != nullptr && !(e->d_name[0] == '.' && (e->d_name[1] == '\0' ||
                                                         (e->d_name[1] == '.' && e->d_name[2] == '\0'))))
        --entries_left;
    return e;
}
