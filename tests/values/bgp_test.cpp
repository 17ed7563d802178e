// BGP values: the three lists read and printed back, every number held to
// its field, the documented failures with their lines, and the match forms
// through JSON.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// n items made by item(i), joined by ",".
template <class F>
std::string joined(int n, F item)
{
    // The comma goes before each item except the first, so n = 1 gives the bare item and n = 0 the
    // empty string, with no trailing comma that a parser would read as an empty item.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i > 0 ? "," : "") + item(i);
    return out;
}

// Fills the whole record, padding included, with one known pattern. Two records that start from it
// differ afterwards only where something was written differently. Record has to be a plain struct
// for memset and memcmp to make sense on it.
template <class Record>
Record sentinel()
{
    Record r;
    std::memset(&r, 0xa5, sizeof r);
    return r;
}

template <class Record>
bool same_bytes(const Record &a, const Record &b)
{
    // Compares padding and unused array slots too, so both sides must have started from
    // sentinel(). Records with equal fields but different leftovers would not match.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads text, prints it back with print, and reads that again: the same
// record. The printed text.
template <class Record, class Parse, class Print>
std::string round_trip(const std::string &text, Parse parse, Print print)
{
    Record r = sentinel<Record>();
    EXPECT_EQ(parse(text.c_str(), &r), 0) << text;
    // Large enough for the longest list used here: 64 extended communities of at most 15
    // characters each with the comma, under 1000 in all.
    char out[2048];
    EXPECT_EQ(print(&r, out, sizeof out), 0) << text;
    // A fresh sentinel rather than a copy of r. A field that the second parse fails to set would
    // then show up as 0xa5 bytes.
    Record again = sentinel<Record>();
    EXPECT_EQ(parse(out, &again), 0) << out;
    EXPECT_TRUE(same_bytes(r, again)) << text;
    // The result need not equal the input text, because a well-known name may come back as numbers
    // or the reverse. The caller compares it with the spelling it expects.
    return out;
}

// A refused text: -1, the record untouched, these library lines.
template <class Record, class Parse>
void refused(const std::string &text, Parse parse, const strings &lines)
{
    log_capture log;
    // The extended community parser logs a debug line for the token it reads, which would
    // otherwise turn up among the exact error lines compared below.
    log.flag(38, 1, false); // debug lines off
    Record r = sentinel<Record>();
    EXPECT_EQ(parse(text.c_str(), &r), -1) << text;
    EXPECT_TRUE(same_bytes(r, sentinel<Record>())) << text;
    EXPECT_EQ(log.texts(), lines) << text;
}

// Builds the full error line as the library logs it: err("f", "bad") gives "%VYN_CONFIG-E-ERR: <f>
// bad".
std::string err(const char *func, const std::string &text)
{
    return std::string("%VYN_CONFIG-E-ERR: <") + func + "> " + text;
}

// The print functions are wrapped so that round_trip can call each of them with the same three
// arguments. The parse functions already share one shape and are passed directly.
const auto as_print = [](const bgp_as_path *p, char *s, size_t n) { return VYNconfig_bgp_as_path_stringize(p, s, n); };
// The last argument 0 prints well-known communities as numbers, such as 65535:65281.
const auto community_plain = [](const bgp_community *c, char *s, size_t n) {
    return VYNconfig_bgp_community_stringize(c, s, n, 0);
};
// The last argument 1 prints the name where there is one, so 65535:65281 becomes no-export, and
// falls back to numbers where there is none.
const auto community_named = [](const bgp_community *c, char *s, size_t n) {
    return VYNconfig_bgp_community_stringize(c, s, n, 1);
};
const auto ext_print = [](const bgp_extcommunity *e, char *s, size_t n) {
    return VYNconfig_bgp_extcommunity_stringize(e, s, n);
};

using json_ptr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
// The returned pointer owns the tree and deletes it at the end of its scope. Used as a temporary
// inside a call, it lives until the whole expression is done.
json_ptr json(const char *text)
{
    return json_ptr(cJSON_Parse(text), &cJSON_Delete);
}
std::string printed(const cJSON *item)
{
    // cJSON allocates the text it prints, so it is released with cJSON_free once the string has
    // copied it.
    const std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(item), &cJSON_free);
    return text.get();
}

} // namespace

