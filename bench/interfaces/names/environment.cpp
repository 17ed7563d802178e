// The stack unit comes from the environment for the whole run. On a device
// the platform answers the unit from memory; the development stand-in would
// otherwise look at its unit file on every kernel-name parse, and the run
// would time that file system call rather than the parser.
#include <cstdlib>

namespace {

[[maybe_unused]] const int unit_set = setenv("VYN_UNIT_ID", "1", 0);

} // namespace
