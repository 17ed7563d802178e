// JSON documents, refusal lines and inputs shared by the subcommands.
#include "command.hpp"
#include "lines.hpp"

#include <vynconfig/foundation.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vyn::tool {
namespace {

template <typename Span>
void for_each_span(const std::vector<unsigned> &numbers, Span span)
{
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        span(numbers[i], numbers[j]);
        i = j + 1;
    }
}

// Set when cJSON could not allocate: the document built since is not whole.
bool json_short_of_memory = false;

void *json_malloc(std::size_t size)
{
    void *p = std::malloc(size);
    if (p == nullptr)
        json_short_of_memory = true;
    return p;
}

// Set when a document could not be built or printed.
bool output_failed = false;

// How the run writes its answers (set once by main).
output_mode mode;

// Set when each input's answer goes out as soon as it is complete: standard
// output is a terminal, or --line-buffered was given.
bool answer_at_once = false;

// Standard output's buffer when it gathers answers in large blocks.
char out_block[64 * 1024];

// Set unless standard output and standard error are known to reach
// different places: where they meet (the same file, pipe or terminal) the
// two streams have an order to keep.
bool output_meets_errors = true;

// Whether two descriptors reach the same file, pipe or terminal; unknown
// when one of them cannot be looked at (closed, say).
enum class place { same, different, unknown };

place compare_places(int fd, int other)
{
    struct stat a {}, b {};
    if (::fstat(fd, &a) != 0 || ::fstat(other, &b) != 0)
        return place::unknown;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? place::same : place::different;
}

// Where a refusal goes: one write of its own, after what standard output
// holds where the two meet; into standard output's block, where the two are
// known to be one place (its order kept by the one stream); or into
// standard error's own block.
enum class refusals { at_once, with_answers, own_block };
refusals refusals_go = refusals::at_once;

// Standard error's buffer when refusals gather in a block of their own.
char err_block[64 * 1024];

// Writes all of text to fd, going on after a signal; a failure on standard
// error is not reported anywhere, as with stdio.
void write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

// Set when an item went out on its own line (--json-lines): the document it
// would have joined is not printed again.
bool streamed = false;

// "schema": 1 as the document's first member.
void add_schema(cJSON *doc)
{
    if (!cJSON_IsObject(doc) || cJSON_GetObjectItemCaseSensitive(doc, "schema") != nullptr)
        return;
    cJSON_AddNumberToObject(doc, "schema", json_schema);
    cJSON *schema = cJSON_DetachItemFromObjectCaseSensitive(doc, "schema");
    if (schema != nullptr)
        cJSON_InsertItemInArray(doc, 0, schema);
}

// A document, or a piece of one, as cJSON printed it (null when it could
// not): true when it may go out; else it is refused, freed, and the exit
// status becomes 1.
bool printable(char *text)
{
    if (text == nullptr || json_short_of_memory) {
        cJSON_free(text);
        refuse("json", "out of memory");
        output_failed = true;
        return false;
    }
    // Every text put into a document is checked or escaped first; a byte
    // that slipped through is refused, never printed raw.
    if (!is_utf8(text)) {
        cJSON_free(text);
        refuse("json", "the document is not UTF-8 text");
        output_failed = true;
        return false;
    }
    return true;
}

char *print_or_null(const cJSON *item, bool one_line)
{
    return json_short_of_memory ? nullptr : one_line ? cJSON_PrintUnformatted(item) : cJSON_Print(item);
}

void write_json(cJSON *doc, bool one_line)
{
    add_schema(doc);
    char *text = print_or_null(doc, one_line);
    if (!printable(text))
        return;
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    cJSON_free(text);
}

// The document whose list goes out as it grows (json_list), while it does.
struct list_stream {
    cJSON *doc = nullptr, *list = nullptr;
    bool begun = false;  // the members before the list are out
    bool broken = false; // a piece was refused: nothing more of it goes out
    bool any = false;    // a result is out
    std::string piece;   // the result being written, reused
};
list_stream stream;

// The members of doc after list, moved (keys and all) into an object of
// their own; null when there is no memory for it.
json_ptr members_after(cJSON *doc, cJSON *list)
{
    json_ptr rest{cJSON_CreateObject()};
    while (rest && list->next != nullptr)
        cJSON_AddItemToArray(rest.get(), cJSON_DetachItemViaPointer(doc, list->next));
    return rest;
}

// The document up to its list's opening bracket: printed whole with the
// list (still empty) as its last member, "...\"key\":\t[]\n}", and cut
// after the "[".
bool begin_stream()
{
    stream.begun = true;
    add_schema(stream.doc);
    json_ptr rest = members_after(stream.doc, stream.list);
    char *text = rest ? print_or_null(stream.doc, false) : nullptr;
    while (rest && rest->child != nullptr)
        cJSON_AddItemToArray(stream.doc, cJSON_DetachItemViaPointer(rest.get(), rest->child));
    if (!printable(text))
        return false;
    const std::string_view head{text};
    std::fwrite(head.data(), 1, head.size() - std::string_view{"]\n}"}.size(), stdout);
    cJSON_free(text);
    return true;
}

