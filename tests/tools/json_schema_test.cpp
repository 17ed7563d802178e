// The JSON each subcommand writes, held to a small schema per subcommand:
// every key the man page lists, with the types it may take (null where a
// value is absent), and no other key. The schemas are this file's; a change
// of a document's keys changes them, the man page and the schema number.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// Types a member may take, by letter: s string, n number, b bool, z null,
// o object, a array.
struct schema;
// Flat entries leave out inner, which then stays null and turns off the check of what lies inside.
// The pointer does not own its schema, so the schema must outlive each member that points to it;
// the shared ones below are namespace-scope constants for that reason.
struct member {
    const char *key;
    // Searched letter by letter, so "sz" and "zs" accept the same values; the order shows only in
    // the fault text.
    const char *types;
    const schema *inner = nullptr; // an object's members, or an array's objects'
};
// Members are held by value but refer to other schemas by pointer, which is why the forward
// declaration above is enough to nest them.
struct schema {
    std::vector<member> members;
    // Lifts only the check for unlisted keys: the members that are listed must still be present
    // and of a listed type.
    bool open = false; // members beyond these are allowed (a board's kinds, say)
};

// The '?' for anything else is in no schema's type letters, so such an item is reported as a fault
// and not passed over.
char type_letter(const cJSON *item)
{
    if (cJSON_IsString(item))
        return 's';
    if (cJSON_IsNumber(item))
        return 'n';
    if (cJSON_IsBool(item))
        return 'b';
    if (cJSON_IsNull(item))
        return 'z';
    if (cJSON_IsObject(item))
        return 'o';
    return cJSON_IsArray(item) ? 'a' : '?';
}

// What does not fit, one line per fault; "" when the object fits.
std::string faults(const cJSON *object, const schema &s, const std::string &path = "")
{
    // cJSON_IsObject is false for a null pointer too, so text that did not parse ends here as ":
    // not an object" and is never dereferenced.
    if (!cJSON_IsObject(object))
        return path + ": not an object\n";
    std::string found;
    // Faults of listed members come in schema order, with those of nested objects in place, and
    // unlisted keys follow in document order. The expected texts in the last test depend on this.
    for (const member &m : s.members) {
        // Keys must match in case as well; cJSON's plain lookup would take "Ifname" for "ifname".
        const cJSON *item = cJSON_GetObjectItemCaseSensitive(object, m.key);
        const std::string at = path + "." + m.key;
        // An absent key is a fault even where 'z' is allowed: a value that does not exist has to
        // be written as null.
        if (item == nullptr) {
            found += at + ": missing\n";
            continue;
        }
        const char type = type_letter(item);
        if (std::strchr(m.types, type) == nullptr)
            found += at + ": is '" + type + "', not one of '" + m.types + "'\n";
        // Descends by the type found, not the type allowed, so a null under "oz" has nothing
        // further to check.
        if (m.inner != nullptr && type == 'o')
            found += faults(item, *m.inner, at);
        // An empty array passes. With an inner schema each element must be an object that fits it;
        // without one the elements are not looked at. Elements share one path, as in
        // ".interfaces[].long", with no index.
        if (m.inner != nullptr && type == 'a') {
            const cJSON *element;
            cJSON_ArrayForEach(element, item) found += faults(element, *m.inner, at + "[]");
        }
    }
    if (!s.open)
        for (const cJSON *item = object->child; item != nullptr; item = item->next) {
            // cJSON keeps an object's members as a linked list from child, with each key in
            // string; this pass finds what the lookups by key above cannot see.
            const bool listed = std::any_of(s.members.begin(), s.members.end(),
                                            [&](const member &m) { return std::strcmp(m.key, item->string) == 0; });
            if (!listed)
                found += path + "." + item->string + ": not in the schema\n";
        }
    return found;
}

// A document: "schema" first, then the subcommand's own members.
schema document(std::vector<member> members, bool open = false)
{
    // The list was taken by value, so passing a shared one such as range_answer.members leaves it
    // unchanged. Its place in front only decides the order of fault lines, as members are looked
    // up by key.
    members.insert(members.begin(), {"schema", "n"});
    return {std::move(members), open};
}

// Accepts any object, but still rejects array elements or a document that are not objects.
const schema open_object{{}, true};

// A refused name such as "nosuch" carries the same keys as a good one, with null in those that
// allow 'z'. "index" has no inner schema, so its fields are not checked.
const schema interface_facts{{{"input", "s"}, {"type", "nz"}, {"type_name", "sz"}, {"long", "sz"}, {"short", "sz"},
                              {"ifname", "sz"}, {"ifindex", "nz"}, {"no_ifindex", "sz"}, {"path", "sz"},
                              {"index", "oz"}, {"valid", "b"}, {"error", "sz"}, {"note", "sz"}}};
const schema interface_forms{{{"long", "sz"}, {"short", "sz"}, {"ifname", "sz"}, {"ifindex", "nz"}, {"valid", "b"}}};
const schema folded_input{{{"input", "s"}, {"long", "sz"}, {"short", "sz"}, {"ifname", "sz"}, {"error", "sz"}}};
// Serves in three places: as a whole document for a range given as an argument, as an element of
// "ranges" for standard input, and as one line of --json-lines.
const schema range_answer{{{"input", "s"}, {"column", "s"}, {"interfaces", "a", &interface_forms}, {"count", "n"},
                           {"error", "sz"}}};