TEST(bgp_as_path, reads_and_prints_back_up_to_ten_numbers)
{
    // Ten consecutive numbers from 4294967286 to 4294967295, so one text tests both the full list
    // and the largest 32-bit value, which lands in as[9].
    const std::string ten = joined(10, [](int i) { return std::to_string(4294967286u + static_cast<unsigned>(i)); });
    for (const std::string &text : {std::string(""), std::string("1"), std::string("65000,65001,4200000000"), ten})
        EXPECT_EQ(round_trip<bgp_as_path>(text, VYNconfig_bgp_as_path_parse, as_print), text);
    bgp_as_path p{};
    ASSERT_EQ(VYNconfig_bgp_as_path_parse(ten.c_str(), &p), 0);
    EXPECT_EQ(VYNconfig_bgp_as_path_get_count(&p), 10);
    EXPECT_EQ(p.as[9], 4294967295u);
    EXPECT_EQ(VYNconfig_bgp_as_path_is_valid(&p), 1);
    // Empty text parses without error but yields a path that does not count as valid. The record
    // held ten numbers just before, so this also shows that the parse does not leave the old path
    // in force.
    ASSERT_EQ(VYNconfig_bgp_as_path_parse("", &p), 0);
    EXPECT_EQ(VYNconfig_bgp_as_path_is_valid(&p), 0);
}

TEST(bgp_as_path, refuses_what_is_not_a_list_of_fitting_as_numbers)
{
    // The message quotes just the item that failed, not the whole text: "65000,x" is reported as
    // 'x'.
    const auto wrong = [](const char *item) { return strings{err("VYNconfig_bgp_as_path_parse", std::string("wrong format 32bit uinteger: '") + item + "'")}; };
    // Each item follows a good 65000, so a parser that stored numbers as it went would be caught
    // by the untouched-record check. 4294967296 is one past 32 bits, and 0 is refused because a
    // zero ends the list when it is printed. The empty item makes a trailing comma, which is an
    // error although wholly empty text is not.
    for (const char *item : {"x", "4294967296", "-1", "+1", " 1", "1 ", "0", "0x10", ""})
        refused<bgp_as_path>(std::string("65000,") + item, VYNconfig_bgp_as_path_parse, wrong(item));
    refused<bgp_as_path>("1,,2", VYNconfig_bgp_as_path_parse, wrong(""));
    // Eleven good numbers, one more than a path holds, so the complaint is about room and not
    // about format.
    refused<bgp_as_path>(joined(11, [](int i) { return std::to_string(i + 1); }), VYNconfig_bgp_as_path_parse,
                         {err("VYNconfig_bgp_as_path_parse", "as-path overflow")});
}

