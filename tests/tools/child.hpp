// Programs run as children for the tool's tests (posix_spawn, argv, no
// shell, the environment without the library's variables), their standard
// streams through files; and the words that start the tool under test,
// VYNCONFIG, through VYNCONFIG_LAUNCHER ("|"-separated words, the emulator)
// when that is set. The tests' fixture (tool.hpp) starts the tool with it.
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

// This process's environment without the library's VYN_ variables and
// without those that env sets, then env (the first of two would win).
inline std::vector<std::string> child_environment(const std::vector<std::string> &env)
{
    const auto overridden = [&](const char *e) {
        for (const std::string &v : env)
            if (std::strncmp(e, v.c_str(), v.find('=') + 1) == 0)
                return true;
        return false;
    };
    std::vector<std::string> envs;
    for (char **e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "VYN_", 4) != 0 && !overridden(*e))
            envs.emplace_back(*e);
    envs.insert(envs.end(), env.begin(), env.end());
    return envs;
}

// Where a child's standard streams go: files by path; an empty err sends
// standard error where standard output goes. cwd, when not empty, is its
// working directory.
struct child_streams {
    std::string in, out, err;
    std::string cwd;
};

// Starts argv (posix_spawnp, no shell) with the environment of
// child_environment(env); its process id, or 0 (errno-style code in rc).
inline pid_t spawn_child(std::vector<std::string> argv, const child_streams &to, const std::vector<std::string> &env,
                         int &rc)
{
    std::vector<std::string> envs = child_environment(env);
    std::vector<char *> envp, args;
    for (auto &e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!to.cwd.empty())
        posix_spawn_file_actions_addchdir_np(&fa, to.cwd.c_str());
    posix_spawn_file_actions_addopen(&fa, 0, to.in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, to.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (to.err.empty())
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
    else
        posix_spawn_file_actions_addopen(&fa, 2, to.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : 0;
}

// Runs argv in scratch (its working directory too), standard input empty,
// with the environment of child_environment(env).
inline child_result run_child(const std::vector<std::string> &argv, const std::filesystem::path &scratch,
                              const std::vector<std::string> &env = {})
{
    const std::string out = (scratch / ".out").string(), err = (scratch / ".err").string();
    int rc = 0;
    const pid_t pid = spawn_child(argv, {"/dev/null", out, err, scratch.string()}, env, rc);
    child_result r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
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
