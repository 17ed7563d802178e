// The match operands of firewall and policy rules. Each operand is a table
// of its types (code, word, kind of data); one set of generic functions
// reads, prints and names the data of every operand. Callers: the firewall and
// policy daemons and the tool's value, through vynconfig/values/match.h.
#include "vynconfig/values/match.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/keywords.hpp"
#include "foundation/writer.hpp"

#include <cstddef>
#include <cstring>
#include <string_view>

// Turns the data of a match operand from text into a fixed-size record and back, driven by one
// table per operand. The caller sets the record's type code first; the table maps that code to a
// data kind, and the kind picks the reader or printer for the union beside the code. Parsing fills
// a zeroed scratch record and copies it out on success; printing goes through a local buffer in
// the same way. The C functions of the five operands come from one macro and differ in their
// record and table. The casts into the union depend on the record layouts checked here.
static_assert(sizeof(match_address) == 73 && offsetof(match_address, data) == 1);
static_assert(sizeof(match_address_port) == 41 && sizeof(match_port) == 33 && sizeof(match_mac) == 33);
static_assert(sizeof(access_addresses) == 73 && offsetof(access_addresses, data) == 1);

namespace {

// The kind, not the type code, selects the parser and printer, so operands with different codes
// can share them. A plain group is a bare name; an address_group has a kind word before the name.
// The kind none stands for a code that has no data and makes both directions fail.
enum class data_kind { none, prefix, address_range, address_port, port_range, mac, group, address_group, any };

// An operand: its type words, and what data each type code reads (indexed
// by code; code 0 and codes past the end are no type).
template <class Words, std::size_t K>
struct operand {
    Words words;
    // K is one more than N in the tables below, because slot 0 is taken by none.
    data_kind kinds[K];
};
template <class Words, std::size_t K>
operand(Words, const data_kind (&)[K]) -> operand<Words, K>;

using vyn::kw::row;
constexpr row<std::uint8_t> address_words[] = {{MATCH_ADDRESS_PREFIX, "prefix"},
                                               {MATCH_ADDRESS_ADDRESS_RANGE, "address-range"},
                                               {MATCH_ADDRESS_OBJECT_GROUP, "object-group"},
                                               {MATCH_ADDRESS_ANY, "any"}};
constexpr operand address_operand{
    vyn::kw::table<address_words>(),
    {data_kind::none, data_kind::prefix, data_kind::address_range, data_kind::address_group, data_kind::any}};

constexpr row<std::uint8_t> address_port_words[] = {{MATCH_ADDRESS_PORT_ADDRESS_PORT, "address-port"},
                                                    {MATCH_ADDRESS_PORT_OBJECT_GROUP, "object-group"},
                                                    {MATCH_ADDRESS_PORT_ANY, "any"}};
constexpr operand address_port_operand{
    vyn::kw::table<address_port_words>(), {data_kind::none, data_kind::address_port, data_kind::group, data_kind::any}};

constexpr row<std::uint8_t> port_words[] = {
    {MATCH_PORT_PORT_RANGE, "port-range"}, {MATCH_PORT_OBJECT_GROUP, "object-group"}, {MATCH_PORT_ANY, "any"}};
constexpr operand port_operand{vyn::kw::table<port_words>(),
                                     {data_kind::none, data_kind::port_range, data_kind::group, data_kind::any}};

constexpr row<std::uint8_t> mac_words[] = {
    {MATCH_MAC_MAC, "mac"}, {MATCH_MAC_OBJECT_GROUP, "object-group"}, {MATCH_MAC_ANY, "any"}};
constexpr operand mac_operand{vyn::kw::table<mac_words>(),
                                    {data_kind::none, data_kind::mac, data_kind::group, data_kind::any}};

constexpr row<std::uint8_t> access_words[] = {{ACCESS_ADDRESSES_PREFIX, "prefix"},
                                              {ACCESS_ADDRESSES_ADDRESS_RANGE, "address-range"},
                                              {ACCESS_ADDRESSES_OBJECT_GROUP, "object-group"},
                                              {ACCESS_ADDRESSES_ANY, "any"}};
constexpr operand access_operand{
    vyn::kw::table<access_words>(),
    {data_kind::none, data_kind::prefix, data_kind::address_range, data_kind::group, data_kind::any}};

constexpr row<std::uint8_t> group_kind_rows[] = {{MATCH_ADDRESS_GROUP_NETWORK, "network"},
                                                 {MATCH_ADDRESS_GROUP_DOMAIN_NAME, "domain-name"}};
constexpr auto group_kinds = vyn::kw::table<group_kind_rows>();

template <class W, std::size_t K>
data_kind kind_of(const operand<W, K> &op, std::uint8_t code)
{
    return code < K ? op.kinds[code] : data_kind::none;
}

template <class W, std::size_t K>
std::uint8_t code_of_word(const operand<W, K> &op, const char *word)
{
    const auto found = word != nullptr ? op.words.find_word(word) : nullptr;
    return found != nullptr ? found->code : 0;
}

// A group name: 1 to 31 characters, stored with its NUL and zero after it.
bool read_group(std::string_view text, char (&name)[VYN_MATCH_GROUP_NAME_SIZE])
{
    // The name must leave room for its NUL: 31 characters pass and 32 are refused, not cut.
    if (text.empty() || text.size() >= sizeof name)
        return false;
    // The clearing supplies the terminator, since the copy below brings the characters without
    // one. It must come before the copy.
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text.data(), text.size());
    return true;
}

