// A system root for upgrades: conversion scripts under usr/bin, the saved
// versions under tmp, the running version under etc/vyn, a work directory,
// and the configuration file; a short poll interval so that hangs show
// quickly.
#pragma once

#include "scratch_dir.hpp"

#include <vynconfig/upgrade.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace vyn::test {

// One version step in shell: line 2 becomes the next version, a line notes
// the step, and the call's arguments go to $VYN_SYSROOT/calls.
inline constexpr std::string_view shell_step = R"(#!/bin/sh
n=${0##*_}; n=${n%.sh}
echo "$0|$1|$2|$3|$4" >> "$VYN_SYSROOT/calls"
printf '40 1 Converting %s\n' "$n" > "$3"
{ IFS= read -r shebang; IFS= read -r version; printf '%s\n#%s\n' "$shebang" $((n + 1)); cat; printf '! step %s\n' "$n"; } < "$1" > "$2"
)";

// The same in Perl, which also notes the mode of the work directory.
inline constexpr std::string_view perl_step = R"(#!/usr/bin/perl
use strict;
use warnings;
my ($cfg, $out, $progress, $board) = @ARGV;
my ($n) = $0 =~ /_(\d+)\.pl$/;
(my $dir = $cfg) =~ s{/[^/]*$}{};
open(my $calls, '>>', "$ENV{VYN_SYSROOT}/calls") or die;
print $calls join('|', $0, @ARGV), sprintf("|%o\n", (stat $dir)[2] & 07777);
close $calls;
open(my $p, '>', $progress) or die;
print $p "40 1 Converting $n\n";
close $p;
open(my $in, '<', $cfg) or die;
open(my $o, '>', $out) or die;
while (my $l = <$in>) {
    $l = '#' . ($n + 1) . "\n" if $. == 2;
    print $o $l;
}
print $o "! step $n\n";
close $o or die;
)";

class upgrade_root {
public:
    upgrade_root()
    {
        for (const char *d : {"usr", "usr/bin", "tmp", "etc", "etc/vyn", "work", "cfg"})
            EXPECT_EQ(::mkdir(path(d).c_str(), 0755), 0) << d;
        // The running software: the branch config_at() names by default.
        write("etc/vyn/version", "2.18.9\n");
    }

    std::string path(std::string_view rel) const { return dir_.path() + "/" + std::string(rel); }

    void write(std::string_view rel, std::string_view text, mode_t mode = 0644) const
    {
        const std::string p = path(rel);
        std::ofstream{p, std::ios::binary | std::ios::trunc} << text;
        EXPECT_EQ(::chmod(p.c_str(), mode), 0) << p;
    }

    void remove(std::string_view rel) const { EXPECT_EQ(::unlink(path(rel).c_str()), 0) << rel; }

    std::string read(std::string_view rel) const { return read_file(path(rel)); }

    static std::string read_file(const std::string &p)
    {
        std::ifstream in{p, std::ios::binary};
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    bool exists(std::string_view rel) const
    {
        struct stat st {};
        return ::lstat(path(rel).c_str(), &st) == 0;
    }

    unsigned mode(std::string_view rel) const
    {
        struct stat st {};
        return ::lstat(path(rel).c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    }

    // The conversion script from version (its kind from the version: .sh
    // below 19), written once and linked under every name asked for.
    void step_scripts(std::size_t from, std::size_t to) const
    {
        write("usr/bin/step.sh", shell_step, 0755);
        write("usr/bin/step.pl", perl_step, 0755);
        for (std::size_t v = from; v < to; ++v)
            link_script(v, v < 19 ? "step.sh" : "step.pl");
    }

    void link_script(std::size_t version, const std::string &target) const
    {
        const std::string ext = target.substr(target.size() - 2);
        const std::string name = "usr/bin/convert_from_format_" + std::to_string(version) + "." + ext;
        EXPECT_EQ(::symlink(path("usr/bin/" + target).c_str(), path(name).c_str()), 0) << name;
    }

    // A script of its own for one version.
    void script(std::size_t version, std::string_view text) const
    {
        write("usr/bin/convert_from_format_" + std::to_string(version) + (version < 19 ? ".sh" : ".pl"), text, 0755);
    }

private:
    scratch_dir dir_;
    scoped_env root_{"VYN_SYSROOT", dir_.c_str()};
    scoped_env poll_{"VYN_POLL_INTERVAL_MS", "5"};
    scoped_env board_{"VYN_BOARD_TYPE", "VYN test"};
};

// A configuration at version, with a branch line.
inline std::string config_at(std::string_view version, std::string_view branch = "#2.18.9")
{
    return "#!/usr/bin/clish\n#" + std::string(version) + "\n" + std::string(branch) +
           "\nhostname edge\ninterface gigabitethernet 1/0/1\n";
}

// A context for the file cfg (as the stored and the prepared file) and the
// work directory work.
struct upgrade_call {
    std::string cfg, work;
    char msg[256] = "";
    std::uint8_t progress = 0;
    uctx ctx{};

    upgrade_call(std::string cfg_path, std::string work_path) : cfg{std::move(cfg_path)}, work{std::move(work_path)}
    {
        ctx.text_cfg_path = cfg.c_str();
        ctx.work_dir_path = work.c_str();
        ctx.prepared_text_cfg_path = cfg.c_str();
        ctx.format = VYN_TEXT_CFG_FORMAT_CLI;
        ctx.msg_size = sizeof msg;
        ctx.msg = msg;
        ctx.progress = &progress;
    }

    upgrade_call(const upgrade_call &) = delete;
    upgrade_call &operator=(const upgrade_call &) = delete;

    int run() { return VYNconfig_text_cfg_upgrade_to_current_version(&ctx); }
};

} // namespace vyn::test
