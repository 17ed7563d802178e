// The parts every subcommand of vynconfig shares: the run context, the
// subcommand interface, JSON documents, refusal lines and the inputs.
#pragma once

#include <CLI/CLI.hpp>
#include <cjson/cJSON.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vyn::tool {

// Exit status: every input valid, some input refused, usage error.
enum status : int { ok = 0, refused = 1, usage = 2 };

struct options {
    bool json = false; // --json or --json-lines
    bool verbose = false;
};

// One subcommand: declares its own options and arguments on its CLI11
// subcommand, then runs once the command line is read and the environment
// the library reads is set.
class command {
public:
    virtual ~command() = default;
    virtual const char *name() const = 0;
    virtual const char *summary() const = 0;
    virtual void define(CLI::App &sub) = 0;
    virtual status run(const options &opts) = 0;
};

std::unique_ptr<command> make_board_command();
std::unique_ptr<command> make_iface_command();
std::unique_ptr<command> make_vlans_command();
std::unique_ptr<command> make_range_command();
std::unique_ptr<command> make_fold_command();
std::unique_ptr<command> make_keywords_command();
std::unique_ptr<command> make_upgrade_command();
std::unique_ptr<command> make_modes_command();
std::unique_ptr<command> make_crypto_command();
std::unique_ptr<command> make_value_command();
std::unique_ptr<command> make_url_command();

// ---- JSON documents ----------------------------------------------------------

struct json_deleter {
    void operator()(cJSON *item) const { cJSON_Delete(item); }
};
using json_ptr = std::unique_ptr<cJSON, json_deleter>;

// Routes cJSON's allocations through a watch, so that a document that lost
// a member for want of memory is never printed as if it were whole.
void watch_json_memory();

// The version of the JSON shapes: every document (and every --json-lines
// object) begins with "schema": 1. A change that breaks a reader raises it.
inline constexpr int json_schema = 2;

// How answers are written: set once by main from the global options.
struct output_mode {
    bool json_lines = false;    // --json-lines: one JSON object a line
    bool line_buffered = false; // --line-buffered: read and answer a line at a time
    bool log_lines = false;     // the library's log lines reach standard error (-v, VYN_LOG_STDERR=1)
};
void set_output_mode(const output_mode &mode);
const output_mode &current_output_mode();

// Prints one document on standard output, followed by a newline ("schema"
// added first); a document that could not be built or printed is refused
// instead and the exit status (output_status) becomes 1. With --json-lines
// it is one line, and nothing when its results went out one by one. A
// document whose list (json_list) went out as it grew gets the rest of it:
// the members after the list.
void print_json(cJSON *doc);

// The array key of doc that holds the run's results, one per input: made
// as doc's last member so far. With --json the document goes out as the
// list grows: its members before the list with the first result (or with
// print_json), each result as it comes (add_result), the members added
// after the list with print_json; the bytes are those of the whole
// document printed at once, and the memory that of one result. A result
// that cannot be printed is refused and leaves the document unclosed, so
// that no reader takes it for whole. One such list a run.
cJSON *json_list(cJSON *doc, const char *key);

// The document of a run whose inputs have one answer together (fold): with
// --json-lines its results went out one a line, and the rest of it (the
// list taken out) is the last line.
void print_json_summary(cJSON *doc, const char *list_key);

// One result of the document's list (the "interfaces" array, say): goes
// out at once, as its own line with --json-lines or as the next member of
// the list json_list made, so that the memory a run takes does not grow
// with its inputs; any other list just takes it. Takes item.
void add_result(cJSON *list, cJSON *item);

// A JSON array of the numbers.
cJSON *json_numbers(const std::vector<unsigned> &numbers);

// ---- Answers ---------------------------------------------------------------

// Standard output gathers answers in blocks of 64 KiB; a terminal or
// --line-buffered gets each input's answer as soon as it is complete
// (for_each_input flushes it). Refusals are gathered the same way: where
// standard output and standard error are one place they join the answers'
// block, in order; elsewhere standard error has a block of its own, flushed
// with standard output's. They go out one by one with --line-buffered, on a
// terminal and beside the library's log lines.

