// Makes readdir fail, as a directory with entries whose inode numbers do not
// fit, or a failing disk, makes it: while a readdir_failure is alive, every
// readdir of the process (the library's and the stand-ins' included) returns
// NULL with errno set once `after` entries other than "." and ".." have been
// read. Link support/readdir_failure.cpp into the test program.
//
//   readdir_failure fail{1, EOVERFLOW};
//   EXPECT_EQ(VYNconfig_foreach_namespace(cb, nullptr), -1);
#pragma once

namespace vyn::test {

class readdir_failure {
public:
    readdir_failure(int after, int error);
    ~readdir_failure();
    readdir_failure(const readdir_failure &) = delete;
    readdir_failure &operator=(const readdir_failure &) = delete;
};

} // namespace vyn::test
