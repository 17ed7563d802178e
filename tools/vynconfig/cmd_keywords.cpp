// vynconfig keywords: the settings that have a keyword table, one setting's
// rows, and words or codes looked up both ways through the library's
// exported parser and stringizer. The tables come from the library's
// keyword registry, linked beside it (it exports no name of its own).
#include "command.hpp"
#include "lines.hpp"

#include "keywords/registry.hpp"

#include <vynconfig/keywords.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vyn::tool {
namespace {

using keywords::parser_shape;
using keywords::setting;

// Tells how a row may be used. A keyword view with null data means the code has no word at all,
// which outweighs whatever r.use says.
const char *use_word(const kw::row_view &r)
{
    if (r.keyword.data() == nullptr)
        return "none";
    switch (r.use) {
    case kw::parse_only:
        return "read";
    case kw::print_only:
        return "print";
    // A row marked neither parse_only nor print_only works in both directions.
    default:
        return "both";
    }
}

const char *rule_word(kw::on_unknown_word w)
{
    switch (w) {
    case kw::on_unknown_word::fail:
        return "fail";
    case kw::on_unknown_word::fail_store:
        return "fail-store";
    case kw::on_unknown_word::store:
        return "store";
    case kw::on_unknown_word::keep:
        return "keep";
    }
    // Reached only by a value outside the four enumerators. With no default in the switch, a
    // compiler can warn when a new rule is not handled.
    return "fail";
}

// Shared by both lookups, which give it as the reason when the plugin's function pointer is null.
constexpr const char *plugin_missing = "the category plugin libcategories.so cannot be loaded";

std::vector<kw::row_view> rows_by_code(const setting &s)
{
    std::vector<kw::row_view> rows;
    for (std::size_t i = 0; i < s.table.size; ++i)
        rows.push_back(s.table.row_at(i));
    // The sort is stable, so words that share a code keep their table order: rows a=2, b=1, c=2
    // come out as b, a, c.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.code < b.code; });
    return rows;
}

std::optional<kw::row_view> readable_row(const setting &s, const std::string &word)
{
    // Filled only when the call returns true; the optional spares callers from reading it
    // otherwise.
    kw::row_view r{};
    if (keywords::readable_row(s, word, r))
        return r;
    return std::nullopt;
}

// The whole text has to be one decimal number that fits 32 signed bits. "12" and "-1" pass; "12x"
// stops before the end, "+5" is not accepted by from_chars, and "2147483648" is out of range. A
// text that fails is looked up as a word.
std::optional<int32_t> as_code(const std::string &text)
{
    int32_t code = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    if (text.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return code;
}

// One input looked up both ways.
struct lookup {
    std::string input;
    bool is_code = false;
    // Decides which other members count: when it is false, reason is set and JSON shows code and
    // keyword as null.
    bool known = false;
    // Wide enough for codes read as signed and as unsigned 32-bit numbers.
    long long code = 0;
    const char *keyword = nullptr; // as the stringizer prints it
    // The parser's own return value, empty when no parser was called.
    std::optional<int> parse_result;
    std::optional<long long> stored; // what the parser stored, when it did
    std::string reason;
};

// A word: through the parser (or, for a table without one, the rows), then
// its code through the stringizer.
lookup look_up_word(const setting &s, const std::string &word)
{
    lookup l;
    l.input = word;
    // Looked up even when there is a parser, because for a table with its own rows the row, not
    // the parser's return, settles known and code below.
    const auto row = readable_row(s, word);
    const kw::rules &rules = *s.table.rules;
    if (s.shape == parser_shape::stores) {
        // Starts at 0, so a parser that stores nothing leaves 0, which alone cannot be told from a
        // stored code 0.
        uint32_t code = 0;
        l.parse_result = s.parse(word.c_str(), &code);
        // Words that come from the plugin are judged by the parser's result, 0 being success;
        // others by whether a readable row exists.
        l.known = s.rows_from_plugin ? *l.parse_result == 0 : row.has_value();
        l.code = s.rows_from_plugin ? code : row ? row->code : 0;
        // Under these two rules the parser stores a marker even for a word it does not know.
        const bool marks =
            rules.unknown_word == kw::on_unknown_word::store || rules.unknown_word == kw::on_unknown_word::fail_store;
        // Reported only where the rules say that something was written. An unknown word under the
        // keep rule leaves code at its initial 0, and stored stays empty instead of claiming that
        // 0.
        if (rules.store && (l.known || marks))
            l.stored = code;
    } else if (s.shape == parser_shape::returns) {
        // Here the return value is the code itself, and s.failure is the one value that means an
        // unknown word.
        const int code = s.parse_code(word.c_str());
        l.parse_result = code;
        l.known = code != s.failure;
        l.code = code;
    } else {
        l.known = row.has_value();
        l.code = row ? row->code : 0;
    }
    // Comes before the general message, so that a plugin that did not load is not reported as a
    // misspelt word.
    if (!l.known && s.rows_from_plugin && get_category_num == nullptr) {
        l.reason = plugin_missing;
        return l;
    }
    if (!l.known) {
        // The table's own message is a log line's text; a person reads where
        // the words are listed.
        l.reason = "not a keyword of " + std::string(s.table.name) + " ('vynconfig keywords " +
                   std::string(s.table.name) + "' lists them)";
        return l;
    }
    // Printed by the stringizer; a table without one prints what it read.
    l.keyword = s.stringize != nullptr ? s.stringize(static_cast<int32_t>(l.code))
                : row                  ? row->keyword.data()
                                       : nullptr;
    return l;
}

// A code: through the stringizer, then its keyword through the parser.
lookup look_up_code(const setting &s, int32_t code)
{
    // Only for a setting that has a stringizer, which is called below without a test; look_up()
    // checks that first.
    lookup l;
    l.input = std::to_string(code);
    l.is_code = true;
    l.code = code;
    l.keyword = s.stringize(code);
    if (s.rows_from_plugin) {
        // The stringizer prints "unknown(<code>)" for a number the plugin
        // does not name: ask the plugin itself.
        l.known = get_category_name != nullptr && get_category_name(static_cast<uint32_t>(code)) != nullptr;
        if (get_category_name == nullptr) {
            l.reason = plugin_missing;
            l.keyword = nullptr;
            return l;
        }
    } else {
        // The rows are asked, not the printed text, since a table may have a text of its own for
        // unknown codes (unknown_code_text).
        l.known = keywords::printable_rows(s, code).rows > 0;
    }
    if (!l.known) {
        l.reason = "no keyword of " + std::string(s.table.name) + " has code " + l.input;
        // Drops the stringizer's text for an unknown code, which is no keyword.
        l.keyword = nullptr;
        return l;
    }
    // The way back: the printed word goes through the parser. Its answer does not change known, so
    // a word that is printed but not read is still reported as known, with the parser's result
    // beside it.
    if (l.keyword != nullptr && s.shape == parser_shape::stores) {
        uint32_t back = 0;
        l.parse_result = s.parse(l.keyword, &back);
        l.stored = back;
    } else if (l.keyword != nullptr && s.shape == parser_shape::returns) {
        l.parse_result = s.parse_code(l.keyword);
    }
    return l;
}

// The caller takes over the returned object; look_up() passes it to add_result.
cJSON *json_lookup(const lookup &l)
{
    cJSON *o = cJSON_CreateObject();
    cJSON_AddStringToObject(o, "input", escaped(l.input).c_str());
    cJSON_AddStringToObject(o, "as", l.is_code ? "code" : "keyword");
    cJSON_AddBoolToObject(o, "known", l.known);
    // A double holds each 32-bit code exactly. The value argument is evaluated even when has is
    // false, which is why the optionals are passed through value_or.
    const auto number_or_null = [&](const char *key, bool has, double value) {
        cJSON_AddItemToObject(o, key, has ? cJSON_CreateNumber(value) : cJSON_CreateNull());
    };
    // look_up_code sets l.code before it knows the answer, so an unknown 99 has to be held back
    // here: input is "99", code is null.
    number_or_null("code", l.known, static_cast<double>(l.code));
    cJSON_AddItemToObject(o, "keyword", l.known && l.keyword ? cJSON_CreateString(l.keyword) : cJSON_CreateNull());
    cJSON_AddItemToObject(o, "error", l.known ? cJSON_CreateNull() : cJSON_CreateString(l.reason.c_str()));
    number_or_null("parse_result", l.parse_result.has_value(), l.parse_result.value_or(0));
    number_or_null("stored", l.stored.has_value(), static_cast<double>(l.stored.value_or(0)));
    return o;
}

class keywords_command final : public command {
public:
    const char *name() const override { return "keywords"; }
    const char *summary() const override
    {
        return "The settings with a keyword table, a setting's rows, or words and codes looked up both ways";
    }
    void define(CLI::App &sub) override
    {
        // Neither argument is required, as run() chooses its mode by which of them are empty.
        sub.add_option("SETTING", setting_, "A setting's name, as \"keywords\" alone lists them");
        sub.add_option("WORD|CODE", inputs_, "Keywords or codes of the setting to look up; - reads one per line");
        sub.footer("Without SETTING: the setting names, one a line. With SETTING alone: its rows in code "
                   "order (code, keyword, use: both, read, print or none). With words or codes: each "
                   "one's code and keyword (a number is a code unless it is one of the setting's "
                   "keywords); exit status 1 when one is unknown, with the library's reason.");
    }
    status run(const options &opts) override
    {
        // No setting lists the names, a setting alone lists its rows, and a setting with inputs
        // looks them up.
        if (setting_.empty())
            return list_settings(opts);
        const setting *s = keywords::find_setting(setting_);
        if (s == nullptr) {
            refuse(setting_, "no keyword table of that name (\"vynconfig keywords\" lists them)");
            return status::refused;
        }
        return inputs_.empty() ? list_rows(*s, opts) : look_up(*s, opts);
    }

private:
    status list_settings(const options &opts) const
    {
        json_ptr doc{cJSON_CreateObject()};
        cJSON *settings = cJSON_AddArrayToObject(doc.get(), "settings");
        for (const setting &s : keywords::settings()) {
            const std::string name{s.table.name};
            if (!opts.json) {
                std::printf("%s\n", name.c_str());
                continue;
            }
            cJSON *o = cJSON_CreateObject();
            cJSON_AddStringToObject(o, "setting", name.c_str());
            // True for both kinds of parser, the one that stores a code and the one that returns
            // it.
            cJSON_AddBoolToObject(o, "parse", s.shape != parser_shape::none);
            cJSON_AddBoolToObject(o, "stringize", s.stringize != nullptr);
            cJSON_AddNumberToObject(o, "rows", static_cast<double>(s.table.size));
            cJSON_AddItemToArray(settings, o);
        }
        if (opts.json)
            print_json(doc.get());
        return status::ok;
    }

    status list_rows(const setting &s, const options &opts) const
    {
        const auto rows = rows_by_code(s);
        if (!opts.json) {
            // Three columns parted by tabs. A code without a word keeps its empty middle column,
            // as in "5", "", "none", so the use stays third.
            for (const auto &r : rows)
                std::printf("%lld\t%s\t%s\n", r.code, r.keyword.data() ? std::string(r.keyword).c_str() : "",
                            use_word(r));
            return status::ok;
        }
        const kw::rules &rules = *s.table.rules;
        json_ptr doc{cJSON_CreateObject()};
        cJSON_AddStringToObject(doc.get(), "setting", std::string(s.table.name).c_str());
        cJSON_AddBoolToObject(doc.get(), "rows_from_plugin", s.rows_from_plugin);
        cJSON *array = cJSON_AddArrayToObject(doc.get(), "rows");
        for (const auto &r : rows) {
            cJSON *o = cJSON_CreateObject();
            cJSON_AddNumberToObject(o, "code", static_cast<double>(r.code));
            cJSON_AddItemToObject(o, "keyword",
                                  r.keyword.data() ? cJSON_CreateString(std::string(r.keyword).c_str())
                                                   : cJSON_CreateNull());
            cJSON_AddStringToObject(o, "use", use_word(r));
            cJSON_AddItemToArray(array, o);
        }
        cJSON *unknown = cJSON_AddObjectToObject(doc.get(), "unknown_keyword");
        cJSON_AddStringToObject(unknown, "rule", rule_word(rules.unknown_word));
        // Only these rules write a marker, so the member is absent under the others. The cast
        // shows it as the parser's unsigned output would hold it: -1 is given as 4294967295.
        if (rules.unknown_word == kw::on_unknown_word::store || rules.unknown_word == kw::on_unknown_word::fail_store)
            cJSON_AddNumberToObject(unknown, "stores", static_cast<double>(static_cast<uint32_t>(rules.marker)));
        cJSON_AddItemToObject(doc.get(), "unknown_code",
                              rules.unknown_code_text ? cJSON_CreateString(rules.unknown_code_text)
                                                      : cJSON_CreateNull());
        print_json(doc.get());
        return status::ok;
    }

    status look_up(const setting &s, const options &opts) const
    {
        json_ptr doc{cJSON_CreateObject()};
        cJSON_AddStringToObject(doc.get(), "setting", std::string(s.table.name).c_str());
        cJSON *array = opts.json ? json_list(doc.get(), "lookups") : nullptr;
        bool all_known = true;
        const bool read = for_each_input(inputs_, [&](std::string_view text) {
            const std::string input{text};
            const auto code = as_code(input);
            // A word wins over a number when the table has a parser: if "10" is a readable
            // keyword, it is looked up as that word and not as code 10. A table without a parser
            // treats a number as a code.
            const bool word_first = s.shape != parser_shape::none && readable_row(s, input).has_value();
            // A number also goes the word's way when the setting has no stringizer, because
            // look_up_code cannot work without one.
            const lookup l =
                code && s.stringize != nullptr && !word_first ? look_up_code(s, *code) : look_up_word(s, input);
            // An unknown input is refused and gets no line of text output, but JSON still lists it
            // with its error. The remaining inputs are looked up all the same.
            if (!l.known) {
                all_known = false;
                refuse(std::string(s.table.name) + " " + input, l.reason);
            } else if (!opts.json) {
                std::printf("%s\t%lld\t%s\n", l.input.c_str(), l.code, l.keyword ? l.keyword : "(none)");
            }
            if (opts.json)
                add_result(array, json_lookup(l));
        });
        if (opts.json)
            print_json(doc.get());
        // One unknown input or a failed read is enough for the refused status.
        return all_known && read ? status::ok : status::refused;
    }

    std::string setting_;
    std::vector<std::string> inputs_;
};

} // namespace

std::unique_ptr<command> make_keywords_command()
{
    return std::make_unique<keywords_command>();
}

} // namespace vyn::tool
