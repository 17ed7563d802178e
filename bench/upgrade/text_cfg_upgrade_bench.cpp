// A 10-step upgrade (362 to 372) whose Perl scripts only write the next
// version line, beside the same ten scripts started one after the other
// with posix_spawn and waited for: the difference is the library's own cost
// per step (the poll interval is the default one).
#include <vynconfig/upgrade.h>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the scripts this
// process's environment, VYN_SYSROOT included.
extern char **environ;

namespace {

namespace fs = std::filesystem;

// The loops run from here up to but not including 372, so the last script is number 371 and its
// output is at 372.
constexpr int first = 362;
constexpr const char *script = R"(#!/usr/bin/perl
my ($cfg, $out) = @ARGV;
my ($n) = $0 =~ /_(\d+)\.pl$/;
open(my $in, '<', $cfg) or die;
open(my $o, '>', $out) or die;
while (my $l = <$in>) { $l = '#' . ($n + 1) . "\n" if $. == 2; print $o $l; }
close $o or die;
)";

// The scripts under a temporary system root, and a configuration at 362.
class upgrade_root {
public:
    upgrade_root()
    {
        // mkdtemp fills in the X characters in place, so this has to be a writable array.
        char tmpl[] = "/tmp/vyn_upgrade_bench.XXXXXX";
        root_ = ::mkdtemp(tmpl);
        for (const char *d : {"usr/bin", "tmp", "etc/vyn", "work"})
            fs::create_directories(root_ / d);
        std::ofstream{root_ / "etc/vyn/version"} << "2.18.9\n";
        for (int v = first; v < 372; ++v) {
            const fs::path p = root_ / ("usr/bin/convert_from_format_" + std::to_string(v) + ".pl");
            // The temporary stream closes at the end of the statement, so the script is complete
            // before anything runs it.
            std::ofstream{p} << script;
            // Both benchmarks need the execute bit, since posix_spawn starts the file itself and
            // not perl with an argument.
            fs::permissions(p, fs::perms::owner_all);
        }
        ::setenv("VYN_SYSROOT", root_.c_str(), 1);
    }
    ~upgrade_root()
    {
        ::unsetenv("VYN_SYSROOT");
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A copy would delete the same tree a second time and unset the variable early.
    upgrade_root(const upgrade_root &) = delete;
    upgrade_root &operator=(const upgrade_root &) = delete;

    // Truncates and rewrites the file, putting "#362" back on the line the scripts change.
    std::string reset_config() const
    {
        const fs::path cfg = root_ / "startup.cfg";
        std::ofstream{cfg} << "#!/usr/bin/clish\n#" << first << "\n#2.18.9\nhostname edge\n";
        return cfg.string();
    }
    fs::path path(const std::string &rel) const { return root_ / rel; }

private:
    fs::path root_;
};

void BM_upgrade_10_steps(benchmark::State &state)
{
    const upgrade_root root;
    // The context holds bare pointers into this string and cfg, so both have to outlive the call.
    const std::string work = root.path("work").string();
    for (auto _ : state) {
        // The result is prepared over the input path, so each pass needs the configuration put
        // back to 362, outside the timing.
        state.PauseTiming();
        const std::string cfg = root.reset_config();
        state.ResumeTiming();
        char msg[256] = "";
        uctx ctx{};
        ctx.text_cfg_path = cfg.c_str();
        ctx.work_dir_path = work.c_str();
        ctx.prepared_text_cfg_path = cfg.c_str();
        ctx.msg = msg;
        ctx.msg_size = sizeof msg;
        if (VYNconfig_text_cfg_upgrade_to_current_version(&ctx) != 0)
            state.SkipWithError(msg);
    }
    state.SetItemsProcessed(state.iterations() * (372 - first));
}

// The same scripts with the same arguments, each started and waited for.
void BM_scripts_alone(benchmark::State &state)
{
    const upgrade_root root;
    fs::create_directories(root.path("work/alone"));
    const std::string dir = root.path("work/alone").string();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string cfg = root.reset_config();
        // The previous pass left its final version under this name, hence the overwrite.
        fs::copy_file(cfg, dir + "/vyn_config.cli", fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        for (int v = first; v < 372; ++v) {
            std::string path = root.path("usr/bin/convert_from_format_" + std::to_string(v) + ".pl").string();
            // Step 362 writes vyn_config.cli.363, which the rename below turns into the input of
            // step 363.
            std::string in = dir + "/vyn_config.cli", out = in + "." + std::to_string(v + 1);
            std::string progress = dir + "/progress", board = "VYN-R2900";
            char *argv[] = {path.data(), in.data(), out.data(), progress.data(), board.data(), nullptr};
            pid_t pid = 0;
            int status = 0;
            // A raw status of 0 means a normal exit with code 0, so a signal counts as failure
            // too.
            if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0 ||
                ::waitpid(pid, &status, 0) != pid || status != 0) {
                state.SkipWithError("script failed");
                // Leaves the version loop only; the skipped state then ends the outer one.
                break;
            }
            ::rename(out.c_str(), in.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * (372 - first));
}

// Wall clock, because the scripts run in child processes whose work this process's CPU time would
// miss.
BENCHMARK(BM_upgrade_10_steps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_scripts_alone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
