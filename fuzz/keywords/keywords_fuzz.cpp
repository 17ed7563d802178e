// Every keyword parser and stringizer of the registry, and the structured
// name parsers. The first byte picks the parser. A keyword parser's result
// and stored code follow its table (its rows for a known word, its rules
// for any other text), and what it reads prints back to itself; a
// structured name that parses prints back to a text that reads to the same
// record. Nothing reads or writes out of bounds under the sanitizers.
#include "fuzz_input.hpp"

#include "keywords/registry.hpp"

#include <vynconfig/keywords.h>

#include "network.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using vyn::keywords::parser_shape;
using vyn::keywords::setting;
namespace kw = vyn::kw;

// A fill pattern put in the result before a parse, so that a code the parser left alone can be
// told from one it stored.
constexpr uint32_t untouched = 0x5a5a5a5au;

// Checks a parser that returns a status and stores its code through a pointer. A text matching a
// readable row is held to that row; any other text is held to the table's rule for unknown words.
void stored_parser(const setting &s, const std::string &text)
{
    const kw::rules &rules = *s.table.rules;
    uint32_t code = untouched;
    const int rc = s.parse(text.c_str(), &code);
    kw::row_view r{};
    if (vyn::keywords::readable_row(s, text, r)) {
        VYN_FUZZ_ASSERT(rc == 0);
        // A table whose rules do not store still succeeds on a known word, but the fill pattern
        // must survive the call.
        VYN_FUZZ_ASSERT(code == (rules.store ? static_cast<uint32_t>(r.code) : untouched));
        // Without a store, code holds only the fill pattern, so there is nothing to print. The
        // printed word is compared with the text only where read_alike holds for the rows of that
        // code.
        if (s.stringize != nullptr && rules.store && vyn::keywords::printable_rows(s, r.code).read_alike) {
            const char *printed = s.stringize(static_cast<int32_t>(code));
            VYN_FUZZ_ASSERT(printed != nullptr && text == printed);
        }
        return;
    }
    // The marker is compared as unsigned, like the stored code: a marker of -1 is expected as
    // 0xffffffff.
    const uint32_t marker = static_cast<uint32_t>(rules.marker);
    // The four rules pair a status with a store: fail and fail_store return the table's failure
    // value, store and keep return 0; fail_store and store write the marker, the other two write
    // nothing.
    switch (rules.unknown_word) {
    case kw::on_unknown_word::fail:
        VYN_FUZZ_ASSERT(rc == rules.failure && code == untouched);
        break;
    case kw::on_unknown_word::fail_store:
        VYN_FUZZ_ASSERT(rc == rules.failure && code == marker);
        break;
    case kw::on_unknown_word::store:
        VYN_FUZZ_ASSERT(rc == 0 && code == marker);
        break;
    case kw::on_unknown_word::keep:
        VYN_FUZZ_ASSERT(rc == 0 && code == untouched);
        break;
    }
}

// Here the code is the return value itself, so failure shares its range with the codes. The row is
// looked up first, so a known word must give its own code even if that equals the failure value.
void returned_parser(const setting &s, const std::string &text)
{
    const int code = s.parse_code(text.c_str());
    kw::row_view r{};
    if (vyn::keywords::readable_row(s, text, r)) {
        VYN_FUZZ_ASSERT(code == r.code);
    } else if (code != s.failure) {
        // Not a name: only a type number written in decimal digits (the
        // ICMP types).
        VYN_FUZZ_ASSERT(code >= 0 && code <= 255 && !text.empty());
        VYN_FUZZ_ASSERT(text.find_first_not_of("0123456789") == std::string::npos);
        // Leading zeros are fine, as "007" must give 7. A number too long for strtoul saturates
        // instead of wrapping, so it cannot match a code up to 255.
        VYN_FUZZ_ASSERT(std::strtoul(text.c_str(), nullptr, 10) == static_cast<unsigned long>(code));
    }
}

// Any code prints as a keyword of the table or not at all.
void stringizer(const setting &s, int32_t code)
{
    const char *printed = s.stringize(code);
    // Null and "invalid" both count as no name and are accepted for any code.
    if (printed == nullptr || std::strcmp(printed, "invalid") == 0)
        return;
    bool listed = false;
    // Several rows may share a code, so the search goes on until one matches both code and word.
    // Rows marked parse_only must not be printed, and rows with a null keyword are passed over.
    for (std::size_t i = 0; i < s.table.size && !listed; ++i) {
        const kw::row_view r = s.table.row_at(i);
        listed = r.code == code && r.use != kw::parse_only && r.keyword.data() != nullptr && r.keyword == printed;
    }
    VYN_FUZZ_ASSERT(listed);
}

// Needs at least sizeof(network_ip_prefix) readable bytes. They are copied into a real record
// first, so the caller's bytes need no alignment.
std::string prefix_text(const unsigned char *bytes)
{
    network_ip_prefix p;
    std::memcpy(&p, bytes, sizeof p);
    char text[NETWORK_IP_PREFIX_TEXT_SIZE];
    VYN_FUZZ_ASSERT(network_ip_stringize_prefix(&p, text, sizeof text) == 0);
    return text;
}