// One result as the next element of the list: printed on its own, then
// indented as deep as the list's elements (two levels: the document and the
// list), after ", " from the one before. A text in JSON holds no raw
// newline, so every newline is one of the printer's own.
void stream_result(const cJSON *item)
{
    if (stream.broken || (!stream.begun && !begin_stream())) {
        stream.broken = true;
        return;
    }
    char *text = print_or_null(item, false);
    if (!printable(text)) {
        stream.broken = true;
        return;
    }
    std::string &piece = stream.piece;
    piece.assign(stream.any ? ", " : "");
    for (std::string_view rest{text}; !rest.empty();) {
        const std::size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) {
            piece.append(rest);
            break;
        }
        piece.append(rest.substr(0, nl + 1)).append("\t\t");
        rest.remove_prefix(nl + 1);
    }
    cJSON_free(text);
    std::fwrite(piece.data(), 1, piece.size(), stdout);
    stream.any = true;
}

// The rest of the document: the list's closing bracket and the members
// after it, printed as an object of their own ("{\n\t...\n}") whose "{"
// becomes the "," that follows the list.
void end_stream()
{
    list_stream ended = std::move(stream);
    stream = {};
    if (ended.broken)
        return;
    json_ptr rest = members_after(ended.doc, ended.list);
    char *text = rest ? print_or_null(rest.get(), false) : nullptr;
    if (!printable(text))
        return;
    std::fputc(']', stdout);
    if (rest->child != nullptr)
        std::fputc(',', stdout);
    std::fputs(text + 1, stdout);
    std::fputc('\n', stdout);
    cJSON_free(text);
}

} // namespace

std::string_view without_log_head(std::string_view line)
{
    if (line.starts_with('%')) {
        const auto colon = line.find(": ");
        line.remove_prefix(colon == std::string_view::npos ? 0 : colon + 2);
    }
    if (line.starts_with('<')) {
        const auto close = line.find("> ");
        line.remove_prefix(close == std::string_view::npos ? 0 : close + 2);
    }
    return line;
}

void set_output_mode(const output_mode &m)
{
    mode = m;
    answer_at_once = mode.line_buffered || ::isatty(STDOUT_FILENO) == 1;
    const place where = compare_places(STDOUT_FILENO, STDERR_FILENO);
    output_meets_errors = where != place::different;
    std::fflush(stdout);
    std::fflush(stderr);
    if (mode.line_buffered)
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    else if (!answer_at_once)
        std::setvbuf(stdout, out_block, _IOFBF, sizeof out_block);
    // The library's log lines are written as they come: refusals beside
    // them too, so that each stands after the lines that explain it.
    if (mode.line_buffered || mode.log_lines || ::isatty(STDERR_FILENO) == 1 || where == place::unknown)
        refusals_go = refusals::at_once;
    else if (where == place::same && !answer_at_once)
        refusals_go = refusals::with_answers;
    else
        refusals_go = refusals::own_block;
    if (refusals_go == refusals::own_block)
        std::setvbuf(stderr, err_block, _IOFBF, sizeof err_block);
    else
        std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void answer_text::write()
{
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    text_.clear();
}

const output_mode &current_output_mode()
{
    return mode;
}

cJSON *json_list(cJSON *doc, const char *key)
{
    cJSON *list = cJSON_AddArrayToObject(doc, key);
    stream = {};
    if (!mode.json_lines && list != nullptr) {
        stream.doc = doc;
        stream.list = list;
    }
    return list;
}

void add_result(cJSON *list, cJSON *item)
{
    if (list != nullptr && list == stream.list) {
        stream_result(item);
        cJSON_Delete(item);
        return;
    }
    if (!mode.json_lines) {
        cJSON_AddItemToArray(list, item);
        return;
    }
    streamed = true;
    write_json(item, true);
    cJSON_Delete(item);
}

status usage_error(const std::string &what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "vynconfig: %s; see 'vynconfig --help'\n", what.c_str());
    return status::usage;
}

std::string call_reason(std::string_view fallback, std::initializer_list<std::string_view> inputs)
{
    std::string_view reason = VYNconfig_last_error_reason();
    if (reason.empty())
        return std::string{fallback};
    for (const std::string_view input : inputs)
        if (!input.empty() && reason.size() > input.size() + 2 && reason.starts_with(input) &&
            reason.substr(input.size(), 2) == ": ") {
            reason.remove_prefix(input.size() + 2);
            break;
        }
    return std::string{reason};
}

void refuse_call(std::string_view what, std::string_view fallback)
{
    refuse(what, call_reason(fallback, {what}));
}

void watch_json_memory()
{
    cJSON_Hooks hooks{json_malloc, std::free};
    cJSON_InitHooks(&hooks);
}