// "network NAME" or "domain-name NAME".
bool read_address_group(std::string_view text, unsigned char *data)
{
    auto *group = reinterpret_cast<decltype(match_address::data.group) *>(data);
    const std::size_t blank = text.find(' ');
    const auto kind = blank != std::string_view::npos ? group_kinds.find_word(text.substr(0, blank)) : nullptr;
    if (kind == nullptr)
        return false;
    group->kind = kind->code;
    return read_group(text.substr(blank + 1), group->name);
}

// Reads the text for kind into data (the operand's union). A kind whose
// value does not fit this operand's union is refused: the operand tables
// never pair them, and the size test keeps a wrong pairing from writing
// past the record.
template <class Data>
bool read_data(data_kind kind, const char *text, Data &data)
{
    auto *bytes = reinterpret_cast<unsigned char *>(&data);
    // The null pointer passed in carries just the type T for deduction and is not read through.
    // The result is the union seen as a T, or null when T is larger than the union.
    const auto as = [&]<class T>(T *) -> T * { return sizeof(T) <= sizeof(Data) ? reinterpret_cast<T *>(bytes) : nullptr; };
    switch (kind) {
    case data_kind::prefix:
        if (auto *v = as(static_cast<network_ip_prefix *>(nullptr)))
            return network_ip_parse_prefix(text, v) == 0;
        return false;
    case data_kind::address_range:
        if (auto *v = as(static_cast<network_ip_address_range *>(nullptr)))
            return network_ip_parse_address_range(text, v) == 0;
        return false;
    case data_kind::address_port:
        if (auto *v = as(static_cast<network_ip_address_port *>(nullptr)))
            return network_ip_parse_address_port(text, v) == 0;
        return false;
    case data_kind::port_range:
        if (auto *v = as(static_cast<network_ip_port_range *>(nullptr)))
            return network_ip_parse_port_range(text, v) == 0;
        return false;
    case data_kind::mac:
        if (auto *v = as(static_cast<network_mac_address *>(nullptr)))
            return network_mac_parse_address(text, v) == 0;
        return false;
    case data_kind::group:
        if (auto *v = as(static_cast<char(*)[VYN_MATCH_GROUP_NAME_SIZE]>(nullptr)))
            return read_group(text, *v);
        return false;
    case data_kind::address_group:
        // The same size test as above, written out because read_address_group takes raw bytes and
        // makes the cast itself.
        if (sizeof(decltype(match_address::data.group)) <= sizeof(Data))
            return read_address_group(text, bytes);
        return false;
    // Nothing is read, so text may be null here; the data keeps the zeros of the scratch record.
    case data_kind::any:
        return true;
    case data_kind::none:
        break;
    }
    return false;
}

