// DHCP server option data and NTP remote types. Callers: the DHCP server
// daemon, through vynconfig/values/options.h.
#include "vynconfig/values/options.h"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/writer.hpp"

#include "lh.h"

#include <cstring>
#include <string_view>

// Converts DHCP server option data between text and a fixed-size record, and maps the words of NTP
// remote types to codes and back. A parse picks a reader by the type word; the reader fills the
// data union and then the count, which means addresses for an address option and bytes for the
// other two types. Printing reads that count back to learn how much of the union is in use. The
// record is built in a zeroed local and copied out on success, so a failed parse leaves the
// caller's record alone.
static_assert(sizeof(dhcp_server_option_data) == 548);
// The data area spans 544 - 4 = 540 bytes and is followed by the count.
static_assert(offsetof(dhcp_server_option_data, data) == 4 && offsetof(dhcp_server_option_data, count) == 544);

namespace {

constexpr vyn::kw::row<std::uint32_t> option_type_rows[] = {{DHCP_SERVER_OPTION_DATA_IP_ADDRESS, "ip-address"},
                                                            {DHCP_SERVER_OPTION_DATA_ASCII_TEXT, "ascii-text"},
                                                            {DHCP_SERVER_OPTION_DATA_HEX_BYTES, "hex-bytes"}};
constexpr auto option_types = vyn::kw::table<option_type_rows>();

// NTP remotes are told by the word their text begins with.
constexpr vyn::kw::row<std::uint32_t> ntp_type_rows[] = {
    {NTP_REMOTE_PEER_SERVER, "server"}, {NTP_REMOTE_PEER_POOL, "pool"}, {NTP_REMOTE_PEER_PEER, "peer"}};
constexpr auto ntp_types = vyn::kw::table<ntp_type_rows>();

// Stores the count high byte first, whatever the machine's byte order: 300 becomes 1 and 44, as 1
// * 256 + 44 = 300.
void set_count(dhcp_server_option_data &d, std::size_t count)
{
    d.count[0] = static_cast<unsigned char>(count >> 8);
    d.count[1] = static_cast<unsigned char>(count & 0xff);
}

// Up to 15 addresses of a list; the rest of the list is not read.
bool read_addresses(const char *list, dhcp_server_option_data &d)
{
    network_ip_address_list_it it;
    if (network_ip_address_list_it_begin(&it, list) != 0)
        return false;
    std::size_t n = 0;
    while (!network_ip_address_list_it_is_end(&it) && n < VYN_DHCP_OPTION_ADDRESSES_MAX) {
        network_ip_address_list_it_get(&it, &d.data.addresses[n++]);
        // After the last address that fits, the iterator is not moved on, so a bad entry further
        // along the list cannot fail the parse.
        if (n < VYN_DHCP_OPTION_ADDRESSES_MAX)
            network_ip_address_list_it_next(&it);
    }
    // Checked after the walk, so addresses already taken from a list with an error are given up
    // with it.
    if (network_ip_address_list_it_is_error(&it))
        return false;
    set_count(d, n);
    // An empty list yields no address and counts as a failure.
    return n != 0;
}

// The text as given, or decoded from hexadecimal.
bool read_text(const char *data, bool hex, dhcp_server_option_data &d)
{
    std::size_t len = 0;
    if (hex) {
        // A negative result is a failed decode; otherwise it is the number of bytes written, which
        // may include zero bytes, so it is kept as the length.
        const int n = lh_hex_to_str(data, d.data.text, sizeof d.data.text);
        if (n < 0)
            return false;
        len = static_cast<std::size_t>(n);
    } else {
        // A length equal to the field size means that no NUL was found within it, so the text is
        // refused, not cut. A shorter text is followed by the zeros of the fresh record.
        len = strnlen(data, sizeof d.data.text);
        if (len == sizeof d.data.text)
            return false;
        std::memcpy(d.data.text, data, len);
    }
    set_count(d, len);
    return len != 0;
}

bool print_data(const dhcp_server_option_data &d, vyn::text_writer &w)
{
    const std::uint16_t count = dhcp_server_option_data_get_count(&d);
    if (d.type != DHCP_SERVER_OPTION_DATA_IP_ADDRESS) {
        // Stops at the count or at the first NUL, whichever comes first, so the stored text needs
        // no terminator.
        w.put(std::string_view{d.data.text, strnlen(d.data.text, count)});
        return true;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        char text[NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE];
        if (network_ip_stringize_address(&d.data.addresses[i], text, sizeof text) != 0)
            return false;
        if (i != 0)
            w.put(',');
        w.put(text);
    }
    return true;
}

// Must pass before print_data runs, which trusts the count as its loop bound or scan length. Two
// count bytes can say up to 65535, far more than the union holds.
bool data_fits(const dhcp_server_option_data &d)
{
    const std::uint16_t count = dhcp_server_option_data_get_count(&d);
    if (d.type == DHCP_SERVER_OPTION_DATA_IP_ADDRESS)
        return count <= VYN_DHCP_OPTION_ADDRESSES_MAX;
    return count <= VYN_DHCP_OPTION_TEXT_MAX;
}

} // namespace

