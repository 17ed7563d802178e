// AAA method lists: every list through the same cases (keywords, validity,
// text, JSON and its member order, the reader's refusals), then RADIUS
// usage words.
#include "capture.hpp"

#include <vynconfig/services/aaa.h>

#include <cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// Declared but not defined, so a list type without its own specialization fails to compile instead
// of being tested against nothing.
template <class T>
struct list;

// P is pasted in front of the function names, so it must end in an underscore:
// VYNconfig_aaa_auth_login_ gives VYNconfig_aaa_auth_login_methods_init and
// VYNconfig_aaa_auth_login_method_parse. #P keeps the same prefix as text for the expected log
// lines. The words must stand in code order, because the word at index i is taken to have code i +
// 1.
#define VYN_TEST_LIST(P, T, what_, object_, many_, repeats_, ...)                                  \
    template <>                                                                                    \
    struct list<T> {                                                                               \
        static constexpr auto init = P##methods_init;                                              \
        static constexpr auto is_default = P##methods_is_default;                                  \
        static constexpr auto is_valid = P##methods_is_valid;                                      \
        static constexpr auto parse = P##method_parse;                                             \
        static constexpr auto stringize = P##method_stringize;                                     \
        static constexpr auto text = P##methods_stringize;                                         \
        static constexpr auto serialize = P##methods_serialize;                                    \
        static constexpr auto deserialize = P##methods_deserialize;                                \
        static constexpr const char *prefix = #P;                                                  \
        static constexpr const char *what = what_;                                                 \
        static constexpr const char *object = object_;                                             \
        static constexpr const char *many = many_;                                                 \
        static constexpr bool repeats_matter = repeats_;                                           \
        static inline const strings words{__VA_ARGS__};                                            \
    }

// Codes belong to one list only: tacacs is 3 here, 2 in the accounting login list and 1 in the
// commands list.
VYN_TEST_LIST(VYNconfig_aaa_auth_login_, aaa_auth_login_methods, "authentication login", "aaa_login_methods",
              "many AAA login methods", true, "local", "radius", "tacacs", "ldap");
VYN_TEST_LIST(VYNconfig_aaa_auth_enable_, aaa_auth_enable_methods, "authentication enable", "aaa_enable_methods",
              "many AAA enable methods", true, "enable", "radius", "tacacs", "ldap");
VYN_TEST_LIST(VYNconfig_aaa_acnt_login_, aaa_acnt_login_methods, "accounting login", "aaa_login_methods",
              "many AAA login methods", true, "radius", "tacacs");
// With a single word this list has one slot, which is why the tests below check the size before
// they touch a second or third method.
VYN_TEST_LIST(VYNconfig_aaa_acnt_commands_, aaa_acnt_commands_methods, "accounting commands",
              "aaa_commands_methods", "many AAA commands methods", false, "tacacs");
VYN_TEST_LIST(VYNconfig_aaa_authorization_, aaa_authorization_methods, "authorization",
              "aaa_authorization_methods", "many AAA authorization methods", true, "local", "tacacs");

using json_ptr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The pointer owns the whole tree and frees it with cJSON_Delete. Text that is not JSON gives a
// null pointer, for which no deleter runs.
json_ptr read_json(const std::string &text)
{
    return json_ptr(cJSON_Parse(text.c_str()), &cJSON_Delete);
}

// cJSON allocates the printed text, so it is copied first and then given back with cJSON_free. The
// value must be printable, since a null text cannot become a std::string.
std::string printed(const cJSON *j)
{
    char *text = cJSON_PrintUnformatted(j);
    std::string s = text;
    cJSON_free(text);
    return s;
}

// {"a":{},"b":{}} for the words given.
std::string object_of(const strings &words)
{
    // The size is 1 only while the opening brace stands alone, so the first word gets no comma.
    // For local and radius the result is {"local":{},"radius":{}}.
    std::string s = "{";
    for (const auto &w : words)
        s += (s.size() > 1 ? ",\"" : "\"") + w + "\":{}";
    return s + "}";
}