const schema vlan_answer{{{"input", "s"}, {"vlans", "sz"}, {"count", "nz"}, {"error", "sz"}}};
const schema value_answer{{{"input", "s"}, {"text", "sz"}, {"value", "oz", &open_object}, {"error", "sz"}}};
const schema lookup{{{"input", "s"}, {"as", "s"}, {"known", "b"}, {"code", "nz"}, {"keyword", "sz"}, {"error", "sz"},
                     {"parse_result", "nz"}, {"stored", "nz"}}};
// A location's own fields depend on its protocol: listed in the man page.
const schema location{{{"input", "s"}, {"error", "sz"}, {"valid", "b"}, {"text", "sz"}, {"local", "sz"}}, true};
const schema kind_row{{{"kind", "s"}, {"what", "s"}, {"example", "s"}}};
const schema setting_row{{{"setting", "s"}, {"parse", "b"}, {"stringize", "b"}, {"rows", "n"}}};
const schema keyword_row{{{"code", "n"}, {"keyword", "sz"}, {"use", "s"}}};
const schema mode_row{{{"code", "n"}, {"mode", "s"}, {"view", "s"}}};
const schema range_row{{{"type", "n"}, {"name", "s"}, {"first", "n"}, {"last", "n"}, {"size", "n"}, {"allowed", "b"}}};
const schema offset_row{{{"sub_type", "n"}, {"sub_offset", "n"}, {"qinq_type", "nz"}, {"qinq_offset", "nz"}}};

