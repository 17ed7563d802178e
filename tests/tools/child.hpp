// A program run to its end as a child (posix_spawn, argv, no shell), its
// standard output and error kept through files in a scratch directory; and
// the tool under test, VYNCONFIG, started through VYNCONFIG_LAUNCHER
// ("|"-separated words, the emulator) when that is set.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace vyn::test {

struct child_result {
    int status = -1; // the exit status; -1 when it did not start or exit
    std::string out, err;
};

inline std::string file_text(const std::filesystem::path &p)
{
    std::ifstream f{p, std::ios::binary};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs argv in scratch (its working directory too) with this environment,
// less the library's VYN_ variables, plus env.
inline child_result run_child(std::vector<std::string> argv, const std::filesystem::path &scratch,
                              const std::vector<std::string> &env = {})
{
    std::vector<std::string> envs;
    for (char **e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "VYN_", 4) != 0)
            envs.emplace_back(*e);
    envs.insert(envs.end(), env.begin(), env.end());
    std::vector<char *> envp, args;
    for (auto &e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const std::string out = (scratch / ".out").string(), err = (scratch / ".err").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, scratch.c_str());
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    child_result r;
    int status = 0;
    if (rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    r.out = file_text(out);
    r.err = file_text(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

// The words that start the tool: the launcher's, then VYNCONFIG.
inline std::vector<std::string> tool_command()
{
    std::vector<std::string> words;
    const char *launcher = std::getenv("VYNCONFIG_LAUNCHER");
    for (std::string rest = launcher != nullptr ? launcher : ""; !rest.empty();) {
        const std::size_t bar = rest.find('|');
        words.push_back(rest.substr(0, bar));
        rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
    }
    const char *tool = std::getenv("VYNCONFIG");
    words.emplace_back(tool != nullptr ? tool : "vynconfig");
    return words;
}

inline child_result run_tool(const std::vector<std::string> &args, const std::filesystem::path &scratch,
                             const std::vector<std::string> &env = {})
{
    std::vector<std::string> argv = tool_command();
    argv.insert(argv.end(), args.begin(), args.end());
    return run_child(argv, scratch, env);
}

} // namespace vyn::test
