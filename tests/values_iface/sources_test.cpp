// IP sources: validity by kind, equality, text and JSON forms.
#include "capture.hpp"
#include "iface_descs.hpp"

#include <vynconfig/values_iface.h>

#include <cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vyn::test::desc_of;
using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

using json_ptr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The type says which member of value counts, so each of these helpers sets the two together.
// Nothing here calls the library's validity check, which lets the tests build invalid sources as
// well.
ip_source address_source(const char *text)
{
    ip_source s{};
    s.type = IP_SOURCE_TYPE_ADDRESS;
    EXPECT_EQ(network_ip_parse_address(text, &s.value.address), 0) << text;
    return s;
}

ip_source id_source(const char *text)
{
    ip_source s{};
    s.type = IP_SOURCE_TYPE_DOT_DECIMAL;
    EXPECT_EQ(VYNconfig_dot_decimal_parse(text, &s.value.id), 0) << text;
    return s;
}

ip_source iface_source(const iface_desc &d)
{
    ip_source s{};
    s.type = IP_SOURCE_TYPE_IFACE;
    s.value.iface = d;
    return s;
}

// strncpy pads a short name with zeros up to the end of the field. A name that fills the field
// would be left without a terminator, so callers pass at most 35 characters.
ip_source name_source(const char *name)
{
    ip_source s{};
    s.type = IP_SOURCE_TYPE_NAME;
    std::strncpy(s.value.name, name, sizeof s.value.name);
    return s;
}

// Uses the full buffer size, since the printer refuses a smaller buffer whatever the length of the
// text. "(failed)" stands for any refusal.
std::string printed(const ip_source &s)
{
    char text[VYN_IP_SOURCE_STRLEN];
    return VYNconfig_ip_source_stringize(&s, text, sizeof text) == 0 ? text : "(failed)";
}

// cJSON allocates the text and the caller must release it, so it is copied first and then freed
// through cJSON_free, which goes through the same hooks as the allocation. A failed print gives an
// empty string.
std::string json_text(const cJSON *item)
{
    char *text = cJSON_PrintUnformatted(item);
    std::string s = text != nullptr ? text : "";
    cJSON_free(text);
    return s;
}

} // namespace

