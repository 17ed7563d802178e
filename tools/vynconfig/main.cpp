// vynconfig: the library's conversions for people and scripts. A small
// dispatcher: the global options, then one module per subcommand.
#include "command.hpp"

#include <syslog.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

using vyn::tool::command;
using vyn::tool::status;

// Global options become the environment that the library and the platform
// stand-ins read, so they must be set before the first library call.
struct globals {
    // -1 stands for an option that was not given; the ranges checked at parsing, 0 to 255 and 1 to
    // 4, cannot produce it.
    int board = -1;
    int unit = -1;
    std::string sysroot;
    bool sysroot_set = false;
};

void set_environment(const globals &g, const vyn::tool::options &opts)
{
    if (g.board >= 0)
        setenv("VYN_BOARD_FAMILY", std::to_string(g.board).c_str(), 1);
    if (g.unit >= 0)
        setenv("VYN_UNIT_ID", std::to_string(g.unit).c_str(), 1);
    if (g.sysroot_set)
        setenv("VYN_SYSROOT", g.sysroot.c_str(), 1);
    // A refusal gives the reason in a person's words (call_reason); the
    // library's log lines go to standard error with -v, or when the caller
    // set VYN_LOG_STDERR itself.
    // The check lines go to syslog directly, not through the logging
    // library: syslog itself copies every line to standard error, once.
    if (opts.verbose) {
        setenv("VYN_LOG", "all", 1);
        unsetenv("VYN_LOG_STDERR");
        ::openlog("vynconfig", LOG_PERROR, LOG_USER);
    }
}

// The global options that take a value: skipped when looking for the
// subcommand's word.
bool takes_value(std::string_view arg)
{
    return arg == "--board" || arg == "--unit" || arg == "--sysroot";
}

// The first word that is neither an option nor an option's value, when it
// names no subcommand: "vynconfig: 'ifac' is not a subcommand; see
// 'vynconfig --help'".
bool unknown_subcommand(int argc, char **argv, const std::vector<std::unique_ptr<command>> &commands)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            return false;
        if (arg.starts_with('-')) {
            if (takes_value(arg))
                ++i;
            continue;
        }
        for (const auto &c : commands)
            if (arg == c->name())
                return false;
        std::fprintf(stderr, "vynconfig: '%s' is not a subcommand; see 'vynconfig --help'\n", argv[i]);
        return true;
    }
    return false;
}

// Every line the tool writes on standard error begins "vynconfig: ".
std::string usage_line(const CLI::App *, const CLI::Error &e)
{
    return std::string("vynconfig: ") + e.what() + "; see 'vynconfig --help'\n";
}

int run_tool(int argc, char **argv)
{
    vyn::tool::watch_json_memory();
    std::vector<std::unique_ptr<command>> commands;
    commands.push_back(vyn::tool::make_board_command());
    commands.push_back(vyn::tool::make_iface_command());
    commands.push_back(vyn::tool::make_range_command());
    commands.push_back(vyn::tool::make_fold_command());
    commands.push_back(vyn::tool::make_vlans_command());
    commands.push_back(vyn::tool::make_keywords_command());
    commands.push_back(vyn::tool::make_upgrade_command());
    commands.push_back(vyn::tool::make_modes_command());
    commands.push_back(vyn::tool::make_crypto_command());
    commands.push_back(vyn::tool::make_value_command());
    commands.push_back(vyn::tool::make_url_command());

    CLI::App app{"vynconfig: interface names, numbers, ranges, VLAN lists, typed values, the board's ports, setting "
                 "keywords, command modes, crypto object files and file locations, as the router's configuration "
                 "library sees them.",
                 "vynconfig"};
    app.require_subcommand(1);
    app.fallthrough();
    app.footer("Exit status: 0 every input valid, 1 some input refused, 2 usage error. See vynconfig(1).");

    globals g;
    vyn::tool::options opts;
    app.add_option("--board", g.board, "Board family number (sets VYN_BOARD_FAMILY)")
        ->check(CLI::Range(0, 255))
        ->option_text("FAMILY");
    app.add_option("--unit", g.unit, "Stack unit of this device (sets VYN_UNIT_ID)")
        ->check(CLI::Range(1, 4))
        ->option_text("N");
    app.add_option("--sysroot", g.sysroot, "Root of the system files (sets VYN_SYSROOT)")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR")
        ->each([&](const std::string &) { g.sysroot_set = true; });
    app.set_version_flag("--version", "vynconfig " VYN_VERSION_TEXT, "Print the version and exit");
    app.failure_message(usage_line);
    bool json_lines = false, line_buffered = false;
    app.add_flag("--json", opts.json, "Print one JSON document instead of text");
    app.add_flag("--json-lines", json_lines, "Print one JSON object per input, one a line, as each is answered");
    app.add_flag("--line-buffered", line_buffered,
                 "Read standard input a line at a time and answer each line at once");
    app.add_flag("-v,--verbose", opts.verbose, "The library's log lines on standard error");

    std::vector<std::pair<CLI::App *, command *>> subs;
    for (const auto &c : commands) {
        CLI::App *sub = app.add_subcommand(c->name(), c->summary());
        c->define(*sub);
        subs.emplace_back(sub, c.get());
    }

    if (unknown_subcommand(argc, argv, commands))
        return status::usage;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e);
        return code == 0 ? status::ok : status::usage;
    }

    opts.json = opts.json || json_lines;
    const char *log_stderr = std::getenv("VYN_LOG_STDERR");
    const bool log_lines = opts.verbose || (log_stderr != nullptr && std::string_view{log_stderr} == "1");
    vyn::tool::set_output_mode({json_lines, line_buffered, log_lines});
    set_environment(g, opts);
    for (const auto &[sub, c] : subs)
        if (sub->parsed()) {
            const status ran = c->run(opts);
            const status output = vyn::tool::output_status();
            return ran != status::ok ? ran : output;
        }
    return status::usage;
}

} // namespace

int main(int argc, char **argv)
{
    // Running out of memory anywhere ends the run with one line.
    try {
        return run_tool(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        std::fputs("vynconfig: out of memory\n", stderr);
    } catch (const std::exception &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "vynconfig: %s\n", e.what());
    }
    return status::refused;
}
