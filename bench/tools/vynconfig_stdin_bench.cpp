// vynconfig's standard input path: lines per second through the line
// reader alone; through the iface subcommand in process, beside a
// hand-written loop making the same library calls and printing the same
// bytes with one buffered stdio stream; and through the whole tool (the
// built binary started with posix_spawn, its standard input a file of
// lines, its output discarded), in text, --json and --json-lines, with the
// child's peak resident set. Run as a daemon would: no VYN_UNIT_ID.
#include "support/device_environment.hpp"
#include "vynconfig/command.hpp"

#include <benchmark/benchmark.h>
#include <vynconfig.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char **environ;

namespace {

// Lines as a log or a configuration would carry them: display names,
// kernel names, ifindexes, a blank line and a name that is refused.
void write_sample_lines(std::ostream &to, std::int64_t count)
{
    const char *forms[] = {"gi1/0/3", "gigabitethernet 1/0/5.100", "  te1/0/2\r", "gi1_4.100", "po2",
                           "", "bogus", "1002", "50004095"};
    constexpr int n_forms = sizeof forms / sizeof forms[0];
    for (std::int64_t i = 0; i < count; ++i)
        to << forms[i % n_forms] << '\n';
}

std::string sample_lines(int count)
{
    std::ostringstream text;
    write_sample_lines(text, count);
    return text.str();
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

// A scratch file holding text, removed with the object.
class scratch_file {
public:
    explicit scratch_file(const std::string &text)
    {
        const int fd = mkstemp(path_);
        if (fd < 0)
            return;
        close(fd);
        std::ofstream{path_, std::ios::binary} << text;
        made_ = true;
    }
    ~scratch_file()
    {
        if (made_)
            std::remove(path_);
    }
    scratch_file(const scratch_file &) = delete;
    scratch_file &operator=(const scratch_file &) = delete;
    bool made() const { return made_; }
    const char *path() const { return path_; }

private:
    char path_[32] = "/tmp/vynconfig_bench.XXXXXX";
    bool made_ = false;
};

// For its lifetime standard input reads from a file, standard output goes
// to out and standard error to err, as in a run of the tool.
class redirected {
public:
    redirected(const char *in, const char *out, const char *err)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        move(STDIN_FILENO, in, O_RDONLY);
        move(STDOUT_FILENO, out, O_WRONLY | O_TRUNC);
        move(STDERR_FILENO, err, O_WRONLY | O_TRUNC);
    }
    ~redirected()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        for (int fd = 0; fd < 3; ++fd)
            if (saved_[fd] >= 0) {
                dup2(saved_[fd], fd);
                close(saved_[fd]);
            }
        std::clearerr(stdin);
        if (isatty(STDOUT_FILENO) == 1) // the reports, a line at a time again
            std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    redirected(const redirected &) = delete;
    redirected &operator=(const redirected &) = delete;

private:
    void move(int fd, const char *path, int flags)
    {
        const int to = open(path, flags);
        if (to < 0)
            return;
        saved_[fd] = dup(fd);
        dup2(to, fd);
        close(to);
    }
    int saved_[3] = {-1, -1, -1};
};

// The iface subcommand as main runs it: options read, output mode set
// (standard output's buffer chosen for where it goes now).
struct iface_run {
    iface_run()
    {
        vyn::tool::set_output_mode({});
        CLI::App *sub = app.add_subcommand("iface");
        command->define(*sub);
        const char *argv[] = {"vynconfig", "iface", "-"};
        app.parse(3, argv);
    }
    vyn::tool::status operator()()
    {
        std::fseek(stdin, 0, SEEK_SET); // from the first line again
        const vyn::tool::status ran = command->run({});
        vyn::tool::flush_output();
        return ran;
    }
    CLI::App app;
    std::unique_ptr<vyn::tool::command> command = vyn::tool::make_iface_command();
};

// The limit: the library calls iface makes for each line, each answer
// printed with fprintf on one buffered stream, each refusal with one
// fprintf on standard error. Its index rows cover the kinds of the sample.
int array_index(const iface_desc &d, const char *&what)
{
    const int t = d.type;
    if (t >= IFACE_TYPE_PORT_GIG && t <= IFACE_TYPE_HOST_PORT)
        return what = "port", VYNconfig_iface_desc_to_port(&d);
    if (t == IFACE_TYPE_PORT_CHANNEL)
        return what = "port-channel", VYNconfig_iface_desc_to_trunk(&d);
    if (t >= IFACE_TYPE_PORT_GIG_SUB && t <= IFACE_TYPE_GRE_SUB)
        return what = "parent", VYNconfig_iface_desc_to_parent_sub(&d);
    if (t >= IFACE_TYPE_PORT_GIG_QINQ && t <= IFACE_TYPE_TRUNK_QINQ)
        return what = "parent", VYNconfig_iface_desc_to_parent_qinq(&d);
    return what = nullptr, -1;
}

bool read_any(const char *input, iface_desc &d, const char *&reason)
{
    if (VYNconfig_iface_parse_desc_try(input, &d) == 0 || VYNconfig_ifname_parse_desc_try(input, &d) == 0)
        return true;
    char *end = nullptr;
    const unsigned long n = std::strtoul(input, &end, 10);
    if (*input >= '0' && *input <= '9' && *end == '\0' && n <= UINT32_MAX &&
        VYNconfig_iface_ifindex_to_desc(static_cast<std::uint32_t>(n), &d) == 0)
        return true;
    reason = "neither an interface name nor a kernel interface name";
    return false;
}

void answer_by_hand(std::FILE *out, const char *input, bool first)
{
    VYNconfig_last_error_clear();
    iface_desc d = iface_desc_make(IFACE_TYPE_UNSET);
    const char *reason = nullptr;
    if (!read_any(input, d, reason)) {
        std::fprintf(stderr, "vynconfig: %s: %s\n", input, reason);
        return;
    }
    const char *word = VYNconfig_iface_stringize_type(d.type, 0);
    char lname[VYN_IFACE_DISPLAY_NAME_SIZE] = "-", sname[VYN_IFACE_DISPLAY_NAME_SIZE] = "-";
    char kname[VYN_IFNAME_SIZE] = "-", path[256] = "-", msg[256] = "";
    if (VYNconfig_iface_stringize_desc(&d, 0, lname, sizeof lname) != 0)
        std::strcpy(lname, "-");
    if (VYNconfig_iface_stringize_desc(&d, 1, sname, sizeof sname) != 0)
        std::strcpy(sname, "-");
    if (VYNconfig_iface_desc_to_ifname(&d, kname) != 0)
        std::strcpy(kname, "-");
    if (VYNconfig_iface_desc_to_reflection_path(&d, path, sizeof path) != 0)
        std::strcpy(path, "-");
    const char *what = nullptr;
    const int index = array_index(d, what);
    const bool valid = VYNconfig_iface_desc_is_valid_strict(&d, msg, sizeof msg) == 1;
    // A refusal's reason in a person's words, as the tool gives it: the
    // library's own, the check's text when it gave none.
    if (!valid && *VYNconfig_last_error_reason() != '\0')
        std::snprintf(msg, sizeof msg, "%s", VYNconfig_last_error_reason());
    if (!valid)
        std::fprintf(stderr, "vynconfig: %s: %s\n", input, msg);
    VYNconfig_last_error_clear();
    std::uint32_t ifindex = 0;
    const bool has_ifindex = valid && VYNconfig_iface_desc_to_ifindex(&d, &ifindex) == 0;
    const char *no_ifindex = *VYNconfig_last_error_reason() != '\0' ? VYNconfig_last_error_reason() : "no ifindex";
    std::fprintf(out, "%sinput        %s\ntype         %s (%d)\n", first ? "" : "\n", input, word ? word : "-",
                 d.type);
    std::fprintf(out, "long name    %s\nshort name   %s\nkernel name  %s\n", lname, sname, kname);
    if (has_ifindex)
        std::fprintf(out, "ifindex      %u\n", static_cast<unsigned>(ifindex));
    else if (valid)
        std::fprintf(out, "ifindex      - (%s)\n", no_ifindex);
    else
        std::fputs("ifindex      -\n", out);
    std::fprintf(out, "path         %s\n", path);
    if (what == nullptr)
        std::fputs("index        -\n", out);
    else if (index < 0)
        std::fprintf(out, "index        %s -\n", what);
    else
        std::fprintf(out, "index        %s %d\n", what, index);
    std::fprintf(out, "valid        %s%s%s\n", valid ? "yes" : "no", valid && !*msg ? "" : ": ", msg);
}

// Every line of text, trimmed as the tool trims it, blank lines skipped.
void for_each_trimmed(std::string_view text, std::string &line, std::FILE *out)
{
    bool first = true;
    while (!text.empty()) {
        const std::size_t nl = std::min(text.find('\n'), text.size());
        std::string_view l = text.substr(0, nl);
        text.remove_prefix(std::min(nl + 1, text.size()));
        while (!l.empty() && std::strchr(" \t\r\f\v", l.front()) != nullptr)
            l.remove_prefix(1);
        while (!l.empty() && std::strchr(" \t\r\f\v", l.back()) != nullptr)
            l.remove_suffix(1);
        if (l.empty())
            continue;
        line.assign(l);
        answer_by_hand(out, line.c_str(), first);
        first = false;
    }
}

// Both forms answer the sample alike: the same bytes on standard output
// and on standard error.
bool same_answers(const std::string &lines, const scratch_file &in)
{
    const scratch_file tool_out{""}, tool_err{""}, hand_out{""}, hand_err{""};
    {
        const redirected to{in.path(), tool_out.path(), tool_err.path()};
        iface_run run;
        run();
    }
    {
        const redirected to{in.path(), hand_out.path(), hand_err.path()};
        std::string line;
        for_each_trimmed(lines, line, stdout);
        std::fflush(stdout);
    }
    const auto slurp = [](const scratch_file &f) {
        std::ifstream s{f.path(), std::ios::binary};
        return std::string{std::istreambuf_iterator<char>{s}, {}};
    };
    return !slurp(tool_out).empty() && slurp(tool_out) == slurp(hand_out) && slurp(tool_err) == slurp(hand_err);
}

// Per input line, in process: vynconfig iface - over a file of lines, its
// output and refusals to /dev/null.
void iface_in_process(benchmark::State &state)
{
    const std::string lines = sample_lines(static_cast<int>(state.range(0)));
    const scratch_file in{lines};
    if (!in.made() || !same_answers(lines, in)) {
        state.SkipWithError("the tool and the hand-written loop do not answer alike");
        return;
    }
    const redirected to{in.path(), "/dev/null", "/dev/null"};
    iface_run run;
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(iface_in_process)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same library calls over the same lines with buffered stdio output.
void iface_library_calls_buffered(benchmark::State &state)
{
    const std::string lines = sample_lines(static_cast<int>(state.range(0)));
    const scratch_file in{lines};
    const redirected to{in.path(), "/dev/null", "/dev/null"};
    std::FILE *out = std::fopen("/dev/null", "w");
    if (out == nullptr) {
        state.SkipWithError("no /dev/null");
        return;
    }
    std::vector<char> buffer(1 << 16);
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    std::string line;
    for (auto _ : state) {
        for_each_trimmed(lines, line, out);
        std::fflush(out);
    }
    std::fclose(out);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(iface_library_calls_buffered)->Arg(10000)->Unit(benchmark::kMillisecond);

// One run of the tool: its exit status (-1 when it could not be started)
// and its peak resident set.
struct tool_run {
    int status = -1;
    long peak_rss_kib = 0;
};

// Runs the tool once with args, standard input from in.
tool_run run_tool(const std::vector<std::string> &args, const char *in)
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
    struct rusage usage {};
    if (rc != 0 || wait4(pid, &wstatus, 0, &usage) != pid || !WIFEXITED(wstatus))
        return {};
    return {WEXITSTATUS(wstatus), usage.ru_maxrss};
}

// The whole tool over lines of standard input: start-up, reading, the
// library's conversions and the output. Items are input lines, timed on
// the wall clock (the work is the child's); with no lines, the start-up
// alone (one run). peak_rss_kib is the largest peak of the child's runs:
// over 10^6 lines it shows whether the memory grows with the input.
void whole_tool(benchmark::State &state, std::vector<std::string> args)
{
    char path[] = "/tmp/vynconfig_bench.XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    {
        // Written a line at a time: a child started from this process
        // counts this process's peak as its own.
        std::ofstream f{path, std::ios::binary};
        write_sample_lines(f, state.range(0));
    }
    long peak = 0;
    for (auto _ : state) {
        // Some lines are refused on purpose: 1 is the expected status.
        const tool_run run = run_tool(args, path);
        if (run.status != (state.range(0) > 0 ? 1 : 0)) {
            state.SkipWithError("vynconfig did not run as expected");
            break;
        }
        peak = std::max(peak, run.peak_rss_kib);
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * std::max<std::int64_t>(state.range(0), 1));
    state.counters["peak_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK_CAPTURE(whole_tool, iface_text, std::vector<std::string>{"iface", "-"})
    ->Arg(0)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(whole_tool, iface_json, std::vector<std::string>{"--json", "iface", "-"})
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(whole_tool, iface_json_lines, std::vector<std::string>{"--json-lines", "iface", "-"})
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(whole_tool, fold, std::vector<std::string>{"fold", "-"})
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
