// Dotted-decimal identifiers: text form, order, validity, JSON form.
#include "capture.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

constexpr dot_decimal sentinel{{0xa5, 0xa5, 0xa5, 0xa5}};

// Compares the octets directly instead of calling VYNconfig_dot_decimal_cmp, so that the parser
// checks do not depend on the library's own comparison.
bool same(const dot_decimal &a, const dot_decimal &b)
{
    return std::equal(std::begin(a.octets), std::end(a.octets), std::begin(b.octets));
}

// The value starts as the filler, and a failed parse is reported with its text without stopping
// the test.
dot_decimal parsed(const char *text)
{
    dot_decimal d = sentinel;
    EXPECT_EQ(VYNconfig_dot_decimal_parse(text, &d), 0) << text;
    return d;
}

using json_ptr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The pointer owns the whole tree: cJSON_Delete also frees members added later, so items fetched
// from the object must not be deleted on their own.
json_ptr object()
{
    return json_ptr(cJSON_CreateObject(), &cJSON_Delete);
}

} // namespace

TEST(dot_decimal_parse, reads_four_octets_most_significant_first)
{
    const struct {
        const char *text;
        dot_decimal want;
    } cases[] = {
        {"0.0.0.0", {{0, 0, 0, 0}}},
        {"1.1.1.1", {{1, 1, 1, 1}}},
        {"10.0.0.1", {{10, 0, 0, 1}}},
        {"192.168.200.7", {{192, 168, 200, 7}}},
        {"255.255.255.255", {{255, 255, 255, 255}}},
    };
    log_capture log;
    for (const auto &c : cases) {
        const dot_decimal d = parsed(c.text);
        EXPECT_TRUE(same(d, c.want)) << c.text;
        char back[VYN_DOT_DECIMAL_STRLEN];
        EXPECT_EQ(VYNconfig_dot_decimal_stringize(&d, back, sizeof back), 0);
        EXPECT_STREQ(back, c.text);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(dot_decimal_parse, refuses_other_texts_quietly_and_keeps_the_value)
{
    const char *const texts[] = {
        "",           "1.1.1.1.1",   "1.1.1",      "256.1.1.1",  "1.1.1.256", "4294967297.0.0.0",
        "1.1.1.1 ",   " 1.1.1.1",    "1..1.1",     "1.1.1.",     "01.1.1.1",  "0x1.1.1.1",
        "-1.1.1.1",   "+1.1.1.1",    "16843009",   "1.1.1.1/32", "::1",       "a.b.c.d",
    };
    log_capture log;
    for (const char *text : texts) {
        dot_decimal d = sentinel;
        EXPECT_EQ(VYNconfig_dot_decimal_parse(text, &d), -1) << '"' << text << '"';
        EXPECT_TRUE(same(d, sentinel)) << text;
    }
    // One capture spans the whole loop, since none of these refusals may log. Reporting a bad text
    // is left to the caller.
    EXPECT_TRUE(log.texts().empty());
}

TEST(dot_decimal_stringize, needs_room_for_the_text_and_its_terminator)
{
    const dot_decimal widest{{255, 255, 255, 255}};
    const dot_decimal narrow{{1, 2, 3, 4}};
    log_capture log;
    char text[VYN_DOT_DECIMAL_STRLEN] = "keep";
    EXPECT_EQ(VYNconfig_dot_decimal_stringize(&narrow, text, 8), 0);
    EXPECT_STREQ(text, "1.2.3.4");

    const struct {
        const dot_decimal *d;
        size_t size;
    } short_of_room[] = {{&narrow, 7}, {&widest, 15}, {&narrow, 0}};
    for (const auto &c : short_of_room) {
        log.clear();
        // Unlike the date printers, this one leaves the buffer as it was on failure, so the text
        // is reset and the log cleared before each call to check both separately.
        std::strcpy(text, "keep");
        EXPECT_EQ(VYNconfig_dot_decimal_stringize(c.d, text, c.size), -1) << c.size;
        EXPECT_STREQ(text, "keep");
        EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_dot_decimal_stringize> inet_ntop failed, "
                                       "errno = 28(No space left on device)"});
    }
}