TEST(ip_source, every_kind_prints_serialises_and_reads_back)
{
    const struct {
        ip_source src;
        // Null for the 35-character name: the temporary string behind c_str() ends with its
        // initialiser, so a pointer kept here would dangle. name_source copies the bytes in time,
        // and the loop rebuilds the text.
        const char *text;
        // An address or a name can be an update source but not a router id, a dotted id is the
        // reverse, and an interface can be both.
        int update_source, router_id;
    } cases[] = {
        {address_source("192.0.2.7"), "192.0.2.7", 1, 0},
        {address_source("fe80::1%eth0"), "fe80::1%eth0", 1, 0},
        {id_source("1.1.1.1"), "1.1.1.1", 0, 1},
        {iface_source(desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 1)), "gigabitethernet 1/0/1", 1, 1},
        {iface_source(desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 3)), "loopback 3", 1, 1},
        {name_source("uplink-a"), "uplink-a", 1, 0},
        {name_source(std::string(35, 'n').c_str()), nullptr, 1, 0},
    };
    log_capture log;
    for (const auto &c : cases) {
        const std::string want = c.text != nullptr ? c.text : std::string(35, 'n');
        EXPECT_EQ(VYNconfig_ip_source_is_valid(&c.src), 1) << want;
        EXPECT_EQ(VYNconfig_ip_source_is_valid_update_source(&c.src), c.update_source) << want;
        EXPECT_EQ(VYNconfig_ip_source_is_valid_router_id(&c.src), c.router_id) << want;
        EXPECT_EQ(printed(c.src), want);

        json_ptr root(cJSON_CreateObject(), &cJSON_Delete);
        ASSERT_EQ(VYNconfig_serialize_ip_source(root.get(), "source", &c.src), 0) << want;
        EXPECT_EQ(json_text(root.get()),
                  R"({"source":{"type":)" + std::to_string(c.src.type) + R"(,"value":")" + want + R"("}})");
        // The item read here still belongs to root and is only borrowed, so root must outlive the
        // call and the item must not be deleted.
        ip_source back{};
        ASSERT_EQ(VYNconfig_deserialize_ip_source(cJSON_GetObjectItem(root.get(), "source"), &back), 0) << want;
        EXPECT_EQ(VYNconfig_ip_source_eq(&back, &c.src), 1) << want;
        EXPECT_EQ(VYNconfig_ip_source_is_default(&back), 0);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST(ip_source, a_fresh_source_is_default_invalid_and_unprintable)
{
    // Starts from a filled name source so that the initialiser has something to clear.
    ip_source s = name_source("x");
    ASSERT_EQ(VYNconfig_init_ip_source(&s), 0);
    EXPECT_EQ(VYNconfig_ip_source_get_type(&s), 0U);
    EXPECT_EQ(VYNconfig_ip_source_is_default(&s), 1);
    EXPECT_EQ(VYNconfig_ip_source_is_valid(&s), 0);
    log_capture log;
    EXPECT_EQ(printed(s), "(failed)");
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_ip_source_stringize> invalid ip source"});
}

TEST(ip_source, invalid_values_are_not_valid_and_not_printed)
{
    // The kind is set but the address stays zeroed, which makes the source invalid.
    ip_source no_address{};
    no_address.type = IP_SOURCE_TYPE_ADDRESS;
    const ip_source cases[] = {
        no_address,
        id_source("0.0.0.0"),
        iface_source(iface_desc_make(IFACE_TYPE_UNSET)),
        name_source(""),
        [] {
            ip_source s{};
            s.type = IP_SOURCE_TYPE_NAME;
            std::memset(s.value.name, 'n', sizeof s.value.name); // no terminator within the field
            return s;
        }(),
        [] {
            ip_source s{};
            // 5 is one past the name kind, 4.
            s.type = 5;
            return s;
        }(),
    };
    for (const ip_source &s : cases) {
        log_capture log;
        EXPECT_EQ(VYNconfig_ip_source_is_valid(&s), 0) << s.type;
        EXPECT_EQ(VYNconfig_ip_source_is_valid_update_source(&s), 0) << s.type;
        EXPECT_EQ(printed(s), "(failed)");
        EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_ip_source_stringize> invalid ip source"});
        json_ptr root(cJSON_CreateObject(), &cJSON_Delete);
        // printed() has already left a line, so the capture is emptied before the serialiser runs.
        // The serialiser calls the same printer, which logs its own reason first; hence only the
        // last line is compared below.
        log.clear();
        EXPECT_EQ(VYNconfig_serialize_ip_source(root.get(), "source", &s), -1);
        // A source that cannot be printed must leave the parent object without a member, not with
        // a half-filled one.
        EXPECT_EQ(root->child, nullptr);
        EXPECT_EQ(log.texts().back(), "%VYN_CONFIG-E-ERR: <VYNconfig_serialize_ip_source> "
                                      "VYNconfig_ip_source_stringize failed");
    }
}

TEST(ip_source, equality_follows_the_kind)
{
    // Two invalid addresses count as equal even when their bytes differ, while a valid and an
    // invalid one do not.
    ip_source bad_a{}, bad_b{};
    bad_a.type = bad_b.type = IP_SOURCE_TYPE_ADDRESS;
    bad_b.value.address.family = 9; // another invalid address
    const ip_source gi = iface_source(desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 1));
    // A loopback carries no unit: one on another unit is the same interface.
    const ip_source lo = iface_source(desc_of(IFACE_TYPE_LOOPBACK, 0, 0, 3));
    const ip_source lo_unit = iface_source(desc_of(IFACE_TYPE_LOOPBACK, 2, 0, 3));
    const struct {
        ip_source l, r;
        int eq;
    } cases[] = {
        {bad_a, bad_b, 1},
        {address_source("10.0.0.1"), address_source("10.0.0.1"), 1},
        {address_source("10.0.0.1"), address_source("10.0.0.2"), 0},
        {address_source("10.0.0.1"), bad_a, 0},
        {id_source("10.0.0.1"), id_source("10.0.0.1"), 1},
        {id_source("10.0.0.1"), address_source("10.0.0.1"), 0},
        {lo, lo_unit, 1},
        {gi, iface_source(desc_of(IFACE_TYPE_PORT_GIG, 1, 0, 2)), 0},
        {name_source("a"), name_source("a"), 1},
        {name_source("a"), name_source("b"), 0},
        {ip_source{}, ip_source{}, 1},
        {ip_source{5, {}}, ip_source{5, {}}, 0}, // an unknown type compares by nothing
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VYNconfig_ip_source_eq(&c.l, &c.r), c.eq) << printed(c.l) << " vs " << printed(c.r);
        // The sides are swapped to show that the order of the arguments does not matter.
        EXPECT_EQ(VYNconfig_ip_source_eq(&c.r, &c.l), c.eq);
    }
    log_capture log;
    // A null side gives 0, the same as "different"; only the log line, which names the side, tells
    // the two apart.
    EXPECT_EQ(VYNconfig_ip_source_eq(nullptr, &gi), 0);
    EXPECT_EQ(VYNconfig_ip_source_eq(&gi, nullptr), 0);
    EXPECT_EQ(log.texts(), (strings{"<vyn_test(4242):VYNconfig_ip_source_eq:N> PTR_IS_NULL: l",
                                    "<vyn_test(4242):VYNconfig_ip_source_eq:N> PTR_IS_NULL: r"}));
}