template <class T>
class aaa_list : public ::testing::Test {
protected:
    using L = list<T>;
    // The number of slots, which holds as long as the struct is nothing but its array of uint32_t
    // codes. The keyword test asserts that it equals the number of words.
    static constexpr size_t capacity = sizeof(T) / sizeof(uint32_t);

    // The list holding every method once, in table order.
    static T all()
    {
        // For a list of four slots this gives {1, 2, 3, 4}, with no 0 left to end it early.
        T m;
        L::init(&m);
        for (size_t i = 0; i < capacity; ++i)
            m.methods[i] = static_cast<uint32_t>(i + 1);
        return m;
    }
};

using lists = ::testing::Types<aaa_auth_login_methods, aaa_auth_enable_methods, aaa_acnt_login_methods,
                               aaa_acnt_commands_methods, aaa_authorization_methods>;
// Every TYPED_TEST of this suite runs once for each type in lists, so a new list needs both a
// VYN_TEST_LIST line and an entry there.
TYPED_TEST_SUITE(aaa_list, lists);

} // namespace

TYPED_TEST(aaa_list, every_method_keyword_reads_and_prints_back)
{
    using L = list<TypeParam>;
    ASSERT_EQ(L::words.size(), this->capacity);
    // Codes start at 1 because 0 marks an empty slot. The 99 is no code of any list, so a parse
    // that wrote nothing would show.
    for (uint32_t code = 1; code <= L::words.size(); ++code) {
        uint32_t read = 99;
        EXPECT_EQ(L::parse(L::words[code - 1].c_str(), &read), 0);
        EXPECT_EQ(read, code);
        EXPECT_EQ(L::stringize(code), L::words[code - 1]);
    }
    log_capture log;
    uint32_t read = 99;
    // Keywords are matched with their case. A failed parse sets the code to 0, unlike the RADIUS
    // usage parse below, which leaves it alone.
    EXPECT_EQ(L::parse("Local", &read), -1);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(L::stringize(0), nullptr);
    EXPECT_EQ(L::stringize(9), nullptr);
    const std::string fn = std::string{"<"} + L::prefix;
    // Three calls fail but one of them, stringize(0), is silent: 0 is an empty slot and no error.
    // The exact comparison would catch an added line for it.
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: " + fn + "method_parse> unknown AAA " + L::what + " method: 'Local'",
        "%VYN_CONFIG-E-ERR: " + fn + "method_stringize> unknown AAA " + L::what + " method: '9'",
    }));
}