// Prints the data of kind into w; false when the record's data is not
// printable.
bool print_data(data_kind kind, const unsigned char *data, vyn::text_writer &w)
{
    // Shared by the library printers below. The two group kinds and "any" return early and leave
    // it unused.
    char text[VYN_MATCH_DATA_STRLEN];
    int rc = 0;
    switch (kind) {
    case data_kind::prefix:
        rc = network_ip_stringize_prefix(reinterpret_cast<const network_ip_prefix *>(data), text, sizeof text);
        break;
    case data_kind::address_range:
        rc = network_ip_stringize_address_range(reinterpret_cast<const network_ip_address_range *>(data), text,
                                                sizeof text);
        break;
    case data_kind::address_port:
        rc = network_ip_stringize_address_port(reinterpret_cast<const network_ip_address_port *>(data), text,
                                               sizeof text);
        break;
    case data_kind::port_range:
        rc = network_ip_stringize_port_range(reinterpret_cast<const network_ip_port_range *>(data), text,
                                             sizeof text);
        break;
    case data_kind::mac:
        rc = network_mac_stringize_address(reinterpret_cast<const network_mac_address *>(data), text, sizeof text);
        break;
    case data_kind::group: {
        const auto *name = reinterpret_cast<const char *>(data);
        // The record may hold a name without a terminator, so the scan is bounded. A length equal
        // to the field size means no NUL was found, and such a name is refused like an empty one.
        const std::size_t len = strnlen(name, VYN_MATCH_GROUP_NAME_SIZE);
        if (len == 0 || len == VYN_MATCH_GROUP_NAME_SIZE)
            return false;
        w.put(std::string_view{name, len});
        return true;
    }
    case data_kind::address_group: {
        const auto *group = reinterpret_cast<const decltype(match_address::data.group) *>(data);
        const char *word = group_kinds.keyword_of(group->kind);
        if (word == nullptr)
            return false;
        w.put(word);
        w.put(' ');
        // The name goes through the plain group case, so both kinds follow one rule for names. If
        // that fails, the kind word is already in w; print_operand then discards the buffer.
        return print_data(data_kind::group, reinterpret_cast<const unsigned char *>(group->name), w);
    }
    // Success with nothing written: the printed form of "any" is an empty string.
    case data_kind::any:
        return true;
    case data_kind::none:
        return false;
    }
    if (rc != 0)
        return false;
    w.put(text);
    return true;
}

// True when the operand's type reads a text (every type but "any"; an
// unknown type too, which then fails).
template <class W, std::size_t K>
bool needs_text(const operand<W, K> &op, std::uint8_t code)
{
    return kind_of(op, code) != data_kind::any;
}

template <class W, std::size_t K, class Record>
int parse_operand(const operand<W, K> &op, const char *str, Record *m)
{
    const data_kind kind = kind_of(op, m->type);
    if (kind == data_kind::none)
        return -1;
    Record read{};
    read.type = m->type;
    if (!read_data(kind, str, read.data))
        return -1;
    *m = read;
    return 0;
}

template <class W, std::size_t K, class Record>
int print_operand(const operand<W, K> &op, const Record *m, char *str, std::size_t size)
{
    char text[VYN_MATCH_DATA_STRLEN];
    vyn::text_writer w(text, sizeof text);
    if (!print_data(kind_of(op, m->type), reinterpret_cast<const unsigned char *>(&m->data), w) || !w.ok() ||
        w.length() >= size)
        return -1;
    std::memcpy(str, text, w.length() + 1);
    return 0;
}

} // namespace

// The four functions of one operand over its table.
#define VYN_MATCH_OPERAND(name, record, op)                                                                 \
    extern "C" uint8_t VYNconfig_##name##_str_data_type(const char *word)                                     \
    {                                                                                                         \
        return code_of_word(op, word);                                                                      \
    }                                                                                                         \
    extern "C" const char *VYNconfig_##name##_data_type_str(uint8_t type)                                     \
    {                                                                                                         \
        return op.words.keyword_of(type);                                                                      \
    }                                                                                                         \
    extern "C" int VYNconfig_##name##_data_parse(const char *str, record *m)                                  \
    try {                                                                                                     \
        if (PTR_IS_NULL(m) || (needs_text(op, m->type) && PTR_IS_NULL(str)))                                \
            return -1;                                                                                        \
        return parse_operand(op, str, m);                                                                   \
    }                                                                                                         \
    VYN_ENTRY_CATCH(-1)                                                                                       \
    extern "C" int VYNconfig_##name##_stringize_data(const record *m, char *str, size_t size)                 \
    {                                                                                                         \
        if (PTR_IS_NULL(m) || PTR_IS_NULL(str))                                                               \
            return -1;                                                                                        \
        return print_operand(op, m, str, size);                                                             \
    }

// One line per operand: the first name goes into the function names, as in
// VYNconfig_match_address_data_parse, then come the record type and the table. The parse function
// turns an exception into -1, so none crosses the C boundary.
VYN_MATCH_OPERAND(match_address, match_address, address_operand)
VYN_MATCH_OPERAND(match_address_port, match_address_port, address_port_operand)
VYN_MATCH_OPERAND(match_port, match_port, port_operand)
VYN_MATCH_OPERAND(match_mac, match_mac, mac_operand)
VYN_MATCH_OPERAND(access_addresses, access_addresses, access_operand)