TEST(ip_source, a_buffer_below_48_bytes_fails_without_a_line)
{
    const ip_source s = name_source("x");
    char text[VYN_IP_SOURCE_STRLEN];
    log_capture log;
    // The text "x" would fit in two bytes, yet 47 is refused: the size is checked against a fixed
    // minimum, not against what this source needs.
    EXPECT_EQ(VYNconfig_ip_source_stringize(&s, text, 47), -1);
    // This form takes the buffer first and returns it, or null on failure, so the call can stand
    // directly where a string is wanted.
    EXPECT_EQ(VYNconfig_ip_stringize_source(text, &s, 47), nullptr);
    EXPECT_EQ(VYNconfig_ip_stringize_source(text, &s, sizeof text), text);
    EXPECT_STREQ(text, "x");
    EXPECT_TRUE(log.texts().empty());
}

TEST(ip_source_json, refuses_missing_mistyped_and_unreadable_members)
{
    const struct {
        const char *json;
        const char *line;
    } cases[] = {
        {R"({"value":"1.1.1.1"})", "cJSON_GetObjectItem failed"},
        {R"({"type":"2","value":"1.1.1.1"})", "type_json is not number"},
        {R"({"type":2})", "cJSON_GetStringValue failed"},
        {R"({"type":2,"value":5})", "cJSON_GetStringValue failed"},
        {R"({"type":1,"value":"10.0.0.256"})", "network_ip_parse_address failed"},
        {R"({"type":2,"value":"1.1.1"})", "VYNconfig_dot_decimal_parse failed"},
        {R"({"type":4,"value":""})", "invalid name"},
        {R"({"type":4,"value":"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"})", "invalid name"},
        {R"({"type":0,"value":""})", "invalid type"},
        {R"({"type":5,"value":"x"})", "invalid type"},
        {R"({"type":2.5,"value":"1.1.1.1"})", "invalid type"},
        {R"({"type":4294967297,"value":"1.1.1.1"})", "invalid type"},
    };
    for (const auto &c : cases) {
        log_capture log;
        json_ptr object(cJSON_Parse(c.json), &cJSON_Delete);
        ASSERT_NE(object, nullptr) << c.json;
        // The target holds a name beforehand and must end up as the default source. A failed read
        // resets it, and does not keep the old value as the failed text parsers do.
        ip_source s = name_source("kept?");
        EXPECT_EQ(VYNconfig_deserialize_ip_source(object.get(), &s), -1) << c.json;
        EXPECT_EQ(VYNconfig_ip_source_is_default(&s), 1) << c.json;
        EXPECT_EQ(log.texts(), strings{std::string("%VYN_CONFIG-E-ERR: <VYNconfig_deserialize_ip_source> ") +
                                       c.line})
            << c.json;
    }
}

TEST(ip_source_json, an_unknown_interface_name_is_refused)
{
    log_capture log;
    json_ptr object(cJSON_Parse(R"({"type":3,"value":"nonsense 1"})"), &cJSON_Delete);
    ip_source s{};
    EXPECT_EQ(VYNconfig_deserialize_ip_source(object.get(), &s), -1);
    const strings lines = log.texts();
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged. Only the last line is compared, since the interface parser may log before it.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "%VYN_CONFIG-E-ERR: <VYNconfig_deserialize_ip_source> VYNconfig_iface_parse_desc failed");
}

TEST(ip_source_json, a_failed_allocation_leaves_the_parent_unchanged)
{
    const ip_source s = name_source("uplink");
    // The parent is created before the hooks are swapped; afterwards its own allocation would fail
    // too.
    json_ptr root(cJSON_CreateObject(), &cJSON_Delete);
    log_capture log;
    // Every cJSON allocation now returns null. The null second member leaves cJSON with the
    // standard free.
    cJSON_Hooks no_memory{[](size_t) -> void * { return nullptr; }, nullptr};
    cJSON_InitHooks(&no_memory);
    const int rc = VYNconfig_serialize_ip_source(root.get(), "source", &s);
    // The hooks are global to the process. They are restored before the checks and before root is
    // destroyed, so a failing check cannot leave later tests without memory.
    cJSON_InitHooks(nullptr);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(root->child, nullptr);
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_serialize_ip_source> cJSON_CreateObject failed"});
}
