// MAC addresses and MAC wildcards.
#include "network_detail.hpp"

#include <algorithm>

namespace vyn::net::detail {
namespace {

// The byte comparison relies on this packing: with the wildcard at offset 6, pairs sort by address
// first and by wildcard second.
static_assert(sizeof(network_mac_address) == 6);
static_assert(sizeof(network_mac_address_wildcard) == 12);
static_assert(offsetof(network_mac_address_wildcard, wildcard) == 6);

// One written form: digits per group and the separator between groups.
struct mac_form {
    std::size_t group_digits;
    char separator;
};

// The separators differ, so a text can match at most one form and the order of the entries doesn't
// affect the result.
constexpr mac_form mac_forms[] = {{2, ':'}, {2, '-'}, {4, '.'}};

std::optional<network_mac_address> read_mac_form(std::string_view s, const mac_form &form) noexcept
{
    const std::size_t groups = 12 / form.group_digits;
    // Twelve hex digits plus the separators between groups: two-digit groups need 6 * 3 - 1 = 17
    // characters, four-digit groups 3 * 5 - 1 = 14. The exact length also keeps nibble below 12,
    // and so the index into bytes within its six elements.
    if (s.size() != groups * (form.group_digits + 1) - 1)
        return std::nullopt;
    network_mac_address mac{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Each group and its separator form a cycle, so separators fall at 2, 5, 8, 11 and 14 for
        // pairs, and at 4 and 9 for groups of four.
        if (i % (form.group_digits + 1) == form.group_digits) {
            if (s[i] != form.separator)
                return std::nullopt;
            continue;
        }
        const int d = chars::xdigit_value(s[i]);
        if (d < 0)
            return std::nullopt;
        // The first digit of a byte is shifted up when the second arrives: "ab" gives 0x0a, then
        // 0xab. Separators don't advance nibble, so bytes fill correctly across groups.
        mac.bytes[nibble / 2] = static_cast<unsigned char>(mac.bytes[nibble / 2] << 4 | d);
        ++nibble;
    }
    return mac;
}

// Each attempt holds to one separator throughout, so a text that mixes colons and dashes fits no
// form.
std::optional<network_mac_address> read_mac(std::string_view s) noexcept
{
    for (const mac_form &form : mac_forms)
        if (const auto mac = read_mac_form(s, form))
            return mac;
    return std::nullopt;
}

// Output is the colon form whatever form was read: "0011.2233.4455" prints as "00:11:22:33:44:55".
void print_mac(const network_mac_address &mac, text_builder &out) noexcept
{
    for (std::size_t i = 0; i < sizeof mac.bytes; ++i) {
        if (i > 0)
            out.put(':');
        out.put_hex_byte(mac.bytes[i]);
    }
}

// Any twelve bytes are a legal pair, so this fills the validity argument of the shared templates,
// which still refuse null themselves.
bool any_record(const network_mac_address_wildcard &) noexcept
{
    return true;
}

bool every_mac(const network_mac_address &) noexcept
{
    return true;
}

using chars::is_blank;

// "address wildcard" or "address".
std::optional<network_mac_address_wildcard> read_wildcard(std::string_view s) noexcept
{
    // A leading blank leaves an empty address, which read_mac refuses.
    const auto blank = std::find_if(s.begin(), s.end(), is_blank);
    const auto address = read_mac(std::string_view{s.begin(), blank});
    if (!address)
        return std::nullopt;
    // A lone address keeps an all-zero wildcard, which matches that one address only.
    network_mac_address_wildcard w{*address, {}};
    if (blank == s.end())
        return w;
    // Any run of blanks may separate the two parts, but blanks after the wildcard stay in its text
    // and make it too long. An address followed only by blanks fails as well, on an empty
    // wildcard.
    const auto word = std::find_if_not(blank, s.end(), is_blank);
    const auto wildcard = read_mac(std::string_view{word, s.end()});
    if (!wildcard)
        return std::nullopt;
    w.wildcard = *wildcard;
    return w;
}

void print_wildcard(const network_mac_address_wildcard &w, text_builder &out) noexcept
{
    print_mac(w.address, out);
    // The wildcard is printed even when it is zero, so a lone address that was read comes back as
    // two parts.
    out.put(' ');
    print_mac(w.wildcard, out);
}

} // namespace
} // namespace vyn::net::detail

using namespace vyn::net::detail;

