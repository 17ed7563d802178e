// Match operands and the IP and MAC wildcards: what parses prints back and
// reads again to the same record; a refusal leaves the record untouched;
// a print never writes past its size.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cstring>

namespace {

// The parser and printer are template arguments, so one body serves each operand record that has a
// type member.
template <class Record, int (*Parse)(const char *, Record *), int (*Print)(const Record *, char *, size_t)>
void operand_round_trip(const std::string &text, std::uint8_t type, std::size_t out_size)
{
    Record m;
    std::memset(&m, 0x5a, sizeof m);
    // The type is set before parsing and is part of the bytes a refusal must leave alone.
    m.type = type;
    const Record before = m;
    if (Parse(text.c_str(), &m) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&m, &before, sizeof m) == 0);
        return;
    }
    char printed[VYN_MATCH_DATA_STRLEN];
    VYN_FUZZ_ASSERT(Print(&m, printed, sizeof printed) == 0);
    // This record starts from zeros while m started from 0x5a. The byte comparison therefore holds
    // only if the parser writes every byte apart from the type, including unused ones.
    Record again{};
    again.type = type;
    VYN_FUZZ_ASSERT(Parse(printed, &again) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&m, &again, sizeof m) == 0);
    auto bounded = vyn::fuzz::exact_buffer(out_size);
    const int rc = Print(&m, bounded.data(), out_size);
    // The terminator needs room as well: a text of 9 characters fits in 10 bytes, while a size of
    // 9 must give -1.
    VYN_FUZZ_ASSERT(rc == (std::strlen(printed) < out_size ? 0 : -1));
    // A refused print must not write even a terminator or a partial text. With size 0 the buffer
    // is empty and only the return code is checked.
    if (rc != 0)
        for (char c : bounded)
            VYN_FUZZ_ASSERT(c == '\x5a');
}

void ip_wildcard_round_trip(const std::string &text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return;
    ip_address_wildcard w{};
    if (VYNconfig_ip_address_wildcard_parse(text.substr(0, blank).c_str(), text.substr(blank + 1).c_str(), &w) != 0)
        return;
    char a[VYN_DOT_DECIMAL_STRLEN], m[VYN_DOT_DECIMAL_STRLEN];
    VYN_FUZZ_ASSERT(VYNconfig_ip_address_wildcard_stringize(&w, a, sizeof a, m, sizeof m) == 0);
    ip_address_wildcard again{};
    VYN_FUZZ_ASSERT(VYNconfig_ip_address_wildcard_parse(a, m, &again) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_ip_address_wildcard_is_eq(&w, &again) == 1);
}

void mac_wildcard_round_trip(const std::string &text)
{
    mac_address_wildcard w;
    if (!vyn::fuzz::parse_or_unchanged(text, w, VYNconfig_mac_address_wildcard_parse))
        return;
    char printed[NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE];
    VYN_FUZZ_ASSERT(VYNconfig_mac_address_wildcard_stringize(&w, printed, sizeof printed) == 0);
    mac_address_wildcard again{};
    VYN_FUZZ_ASSERT(VYNconfig_mac_address_wildcard_parse(printed, &again) == 0);
    // is_set is checked on its own, so the test does not depend on the compare function looking at
    // it.
    VYN_FUZZ_ASSERT(VYNconfig_mac_address_wildcard_compare(&w, &again) == 0 && again.is_set == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Both bytes are taken before the text is built, so they never become part of it. The type
    // runs from 0 to 5.
    const std::uint8_t type = vyn::fuzz::take_byte(data, size) % 6;
    // The range is 0 to VYN_MATCH_DATA_STRLEN + 1, which covers an empty buffer and one larger
    // than the full-size one.
    const std::size_t out_size = vyn::fuzz::take_byte(data, size) % (VYN_MATCH_DATA_STRLEN + 2);
    const std::string text = vyn::fuzz::text(data, size);

    operand_round_trip<match_address, VYNconfig_match_address_data_parse, VYNconfig_match_address_stringize_data>(
        text, type, out_size);
    operand_round_trip<match_address_port, VYNconfig_match_address_port_data_parse,
                       VYNconfig_match_address_port_stringize_data>(text, type, out_size);
    operand_round_trip<match_port, VYNconfig_match_port_data_parse, VYNconfig_match_port_stringize_data>(text, type,
                                                                                                       out_size);
    operand_round_trip<match_mac, VYNconfig_match_mac_data_parse, VYNconfig_match_mac_stringize_data>(text, type,
                                                                                                    out_size);
    operand_round_trip<access_addresses, VYNconfig_access_addresses_data_parse,
                       VYNconfig_access_addresses_stringize_data>(text, type, out_size);
    // The wildcards read the same text but ignore the type and the output size.
    ip_wildcard_round_trip(text);
    mac_wildcard_round_trip(text);
    return 0;
}