TEST_F(vynconfig, every_subcommands_json_fits_its_schema)
{
    const schema board = document({{"board_type", "sz"}, {"family", "n"}, {"hardware", "sz"}, {"unit", "n"},
                                   {"ports", "o", &open_object}, {"ports_total", "n"},
                                   {"no_ifindex", "o", &open_object}, {"combination_ports", "o", &open_object},
                                   {"fibre_ports", "o", &open_object}, {"internal_kernel_interfaces", "a"},
                                   {"ifindex_ranges", "a", &range_row}, {"ifindex_offsets", "a", &offset_row}});
    const schema iface = document({{"interfaces", "a", &interface_facts}});
    const schema fold = document({{"interfaces", "a", &folded_input}, {"range", "sz"}, {"count", "n"}});
    // The shape when --minus is given; without it each input gets a vlan_answer of its own.
    const schema vlans_set = document({{"operation", "s"}, {"inputs", "a"}, {"vlans", "sz"}, {"count", "nz"},
                                       {"error", "sz"}});
    const schema value = document({{"kind", "s"}, {"values", "a", &value_answer}});
    // keywords has three shapes: the settings when no argument follows, the rows of one setting
    // when it is named, and lookups when words follow the setting.
    const schema keywords = document({{"settings", "a", &setting_row}});
    const schema rows = document({{"setting", "s"}, {"rows_from_plugin", "b"}, {"rows", "a", &keyword_row},
                                  {"unknown_keyword", "o", &open_object}, {"unknown_code", "sz"}});
    const schema lookups = document({{"setting", "s"}, {"lookups", "a", &lookup}});
    const schema crypto = document({{"kind", "s"}, {"file", "s"}, {"validity", "sz"}, {"subject", "sz"},
                                    {"issuer", "sz"}, {"not_before", "sz"}, {"not_after", "sz"}, {"key_type", "sz"},
                                    {"key_bits", "nz"}, {"valid", "b"}, {"error", "sz"}});
    struct json_case {
        strings args;
        std::string input;
        schema shape;
    };
    // Good, refused and empty inputs are mixed so that both values and nulls meet the schemas.
    // Exit statuses are not compared, since several of these runs are meant to refuse something.
    const std::vector<json_case> cases = {
        {{"board"}, "", board},
        {{"iface", "gi1/0/3", "gi1/0/9", "nosuch", "pw 1_10.0.0.1", "50004095"}, "", iface},
        {{"iface", "-"}, "", iface},
        {{"range", "gi1/0/1-2,pw 1_10.0.0.1"}, "", document(range_answer.members)},
        {{"range", "gi1/0/1-2,bogus"}, "", document(range_answer.members)},
        {{"range", "--ifindex", "-"}, "po1-2\nx\n", document({{"ranges", "a", &range_answer}})},
        {{"fold", "gi1/0/1", "gi1/0/2", "bogus"}, "", fold},
        {{"fold", "-"}, "bogus\n", fold},
        {{"vlans", "7,1-5,3"}, "", document(vlan_answer.members)},
        {{"vlans", "vlan 5000"}, "", document(vlan_answer.members)},
        {{"vlans", "-"}, "1-3\nabc\n", document({{"lists", "a", &vlan_answer}})},
        {{"vlans", "--minus", "1-10", "3"}, "", vlans_set},
        {{"value", "bandwidth", "10M", "0"}, "", value},
        {{"value", "--list"}, "", document({{"kinds", "a", &kind_row}})},
        {{"keywords"}, "", keywords},
        {{"keywords", "week_day"}, "", rows},
        {{"keywords", "week_day", "Monday", "7", "quic"}, "", lookups},
        {{"modes"}, "", document({{"modes", "a", &mode_row}})},
        {{"crypto", "cert", "/nonexistent"}, "", crypto},
        {{"url", "tftp://10.0.0.1#69:/fw.bin"}, "", document(location.members, true)},
        {{"url", "foo://x"}, "", document(location.members, true)},
        {{"url", "-"}, "flash:data/a.txt\n", document({{"locations", "a", &location}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined_args(c.args));
        strings args = c.args;
        args.insert(args.begin(), "--json");
        const result r = run(args, c.input);
        const json_doc j{r.out};
        ASSERT_NE(j.doc, nullptr) << r.out;
        // The schema checks only that this is a number; its value is pinned here.
        EXPECT_EQ(j.number({"schema"}), 2);
        EXPECT_EQ(faults(j.doc.get(), c.shape), "") << r.out;
        // Written as its inputs are answered or all at once, a document is
        // the bytes that printing it whole gives.
        char *whole = cJSON_Print(j.doc.get());
        // Stops before a std::string is built from a null pointer. The comparison after it is an
        // EXPECT, so a mismatch still reaches cJSON_free.
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(r.out, std::string{whole} + "\n");
        cJSON_free(whole);
    }
    // --json-lines: one object a line for each input, each in its list's shape.
    struct lines_case {
        strings args;
        std::string input;
        const schema *item;
        int lines;
    };
    // The counts include refused inputs: gi1/0/1 as an argument plus two lines read for "-" make
    // 3.
    const std::vector<lines_case> lines = {
        {{"iface", "gi1/0/1", "-"}, "nosuch\ngi1/0/9\n", &interface_facts, 3},
        {{"range", "-"}, "gi1/0/1\nx\n", &range_answer, 2},
        {{"vlans", "-"}, "1\nx\n", &vlan_answer, 2},
        {{"value", "bandwidth", "1K", "x"}, "", &value_answer, 2},
        {{"keywords", "week_day", "1", "x"}, "", &lookup, 2},
        {{"url", "-"}, "foo://x\nflash:data/a.txt\n", &location, 2},
    };
    for (const auto &c : lines) {
        SCOPED_TRACE(joined_args(c.args));
        strings args = c.args;
        args.insert(args.begin(), "--json-lines");
        const result r = run(args, c.input);
        std::istringstream out{r.out};
        int count = 0;
        for (std::string line; std::getline(out, line); ++count) {
            const json_doc j{line};
            ASSERT_NE(j.doc, nullptr) << line;
            // Each line carries its own "schema" member, so the list's element schema is wrapped
            // as a document; open is passed on because location allows further fields.
            EXPECT_EQ(faults(j.doc.get(), document(c.item->members, c.item->open)), "") << line;
        }
        EXPECT_EQ(count, c.lines) << r.out;
    }
    // fold: its inputs one a line, then the range they fold into.
    const result folded = run({"--json-lines", "fold", "gi1/0/1", "x", "gi1/0/2"});
    std::istringstream out{folded.out};
    std::string line;
    // i is tested before getline, so the loop stops after three inputs without consuming the
    // fourth line, the range. The refused "x" takes a line as well.
    for (int i = 0; i < 3 && std::getline(out, line); ++i)
        EXPECT_EQ(faults(json_doc{line}.doc.get(), document(folded_input.members)), "") << line;
    ASSERT_TRUE(std::getline(out, line)) << folded.out;
    EXPECT_EQ(faults(json_doc{line}.doc.get(), document({{"range", "sz"}, {"count", "n"}})), "") << line;
    // The range must be the last line.
    EXPECT_FALSE(std::getline(out, line)) << folded.out;
}

// The validator itself finds what it is there to find.
TEST(vynconfig_json_schema, finds_missing_mistyped_and_unlisted_members)
{
    // Declared before s, which keeps its address.
    const schema inner{{{"a", "n"}}};
    const schema s{{{"x", "sz"}, {"list", "a", &inner}}};
    // The parsed document is freed on return; the faults are a string of their own and outlive it.
    const auto check = [&](const char *text) {
        const vyn::tool::json_ptr doc{cJSON_Parse(text)};
        return faults(doc.get(), s);
    };
    EXPECT_EQ(check(R"({"x":null,"list":[{"a":1}]})"), "");
    // "x" may be null but not absent, and the empty list is no fault.
    EXPECT_EQ(check(R"({"list":[]})"), ".x: missing\n");
    EXPECT_EQ(check(R"({"x":1,"list":[]})"), ".x: is 'n', not one of 'sz'\n");
    // The nested "b" is reported while the listed members are walked, so it comes before the
    // top-level "y".
    EXPECT_EQ(check(R"({"x":"","list":[{"a":1,"b":2}],"y":0})"), ".list[].b: not in the schema\n.y: not in the schema\n");
}

} // namespace