extern "C" {

int network_mac_address_init(network_mac_address *mac)
{
    return clear(mac);
}

int network_mac_parse_address(const char *text, network_mac_address *mac)
{
    return parse_into(text, mac, read_mac);
}

int network_mac_stringize_address(const network_mac_address *mac, char *text, size_t size)
{
    return print_from(mac, text, size, every_mac, print_mac);
}

int network_mac_address_eq(const network_mac_address *a, const network_mac_address *b)
{
    return record_eq(a, b, every_mac);
}

int network_mac_address_cmp(const network_mac_address *a, const network_mac_address *b)
{
    return record_cmp(a, b);
}

int network_mac_address_wildcard_init(network_mac_address_wildcard *w)
{
    return clear(w);
}

int network_mac_address_wildcard_create(const network_mac_address *address, const network_mac_address *wildcard,
                                        network_mac_address_wildcard *w)
{
    if (address == nullptr || wildcard == nullptr || w == nullptr)
        return -1;
    *w = network_mac_address_wildcard{*address, *wildcard};
    return 0;
}

int network_mac_address_wildcard_parse(const char *text, network_mac_address_wildcard *w)
{
    return parse_into(text, w, read_wildcard);
}

int network_mac_address_wildcard_parse_separate(const char *address, const char *wildcard,
                                                network_mac_address_wildcard *w)
{
    if (address == nullptr || wildcard == nullptr || w == nullptr)
        return -1;
    // Both texts are read before w is written, so one bad part leaves the record untouched.
    const auto a = read_mac(address);
    const auto m = read_mac(wildcard);
    if (!a || !m)
        return -1;
    *w = network_mac_address_wildcard{*a, *m};
    return 0;
}

int network_mac_address_wildcard_stringize(const network_mac_address_wildcard *w, char *text, size_t size)
{
    return print_from(w, text, size, any_record, print_wildcard);
}

int network_mac_address_wildcard_stringize_separate(const network_mac_address_wildcard *w, char *address,
                                                    size_t address_size, char *wildcard, size_t wildcard_size)
{
    if (w == nullptr || address == nullptr || wildcard == nullptr)
        return -1;
    // Both fit, or neither is written.
    if (address_size < NETWORK_MAC_ADDRESS_TEXT_SIZE || wildcard_size < NETWORK_MAC_ADDRESS_TEXT_SIZE)
        return -1;
    text_builder a;
    text_builder m;
    // Both texts are complete in their own builders before either output buffer is touched.
    print_mac(w->address, a);
    print_mac(w->wildcard, m);
    return a.publish(address, address_size) == 0 && m.publish(wildcard, wildcard_size) == 0 ? 0 : -1;
}

int network_mac_address_wildcard_stringize_address(const network_mac_address_wildcard *w, char *text, size_t size)
{
    // Null is caught here because a member's address must not be formed from a null record.
    return w == nullptr ? -1 : network_mac_stringize_address(&w->address, text, size);
}

int network_mac_address_wildcard_stringize_wildcard(const network_mac_address_wildcard *w, char *text,
                                                    size_t size)
{
    return w == nullptr ? -1 : network_mac_stringize_address(&w->wildcard, text, size);
}

int network_mac_address_wildcard_is_valid(const network_mac_address_wildcard *w)
{
    return record_is(w, any_record);
}

int network_mac_address_wildcard_is_any(const network_mac_address_wildcard *w)
{
    // With every wildcard bit set no address bit is compared, so the address part is ignored here.
    return record_is(w, [](const network_mac_address_wildcard &r) {
        return std::all_of(std::begin(r.wildcard.bytes), std::end(r.wildcard.bytes),
                           [](unsigned char b) { return b == 0xff; });
    });
}

int network_mac_address_wildcard_matches(const network_mac_address_wildcard *w, const network_mac_address *mac)
{
    if (w == nullptr || mac == nullptr)
        return 0;
    for (std::size_t i = 0; i < sizeof mac->bytes; ++i)
        if (((w->address.bytes[i] ^ mac->bytes[i]) & ~w->wildcard.bytes[i]) != 0)
            return 0;
    return 1;
}

int network_mac_address_wildcard_cmp(const network_mac_address_wildcard *a, const network_mac_address_wildcard *b)
{
    // Address bits under the wildcard are compared too, so two records that match the same
    // addresses can still differ here.
    return record_cmp(a, b);
}

} // extern "C"