TEST(bgp_as_path, prints_up_to_the_first_zero_and_only_whole)
{
    bgp_as_path p{};
    // The count says three, but the zero in the second slot ends the output after "1".
    p.as[0] = 1, p.as[1] = 0, p.as[2] = 3, p.count = 3;
    char out[32];
    ASSERT_EQ(VYNconfig_bgp_as_path_stringize(&p, out, sizeof out), 0);
    EXPECT_STREQ(out, "1");
    p.as[1] = 65000;
    // The path is now "1,65000,3", nine characters and a terminator, which does not fit in 8. The
    // call fails and leaves an empty string, not a shortened path that could pass for a real one.
    EXPECT_EQ(VYNconfig_bgp_as_path_stringize(&p, out, 8), -1);
    EXPECT_STREQ(out, "");
    // Opened after the short-buffer call, so the single line counted below belongs to the
    // oversized count alone.
    log_capture log;
    p.count = 11;
    EXPECT_EQ(VYNconfig_bgp_as_path_stringize(&p, out, sizeof out), -1);
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST(bgp_community, reads_halves_and_well_known_names_and_prints_them_back)
{
    // Runs from 65535:0 to 65472:63, which fills all 64 places with distinct pairs whose halves
    // both fit 16 bits.
    const std::string full = joined(64, [](int i) { return std::to_string(65535 - i) + ":" + std::to_string(i); });
    EXPECT_EQ(round_trip<bgp_community>("65000:100,0:0,65535:65535", VYNconfig_bgp_community_parse, community_plain),
              "65000:100,0:0,65535:65535");
    EXPECT_EQ(round_trip<bgp_community>(full, VYNconfig_bgp_community_parse, community_plain), full);
    EXPECT_EQ(round_trip<bgp_community>("", VYNconfig_bgp_community_parse, community_plain), "");
    // Input may mix names and numbers. On output 65535:65281 gains its name, while 65535:7 has
    // none and stays numeric.
    EXPECT_EQ(round_trip<bgp_community>("65535:65281,no-advertise,65535:7", VYNconfig_bgp_community_parse,
                                        community_named),
              "no-export,no-advertise,65535:7");
    EXPECT_EQ(round_trip<bgp_community>("no-export,65535:65282", VYNconfig_bgp_community_parse, community_plain),
              "65535:65281,65535:65282");
    bgp_community c{};
    ASSERT_EQ(VYNconfig_bgp_community_parse("65000:100,no-export", &c), 0);
    EXPECT_EQ(VYNconfig_bgp_community_get_count(&c), 2);
    // The halves live in two parallel arrays under one index, so entry 1, no-export, is first[1] =
    // 65535 and second[1] = 65281.
    EXPECT_EQ(c.first[1], 65535);
    EXPECT_EQ(c.second[1], 65281);
}

TEST(bgp_community, refuses_halves_that_do_not_fit_and_a_65th_member)
{
    // Both halves must be plain decimals up to 65535 with exactly one colon between them. Names
    // are case-sensitive, so "No-Export" is treated as a malformed pair.
    for (const char *item : {"70000:1", "1:70000", "1", "1:", ":1", "1:2:3", "a:b", "1 :2", "-1:2", "No-Export", ""}) {
        refused<bgp_community>(std::string("1:1,") + item, VYNconfig_bgp_community_parse,
                               {err("VYNconfig_bgp_community_parse",
                                    std::string("wrong format 16bit uintegers: '") + item + "'")});
    }
    // The pairs 1:0 to 1:64 are all well formed, so the 65th fails for lack of room.
    refused<bgp_community>(joined(65, [](int i) { return "1:" + std::to_string(i); }), VYNconfig_bgp_community_parse,
                           {err("VYNconfig_bgp_community_parse", "community overflow")});
}

TEST(bgp_community, actions_print_their_words)
{
    EXPECT_STREQ(VYNconfig_bgp_community_action_stringize(0), "set");
    EXPECT_STREQ(VYNconfig_bgp_community_action_stringize(1), "add");
    EXPECT_STREQ(VYNconfig_bgp_extcommunity_action_stringize(2), "remove");
    // Values on either side of the range 0 to 2 give an empty string, not a null pointer, so the
    // result can be printed directly.
    EXPECT_STREQ(VYNconfig_bgp_community_action_stringize(3), "");
    EXPECT_STREQ(VYNconfig_bgp_extcommunity_action_stringize(-1), "");
}

TEST(bgp_extcommunity, reads_each_value_form_and_prints_it_back)
{
    // The form follows from the first value. A number up to 65535 gives form 1 and leaves 32 bits
    // for the second, a larger number gives form 3 and leaves 16, and a dotted address gives form
    // 2, also with 16. Hence 65535 is still form 1 and 65536 is already form 3.
    const struct {
        const char *text;
        uint32_t kind, form, value4;
        // The 16-bit half: the first value in form 1, the second in forms 2 and 3.
        uint16_t value2;
    } cases[] = {
        {"rt:65000:100", 1, 1, 100, 65000},
        {"ro:65535:4294967295", 0, 1, 4294967295u, 65535},
        {"rt:4200000000:100", 1, 3, 4200000000u, 100},
        {"rt:65536:65535", 1, 3, 65536, 65535},
        {"ro:10.0.0.1:7", 0, 2, 0x0a000001, 7},
        {"rt:255.255.255.255:65535", 1, 2, 0xffffffff, 65535},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(round_trip<bgp_extcommunity>(c.text, VYNconfig_bgp_extcommunity_parse, ext_print), c.text);
        bgp_extcommunity e{};
        ASSERT_EQ(VYNconfig_bgp_extcommunity_parse(c.text, &e), 0);
        EXPECT_EQ(e.count, 1);
        EXPECT_EQ(e.kind[0], c.kind) << c.text;
        EXPECT_EQ(e.form[0], c.form) << c.text;
        EXPECT_EQ(e.value4[0], c.value4) << c.text;
        EXPECT_EQ(e.value2[0], c.value2) << c.text;
    }
    const std::string all = joined(64, [](int i) { return "rt:" + std::to_string(i) + ".1.2.3:" + std::to_string(i); });
    EXPECT_EQ(round_trip<bgp_extcommunity>(all, VYNconfig_bgp_extcommunity_parse, ext_print), all);
    // The debug line shows the text it reads.
    log_capture log;
    bgp_extcommunity e{};
    ASSERT_EQ(VYNconfig_bgp_extcommunity_parse("rt:1:2", &e), 0);
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-D-DBG: <VYNconfig_bgp_extcommunity_parse> Extcommunity token string: 'rt:1:2'"});
}

TEST(bgp_extcommunity, refuses_bad_kinds_and_values_that_do_not_fit)
{
    const char *parse = "VYNconfig_bgp_extcommunity_parse";
    // A kind error logs two lines, the helper's with the whole token and then the caller's.
    // "rt1:2" fails because the colon must come straight after the two letters.
    for (const char *item : {"rx:1:2", "rt1:2", "r", "1t:1:2", ""}) {
        refused<bgp_extcommunity>(std::string("rt:1:1,") + item, VYNconfig_bgp_extcommunity_parse,
                                  {err("VYNconfig_bgp_extcommunity_parse_kind", std::string("wrong format token: '") + item + "'"),
                                   err(parse, "VYNconfig_bgp_extcommunity_parse_kind error")});
    }
    // The limit on the second value depends on the first: 70000 is too big after 4200000000, which
    // leaves it 16 bits, while after 1 it takes 4294967296 to overflow. The message quotes the
    // text after "rt:" only.
    for (const char *value : {"1", "1:", "4200000000:70000", "1:4294967296", "4294967296:1", "256.0.0.1:1", "1.2.3:4",
                              "10.0.0.1:65536", "10.0.0.1", "a:b", "1:2:3"}) {
        refused<bgp_extcommunity>(std::string("rt:") + value, VYNconfig_bgp_extcommunity_parse,
                                  {err("VYNconfig_bgp_extcommunity_parse_data", std::string("wrong format uintegers: '") + value + "'"),
                                   err(parse, "VYNconfig_bgp_extcommunity_parse_data error")});
    }
    // The message is worded as for plain communities, so only the function name tells the two
    // overflows apart.
    refused<bgp_extcommunity>(joined(65, [](int i) { return "ro:1:" + std::to_string(i); }),
                              VYNconfig_bgp_extcommunity_parse, {err(parse, "community overflow")});
}

TEST(bgp_extcommunity, prints_no_entry_of_an_unknown_form)
{
    bgp_extcommunity e{};
    ASSERT_EQ(VYNconfig_bgp_extcommunity_parse("rt:1:2,rt:3:4", &e), 0);
    // Spoils the second entry only. The first could still be printed, yet the whole call fails and
    // the output is left empty.
    e.form[1] = 7;
    log_capture log;
    char out[64];
    EXPECT_EQ(VYNconfig_bgp_extcommunity_stringize(&e, out, sizeof out), -1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(log.texts(), strings{err("VYNconfig_bgp_extcommunity_stringize", "unsupported type of extended community: 7")});
}

TEST(bgp_match, forms_serialise_their_type_and_value_and_read_back_equal)
{
    // Serialises m into an empty object, compares the exact text, member order included, then
    // reads it back over a sentinel so that a value left unset can show. Equality is judged by the
    // library's own cmp. A failed ASSERT here leaves this lambda, not the test.
    const auto check = [](auto m, const char *want, auto serialize, auto deserialize, auto cmp) {
        json_ptr object = json("{}");
        ASSERT_EQ(serialize(object.get(), &m), 0) << want;
        EXPECT_EQ(printed(object.get()), want);
        auto back = sentinel<decltype(m)>();
        ASSERT_EQ(deserialize(object.get(), &back), 0) << want;
        EXPECT_EQ(cmp(&back, &m), 0) << want;
    };
    // Returns a record, so it has to use EXPECT for the parse: ASSERT needs a function that
    // returns void.
    const auto as_path = [](uint32_t type, const char *text) {
        match_bgp_as_path m;
        VYNconfig_init_match_bgp_as_path(&m);
        m.type = type;
        // The type decides which member of u is filled, and it decides the JSON member name in the
        // same way: "regex" for a pattern, "as-path" for the rest.
        if (type == VYN_MATCH_AS_PATH_REGEX)
            std::strcpy(m.u.regex, text);
        else
            EXPECT_EQ(VYNconfig_bgp_as_path_parse(text, &m.u.as_path), 0);
        return m;
    };
    const auto as_path_check = [&](uint32_t type, const char *text, const char *want) {
        check(as_path(type, text), want, VYNconfig_serialize_match_bgp_as_path, VYNconfig_deserialize_match_bgp_as_path,
              VYNconfig_match_bgp_as_path_cmp);
    };
    as_path_check(VYN_MATCH_AS_PATH_REGEX, "^65000_", R"({"type":"regex","regex":"^65000_"})");
    as_path_check(VYN_MATCH_AS_PATH_BEGIN, "65000,65001", R"({"type":"begin","as-path":"65000,65001"})");
    // The any type is accepted with an empty path, whereas end with an empty path is refused on
    // reading.
    as_path_check(VYN_MATCH_AS_PATH_ANY, "", R"({"type":"any","as-path":""})");

    match_bgp_community c;
    VYNconfig_init_match_bgp_community(&c);
    // The type is left as init set it, which serialises as "plain". The name no-export goes out in
    // its numeric form.
    ASSERT_EQ(VYNconfig_bgp_community_parse("65000:1,no-export", &c.u.community), 0);
    check(c, R"({"type":"plain","community":"65000:1,65535:65281"})", VYNconfig_serialize_match_bgp_community,
          VYNconfig_deserialize_match_bgp_community, VYNconfig_match_bgp_community_cmp);
    match_bgp_extcommunity e;
    VYNconfig_init_match_bgp_extcommunity(&e);
    ASSERT_EQ(VYNconfig_bgp_extcommunity_parse("rt:65000:100,ro:1.2.3.4:5", &e.u.extcommunity), 0);
    check(e, R"({"type":"plain","extcommunity":"rt:65000:100,ro:1.2.3.4:5"})",
          VYNconfig_serialize_match_bgp_extcommunity, VYNconfig_deserialize_match_bgp_extcommunity,
          VYNconfig_match_bgp_extcommunity_cmp);
    match_int i;
    VYNconfig_init_match_int(&i);
    // The number is written as a JSON string, and the largest 32-bit value must survive the trip.
    i.u.value = 4294967295u;
    check(i, R"({"type":"plain","value":"4294967295"})", VYNconfig_serialize_match_int, VYNconfig_deserialize_match_int,
          VYNconfig_match_int_cmp);
    i.type = VYN_MATCH_REGEX;
    std::strcpy(i.u.regex, "^1.*");
    check(i, R"({"type":"regex","regex":"^1.*"})", VYNconfig_serialize_match_int, VYNconfig_deserialize_match_int,
          VYNconfig_match_int_cmp);
}

TEST(bgp_match, type_words_read_and_print_both_ways)
{
    // The position of each word is its type number, so the order here matters.
    const char *as_path_words[] = {"plain", "begin", "end", "contain", "empty", "regex", "any"};
    match_bgp_as_path m{};
    for (uint32_t t = 0; t < 7; ++t) {
        m.type = t;
        EXPECT_EQ(VYNconfig_match_bgp_as_path_type_parse(as_path_words[t]), static_cast<int>(t));
        EXPECT_STREQ(VYNconfig_match_bgp_as_path_type_stringize(&m), as_path_words[t]);
    }
    // 7 is one past the last type. It prints as "unknown", and the parser returns the same 7, not
    // -1, for a word it does not know. "begins" shows that a known word followed by more letters
    // does not match.
    m.type = 7;
    EXPECT_STREQ(VYNconfig_match_bgp_as_path_type_stringize(&m), "unknown");
    EXPECT_EQ(VYNconfig_match_bgp_as_path_type_parse("begins"), 7);
    // The other match forms number their words differently: regex is 1 here but 5 for as-paths, so
    // a type number means nothing without its record.
    EXPECT_EQ(VYNconfig_match_bgp_community_type_parse("regex"), 1);
    EXPECT_EQ(VYNconfig_match_bgp_extcommunity_type_parse("any"), 2);
    EXPECT_EQ(VYNconfig_match_int_type_parse("plain"), 0);
}

TEST(bgp_match, records_that_are_not_valid_are_not_serialised)
{
    // Four ways to be invalid: a plain match with no communities, a plain match with no path, a
    // regex with no pattern, and a type number that match_int does not have. All give the same
    // message, even where the type itself is known.
    match_bgp_community empty;
    VYNconfig_init_match_bgp_community(&empty);
    match_bgp_as_path plain_without_path{};
    match_int blank_regex{};
    blank_regex.type = VYN_MATCH_REGEX;
    match_int unknown{};
    unknown.type = 2;
    log_capture log;
    // The object starts with a member of its own, so the unchanged text at the end shows that no
    // failed call added a type or value before giving up.
    json_ptr object = json(R"({"k":1})");
    EXPECT_EQ(VYNconfig_serialize_match_bgp_community(object.get(), &empty), -1);
    EXPECT_EQ(VYNconfig_serialize_match_bgp_as_path(object.get(), &plain_without_path), -1);
    EXPECT_EQ(VYNconfig_serialize_match_int(object.get(), &blank_regex), -1);
    EXPECT_EQ(VYNconfig_serialize_match_int(object.get(), &unknown), -1);
    EXPECT_EQ(printed(object.get()), R"({"k":1})");
    EXPECT_EQ(log.texts(), (strings{err("VYNconfig_serialize_match_bgp_community", "unknown match type"),
                                    err("VYNconfig_serialize_match_bgp_as_path", "unknown match type"),
                                    err("VYNconfig_serialize_match_int", "unknown match type"),
                                    err("VYNconfig_serialize_match_int", "unknown match type")}));
}

TEST(bgp_match, json_without_its_members_or_with_a_bad_value_is_refused)
{
    // The line logged when a required pointer is null, naming the function and the variable that
    // was checked.
    const auto check_line = [](const char *func, const char *name) {
        return std::string("<vyn_test(4242):") + func + ":N> PTR_IS_NULL: " + name;
    };
    const char *as_path = "VYNconfig_deserialize_match_bgp_as_path";
    // The type is looked up first, then the one member that type needs; the other member does not
    // stand in for it. A number in place of the string is reported as type 8, cJSON's code for
    // numbers. A bad item is reported by the path parser alone, and an empty path parses but is
    // then refused for the end type.
    const struct {
        const char *json;
        strings lines;
    } cases[] = {
        {R"({"as-path":"1"})", {check_line(as_path, "type_json")}},
        {R"({"type":"regex","as-path":"1"})", {check_line(as_path, "regex_json")}},
        {R"({"type":"plain","regex":"1"})", {check_line(as_path, "value_json")}},
        {R"({"type":"plain","as-path":7})", {err(as_path, "Bad json type, json type = 8")}},
        {R"({"type":"nearby","as-path":"1"})", {err(as_path, "unknown match type")}},
        {R"({"type":"end","as-path":"1,x"})", {err("VYNconfig_bgp_as_path_parse", "wrong format 32bit uinteger: 'x'")}},
        {R"({"type":"end","as-path":""})", {err(as_path, "unknown match type")}},
    };
    for (const auto &c : cases) {
        // A new capture for each case keeps its lines apart from those of the case before.
        log_capture log;
        match_bgp_as_path m = sentinel<match_bgp_as_path>();
        EXPECT_EQ(VYNconfig_deserialize_match_bgp_as_path(json(c.json).get(), &m), -1) << c.json;
        EXPECT_TRUE(same_bytes(m, sentinel<match_bgp_as_path>()));
        EXPECT_EQ(log.texts(), c.lines) << c.json;
    }
    log_capture log;
    match_int i{};
    // One past the largest 32-bit value, so it is refused and not wrapped to 0.
    EXPECT_EQ(VYNconfig_deserialize_match_int(json(R"({"type":"plain","value":"4294967296"})").get(), &i), -1);
    EXPECT_EQ(log.texts(), strings{err("VYNconfig_deserialize_match_int", "wrong format 32bit uinteger: '4294967296'")});
}

TEST(route_distinguisher, starts_at_zero_and_compares_by_bytes)
{
    route_distinguisher a, b;
    // Every byte is set first, so the records can compare equal only if init really clears them.
    std::memset(&a, 0xff, sizeof a);
    ASSERT_EQ(VYNconfig_init_route_distinguisher(&a), 0);
    ASSERT_EQ(VYNconfig_init_route_distinguisher(&b), 0);
    EXPECT_EQ(VYNconfig_route_distinguisher_cmp(&a, &b), 0);
    // A difference in the eighth byte alone is enough to order the two: 0 sorts before 1.
    b.bytes[7] = 1;
    EXPECT_LT(VYNconfig_route_distinguisher_cmp(&a, &b), 0);
    log_capture log;
    // A null argument also gives -1, the same sign as "less than", so only the logged line tells
    // the two apart.
    EXPECT_EQ(VYNconfig_route_distinguisher_cmp(nullptr, &b), -1);
    EXPECT_EQ(VYNconfig_route_distinguisher_cmp(&a, nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_route_distinguisher_cmp:N> PTR_IS_NULL: left",
                                    "<vyn_test(4242):VYNconfig_route_distinguisher_cmp:N> PTR_IS_NULL: right"}));
}