extern "C" int VYNconfig_dhcp_server_option_data_init(dhcp_server_option_data *d)
{
    if (PTR_IS_NULL(d))
        return -1;
    *d = dhcp_server_option_data{};
    return 0;
}

extern "C" uint32_t VYNconfig_dhcp_server_option_data_type_parse(const char *word)
{
    const auto row = word != nullptr ? option_types.find_word(word) : nullptr;
    return row != nullptr ? row->code : 0;
}

extern "C" const char *VYNconfig_dhcp_server_option_data_type_stringize(uint32_t type)
{
    const char *word = option_types.keyword_of(type);
    return word != nullptr ? word : "invalid";
}

extern "C" int VYNconfig_dhcp_server_option_data_parse(dhcp_server_option_data *d, const char *type_word,
                                                       const char *data, int hex)
{
    if (PTR_IS_NULL(d) || PTR_IS_NULL(type_word) || PTR_IS_NULL(data))
        return -1;
    dhcp_server_option_data read{};
    read.type = VYNconfig_dhcp_server_option_data_type_parse(type_word);
    bool ok = false;
    switch (read.type) {
    case DHCP_SERVER_OPTION_DATA_IP_ADDRESS:
        ok = read_addresses(data, read);
        break;
    case DHCP_SERVER_OPTION_DATA_ASCII_TEXT:
        ok = read_text(data, hex != 0, read);
        break;
    // Hex bytes are kept as the digits given, not decoded; the hex flag has an effect for
    // ascii-text alone.
    case DHCP_SERVER_OPTION_DATA_HEX_BYTES:
        ok = read_text(data, false, read);
        break;
    default:
        VYN_ERROR("invalid option data type %d", static_cast<int>(read.type));
        return -1;
    }
    if (!ok)
        return -1;
    *d = read;
    return 0;
}

extern "C" int VYNconfig_dhcp_server_option_data_stringize(const dhcp_server_option_data *d, char *str, size_t size)
{
    if (PTR_IS_NULL(d) || PTR_IS_NULL(str))
        return -1;
    vyn::text_writer w(str, size);
    const char *word = option_types.keyword_of(d->type);
    // A count of zero is refused here just as the readers refuse empty data.
    if (word == nullptr || dhcp_server_option_data_get_count(d) == 0 || !data_fits(*d))
        return -1;
    w.put(word);
    w.put(' ');
    // The type word is already written by now, so a failure clears the output and the caller does
    // not see a partial text.
    if (!print_data(*d, w) || !w.ok()) {
        w.clear();
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_dhcp_server_option_data_cmp(const dhcp_server_option_data *a,
                                                    const dhcp_server_option_data *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    // Compares whole records, including data bytes past the count. Equal values therefore compare
    // equal when their unused bytes match too, which is why parsing starts from zeros.
    return std::memcmp(a, b, sizeof *a);
}

extern "C" uint32_t VYNconfig_ntp_remote_peer_parse_type(const char *text)
{
    // A prefix test, so the text may go on after the word, as in "server" followed by a host name.
    // None of the three words begins another, so the row order does not affect the result.
    for (std::size_t i = 0; text != nullptr && i < ntp_types.size(); ++i)
        if (std::string_view{text}.starts_with(ntp_types[i].keyword))
            return ntp_types[i].code;
    return 0;
}

extern "C" const char *VYNconfig_ntp_remote_peer_stringize_type(uint32_t type)
{
    const char *word = ntp_types.keyword_of(type);
    return word != nullptr ? word : "invalid";
}