// The text of one input's answer, built in one piece and handed to standard
// output with one call (write). Reused from input to input, it allocates
// only while it grows.
class answer_text {
public:
    answer_text &operator<<(std::string_view text)
    {
        text_.append(text);
        return *this;
    }
    answer_text &operator<<(char c)
    {
        text_.push_back(c);
        return *this;
    }
    template <typename Number>
        requires std::is_integral_v<Number> && (!std::is_same_v<Number, char>) && (!std::is_same_v<Number, bool>)
    answer_text &operator<<(Number n)
    {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        text_.append(digits, end);
        return *this;
    }
    // Appends the text to standard output's buffer and starts a new one.
    void write();

private:
    std::string text_;
};

// ---- Text ------------------------------------------------------------------

// "1-4,7,9-10" for ascending numbers; "none" when there are none.
std::string spans_text(const std::vector<unsigned> &numbers);

// The words joined by one blank: a text given as several arguments.
std::string joined(const std::vector<std::string> &words);

// One line on standard error, "vynconfig: <what>: <reason>". Where the two
// streams meet (the same file, pipe or terminal) it keeps its place among
// the answers.
void refuse(std::string_view what, std::string_view reason);

// Hands what standard output and standard error gathered to their files.
void flush_output();

// The reason of a library call that just failed, in a person's words: the
// library's own (VYNconfig_last_error_reason), or fallback, the tool's
// words, when the library gave none. Never a log line: those go to standard
// error only with -v. for_each_input clears the record before each input; a
// subcommand that reads no inputs clears it itself. A reason that names as
// its piece one of inputs (the text the person gave, or what the tool made
// of it) leaves that name out: the refusal names it already.
std::string call_reason(std::string_view fallback, std::initializer_list<std::string_view> inputs = {});

// refuse(what, call_reason(fallback, {what})).
void refuse_call(std::string_view what, std::string_view fallback);

// A usage error a subcommand finds itself: "vynconfig: <what>; see
// 'vynconfig --help'" as the tool's own; returns status::usage.
status usage_error(const std::string &what);

// A library line without its log head ("%VYN_CONFIG-E-ERR: <f> " or
// "<process(pid):f:line> "): the reason it gives.
std::string_view without_log_head(std::string_view line);

// ---- Inputs ----------------------------------------------------------------

// Calls each(input) for every argument in turn; an argument "-" stands for
// the lines of standard input, each one input, with surrounding blanks and a
// carriage return removed and blank lines skipped. A line longer than
// line_max, one holding a NUL byte and any input that is not UTF-8 text are
// refused (reported) and reading goes on. Returns false when an input was
// refused or standard input cannot be read (reported).
//
// With unread, every line of standard input has its answer, so that scripts
// can pair inputs and outputs (paste): a blank line is refused too
// ("line N is blank"), and unread is called for each refused line in its
// place.
bool for_each_input(const std::vector<std::string> &args, const std::function<void(std::string_view)> &each,
                    const std::function<void()> &unread = {});

// For a subcommand whose document is one input's answer (vlans, range,
// url): answers each line of standard input (the argument "-") through
// answer(input, list), each object joining list, the array key of one
// document (--json) or going out on its own line (--json-lines); list is
// null in text. 1 when an input was refused.
status each_line(const options &opts, const char *key,
                 const std::function<status(const std::string &input, cJSON *list)> &answer);

// The same over an open stream (the tool's own tests and benchmark use it).
bool for_each_line(std::FILE *in, const std::function<void(std::string_view)> &each,
                   const std::function<void()> &unread = {});

// True when input is UTF-8 text; else refuses it (shown escaped).
bool is_text(std::string_view input);

// ---- Exit ------------------------------------------------------------------

// 1 when standard output could not be written or a document could not be
// built (reported), else 0.
status output_status();

} // namespace vyn::tool
