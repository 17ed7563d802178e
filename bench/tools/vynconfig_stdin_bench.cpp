// vynconfig's standard input path: lines per second through the line
// reader alone, and through the whole tool (the built binary started with
// posix_spawn, its standard input a file of lines, its output discarded).
#include "vynconfig/command.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

// Lines as a log or a configuration would carry them: display names,
// kernel names, ifindexes, a blank line and a name that is refused.
std::string sample_lines(int count)
{
    const char *forms[] = {"gi1/0/3", "gigabitethernet 1/0/5.100", "  te1/0/2\r", "gi1_4.100", "po2",
                           "", "bogus", "1002", "50004095"};
    constexpr int n_forms = sizeof forms / sizeof forms[0];
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += forms[i % n_forms];
        text += '\n';
    }
    return text;
}

void line_reader(benchmark::State &state)
{
    std::string text = sample_lines(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE *f = fmemopen(text.data(), text.size(), "r");
        vyn::tool::for_each_line(f, [&](std::string_view line) { bytes += line.size(); });
        std::fclose(f);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(line_reader)->Arg(10000);

// Runs the tool once with args, standard input from in; its exit status,
// or -1 when it cannot be started.
int run_tool(const std::vector<std::string> &args, const char *in)
{
    std::vector<std::string> words{VYNCONFIG_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, in, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    int wstatus = 0;
    if (rc != 0 || waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus))
        return -1;
    return WEXITSTATUS(wstatus);
}

// The whole tool over lines of standard input: start-up, reading, the
// library's conversions and the output. Items are input lines, timed on
// the wall clock (the work is the child's).
void whole_tool(benchmark::State &state, std::vector<std::string> args)
{
    char path[] = "/tmp/vynconfig_bench.XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    std::ofstream{path, std::ios::binary} << sample_lines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Some lines are refused on purpose: 1 is the expected status.
        if (run_tool(args, path) != 1) {
            state.SkipWithError("vynconfig did not run as expected");
            break;
        }
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(whole_tool, iface_text, std::vector<std::string>{"iface", "-"})
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(whole_tool, iface_json, std::vector<std::string>{"--json", "iface", "-"})
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(whole_tool, fold, std::vector<std::string>{"fold", "-"})
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