// Rebuilds an accepted text as the printed area, one blank and the printed prefix, then requires
// the second reading to give the same area and prefix.
void ospf_summary(const std::string &text)
{
    dot_decimal area{{0x5a, 0x5a, 0x5a, 0x5a}};
    network_ip_prefix summary;
    const int rc = VYNconfig_routing_ospf_summary_parse(text.c_str(), &area, &summary);
    VYN_FUZZ_ASSERT(rc == 0 || rc == -2 || rc == -3 || rc == -4);
    if (rc != 0)
        return;
    char area_text[VYN_DOT_DECIMAL_STRLEN];
    VYN_FUZZ_ASSERT(VYNconfig_dot_decimal_stringize(&area, area_text, sizeof area_text) == 0);
    const std::string again = std::string(area_text) + " " + prefix_text(reinterpret_cast<unsigned char *>(&summary));
    dot_decimal area2;
    network_ip_prefix summary2;
    VYN_FUZZ_ASSERT(VYNconfig_routing_ospf_summary_parse(again.c_str(), &area2, &summary2) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&area, &area2, sizeof area) == 0);
    VYN_FUZZ_ASSERT(network_ip_prefix_eq(&summary, &summary2) == 1);
}

// Rebuilds the name from its record: a local "a" with any, protocol "tcp" and port 80 becomes "a l
// any tcp 80".
void ike_subnet(const std::string &text)
{
    ike_subnet_name n;
    if (VYNconfig_ike_subnet_name_parse(text.c_str(), &n) != 0)
        return;
    VYN_FUZZ_ASSERT(std::strlen(n.name) > 0 && std::strlen(n.name) < sizeof n.name);
    VYN_FUZZ_ASSERT(std::strlen(n.protocol) < sizeof n.protocol);
    // A port of -1 stands for no port, while 0 is a real one and is written back. The any and
    // dynamic flags exclude each other.
    VYN_FUZZ_ASSERT(n.port >= -1 && n.port <= 65535 && n.any + n.dynamic <= 1);
    std::string again = std::string(n.name) + (n.local ? " l " : " r ");
    again += n.any ? "any" : n.dynamic ? "dynamic" : prefix_text(n.prefix);
    if (n.protocol[0] != '\0')
        again += std::string(" ") + n.protocol;
    if (n.port >= 0)
        again += " " + std::to_string(n.port);
    ike_subnet_name m;
    VYN_FUZZ_ASSERT(VYNconfig_ike_subnet_name_parse(again.c_str(), &m) == 0);
    // The whole record is compared, so the parser must also fill the bytes behind each terminator
    // the same way on both calls.
    VYN_FUZZ_ASSERT(std::memcmp(&n, &m, sizeof n) == 0);
}

void access_profile(const std::string &text, bool user)
{
    char name[40];
    std::memset(name, 0x5a, sizeof name);
    const int rc = user ? VYNconfig_ike_access_profile_user_parse(text.c_str(), name)
                        : VYNconfig_ike_access_profile_name_parse(text.c_str(), name);
    if (rc != 0) {
        VYN_FUZZ_ASSERT(static_cast<unsigned char>(name[0]) == 0x5a);
        return;
    }
    const std::size_t length = std::strlen(name);
    VYN_FUZZ_ASSERT(length > 0 && length <= 31 && text.find(name) != std::string::npos);
    // The longest name is 31 characters with its terminator at index 31, so index 32 is the first
    // byte the parser must not touch.
    VYN_FUZZ_ASSERT(static_cast<unsigned char>(name[32]) == 0x5a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto all = vyn::keywords::settings();
    const std::size_t choices = all.size() + 4;
    // Picks below all.size() are registry settings and the last four are the structured parsers:
    // with 50 settings, byte 52 gives case 2.
    const std::size_t pick = vyn::fuzz::take_byte(data, size) % choices;
    const std::string text = vyn::fuzz::text(data, size);
    if (pick >= all.size()) {
        switch (pick - all.size()) {
        case 0:
            ospf_summary(text);
            break;
        case 1:
            ike_subnet(text);
            break;
        case 2:
            access_profile(text, false);
            break;
        default:
            access_profile(text, true);
            break;
        }
        return 0;
    }
    const setting &s = all[pick];
    if (s.rows_from_plugin)
        return 0; // the plugin's own rows: not the library's to check
    // A setting of any other shape has no parser check and goes straight on to its stringizer.
    if (s.shape == parser_shape::stores)
        stored_parser(s, text);
    else if (s.shape == parser_shape::returns)
        returned_parser(s, text);
    if (s.stringize != nullptr) {
        int32_t code = 0;
        // The text's first bytes double as an arbitrary code, with zeros left where it is shorter
        // than four. Its length serves as a second, small code, likelier to be one the table
        // lists.
        std::memcpy(&code, text.data(), std::min(text.size(), sizeof code));
        stringizer(s, code);
        stringizer(s, static_cast<int32_t>(text.size()));
    }
    return 0;
}