TYPED_TEST(aaa_list, an_empty_list_is_default_valid_and_has_no_text_or_members)
{
    using L = list<TypeParam>;
    TypeParam m;
    // Filling with 0xff first makes the checks below depend on init clearing the slots.
    std::memset(&m, 0xff, sizeof m);
    ASSERT_EQ(L::init(&m), 0);
    EXPECT_EQ(L::is_default(&m), 1);
    EXPECT_EQ(L::is_valid(&m), 1);
    // The old content shows that an empty list still writes a terminator.
    char text[4] = "xyz";
    EXPECT_EQ(L::text(&m, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    json_ptr j(cJSON_CreateObject(), &cJSON_Delete);
    EXPECT_EQ(L::serialize(j.get(), &m), 0);
    EXPECT_EQ(printed(j.get()), "{}");
}

TYPED_TEST(aaa_list, a_full_list_prints_and_stores_its_methods_in_order)
{
    using L = list<TypeParam>;
    const TypeParam m = this->all();
    EXPECT_EQ(L::is_default(&m), 0);
    EXPECT_EQ(L::is_valid(&m), 1);
    std::string want;
    for (const auto &w : L::words)
        want += w + " ";
    // Exactly the text and its terminator. For "radius tacacs " that is 14 characters and 15
    // bytes, so the call with one byte less has to fail.
    std::vector<char> text(want.size() + 1);
    EXPECT_EQ(L::text(&m, text.data(), text.size()), 0);
    EXPECT_EQ(text.data(), want);
    {
        log_capture log;
        EXPECT_EQ(L::text(&m, text.data(), text.size() - 1), -1);
        EXPECT_EQ(log.texts().back(), std::string{"<vyn_test(4242):"} + L::prefix + "methods_stringize:N> PTR_IS_NULL: end");
    }
    json_ptr j(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(L::serialize(j.get(), &m), 0);
    EXPECT_EQ(printed(j.get()), object_of(L::words));
    TypeParam back;
    // The 0xff fill means the byte comparison below succeeds only if the reader wrote every slot.
    std::memset(&back, 0xff, sizeof back);
    ASSERT_EQ(L::deserialize(j.get(), &back), 0);
    EXPECT_EQ(std::memcmp(&back, &m, sizeof m), 0);
}

TYPED_TEST(aaa_list, the_reader_keeps_member_order_and_clears_what_follows)
{
    using L = list<TypeParam>;
    // Starting from a full list shows the clearing. For the login list {1, 2, 3, 4}, reading
    // {"ldap":{}} must give {4, 0, 0, 0}.
    TypeParam m = this->all();
    const auto j = read_json(object_of({L::words.back()}));
    ASSERT_EQ(L::deserialize(j.get(), &m), 0);
    EXPECT_EQ(m.methods[0], L::words.size());
    for (size_t i = 1; i < this->capacity; ++i)
        EXPECT_EQ(m.methods[i], 0u);
    // Order can only be told with two words or more. Reversed members must come back reversed, so
    // the list keeps the order of the object and not that of the keyword table.
    if (L::words.size() > 1) {
        const strings reversed(L::words.rbegin(), L::words.rend());
        ASSERT_EQ(L::deserialize(read_json(object_of(reversed)).get(), &m), 0);
        json_ptr out(cJSON_CreateObject(), &cJSON_Delete);
        ASSERT_EQ(L::serialize(out.get(), &m), 0);
        EXPECT_EQ(printed(out.get()), object_of(reversed));
    }
}

TYPED_TEST(aaa_list, refused_objects_leave_the_list_untouched)
{
    using L = list<TypeParam>;
    // One member more than there are slots. The repeated name is kept by cJSON as a separate
    // member, so the count is what exceeds the list.
    strings too_many = L::words;
    too_many.push_back(L::words[0]);
    const std::string fn = std::string{"<"} + L::prefix + "methods_deserialize> ";
    // The numbers in the expected lines are cJSON's type values: 16 is a string and 32 an array.
    const struct {
        std::string json;
        std::string line;
    } cases[] = {
        {object_of(too_many), "%VYN_CONFIG-D-DBG: " + fn + L::many},
        {"{\"" + L::words[0] + "\":\"x\"}",
         "%VYN_CONFIG-D-DBG: " + fn + "unknown subelement type in '" + L::object + "' object(16)"},
        {"{\"none\":{}}",
         "%VYN_CONFIG-E-ERR: " + fn + "unknown AAA " + L::what + " method: 'none'"},
        {"[{}]", "%VYN_CONFIG-E-ERR: " + fn + "Bad json type, json type = 32"},
    };
    for (const auto &c : cases) {
        TypeParam m = this->all();
        // The list starts full and is compared with this copy, so a reader that stored methods
        // before it found the bad member would be caught.
        const TypeParam before = m;
        log_capture log;
        EXPECT_EQ(L::deserialize(read_json(c.json).get(), &m), -1) << c.json;
        EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0) << c.json;
        ASSERT_FALSE(log.texts().empty()) << c.json;
        EXPECT_EQ(log.texts().back(), c.line);
    }
}

TYPED_TEST(aaa_list, a_repeated_method_makes_the_list_invalid)
{
    using L = list<TypeParam>;
    // One method alone is valid and {1, 1} is not. {1, 0, 1} is valid again, because the check for
    // repeats ends at the first 0.
    TypeParam m{};
    m.methods[0] = 1;
    if (this->capacity > 1) {
        m.methods[1] = 1;
        EXPECT_EQ(L::is_valid(&m), 0);
        // After the first 0 nothing counts.
        m.methods[1] = 0;
        if (this->capacity > 2) {
            m.methods[2] = 1;
            EXPECT_EQ(L::is_valid(&m), 1);
        }
    }
    EXPECT_EQ(L::is_valid(&m), 1);
    // Capture starts after the valid calls, so the five lines counted are one for each null
    // argument below.
    log_capture log;
    EXPECT_EQ(L::is_valid(nullptr), -1);
    EXPECT_EQ(L::is_default(nullptr), -1);
    EXPECT_EQ(L::init(nullptr), -1);
    EXPECT_EQ(L::serialize(nullptr, &m), -1);
    EXPECT_EQ(L::deserialize(nullptr, &m), -1);
    EXPECT_EQ(log.texts().size(), 5u);
}

TEST(aaa_list_cmp, accounting_lists_compare_as_bytes)
{
    // The lists a and c differ in both slots, and x and z in their only one. The tests ask only
    // for zero or nonzero, not for a sign.
    aaa_acnt_login_methods a{{1, 2}}, b{{1, 2}}, c{{2, 0}};
    EXPECT_EQ(VYNconfig_aaa_acnt_login_methods_cmp(&a, &b), 0);
    EXPECT_NE(VYNconfig_aaa_acnt_login_methods_cmp(&a, &c), 0);
    aaa_acnt_commands_methods x{{1}}, y{{1}}, z{{0}};
    EXPECT_EQ(VYNconfig_aaa_acnt_commands_methods_cmp(&x, &y), 0);
    EXPECT_NE(VYNconfig_aaa_acnt_commands_methods_cmp(&x, &z), 0);
    log_capture log;
    EXPECT_EQ(VYNconfig_aaa_acnt_commands_methods_cmp(&x, nullptr), -1);
}

TEST(aaa_list_text, the_login_list_reads_as_its_keywords_each_with_a_blank)
{
    // Codes 2 and 1 print as radius and local in list order. The 0 in the third slot ends the
    // list, so the 4 after it never appears as ldap.
    aaa_auth_login_methods m{{2, 1, 0, 4}};
    char text[32];
    ASSERT_EQ(VYNconfig_aaa_auth_login_methods_stringize(&m, text, sizeof text), 0);
    EXPECT_STREQ(text, "radius local ");
    aaa_acnt_commands_methods t{{1}};
    ASSERT_EQ(VYNconfig_aaa_acnt_commands_methods_stringize(&t, text, sizeof text), 0);
    EXPECT_STREQ(text, "tacacs ");
    // A code without a keyword cannot be printed.
    m.methods[1] = 7;
    log_capture log;
    EXPECT_EQ(VYNconfig_aaa_auth_login_methods_stringize(&m, text, sizeof text), -1);
    EXPECT_EQ(log.texts().back(), "<vyn_test(4242):VYNconfig_aaa_auth_login_methods_stringize:N> PTR_IS_NULL: method");
}

TEST(radius_server_usage, words_both_ways)
{
    // The word at index 0 has code 1, and the codes on both sides of the range, 0 and 7, give
    // null.
    const char *words[] = {"all", "aaa", "auth", "acct", "pptp", "l2tp"};
    for (uint32_t code = 1; code <= 6; ++code) {
        uint32_t read = 0;
        EXPECT_EQ(VYNconfig_access_radius_server_usage_parse(words[code - 1], &read), 0);
        EXPECT_EQ(read, code);
        EXPECT_STREQ(VYNconfig_access_radius_server_usage_stringize(code), words[code - 1]);
    }
    // A refused word must leave the earlier value in place, here 5.
    uint32_t read = 5;
    EXPECT_EQ(VYNconfig_access_radius_server_usage_parse("any", &read), -1);
    EXPECT_EQ(read, 5u);
    EXPECT_EQ(VYNconfig_access_radius_server_usage_stringize(0), nullptr);
    EXPECT_EQ(VYNconfig_access_radius_server_usage_stringize(7), nullptr);
    // This function answers with the word "invalid" outside codes 1 to 4, where the configuration
    // function above gives null.
    const char *bras[] = {"invalid", "sessions auth", "sessions acct", "services auth", "services acct", "invalid"};
    for (uint32_t code = 0; code < 6; ++code)
        EXPECT_STREQ(VYNinfo_bras_radius_server_usage_stringize(code), bras[code]);
}