TEST(dot_decimal, order_follows_the_numbers)
{
    const char *const ascending[] = {"0.0.0.0", "0.0.0.255", "0.0.1.0", "9.255.255.255",
                                     "10.0.0.0", "10.0.0.1", "255.255.255.255"};
    log_capture log;
    const size_t n = std::size(ascending);
    // Compares each pair in both directions and each value with itself, 49 calls in all. The
    // result must be exactly -1, 0 or 1, not merely of the right sign.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            const dot_decimal l = parsed(ascending[i]), r = parsed(ascending[j]);
            EXPECT_EQ(VYNconfig_dot_decimal_cmp(&l, &r), i < j ? -1 : i > j ? 1 : 0)
                << ascending[i] << " vs " << ascending[j];
        }
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(dot_decimal, ids_are_valid_unless_zero)
{
    log_capture log;
    // Starting from the non-zero filler proves that the init call really clears the value, which
    // both validity checks then refuse.
    dot_decimal d = sentinel;
    EXPECT_EQ(VYNconfig_init_dot_decimal(&d), 0);
    EXPECT_EQ(VYNconfig_dot_decimal_is_valid_router_id(&d), 0);
    EXPECT_EQ(VYNconfig_dot_decimal_is_valid_rr_cluster_id(&d), 0);
    for (const char *text : {"1.1.1.1", "0.0.0.1", "128.0.0.0"}) {
        d = parsed(text);
        EXPECT_EQ(VYNconfig_dot_decimal_is_valid_router_id(&d), 1) << text;
        EXPECT_EQ(VYNconfig_dot_decimal_is_valid_rr_cluster_id(&d), 1) << text;
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(dot_decimal_json, is_a_string_member_that_reads_back)
{
    log_capture log;
    json_ptr root = object();
    const dot_decimal id = parsed("172.16.0.254");
    EXPECT_EQ(VYNconfig_serialize_dot_decimal(root.get(), "router-id", &id), 0);
    // cJSON allocates the printed text separately from the tree, so it needs its own cJSON_free.
    char *printed = cJSON_PrintUnformatted(root.get());
    EXPECT_STREQ(printed, R"({"router-id":"172.16.0.254"})");
    cJSON_free(printed);

    dot_decimal back = sentinel;
    // The item is only borrowed from root, which stays its owner until the end of the test.
    EXPECT_EQ(VYNconfig_deserialize_dot_decimal(cJSON_GetObjectItem(root.get(), "router-id"), &back), 0);
    EXPECT_EQ(VYNconfig_dot_decimal_cmp(&id, &back), 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST(dot_decimal_json, a_failed_allocation_adds_nothing)
{
    log_capture log;
    // The object and the address are made before the hooks are swapped, because building the
    // object itself needs memory.
    json_ptr root = object();
    const dot_decimal id = parsed("1.1.1.1");
    cJSON_Hooks no_memory{[](size_t) -> void * { return nullptr; }, nullptr};
    cJSON_InitHooks(&no_memory);
    // The result is kept in a variable so that the normal allocator is back before any assertion
    // runs; cJSON_InitHooks with null restores the defaults. The hooks are global to the process
    // and would otherwise break later tests.
    const int rc = VYNconfig_serialize_dot_decimal(root.get(), "router-id", &id);
    cJSON_InitHooks(nullptr);
    EXPECT_EQ(rc, -1);
    // A null child means that no half-built member was linked into the object.
    EXPECT_EQ(root->child, nullptr);
    EXPECT_TRUE(log.texts().empty());
}

TEST(dot_decimal_json, refuses_items_that_are_not_dotted_strings)
{
    // Strings that are not addresses are refused without a log line, as in the plain parser. Items
    // of other types carry no string value in cJSON, so they are reported as a null str. That
    // includes the number 16843009 and an array holding a good address.
    const struct {
        const char *json;
        strings lines;
    } cases[] = {
        {R"("1.1.1.256")", {}},
        {R"("")", {}},
        {"16843009", {"<vyn_test(4242):VYNconfig_deserialize_dot_decimal:N> PTR_IS_NULL: str"}},
        {"null", {"<vyn_test(4242):VYNconfig_deserialize_dot_decimal:N> PTR_IS_NULL: str"}},
        {R"(["1.1.1.1"])", {"<vyn_test(4242):VYNconfig_deserialize_dot_decimal:N> PTR_IS_NULL: str"}},
    };
    for (const auto &c : cases) {
        log_capture log;
        json_ptr item(cJSON_Parse(c.json), &cJSON_Delete);
        // Makes sure the sample itself is well-formed JSON, so that a refusal below comes from the
        // deserializer and not from a null item.
        ASSERT_NE(item, nullptr) << c.json;
        dot_decimal d = sentinel;
        EXPECT_EQ(VYNconfig_deserialize_dot_decimal(item.get(), &d), -1) << c.json;
        EXPECT_TRUE(same(d, sentinel)) << c.json;
        EXPECT_EQ(log.texts(), c.lines) << c.json;
    }
}

TEST(dot_decimal, null_arguments_are_named_and_refused)
{
    // These are static because the lambdas below must convert to plain function pointers, which
    // rules out captures; they can still name objects with static storage.
    static dot_decimal d{};
    static char text[VYN_DOT_DECIMAL_STRLEN];
    static const json_ptr root = object();
    // Where several arguments are null, the expected line shows which is checked first: the text
    // before the data in both parse and stringize. The validity checks return 0 for null, meaning
    // not valid, while the other calls return -1.
    const struct {
        int (*call)();
        int want;
        const char *line;
    } cases[] = {
        {[] { return VYNconfig_init_dot_decimal(nullptr); }, -1, "VYNconfig_init_dot_decimal:N> PTR_IS_NULL: data"},
        {[] { return VYNconfig_dot_decimal_parse(nullptr, nullptr); }, -1,
         "VYNconfig_dot_decimal_parse:N> PTR_IS_NULL: str"},
        {[] { return VYNconfig_dot_decimal_parse("1.1.1.1", nullptr); }, -1,
         "VYNconfig_dot_decimal_parse:N> PTR_IS_NULL: data"},
        {[] { return VYNconfig_dot_decimal_stringize(nullptr, nullptr, 16); }, -1,
         "VYNconfig_dot_decimal_stringize:N> PTR_IS_NULL: str"},
        {[] { return VYNconfig_dot_decimal_stringize(nullptr, text, 16); }, -1,
         "VYNconfig_dot_decimal_stringize:N> PTR_IS_NULL: data"},
        {[] { return VYNconfig_dot_decimal_is_valid_router_id(nullptr); }, 0,
         "VYNconfig_dot_decimal_is_valid_router_id:N> PTR_IS_NULL: data"},
        {[] { return VYNconfig_dot_decimal_is_valid_rr_cluster_id(nullptr); }, 0,
         "VYNconfig_dot_decimal_is_valid_rr_cluster_id:N> PTR_IS_NULL: data"},
        {[] { return VYNconfig_dot_decimal_cmp(nullptr, nullptr); }, -1,
         "VYNconfig_dot_decimal_cmp:N> PTR_IS_NULL: left"},
        {[] { return VYNconfig_dot_decimal_cmp(&d, nullptr); }, -1, "VYNconfig_dot_decimal_cmp:N> PTR_IS_NULL: right"},
        {[] { return VYNconfig_serialize_dot_decimal(nullptr, nullptr, nullptr); }, -1,
         "VYNconfig_serialize_dot_decimal:N> PTR_IS_NULL: object_json"},
        {[] { return VYNconfig_serialize_dot_decimal(root.get(), nullptr, nullptr); }, -1,
         "VYNconfig_serialize_dot_decimal:N> PTR_IS_NULL: attr_name"},
        {[] { return VYNconfig_serialize_dot_decimal(root.get(), "id", nullptr); }, -1,
         "VYNconfig_serialize_dot_decimal:N> PTR_IS_NULL: data"},
        {[] { return VYNconfig_deserialize_dot_decimal(nullptr, nullptr); }, -1,
         "VYNconfig_deserialize_dot_decimal:N> PTR_IS_NULL: json"},
        {[] { return VYNconfig_deserialize_dot_decimal(root.get(), nullptr); }, -1,
         "VYNconfig_deserialize_dot_decimal:N> PTR_IS_NULL: data"},
    };
    for (const auto &c : cases) {
        log_capture log;
        EXPECT_EQ(c.call(), c.want) << c.line;
        EXPECT_EQ(log.texts(), strings{std::string("<vyn_test(4242):") + c.line});
    }
    // The object is shared by all the cases, so it must still be empty after the refused serialize
    // calls.
    EXPECT_EQ(cJSON_GetArraySize(root.get()), 0);
}