void print_json(cJSON *doc)
{
    if (mode.json_lines && streamed)
        return;
    if (doc != nullptr && doc == stream.doc && stream.begun) {
        end_stream();
        return;
    }
    if (doc == stream.doc)
        stream = {};
    write_json(doc, mode.json_lines);
}

void print_json_summary(cJSON *doc, const char *list_key)
{
    if (!mode.json_lines) {
        print_json(doc);
        return;
    }
    cJSON_DeleteItemFromObjectCaseSensitive(doc, list_key);
    write_json(doc, true);
}

cJSON *json_numbers(const std::vector<unsigned> &numbers)
{
    cJSON *array = cJSON_CreateArray();
    for (unsigned n : numbers)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(n));
    return array;
}

std::string spans_text(const std::vector<unsigned> &numbers)
{
    std::string text;
    for_each_span(numbers, [&](unsigned first, unsigned last) {
        if (!text.empty())
            text += ',';
        text += std::to_string(first);
        if (last != first)
            text += '-' + std::to_string(last);
    });
    return text.empty() ? "none" : text;
}

std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &w : words)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

void refuse(std::string_view what, std::string_view reason)
{
    // Reused from refusal to refusal: a refused line allocates only while
    // the longest one grows.
    static std::string line;
    line.assign("vynconfig: ").append(what).append(": ").append(reason).push_back('\n');
    switch (refusals_go) {
    case refusals::at_once:
        if (output_meets_errors)
            std::fflush(stdout);
        write_all(STDERR_FILENO, line);
        break;
    case refusals::with_answers: std::fwrite(line.data(), 1, line.size(), stdout); break;
    case refusals::own_block: std::fwrite(line.data(), 1, line.size(), stderr); break;
    }
}

void flush_output()
{
    std::fflush(stdout);
    if (refusals_go == refusals::own_block)
        std::fflush(stderr);
}

bool for_each_line(std::FILE *in, const std::function<void(std::string_view)> &each,
                   const std::function<void()> &unread)
{
    bool all_taken = true;
    const bool paired = static_cast<bool>(unread);
    line_splitter lines{[&](std::size_t number, std::string_view line, line_fault fault) {
        if (fault == line_fault::none && !line.empty()) {
            each(line);
            return;
        }
        refuse("standard input",
               "line " + std::to_string(number) + " " + (fault == line_fault::none ? "is blank" : fault_text(fault)));
        all_taken = false;
        if (paired)
            unread();
    },
                        line_max, paired};
    std::vector<char> chunk(1 << 16);
    if (mode.line_buffered || ::isatty(fileno(in)) == 1) {
        // What has arrived, as soon as it has: a line is answered before the
        // next one is written (tail -f log | vynconfig --line-buffered iface -),
        // and a line typed at a terminal is answered when it is entered.
        for (;;) {
            const ssize_t got = ::read(fileno(in), chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                if (got < 0) {
                    refuse("standard input", std::strerror(errno));
                    return false;
                }
                break;
            }
            lines.feed({chunk.data(), static_cast<std::size_t>(got)});
        }
        lines.finish();
        return all_taken;
    }
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
        lines.feed({chunk.data(), got});
        if (got < chunk.size())
            break;
    }
    if (std::ferror(in)) {
        refuse("standard input", std::strerror(errno));
        return false;
    }
    lines.finish();
    return all_taken;
}

bool is_text(std::string_view input)
{
    if (is_utf8(input))
        return true;
    refuse(escaped(input), "not UTF-8 text");
    return false;
}

bool for_each_input(const std::vector<std::string> &args, const std::function<void(std::string_view)> &each_input,
                    const std::function<void()> &unread)
{
    // Each input starts with an empty record of the library's reasons, and
    // on a terminal or when asked to its answer goes out before the next one
    // is read.
    const auto each = [&](std::string_view input) {
        VYNconfig_last_error_clear();
        each_input(input);
        if (answer_at_once)
            flush_output();
    };
    bool all_taken = true;
    for (const std::string &arg : args) {
        if (arg == "-")
            all_taken = for_each_line(stdin, each, unread) && all_taken;
        else if (is_text(arg))
            each(arg);
        else
            all_taken = false;
    }
    return all_taken;
}

status each_line(const options &opts, const char *key,
                 const std::function<status(const std::string &input, cJSON *list)> &answer)
{
    json_ptr doc{opts.json ? cJSON_CreateObject() : nullptr};
    cJSON *list = doc ? json_list(doc.get(), key) : nullptr;
    status result = status::ok;
    std::string input;
    const bool read = for_each_input({"-"}, [&](std::string_view text) {
        input.assign(text);
        if (answer(input, list) != status::ok)
            result = status::refused;
    });
    if (doc)
        print_json(doc.get());
    return read ? result : status::refused;
}

status output_status()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vynconfig: standard output: %s\n", std::strerror(errno));
        std::fflush(stderr);
        return status::refused;
    }
    std::fflush(stderr);
    return output_failed ? status::refused : status::ok;
}

} // namespace vyn::tool
