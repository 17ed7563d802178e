// Fixtures shared by the platform stand-in tests: environment and system root
// scopes, and a private network namespace with iproute2 to fill it.
#pragma once

#include "support/scratch_dir.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Skips the running test, with the reason, when netns_unavailable() names one.
#define VYN_SKIP_WITHOUT_NETNS()                                                                   \
    do {                                                                                           \
        if (const std::string why = vyn::test::netns_unavailable(); !why.empty())                  \
            GTEST_SKIP() << why;                                                                   \
    } while (0)

namespace vyn::test {

// A temporary system root, removed at the end of the scope.
class temp_root {
public:
    temp_root() = default;
    temp_root(const temp_root &) = delete;
    temp_root &operator=(const temp_root &) = delete;
    void write(const std::string &rel, const std::string &content) const;
    std::string path(const std::string &rel) const { return (path_ / rel.substr(1)).string(); }
    const char *c_str() const { return path_.c_str(); }

private:
    scratch_dir dir_;
    std::filesystem::path path_{dir_.path()};
};

// Why the tests that change network namespaces cannot run here (not root,
// under emulation, no namespaces, no iproute2); empty when they can.
std::string netns_unavailable();

// Runs iproute2's ip with these arguments (no shell); its exit status, or -1
// when it could not be started. Run from a thread, it works in that thread's
// network namespace.
int ip(const std::vector<std::string> &args);

// Adds a link named name (an ifb link, or one end of a veth pair, whose
// other end is name + "p", where the kernel has no ifb driver) with the
// alias, if not empty. false when the link cannot be made.
bool add_link(const std::string &name, const std::string &alias);

// Moves the calling thread into a new network namespace; false on failure.
bool enter_new_netns();

// Runs body on a thread of its own that has first moved into a new, empty
// network namespace; the namespace goes away with the thread. Returns false,
// without running body, when the namespace could not be made.
template <class F>
bool in_new_netns(F body)
{
    bool made = false;
    std::thread t{[&] {
        made = enter_new_netns();
        if (made)
            body();
    }};
    t.join();
    return made;
}

// The network namespace of the calling thread, as the kernel names it
// ("net:[4026531840]").
std::string thread_netns();

} // namespace vyn::test
