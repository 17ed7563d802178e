/*
 * Writes files under a temporary root and gives tests network namespaces to fill with links. A
 * test first asks netns_unavailable for a reason to skip, then works on a thread moved by
 * enter_new_netns. There ip and add_link act on that thread's namespace, because the spawned child
 * inherits it.
 */
#include "platform_support.hpp"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

extern char **environ;

namespace vyn::test {

void temp_root::write(const std::string &rel, const std::string &content) const
{
    // rel must begin with a slash, which is cut off: joining an absolute path would replace path_
    // altogether.
    const auto file = path_ / rel.substr(1);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream{file} << content;
}

namespace {

std::string find_ip()
{
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The sbin directories come last, for a PATH that leaves them out.
    dirs += ":/usr/sbin:/sbin";
    std::string_view rest{dirs};
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir{rest.substr(0, colon)};
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty())
            continue;
        const std::string candidate = dir + "/ip";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

std::string netns_unavailable()
{
    if (const char *emu = std::getenv("VYN_UNDER_EMULATION"); emu && std::string_view{emu} == "1")
        return "network namespaces are not tested under emulation (VYN_UNDER_EMULATION=1)";
    if (::geteuid() != 0)
        return "changing network namespaces needs root";
    if (find_ip().empty())
        return "iproute2's ip was not found";
    int err = 0;
    // unshare moves only the thread that calls it, so the trial is made on a throwaway one. errno
    // is per thread too, hence the copy into err.
    std::thread probe{[&] { err = ::unshare(CLONE_NEWNET) == 0 ? 0 : errno; }};
    probe.join();
    if (err != 0)
        return std::string{"network namespaces are unavailable: "} + std::strerror(err);
    return {};
}

int ip(const std::vector<std::string> &args)
{
    // Looked up once; a later change of PATH is not noticed.
    static const std::string path = find_ip();
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>("ip"));
    for (const auto &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (path.empty() || ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool add_link(const std::string &name, const std::string &alias)
{
    // The peer's name is one character longer, and Linux allows 15, so name may have at most 14
    // for the veth pair to work.
    if (ip({"link", "add", "name", name, "type", "ifb"}) != 0 &&
        ip({"link", "add", "name", name, "type", "veth", "peer", "name", name + "p"}) != 0)
        return false;
    return alias.empty() || ip({"link", "set", "dev", name, "alias", alias}) == 0;
}

bool enter_new_netns()
{
    return ::unshare(CLONE_NEWNET) == 0;
}

std::string thread_netns()
{
    std::error_code ec;
    // Uses thread-self because /proc/self would show the main thread's namespace. On failure the
    // result is empty and nothing is thrown.
    return std::filesystem::read_symlink("/proc/thread-self/ns/net", ec).string();
}

} // namespace vyn::test
