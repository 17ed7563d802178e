// The tool's manual page and bash completion: the page renders without a
// groff warning with one entry per subcommand, and the completion, run in
// bash against the built tool, offers the subcommands, every option, the
// value kinds, the keyword settings and their keywords, and the crypto kinds.
#include "tools/child.hpp"

#include "support/scratch_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using strings = std::vector<std::string>;
using vyn::test::run_child;
using vyn::test::run_tool;

strings lines_of(const std::string &text)
{
    strings lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The names the tool's help lists under a heading ("Subcommands:",
// "Options:"), each "-v,--verbose" as its two names.
strings help_names(const std::string &help, const std::string &heading)
{
    strings names;
    bool on = false;
    for (const std::string &line : lines_of(help)) {
        if (line == heading) {
            on = true;
            continue;
        }
        if (!line.starts_with("  "))
            on = false;
        if (!on || line.size() < 3 || line[2] == ' ')
            continue;
        std::istringstream words{line.substr(2, line.find(' ', 2) - 2)};
        for (std::string name; std::getline(words, name, ',');)
            names.push_back(name);
    }
    return names;
}

TEST(manual_page, renders_without_warnings_with_an_entry_per_subcommand)
{
    const vyn::test::scratch_dir scratch;
    const vyn::test::child_result lint = run_child({"groff", "-ww", "-z", "-man", VYN_MAN_PAGE}, scratch.path());
    ASSERT_EQ(lint.status, 0) << "groff could not run";
    EXPECT_EQ(lint.err, "");

    const std::string page = run_child({"groff", "-man", "-Tascii", "-P-cbu", VYN_MAN_PAGE}, scratch.path()).out;
    const strings rendered = lines_of(page);
    // A request that ran into the text shows as ".Word".
    const std::regex leaked_request{R"((^|[ (])\.[A-Z][a-z])"};
    for (const std::string &line : rendered)
        EXPECT_FALSE(std::regex_search(line, leaked_request)) << line;

    // Each subcommand begins its own entry: a tag at the entry indent, after
    // the heading or a blank line.
    const auto from = std::find(rendered.begin(), rendered.end(), "SUBCOMMANDS");
    const auto to = std::find(from, rendered.end(), "INPUT");
    ASSERT_NE(to, rendered.end()) << page;
    const std::string help = run_tool({"--help"}, scratch.path()).out;
    const strings subcommands = help_names(help, "Subcommands:");
    ASSERT_FALSE(subcommands.empty()) << help;
    for (const std::string &sub : subcommands) {
        const auto entry = std::find_if(from + 1, to, [&](const std::string &line) {
            return line == "       " + sub || line.starts_with("       " + sub + " ");
        });
        ASSERT_NE(entry, to) << sub << " has no entry of its own";
        EXPECT_TRUE(entry - 1 == from || (entry - 1)->empty()) << sub << " runs on from the text before it";
    }
}

class completion : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(bash_completion))
            FAIL() << bash_completion << " is missing (scripts/install-deps.sh installs bash-completion)";
        // The completion starts the command being completed; under emulation
        // that is the launcher and the tool.
        std::ofstream tool{scratch.path() + "/vynconfig"};
        tool << "#!/bin/sh\nexec";
        for (const std::string &w : vyn::test::tool_command())
            tool << " '" << w << "'";
        tool << " \"$@\"\n";
        tool.close();
        fs::permissions(scratch.path() + "/vynconfig", fs::perms::owner_all);
        std::ofstream{scratch.path() + "/cert.pem"} << "";
    }

    // The words bash offers when the line is "vynconfig WORDS..." and the
    // cursor at the end of the last word (an empty one: after a blank).
    std::set<std::string> offered(const strings &words)
    {
        strings argv = {"bash", "--norc", "-c",
                        "source " + bash_completion + " && source \"$0\" && tool=$PWD/vynconfig && "
                        "COMP_WORDS=(\"$tool\" \"$@\") && COMP_CWORD=$# && COMP_LINE=\"${COMP_WORDS[*]}\" && "
                        "COMP_POINT=${#COMP_LINE} && "
                        "_vynconfig \"$tool\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\" && "
                        "printf '%s\\n' \"${COMPREPLY[@]}\"",
                        VYN_COMPLETION_FILE};
        argv.insert(argv.end(), words.begin(), words.end());
        const vyn::test::child_result r = run_child(argv, scratch.path());
        EXPECT_EQ(r.status, 0) << r.err;
        const strings lines = lines_of(r.out);
        return {lines.begin(), lines.end()};
    }

    std::string help(const strings &args) { return run_tool(args, scratch.path()).out; }

    const std::string bash_completion = "/usr/share/bash-completion/bash_completion";
    vyn::test::scratch_dir scratch;
};

TEST_F(completion, offers_kinds_settings_keywords_and_files_where_each_is_asked)
{
    const struct {
        strings words;
        strings offered, not_offered;
    } cases[] = {
        {{""}, {"board", "crypto", "value", "--json", "--board", "-v"}, {"cert.pem"}},
        {{"value", ""}, {"community", "bandwidth", "next-hop", "dotted-decimal"}, {"cert.pem", "--list"}},
        {{"--board", "25", "value", "b"}, {"bandwidth"}, {"board"}},
        {{"keywords", "week_"}, {"week_day"}, {}},
        {{"keywords", "week_day", "Mo"}, {"Monday"}, {}},
        {{"crypto", ""}, {"cert", "private-key", "public-key", "dh", "ta", "crl", "pfx", "csr"}, {"cert.pem"}},
        {{"crypto", "p"}, {"private-key", "public-key", "pfx"}, {"cert"}},
        {{"-v", "crypto", "--password-file", "pw", "pf"}, {"pfx"}, {}},
        {{"crypto", "cert", "ce"}, {"cert.pem"}, {"cert"}},
        {{"crypto", "cert", "x", "--"}, {"--password-file", "--json"}, {}},
        {{"--unit", ""}, {"1", "4"}, {"5"}},
        {{"iface", "--field", ""}, {"ifindex", "valid"}, {"--field"}},
    };
    for (const auto &c : cases) {
        const std::set<std::string> got = offered(c.words);
        std::string line;
        for (const std::string &w : c.words)
            line += " " + w;
        for (const std::string &w : c.offered)
            EXPECT_TRUE(got.contains(w)) << "vynconfig" << line << ": " << w << " not offered";
        for (const std::string &w : c.not_offered)
            EXPECT_FALSE(got.contains(w)) << "vynconfig" << line << ": " << w << " offered";
    }
}

TEST_F(completion, offers_every_option_of_the_tool_and_of_each_subcommand)
{
    const std::string top = help({"--help"});
    const strings globals = help_names(top, "Options:");
    ASSERT_FALSE(globals.empty()) << top;
    for (const std::set<std::string> got = offered({"-"}); const std::string &option : globals)
        EXPECT_TRUE(got.contains(option)) << option;
    for (const std::string &sub : help_names(top, "Subcommands:")) {
        const std::set<std::string> got = offered({sub, "-"});
        for (const std::string &option : help_names(help({sub, "--help"}), "Options:"))
            EXPECT_TRUE(got.contains(option)) << sub << " " << option;
        for (const std::string &option : globals)
            EXPECT_TRUE(got.contains(option)) << sub << " " << option << " (global options stand after it too)";
    }
}

} // namespace
