// vynconfig upgrade: a stored configuration through the conversion scripts.
#include "tools/tool.hpp"

#include <signal.h>

#include <chrono>
#include <thread>

namespace {

using namespace vyn::tool_test;

// upgrade: a configuration two versions old, through Perl scripts under the
// system root; then one whose script hangs, stopped by Ctrl-C.
class vynconfig_upgrade : public vynconfig {
protected:
    // Puts an executable converter for one version under the test's own system root, replacing an
    // earlier one for that version. The body can use $cfg, $out and $progress, which the header
    // fills from the script's arguments.
    void script(int version, const std::string &body)
    {
        fs::create_directories(dir / "root/usr/bin");
        // The upgrade needs this directory for its saved versions; the last test removes it to
        // provoke the refusal.
        fs::create_directories(dir / "root/tmp");
        const fs::path p = dir / "root/usr/bin" / ("convert_from_format_" + std::to_string(version) + ".pl");
        // The unnamed stream is closed at the end of the statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream{p} << "#!/usr/bin/perl\nmy ($cfg, $out, $progress) = @ARGV;\n" << body;
        fs::permissions(p, fs::perms::owner_all);
    }
    // Makes a working converter: it reports 50%, waits 0.3 seconds, then copies the file with its
    // second line replaced by the next version. step(370) turns "#370" into "#371".
    void step(int version)
    {
        script(version, "open(my $p, '>', $progress) or die; print $p \"50 1 Step " + std::to_string(version) +
                            "\\n\"; close $p;\nselect(undef, undef, undef, 0.3);\n"
                            "open(my $in, '<', $cfg) or die; open(my $o, '>', $out) or die;\n"
                            "while (my $l = <$in>) { $l = \"#" + std::to_string(version + 1) +
                            "\\n\" if $. == 2; print $o $l; }\nclose $o or die;\n");
    }
    // Overwrites startup.cfg with the version on its second line, the line the converters rewrite,
    // and returns the text so that a test can later compare the file with it.
    std::string cfg(const std::string &version)
    {
        const std::string text = "#!/usr/bin/clish\n#" + version + "\nhostname edge\n";
        std::ofstream{dir / "startup.cfg"} << text;
        return text;
    }
    strings upgrade_args() { return {"--sysroot", (dir / "root").string(), "upgrade", (dir / "startup.cfg").string()}; }
};

TEST_F(vynconfig_upgrade, brings_the_file_to_the_current_version_with_progress_lines)
{
    // The two converters form a chain, 370 to 371 to 372, so a single run has to go through both.
    step(370);
    step(371);
    cfg("370");
    const result r = run(upgrade_args(), {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir / "startup.cfg"), "#!/usr/bin/clish\n#372\nhostname edge\n");
    // Each step shows its progress for longer than the tool takes to look.
    EXPECT_NE(r.out.find(" 50% Step 370\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 50% Step 371\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with((dir / "startup.cfg").string() + ": Version 372 is current.\n")) << r.out;
    // The file is at 372 by now, so there is nothing to convert, and the run still exits with 0.
    const result refused = run(upgrade_args());
    EXPECT_EQ(refused.status, 0) << refused.err;
    cfg("400");
    const result next = run(upgrade_args());
    EXPECT_EQ(next.status, 1);
    EXPECT_EQ(next.err, "vynconfig: " + (dir / "startup.cfg").string() +
                            ": format version 400 is newer than this software's 372\n");
}

TEST_F(vynconfig_upgrade, ctrl_c_stops_the_script_and_leaves_the_file_as_it_was)
{
    // The marker file is created after the progress is written and before the long sleep, so once
    // it exists the script is known to be running.
    script(371, "open(my $p, '>', $progress) or die; print $p \"5 1 Waiting\\n\"; close $p;\n"
                "open(my $s, '>', \"$progress.started\") or die; close $s;\nsleep 1000;\n");
    const std::string before = cfg("371");
    // A work directory chosen by the test makes the path of the marker known in advance.
    fs::create_directories(dir / "work");
    strings args = upgrade_args();
    args.insert(args.end(), {"--work-dir", (dir / "work").string()});
    const pid_t pid = start(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    // start gives 0 when nothing was started, and kill with process id 0 would signal the test's
    // own process group.
    ASSERT_GT(pid, 0);
    const fs::path started = dir / "work/vyn_config_upgrade_dir/progress.started";
    // Waits at most 1000 times 10 ms, about ten seconds, for the marker.
    for (int i = 0; i < 1000 && !fs::exists(started); ++i)
        usleep(10000);
    ASSERT_TRUE(fs::exists(started));
    // The signal goes to the started process alone, not to the whole group as Ctrl-C at a terminal
    // would, so stopping the script is left to the tool.
    kill(pid, SIGINT);
    const result r = finish(pid);
    // finish leaves the status at -1 for a process killed by a signal, so 1 shows that the tool
    // caught the interrupt and exited by itself.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vynconfig: " + (dir / "startup.cfg").string() + ": cancelled; the file is as it was\n");
    EXPECT_EQ(slurp(dir / "startup.cfg"), before);
    EXPECT_FALSE(fs::exists(dir / "work/vyn_config_upgrade_dir"));
}

// With --json, standard output is the document alone: the progress lines go
// to standard error, the script's own output too, and the script's control
// characters are shown escaped.
TEST_F(vynconfig_upgrade, json_output_is_one_document_whatever_the_script_writes)
{
    script(371, "open(my $p, '>', $progress) or die; print $p \"50 1 Step \\e[31mred\\r\\n\"; close $p;\n"
                "print \"SCRIPT-OUT \" x 20000, \"\\n\";\n"
                "select(undef, undef, undef, 0.3);\n"
                "open(my $in, '<', $cfg) or die; open(my $o, '>', $out) or die;\n"
                "while (my $l = <$in>) { $l = \"#372\\n\" if $. == 2; print $o $l; }\nclose $o or die;\n");
    cfg("371");
    strings args = upgrade_args();
    args.insert(args.begin(), "--json");
    const result r = run(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    // Standard error holds all the script's output here, so a failure message shows just its first
    // 300 characters.
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 300);
    const json_doc doc{r.out};
    ASSERT_NE(doc.doc, nullptr) << r.out.substr(0, 300);
    EXPECT_EQ(doc.number({"version"}), 372);
    EXPECT_STREQ(cJSON_GetStringValue(doc.at({"message"})), "Version 372 is current.");
    // cJSON_Parse accepts text after the end of a document, so parsing alone does not show that
    // the script's output stayed out.
    EXPECT_EQ(r.out.find("SCRIPT-OUT"), std::string::npos);
    EXPECT_NE(r.err.find("SCRIPT-OUT"), std::string::npos);
    // The doubled backslashes stand for the visible text \x1b and \x0d, whereas the search below
    // is for the raw escape character.
    EXPECT_NE(r.err.find(" 50% Step \\x1b[31mred\\x0d\n"), std::string::npos) << r.err.substr(0, 300);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

// A failed upgrade removes its work directory, unless asked to keep it.
TEST_F(vynconfig_upgrade, a_failed_upgrade_keeps_its_work_directory_only_when_asked)
{
    // The script's own exit status, 4, is not passed on: the tool exits with 1.
    script(371, "exit 4;\n");
    const std::string before = cfg("371");
    fs::create_directories(dir / "work");
    strings args = upgrade_args();
    args.insert(args.end(), {"--work-dir", (dir / "work").string()});
    const result removed = run(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(removed.status, 1);
    EXPECT_FALSE(fs::exists(dir / "work/vyn_config_upgrade_dir"));
    // The same arguments are run again with one option more, so that option alone accounts for the
    // directory being kept.
    args.push_back("--keep-work-dir");
    const result kept = run(args, {}, {"VYN_POLL_INTERVAL_MS=5"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(slurp(dir / "work/vyn_config_upgrade_dir/vyn_config.cli"), before);
    EXPECT_NE(kept.err.find(": the work directory is kept: " + (dir / "work/vyn_config_upgrade_dir").string() + "\n"),
              std::string::npos)
        << kept.err;
    EXPECT_EQ(slurp(dir / "startup.cfg"), before);
}


// A refused upgrade names what is missing: the conversion script, the
// directory of saved versions; the file is left as it was.
TEST_F(vynconfig_upgrade, refusals_name_the_missing_script_or_directory)
{
    step(370); // no script for 371
    const std::string before = cfg("370");
    const std::string root = (dir / "root").string();
    // The converter for 370 exists, yet the lack of the next one refuses the upgrade, and the file
    // stays at 370 rather than stopping at 371.
    expect_exit(run(upgrade_args()), 1,
                ": " + root + "/usr/bin/convert_from_format_371.pl: no such conversion script (it converts format "
                "version 371)\n");
    EXPECT_EQ(slurp(dir / "startup.cfg"), before);
    // The converter for 371 is still missing, so this also shows that the directory is reported
    // ahead of the script.
    fs::remove_all(dir / "root/tmp");
    const result no_tmp = run({"--json", "--sysroot", root, "upgrade", (dir / "startup.cfg").string()});
    EXPECT_EQ(no_tmp.status, 1);
    // The temporary document and string both live until the comparison is done, so the pointers
    // taken from them stay valid for it.
    EXPECT_STREQ(cJSON_GetStringValue(json_doc{no_tmp.out}.at({"error"})),
                 (root + "/tmp/updated_configs: the directory of saved versions cannot be made: No such file or "
                         "directory").c_str());
}

} // namespace
