// vynconfig's input and output: hostile input, standard input line by
// line, terminals, bounded memory and output that cannot be written.
#include "tools/tool.hpp"

#include "vynconfig/lines.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace vyn::tool_test;

// ---- hostile input and output ------------------------------------------------

// A range text that names n times the 4094 VLANs.
std::string every_vlan_times(int n)
{
    std::string text = "vlan 1-4094";
    for (int i = 1; i < n; ++i)
        text += ",1-4094";
    return text;
}

// Refused, with the reason, and the rest of the input still read.
TEST_F(vynconfig, hostile_input_is_refused_and_reading_goes_on)
{
    struct hostile {
        const char *what;
        strings args;
        std::string input;
        std::string err;     // the whole of standard error
        std::string out_has; // text output that shows the next line was read
    };
    const std::string nul{"gi1/0/1\0junk\ngi1/0/2\n", 20};
    const std::vector<hostile> cases = {
        {"a NUL byte", {"iface", "-"}, nul, "vynconfig: standard input: line 1 holds a NUL byte\n",
         "input        gi1/0/2\n"},
        {"a line over the bound", {"iface", "-"}, std::string(vyn::tool::line_max + 1, 'g') + "\ngi1/0/2\n",
         "vynconfig: standard input: line 1 is longer than 65536 bytes\n", "input        gi1/0/2\n"},
        {"a line at the bound", {"fold", "-"}, "gi1/0/2\n" + std::string(vyn::tool::line_max, ' ') + "\ngi1/0/1",
         "", "gigabitethernet 1/0/1-2\n"},
        {"a line that is not UTF-8", {"fold", "-"}, "gi1/0/\xff\ngi1/0/1\n",
         "vynconfig: standard input: line 1 is not UTF-8 text\n", "gigabitethernet 1/0/1\n"},
        {"an argument that is not UTF-8", {"iface", "gi\xc3\x28", "gi1/0/2"}, "",
         "vynconfig: gi\\xc3(: not UTF-8 text\n", "input        gi1/0/2\n"},
        {"a range text that is not UTF-8", {"range", "gi1/0/1,\xed\xa0\x80"}, "",
         "vynconfig: gi1/0/1,\\xed\\xa0\\x80: not UTF-8 text\n", ""},
        {"a range text naming too many", {"range", every_vlan_times(250)}, "",
         "vynconfig: " + every_vlan_times(250) + ": names more than 1000000 interfaces\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const result r = run(c.args, c.input);
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
        EXPECT_EQ(r.err, c.err);
        if (c.out_has.empty())
            EXPECT_EQ(r.out, "");
        else
            EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out.substr(0, 200);
    }
}

// A refused line leaves no raw byte in the JSON document: it still parses.
TEST_F(vynconfig, json_output_holds_only_utf8_text)
{
    const result r = run({"--json", "iface", "-"}, "\xc0\x80\ngi1/0/1\xe2\x82\n\xf4\x90\x80\x80\ngi1/0/1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vynconfig: standard input: line 1 is not UTF-8 text\n"
                     "vynconfig: standard input: line 2 is not UTF-8 text\n"
                     "vynconfig: standard input: line 3 is not UTF-8 text\n");
    const json_doc j{r.out};
    ASSERT_NE(j.doc, nullptr) << r.out;
    EXPECT_EQ(cJSON_GetArraySize(j.at({"interfaces"})), 1);
}

// Standard input without newlines (think /dev/zero) is read in bounded
// memory: 64 MiB of it costs no more than a short line. The input is
// written piece by piece: a child started from this process counts this
// process's peak as its own.
TEST_F(vynconfig, endless_line_is_read_in_bounded_memory)
{
    const fs::path zeros = dir / "zeros";
    {
        std::ofstream f{zeros, std::ios::binary};
        const std::string mib(1 << 20, '\0');
        for (int i = 0; i < 64; ++i)
            f << mib;
        f << "\ngi1/0/1\n";
    }
    const result small = run({"iface", "-"}, "gi1/0/1\n");
    const result big = run_with({"iface", "-"}, {{}, {}, {}, zeros.string(), {}});
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.err, "vynconfig: standard input: line 1 is longer than 65536 bytes\n");
    EXPECT_EQ(big.out, small.out);
    EXPECT_LT(big.peak_rss_kib - small.peak_rss_kib, 8 * 1024) << big.peak_rss_kib << " KiB at its peak";
}

