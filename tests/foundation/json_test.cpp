// The JSON value helpers: members added whole or not at all, and the reading
// macros' lines under the operation that expands them.
#include "alloc_fail.hpp"
#include "capture.hpp"

#include "foundation/json.hpp"

#include <gtest/gtest.h>

#include <string>

using vyn::test::log_capture;
namespace json = vyn::json;

namespace {

// Operations shaped like a typed value's deserialize.
int read_text(const cJSON *parent, const char *key, std::string &out)
{
    // Returns -1 from read_text itself when the member is missing or is not a string, and
    // otherwise declares text for the lines after it. The assignment to out is therefore reached
    // only on success, which is what keeps the caller's value on a refusal.
    VYN_JSON_TEXT_OR_FAIL(parent, key, text, -1);
    out = text;
    return 0;
}

int read_number(const cJSON *parent, const char *key, double &out)
{
    VYN_JSON_NUMBER_OR_FAIL(parent, key, number, -1);
    out = number;
    return 0;
}

std::string printed(const cJSON *item)
{
    const json::unique_text text = json::print(item);
    return text ? text.get() : "<none>";
}

} // namespace

TEST(json_values, adds_members_that_read_back)
{
    const json::unique_json parent = json::make_object();
    ASSERT_TRUE(json::add_text(parent.get(), "a", "text"));
    ASSERT_TRUE(json::add_text(parent.get(), "b", "vlan ", "1-3"));
    // Two empty pieces still make a member, "c":"", rather than leaving the key out.
    ASSERT_TRUE(json::add_text(parent.get(), "c", {}, {}));
    ASSERT_TRUE(json::add_number(parent.get(), "n", 42));
    json::unique_json inner = json::make_object();
    ASSERT_TRUE(json::add_text(inner.get(), "x", "y"));
    // The move hands inner over to add_item, so the finished object "o" is attached as one piece
    // under parent.
    ASSERT_TRUE(json::add_item(parent.get(), "o", std::move(inner)));
    EXPECT_EQ(printed(parent.get()), R"({"a":"text","b":"vlan 1-3","c":"","n":42,"o":{"x":"y"}})");

    log_capture log;
    std::string text;
    double number = 0;
    EXPECT_EQ(read_text(parent.get(), "b", text), 0);
    EXPECT_EQ(text, "vlan 1-3");
    EXPECT_EQ(read_number(parent.get(), "n", number), 0);
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(log.texts().empty());
}

TEST(json_values, reading_a_missing_member_or_another_type_writes_one_line_naming_the_operation)
{
    const json::unique_json parent = json::read(R"({"t":"x","n":1,"o":{}})");
    ASSERT_TRUE(parent);
    struct read_case {
        bool text;
        const char *key;
        const char *line;
    };
    // The numbers in the lines are cJSON's type bits of the member that was found: 8 is a number,
    // 16 a string and 64 an object. Reading "n" as text therefore reports 8, and reading "t" as a
    // number reports 16.
    const read_case cases[] = {
        {true, "missing", "<vyn_test(4242):read_text:N> PTR_IS_NULL: item"},
        {true, "n", "%VYN_CONFIG-E-ERR: <read_text> Bad json type, json type = 8"},
        {true, "o", "%VYN_CONFIG-E-ERR: <read_text> Bad json type, json type = 64"},
        {false, "missing", "<vyn_test(4242):read_number:N> PTR_IS_NULL: item"},
        {false, "t", "%VYN_CONFIG-E-ERR: <read_number> Bad json type, json type = 16"},
    };
    for (const read_case &c : cases) {
        log_capture log;
        // Neither "kept" nor 7 occurs in the parsed object, so a reader that wrote to its output
        // before failing would show.
        std::string text = "kept";
        double number = 7;
        const int rc = c.text ? read_text(parent.get(), c.key, text) : read_number(parent.get(), c.key, number);
        EXPECT_EQ(rc, -1) << c.key;
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(number, 7);
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.line}) << c.key;
    }
    // A null parent reads as a missing member.
    log_capture log;
    std::string text;
    EXPECT_EQ(read_text(nullptr, "t", text), -1);
    EXPECT_EQ(log.texts().size(), 1U);
}

TEST(json_values, leaves_the_parent_unchanged_when_any_allocation_fails)
{
    using vyn::test::outcome;
    const json::unique_json parent = json::read(R"({"k":"v"})");
    const std::string before = printed(parent.get());
    // Sorts one attempt by comparing the whole printed parent. A refused add counts as failed only
    // if the text equals before; a member left half added matches neither text and gives wrong.
    const auto unchanged_or_added = [&](bool added, const std::string &after) {
        if (!added)
            return printed(parent.get()) == before ? outcome::failed : outcome::wrong;
        return printed(parent.get()) == after ? outcome::succeeded : outcome::wrong;
    };
    // Puts the parent back between attempts, since each one is compared with the same before text.
    // Deleting a key that is not there does nothing in cJSON, so this also runs after a refused
    // add.
    const auto remove_added = [&] { cJSON_DeleteItemFromObject(parent.get(), "new"); };

    vyn::test::alloc_sweep([&] {
        const bool added = json::add_text(parent.get(), "new", "vlan ", "1-3");
        // Taken after the add and kept to the end of the lambda, so it covers the printing and the
        // removal but not the operation under test.
        const vyn::test::alloc_fail::hold hold;
        const outcome o = unchanged_or_added(added, R"({"k":"v","new":"vlan 1-3"})");
        remove_added();
        return o;
    });
    vyn::test::alloc_sweep([&] {
        const bool added = json::add_number(parent.get(), "new", 5);
        const vyn::test::alloc_fail::hold hold;
        const outcome o = unchanged_or_added(added, R"({"k":"v","new":5})");
        remove_added();
        return o;
    });
    EXPECT_GT(vyn::test::alloc_sweep([&] {
        // make_text runs inside the attempt, so its allocations are swept together with those of
        // add_item.
        const bool added = json::add_item(parent.get(), "new", json::make_text("x"));
        const vyn::test::alloc_fail::hold hold;
        const outcome o = unchanged_or_added(added, R"({"k":"v","new":"x"})");
        remove_added();
        return o;
    }), 1);
    // Two members at once: both, or the parent as it was.
    vyn::test::alloc_sweep([&] {
        // A parent holding "new" without "type" equals neither the before nor the after text, so a
        // half-done pair is reported as wrong.
        const bool added = json::add_texts(parent.get(), {{"new", "a"}, {"type", "b"}});
        const vyn::test::alloc_fail::hold hold;
        const outcome o = unchanged_or_added(added, R"({"k":"v","new":"a","type":"b"})");
        remove_added();
        // remove_added knows only the key "new". Without this second delete "type" would stay
        // behind and the next attempt would start from a changed parent.
        cJSON_DeleteItemFromObject(parent.get(), "type");
        return o;
    });
    // A null item is refused and nothing is added.
    EXPECT_FALSE(json::add_item(parent.get(), "new", nullptr));
    EXPECT_EQ(printed(parent.get()), before);
}
