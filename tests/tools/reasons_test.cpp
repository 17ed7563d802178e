// What a refusal tells a person: the refused piece and what is wrong with
// it, with the board's bound where there is one, the same in text and in
// JSON, and never a function name or a log line.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// The first "error" text anywhere in a document.
const char *first_error(const cJSON *item)
{
    // Null is accepted, so a document that did not parse gives null rather than a crash.
    if (item == nullptr)
        return nullptr;
    // The root and the elements of an array have no key, so the key is tested for null before
    // strcmp reads it. An "error" that is not a string is passed over, and the search goes on into
    // its children.
    if (item->string != nullptr && std::strcmp(item->string, "error") == 0 && cJSON_IsString(item))
        return item->valuestring;
    // The search goes depth first in document order: {"a":{"error":"x"},"error":"y"} gives x. The
    // text returned belongs to the document and is gone once that is freed.
    for (const cJSON *child = item->child; child != nullptr; child = child->next)
        if (const char *found = first_error(child))
            return found;
    return nullptr;
}

TEST_F(vynconfig, refusals_name_the_piece_and_what_is_wrong_in_text_and_json)
{
    // The piece in "what" is the argument as typed, or for keywords the setting and the word
    // together. When just a part of a range is refused, that part begins the reason, as in "4: not
    // a whole gigabitethernet number".
    struct refusal {
        strings args;
        std::string what, reason; // standard error: "vynconfig: <what>: <reason>\n"
    };
    const std::string gigabit_ports = "no such port: this board has gigabit ports 1-4";
    // The bounds come from the board: without --board the gigabit ports end at 4, with --board 25
    // at 16.
    const std::vector<refusal> cases = {
        // interfaces, with the board's bounds
        {{"iface", "gi1/0/9"}, "gi1/0/9", gigabit_ports},
        {{"--board", "25", "iface", "gi1/0/17"}, "gi1/0/17", "no such port: this board has gigabit ports 1-16"},
        {{"iface", "te1/0/9"}, "te1/0/9", "no such port: this board has 10G ports 1-8"},
        {{"iface", "gi1/1/1"}, "gi1/1/1", "no such slot: slot 0 only"},
        {{"iface", "po13"}, "po13", "no such port-channel: numbers 1-12"},
        {{"iface", "gi1/0/1.5000"}, "gi1/0/1.5000", "no such sub-interface: ids 1-4094"},
        {{"iface", "gi1/0/1.0.5"}, "gi1/0/1.0.5", "no such outer VLAN: ids 1-4094"},
        {{"iface", "gi1/0/1.2.5000"}, "gi1/0/1.2.5000", "no such inner VLAN: ids 1-4094"},
        {{"iface", "nosuch"}, "nosuch", "neither an interface name nor a kernel interface name"},
        {{"iface", "5"}, "5", "no interface has ifindex 5"},
        // range texts and VLAN lists name the refused piece
        {{"range", "gi1/0/1-2,4"}, "gi1/0/1-2,4", "4: not a whole gigabitethernet number such as 1/0/4"},
        {{"range", "gi1/0/3-5"}, "gi1/0/3-5", "5: " + gigabit_ports},
        {{"range", "gi1/0/4-2"}, "gi1/0/4-2", "2: below the range's start"},
        {{"range", "fo1/0/1"}, "fo1/0/1", "no such port: this board has no 40G ports"},
        {{"range", "po1-2,nosuch"}, "po1-2,nosuch", "nosuch: not an interface name"},
        {{"range", "bogus all"}, "bogus all", "bogus: not a kind of interface"},
        {{"vlans", "abc"}, "abc", "not an interface name"},
        {{"vlans", "vlan 5000"}, "vlan 5000", "no such VLAN: ids 1-4094"},
        {{"vlans", "vlan 1-5000"}, "vlan 1-5000", "5000: no such VLAN: ids 1-4094"},
        {{"vlans", "gi1/0/1"}, "gi1/0/1", "not a VLAN: gigabitethernet 1/0/1"},
        {{"fold", "gi1/0/9"}, "gi1/0/9", gigabit_ports},
        // values, file locations, keywords, crypto objects
        {{"value", "bandwidth", "0"}, "0", "not a bandwidth such as \"10M\" (a number above 0 and K, M or G)"},
        {{"value", "as-path", "1,x"}, "1,x", "not an AS path such as \"65000,65001\" (AS numbers 1-4294967295, up to 10)"},
        {{"url", "ftp://host"}, "ftp://host",
         "not a file location such as ftp://user@host:/dir/file, usb://stick:/file or flash:data/file"},
        {{"keywords", "transport", "quic"}, "transport quic",
         "not a keyword of transport ('vynconfig keywords transport' lists them)"},
        {{"keywords", "week_day", "99"}, "week_day 99", "no keyword of week_day has code 99"},
        {{"crypto", "cert", "/nonexistent"}, "/nonexistent", "no such file"},
    };
    for (const auto &c : cases) {
        // All cases share the assertions below, so the trace is what tells which command line
        // failed.
        SCOPED_TRACE(joined_args(c.args));
        const result text = run(c.args);
        const std::string line = "vynconfig: " + c.what + ": " + c.reason + "\n";
        expect_exit(text, 1, line);
        // expect_exit looks at the end of standard error, which would let other lines come first.
        // Checking the start too rules out a log line before the refusal.
        EXPECT_TRUE(text.err.starts_with(line)) << text.err;
        EXPECT_EQ(text.err.find("VYNconfig_"), std::string::npos) << text.err;
        strings json_args = c.args;
        // --json is a global option and goes ahead of the subcommand, and here ahead of --board
        // too.
        json_args.insert(json_args.begin(), "--json");
        const result json = run(json_args);
        EXPECT_EQ(json.status, 1);
        const json_doc j{json.out};
        // cJSON_Parse gives null for malformed text. The assertion ends the whole test, so the
        // cases after it do not run.
        ASSERT_NE(j.doc, nullptr) << json.out;
        const char *error = first_error(j.doc.get());
        ASSERT_NE(error, nullptr) << json.out;
        // Equality holds the JSON to the very reason of the text run, without the program name and
        // the refused piece.
        EXPECT_EQ(std::string{error}, c.reason) << json.out;
    }
}

} // namespace
