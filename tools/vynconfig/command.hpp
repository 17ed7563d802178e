// The parts every subcommand of vynconfig shares: the run context, the
// subcommand interface, JSON documents, refusal lines and the inputs.
#pragma once

#include <CLI/CLI.hpp>
#include <cjson/cJSON.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyn::tool {

// Exit status: every input valid, some input refused, usage error.
enum status : int { ok = 0, refused = 1, usage = 2 };

struct options {
    bool json = false;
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

// Prints one document on standard output, followed by a newline; a document
// that could not be built or printed is refused instead and the exit status
// (output_status) becomes 1.
void print_json(const cJSON *doc);

// A JSON array of the numbers.
cJSON *json_numbers(const std::vector<unsigned> &numbers);

// ---- Text ------------------------------------------------------------------

// "1-4,7,9-10" for ascending numbers; "none" when there are none.
std::string spans_text(const std::vector<unsigned> &numbers);

// The words joined by one blank: a text given as several arguments.
std::string joined(const std::vector<std::string> &words);

// One line on standard error: "vynconfig: <what>: <reason>".
void refuse(std::string_view what, std::string_view reason);

// ---- Inputs ----------------------------------------------------------------

// Calls each(input) for every argument in turn; an argument "-" stands for
// the lines of standard input, each one input, with surrounding blanks and a
// carriage return removed and blank lines skipped. A line longer than
// line_max, one holding a NUL byte and any input that is not UTF-8 text are
// refused (reported) and reading goes on. Returns false when an input was
// refused or standard input cannot be read (reported).
bool for_each_input(const std::vector<std::string> &args, const std::function<void(std::string_view)> &each);

// The same over an open stream (the tool's own tests and benchmark use it).
bool for_each_line(std::FILE *in, const std::function<void(std::string_view)> &each);

// True when input is UTF-8 text; else refuses it (shown escaped).
bool is_text(std::string_view input);

// ---- Exit ------------------------------------------------------------------

// 1 when standard output could not be written or a document could not be
// built (reported), else 0.
status output_status();

} // namespace vyn::tool