TEST_F(vynconfig, output_that_cannot_be_written_exits_1)
{
    for (const strings &args : {strings{"iface", "gi1/0/1"}, strings{"--json", "vlans", "vlan 1-5"}}) {
        SCOPED_TRACE(args.back());
        const result r = run_with(args, {{}, {}, "/dev/full", {}, {}});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vynconfig: standard output: No space left on device\n");
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// Under a memory limit a document of 600 000 interfaces cannot be built: one
// line and exit 1, never an empty document with exit 0.
TEST_F(vynconfig, running_out_of_memory_prints_one_line_and_exits_1)
{
    const char *launcher = std::getenv("VYNCONFIG_LAUNCHER");
    if (sanitized || (launcher != nullptr && *launcher != '\0') || !fs::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "needs the native, unsanitized tool and prlimit";
    const result r = run_with({"--json", "range", every_vlan_times(150)},
                              {{}, {}, {}, {}, {"/usr/bin/prlimit", "--data=" + std::to_string(48 << 20), "--"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err == "vynconfig: json: out of memory\n" || r.err == "vynconfig: out of memory\n") << r.err;
}

// ---- standard input --------------------------------------------------------

// Each line once, numbered, with its fault; the same however the input is
// cut into chunks.
TEST(vynconfig_lines, lines_are_bounded_free_of_nul_and_utf8_in_any_chunking)
{
    using vyn::tool::line_fault;
    struct event {
        std::size_t number;
        std::string text;
        line_fault fault;
        bool operator==(const event &) const = default;
    };
    struct lines_case {
        std::string input;
        std::vector<event> expected;
    };
    const line_fault ok = line_fault::none;
    const std::vector<lines_case> cases = {
        {"a\n\n b \r\nc", {{1, "a", ok}, {3, "b", ok}, {4, "c", ok}}},
        {"123456\n1234567\n12345678\nx", {{1, "123456", ok}, {2, "1234567", ok}, {3, "", line_fault::too_long},
                                            {4, "x", ok}}},
        {"12345678", {{1, "", line_fault::too_long}}},
        {"       \n", {}}, // seven blanks: within the bound, and blank
        {std::string{"a\0b\n\0\n", 6}, {{1, "", line_fault::nul_byte}, {2, "", line_fault::nul_byte}}},
        // two-, three- and four-byte forms; overlong, surrogate, beyond U+10FFFF, cut short, stray
        {"\xc3\xa9\n\xe2\x82\xac\n\xf0\x9d\x84\x9e\n",
         {{1, "\xc3\xa9", ok}, {2, "\xe2\x82\xac", ok}, {3, "\xf0\x9d\x84\x9e", ok}}},
        {"\xc0\xaf\n\xed\xa0\x80\n\xf4\x90\x80\x80\n\xe2\x82\n\x80\n",
         {{1, "", line_fault::not_utf8}, {2, "", line_fault::not_utf8}, {3, "", line_fault::not_utf8},
          {4, "", line_fault::not_utf8}, {5, "", line_fault::not_utf8}}},
    };
    for (const auto &c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, c.input.size() + 1}) {
            std::vector<event> got;
            vyn::tool::line_splitter lines{[&](std::size_t n, std::string_view text, line_fault f) {
                                               got.push_back({n, std::string{text}, f});
                                           },
                                           7};
            for (std::size_t at = 0; at < c.input.size(); at += chunk)
                lines.feed(std::string_view{c.input}.substr(at, chunk));
            lines.finish();
            EXPECT_TRUE(got == c.expected) << c.input << " in chunks of " << chunk;
        }
    }
}

// Lines across the reader's 64 KiB chunks, carriage returns, blanks and a
// last line without a newline.
TEST(vynconfig_lines, every_line_once_trimmed_blank_lines_skipped)
{
    const std::string long_line(vyn::tool::line_max, 'x');
    struct lines_case {
        std::string input;
        strings expected;
    };
    const std::vector<lines_case> cases = {
        {"", {}},
        {"\n\n  \r\n", {}},
        {"a\nb\n", {"a", "b"}},
        {"gi1/0/1\r\n  gigabitethernet 1/0/2  \nlast", {"gi1/0/1", "gigabitethernet 1/0/2", "last"}},
        {std::string(65535, ' ') + "\nsplit", {"split"}},
        {std::string(65530, 'a') + "\n" + "bcdefghij\n", {std::string(65530, 'a'), "bcdefghij"}},
        {"one\n" + long_line + "\ntwo", {"one", long_line, "two"}},
        {"one\n" + long_line + "x\ntwo", {"one", "two"}}, // refused, and reported false
    };
    for (const auto &c : cases) {
        std::FILE *f = fmemopen(const_cast<char *>(c.input.data()), c.input.size(), "r");
        if (c.input.empty())
            f = std::fopen("/dev/null", "r");
        ASSERT_NE(f, nullptr);
        strings got;
        const bool all = vyn::tool::for_each_line(f, [&](std::string_view line) { got.emplace_back(line); });
        EXPECT_EQ(all, c.input.find(long_line + "x") == std::string::npos);
        std::fclose(f);
        EXPECT_EQ(got, c.expected) << c.input.substr(0, 40);
    }
}

// --line-buffered answers each line as it arrives, before the input ends,
// and refuses a line as soon as it is read.
TEST_F(vynconfig, line_buffered_answers_the_first_line_before_the_input_ends)
{
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Held open here first (and not by the child), so that the child's open
    // does not wait for a writer and sees the end once it is closed here.
    std::FILE *in = std::fopen(fifo.c_str(), "r+e");
    ASSERT_NE(in, nullptr);
    const pid_t pid = start_with({"--line-buffered", "iface", "--field", "ifindex", "-"}, {{}, {}, {}, fifo.string(), {}});
    ASSERT_GT(pid, 0);
    std::fputs("gi1/0/3\n", in);
    std::fflush(in);
    std::string first;
    for (int i = 0; i < 600 && first.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first = slurp(dir / "out");
    }
    EXPECT_EQ(first, "3\n");
    std::fputs("bogus\n", in);
    std::fflush(in);
    std::string refusal;
    for (int i = 0; i < 600 && refusal.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        refusal = slurp(dir / "err");
    }
    EXPECT_EQ(refusal, "vynconfig: bogus: neither an interface name nor a kernel interface name\n");
    std::fputs("po2\n", in);
    std::fclose(in);
    const result r = finish(pid);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "3\n-\n1002\n");
}

// Answers are gathered into large blocks, but where standard output and
// standard error go to one file each refusal still stands after the answers
// before it and before its own.
TEST_F(vynconfig, answers_and_refusals_keep_their_order_in_one_file)
{
    const spawn_options both{"gi1/0/1\nbogus\ngi1/0/16\ngi1/0/2\n", {}, {}, {}, {}, true};
    for (const strings &args : {strings{"iface", "-"}, strings{"iface", "--field", "ifindex", "-"}}) {
        SCOPED_TRACE(joined_args(args));
        const result r = run_with(args, both);
        EXPECT_EQ(r.status, 1);
        const bool field = args.size() > 2;
        const strings in_order = {
            field ? "1\n" : "input        gi1/0/1\n",
            "vynconfig: bogus: neither an interface name nor a kernel interface name\n",
            field ? "-\n" : "",
            "vynconfig: gi1/0/16: no such port: this board has gigabit ports 1-4\n",
            field ? "-\n" : "input        gi1/0/16\n",
            field ? "2\n" : "input        gi1/0/2\n",
        };
        std::size_t at = 0;
        for (const std::string &piece : in_order) {
            const std::size_t found = r.out.find(piece, at);
            ASSERT_NE(found, std::string::npos) << piece << " after " << at << " in\n" << r.out;
            at = found + piece.size();
        }
        if (field) {
            EXPECT_EQ(r.out.size(), at) << r.out;
        }
    }
}

// A pseudo-terminal in raw mode (answers arrive as written, no "\r\n"). The
// terminal side is held open here too, so that the master does not read a
// hang-up before the child has opened it.
struct raw_terminal {
    int master = posix_openpt(O_RDWR | O_NOCTTY), slave = -1;
    std::string path;

    bool open_raw()
    {
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return false;
        path = ptsname(master);
        slave = open(path.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        if (slave < 0 || tcgetattr(slave, &t) != 0)
            return false;
        cfmakeraw(&t);
        return tcsetattr(slave, TCSANOW, &t) == 0;
    }
    // What the child writes, up to its first end of line.
    std::string read_answer() const
    {
        std::string got;
        pollfd p{master, POLLIN, 0};
        while (got.find('\n') == std::string::npos && poll(&p, 1, 30000) == 1) {
            char buf[256];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    ~raw_terminal()
    {
        if (slave >= 0)
            close(slave);
        if (master >= 0)
            close(master);
    }
};

// On a terminal each answer is written as soon as it is complete, without
// --line-buffered: nobody waits at a prompt for a block to fill. (Standard
// input that is not a terminal is read in blocks of 64 KiB without that
// option, so each line here is padded with blank lines to fill one.)
TEST_F(vynconfig, on_a_terminal_each_answer_goes_out_before_the_input_ends)
{
    raw_terminal terminal;
    ASSERT_TRUE(terminal.open_raw());
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::FILE *in = std::fopen(fifo.c_str(), "r+e");
    ASSERT_NE(in, nullptr);
    const pid_t pid = start_with({"iface", "--field", "ifindex", "-"}, {{}, {}, terminal.path, fifo.string(), {}});
    ASSERT_GT(pid, 0);
    // Each line filled out to a pipe's whole buffer with trailing blanks
    // (which reading trims), so that it is written at once.
    const auto send = [&](const std::string &line) {
        std::fputs((line.substr(0, line.size() - 1) + std::string(64 * 1024 - line.size(), ' ') + "\n").c_str(), in);
        std::fflush(in);
    };
    send("gi1/0/3\n");
    EXPECT_EQ(terminal.read_answer(), "3\n");
    send("po2\n");
    EXPECT_EQ(terminal.read_answer(), "1002\n");
    std::fclose(in);
    EXPECT_EQ(finish(pid, {{}, {}, terminal.path, {}, {}}).status, 0);
}

// A line typed at a terminal is answered when it is entered: standard input
// that is a terminal is read as lines arrive.
TEST_F(vynconfig, a_line_typed_at_a_terminal_is_answered_when_entered)
{
    raw_terminal terminal;
    ASSERT_TRUE(terminal.open_raw());
    const pid_t pid =
        start_with({"iface", "--field", "ifindex", "-"}, {{}, {}, terminal.path, terminal.path, {}});
    ASSERT_GT(pid, 0);
    ASSERT_EQ(write(terminal.master, "gi1/0/3\n", 8), 8);
    EXPECT_EQ(terminal.read_answer(), "3\n");
    kill(pid, SIGTERM); // a raw terminal has no end of input

    finish(pid, {{}, {}, terminal.path, {}, {}});
}

// How many inputs a bounded-memory run reads: a million, or 20000 under
// the emulator.
int many_inputs()
{
    const char *launcher = std::getenv("VYNCONFIG_LAUNCHER");
    return launcher != nullptr && *launcher != '\0' ? 20000 : 1000000;
}

// --json-lines and --json write each answer as it goes: a million inputs
// take the memory of one (the child's peak resident set, beside a run of one
// input).
TEST_F(vynconfig, json_answers_a_million_inputs_in_bounded_memory)
{
    if (sanitized)
        GTEST_SKIP() << "the sanitizer holds freed memory in quarantine";
    const int inputs = many_inputs();
    const fs::path many = dir / "many";
    {
        std::ofstream f{many, std::ios::binary};
        for (int i = 0; i < inputs; ++i)
            f << (i % 2 ? "gi1/0/3\n" : "po1.100\n");
    }
    for (const char *mode : {"--json-lines", "--json"}) {
        SCOPED_TRACE(mode);
        const result one = run_with({mode, "iface", "-"}, {"gi1/0/3\n", {}, "/dev/null", {}, {}});
        const result all = run_with({mode, "iface", "-"}, {{}, {}, "/dev/null", many.string(), {}});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(all.status, 0) << all.err;
        EXPECT_LT(all.peak_rss_kib - one.peak_rss_kib, 4 * 1024)
            << all.peak_rss_kib << " KiB at its peak for " << inputs;
    }
}

// fold holds the descriptors (9 bytes each) and its text, and the library's
// fold its sort records (12 bytes a descriptor) for as long as it runs:
// nothing per input beyond those, whether the inputs fold into a few names
// or into one name each (the child's peak resident set beside a run of one
// input, with an allowance for the allocator).
TEST_F(vynconfig, fold_holds_only_its_descriptors_and_its_text)
{
    if (sanitized)
        GTEST_SKIP() << "the sanitizer holds freed memory in quarantine";
    const int inputs = many_inputs();
    const fs::path few = dir / "few", each = dir / "each";
    {
        std::ofstream f{few, std::ios::binary}, g{each, std::ios::binary};
        for (int i = 0; i < inputs; ++i) {
            f << (i % 2 ? "gi1/0/3\n" : "po1.100\n");
            // QinQ interfaces with every other inner vid: no runs
            g << "gi1/0/1." << 1 + i / 2047 << '.' << 1 + 2 * (i % 2047) << '\n';
        }
    }
    const long per_desc = sizeof(iface_desc) + 12, allowance = 4L << 20;
    // The text goes to a file, to be measured; the document of --json goes
    // out as it is made (its range, a few bytes, is all it holds).
    const struct {
        strings args;
        fs::path in;
    } cases[] = {
        {{"fold", "-"}, few},
        {{"--json", "fold", "-"}, few},
        {{"fold", "-"}, each},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined_args(c.args) + " < " + c.in.filename().string());
        const bool json = c.args.front() == "--json";
        const fs::path out = json ? fs::path{"/dev/null"} : dir / "folded";
        const result one = run_with(c.args, {"gi1/0/3\n", {}, "/dev/null", {}, {}});
        const result all = run_with(c.args, {{}, {}, out.string(), c.in.string(), {}});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(all.status, 0) << all.err;
        const long text = json ? 0 : static_cast<long>(fs::file_size(out));
        const long bound = (inputs * per_desc + text + allowance) / 1024;
        EXPECT_LT(all.peak_rss_kib - one.peak_rss_kib, bound)
            << all.peak_rss_kib << " KiB at its peak for " << inputs;
    }
}

// Scripts pair inputs and outputs: with --field each line of standard input
// has its answer line, "-" for a blank or refused line and for a value the
// interface does not have (exit 1, the reason on standard error).
TEST_F(vynconfig, field_answers_pair_with_their_input_lines_through_paste)
{
    const std::string input = "gi1/0/1\n\nbogus\ngi1/0/2\ngi1/0/9\n";
    std::ofstream{dir / "names"} << input;
    const result r = run({"iface", "--field", "ifindex", "-"}, input);
    expect_exit(r, 1, "vynconfig: gi1/0/9: no such port: this board has gigabit ports 1-4\n");
    EXPECT_EQ(r.out, "1\n-\n-\n2\n-\n");
    EXPECT_NE(r.err.find("vynconfig: standard input: line 2 is blank\n"), std::string::npos) << r.err;
    std::ofstream{dir / "answers"} << r.out;
    pid_t pid = 0;
    const std::string names = (dir / "names").string(), answers = (dir / "answers").string();
    char *argv[] = {const_cast<char *>("paste"), const_cast<char *>(names.c_str()), const_cast<char *>(answers.c_str()),
                    nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string paired = (dir / "paired").string();
    posix_spawn_file_actions_addopen(&fa, 1, paired.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(posix_spawnp(&pid, "paste", &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(slurp(dir / "paired"), "gi1/0/1\t1\n\t-\nbogus\t-\ngi1/0/2\t2\ngi1/0/9\t-\n");
    // A value the interface lacks is "-" and exit 1, on its own too.
    const result beyond = run({"--board", "25", "iface", "--field", "ifindex", "gi1/0/15.1"});
    expect_exit(beyond, 1, "vynconfig: gi1/0/15.1: no ifindex: the numbering plan has no room for it (157317 is "
                           "that of port-channel 3.1)\n");
    EXPECT_EQ(beyond.out, "-\n");
}

// "-" reads standard input on every subcommand that takes inputs: one
// answer per line, a refused line refused on its own; in JSON the answers
// gather under the subcommand's list, or go one a line with --json-lines.
TEST_F(vynconfig, every_subcommand_with_inputs_reads_standard_input)
{
    struct stdin_case {
        strings args;
        std::string input, out, err;
        const char *list; // the key the answers gather under in one document
        int answers;
    };
    const std::vector<stdin_case> cases = {
        {{"vlans", "-"}, "7,1-5,3\nabc\nvlan 9\n", "vlans        1-5,7\ncount        6\nvlans        9\ncount        1\n",
         "vynconfig: abc: not an interface name\n", "lists", 3},
        {{"range", "--short", "-"}, "gi1/0/1-2\nbogus\npo1\n", "gi1/0/1\ngi1/0/2\npo1\n",
         "vynconfig: bogus: not an interface name\n", "ranges", 3},
        {{"url", "-"}, "foo://x\nflash:data/a.txt\n", "", "vynconfig: foo://x: not a file location", "locations", 2},
        {{"keywords", "week_day", "-"}, "Monday\nquic\n2\n", "Monday\t1\tMonday\n2\t2\tTuesday\n",
         "vynconfig: week_day quic: not a keyword of week_day", "lookups", 3},
        {{"value", "bandwidth", "-"}, "10M\nx\n", "10M\n", "vynconfig: x: not a bandwidth", "values", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined_args(c.args));
        const result text = run(c.args, c.input);
        EXPECT_EQ(text.status, 1);
        EXPECT_TRUE(text.err.starts_with(c.err)) << text.err;
        if (!c.out.empty()) {
            EXPECT_EQ(text.out, c.out);
        }
        strings json_args = c.args, lines_args = c.args;
        json_args.insert(json_args.begin(), "--json");
        lines_args.insert(lines_args.begin(), "--json-lines");
        const result json = run(json_args, c.input);
        const json_doc j{json.out};
        EXPECT_EQ(cJSON_GetArraySize(j.at({c.list})), c.answers) << json.out;
        const result lines = run(lines_args, c.input);
        EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), c.answers) << lines.out;
        EXPECT_TRUE(lines.out.starts_with("{\"schema\":2,\"input\":")) << lines.out;
    }
}

} // namespace
