// Ports, port ranges, and addresses with a port.
#include "network_detail.hpp"

namespace vyn::net::detail {
namespace {

// Records are compared as raw bytes by record_cmp, so size and field offsets decide the sort
// order. These checks stop the build if a layout change would shift them.
static_assert(sizeof(network_ip_port) == 4);
static_assert(offsetof(network_ip_port, number) == 2);
static_assert(sizeof(network_ip_port_range) == 8);
static_assert(sizeof(network_ip_address_port) == 40);
static_assert(offsetof(network_ip_address_port, port) == 36);

constexpr unsigned max_port = 65535;

// Stores the high byte first so that memcmp orders ports by number: 80 becomes {0, 80} and 443
// becomes {1, 187}. Callers must bound number by max_port first, because the casts would turn
// 65536 into 0.
network_ip_port make_port(unsigned number) noexcept
{
    network_ip_port p{};
    p.is_set = 1;
    p.number[0] = static_cast<unsigned char>(number >> 8);
    p.number[1] = static_cast<unsigned char>(number);
    return p;
}

// Doesn't look at is_set, so a cleared port reads as 0; callers that care check validity first.
unsigned number_of(const network_ip_port &p) noexcept
{
    return static_cast<unsigned>(p.number[0]) << 8 | p.number[1];
}

// Port 0 counts as valid when is_set is 1. A nonzero reserved byte is refused because it would
// make equal ports differ in the byte comparison.
bool port_is_valid(const network_ip_port &p) noexcept
{
    return p.is_set == 1 && p.reserved == 0;
}

// "No port" as network_ip_port_init leaves it.
bool port_is_none(const network_ip_port &p) noexcept
{
    // All the bytes must be zero: a record with is_set 0 but number 80 is neither valid nor "no
    // port".
    return p.is_set == 0 && p.reserved == 0 && p.number[0] == 0 && p.number[1] == 0;
}

std::optional<network_ip_port> read_port(std::string_view s) noexcept
{
    // Leading zeros are accepted within five digits, so "00080" reads as 80, while "000080" is too
    // long and "65536" is above the maximum.
    const auto number = read_decimal(s, 5, max_port, false);
    if (!number)
        return std::nullopt;
    return make_port(*number);
}

void print_port(const network_ip_port &p, text_builder &out) noexcept
{
    out.put_decimal(number_of(p));
}

bool port_range_is_valid(const network_ip_port_range &r) noexcept
{
    return port_is_valid(r.first) && port_is_valid(r.last) && number_of(r.first) <= number_of(r.last);
}

std::optional<network_ip_port_range> read_port_range(std::string_view s) noexcept
{
    const auto parts = split_at(s, '-');
    // Without a dash the whole text is one port and serves as both ends, so "80" gives 80 to 80.
    // With "80-" the second part is empty, which read_port refuses.
    const auto first = read_port(parts ? parts->first : s);
    const auto last = parts ? read_port(parts->second) : first;
    if (!first || !last)
        return std::nullopt;
    const network_ip_port_range r{*first, *last};
    // Both ends can be good ports and still be reversed, as in "90-80".
    if (!port_range_is_valid(r))
        return std::nullopt;
    return r;
}

void print_port_range(const network_ip_port_range &r, text_builder &out) noexcept
{
    print_port(r.first, out);
    // A range of one port prints as a single number, which read_port_range turns back into the
    // same range.
    if (number_of(r.first) != number_of(r.last)) {
        out.put('-');
        print_port(r.last, out);
    }
}

bool address_port_is_valid(const network_ip_address_port &ap) noexcept
{
    return address_is_valid(ap.address) && (port_is_valid(ap.port) || port_is_none(ap.port));
}

// [IPv6]:port, [IPv6], IPv6, IPv4:port, IPv4.
std::optional<network_ip_address_port> read_address_port(std::string_view s) noexcept
{
    // Starts zeroed, so the port stays "no port" unless the text supplies one.
    network_ip_address_port ap{};
    std::string_view address = s;
    std::optional<std::string_view> port;
    if (s.starts_with('[')) {
        const auto parts = split_at(s.substr(1), ']');
        if (!parts)
            return std::nullopt;
        address = parts->first;
        // Nothing after the bracket means no port. "[::1]:" does set port, to an empty text that
        // fails below, and "[::1]80" fails for lack of a colon.
        if (!parts->second.empty()) {
            if (!parts->second.starts_with(':'))
                return std::nullopt;
            port = parts->second.substr(1);
        }
        const auto a = read_address(address, true);
        if (!a || a->family != NETWORK_IP_FAMILY_IPV6)
            return std::nullopt;
        ap.address = *a;
    } else if (const auto a = read_address(s, true)) {
        // The whole text is tried as an address before any split at a colon, so the last group of
        // a bare IPv6 address such as "::1:80" isn't taken for a port.
        ap.address = *a;
    } else {
        const auto at = s.rfind(':');
        if (at == std::string_view::npos)
            return std::nullopt;
        const auto v4 = read_address(s.substr(0, at), false);
        // An IPv6 address needs brackets to carry a port, so an IPv6 result to the left of the
        // last colon is refused.
        if (!v4 || v4->family != NETWORK_IP_FAMILY_IPV4)
            return std::nullopt;
        ap.address = *v4;
        port = s.substr(at + 1);
    }
    if (port) {
        const auto p = read_port(*port);
        if (!p)
            return std::nullopt;
        ap.port = *p;
    }
    return ap;
}

void print_address_port(const network_ip_address_port &ap, text_builder &out) noexcept
{
    const bool with_port = port_is_valid(ap.port);
    // Brackets appear only when a port follows, to keep its colon apart from those of the address:
    // "::1" alone, but "[::1]:80".
    const bool bracket = with_port && ap.address.family == NETWORK_IP_FAMILY_IPV6;
    if (bracket)
        out.put('[');
    print_address(ap.address, out);
    if (bracket)
        out.put(']');
    if (with_port) {
        out.put(':');
        print_port(ap.port, out);
    }
}

std::optional<unsigned> port_number(int number) noexcept
{
    // The sign is tested before the cast, which would otherwise turn a negative number into a
    // large unsigned one.
    if (number < 0 || static_cast<unsigned>(number) > max_port)
        return std::nullopt;
    return static_cast<unsigned>(number);
}

} // namespace
} // namespace vyn::net::detail

using namespace vyn::net::detail;

extern "C" {

int network_ip_port_init(network_ip_port *port)
{
    return clear(port);
}

int network_ip_port_set(network_ip_port *port, int number)
{
    const auto n = port_number(number);
    if (port == nullptr || !n)
        return -1;
    *port = make_port(*n);
    return 0;
}

int network_ip_port_get(const network_ip_port *port)
{
    // An unset port gives -1, which can't be mistaken for a port because those run from 0 to
    // 65535.
    if (port == nullptr || !port_is_valid(*port))
        return -1;
    return static_cast<int>(number_of(*port));
}

int network_ip_port_is_valid(const network_ip_port *port)
{
    return record_is(port, port_is_valid);
}

int network_ip_parse_port(const char *text, network_ip_port *port)
{
    return parse_into(text, port, read_port);
}

int network_ip_stringize_port(const network_ip_port *port, char *text, size_t size)
{
    return print_from(port, text, size, port_is_valid, print_port);
}

int network_ip_port_eq(const network_ip_port *a, const network_ip_port *b)
{
    // Two unset ports are not equal here, since both sides must be valid, although
    // network_ip_port_cmp returns 0 for them.
    return record_eq(a, b, port_is_valid);
}

int network_ip_port_cmp(const network_ip_port *a, const network_ip_port *b)
{
    // Validity isn't checked: a cleared port is all zero bytes and sorts before every set one, and
    // null sorts before any record.
    return record_cmp(a, b);
}

int network_ip_port_range_init(network_ip_port_range *range)
{
    return clear(range);
}

int network_ip_port_range_set(network_ip_port_range *range, int first, int last)
{
    const auto f = port_number(first);
    const auto l = port_number(last);
    // Equal ends are allowed. All checks come before the write, so a failure leaves the range as
    // it was.
    if (range == nullptr || !f || !l || *f > *l)
        return -1;
    *range = network_ip_port_range{make_port(*f), make_port(*l)};
    return 0;
}

int network_ip_parse_port_range(const char *text, network_ip_port_range *range)
{
    return parse_into(text, range, read_port_range);
}

int network_ip_stringize_port_range(const network_ip_port_range *range, char *text, size_t size)
{
    return print_from(range, text, size, port_range_is_valid, print_port_range);
}

int network_ip_port_range_is_valid(const network_ip_port_range *range)
{
    return record_is(range, port_range_is_valid);
}

int network_ip_port_range_contains(const network_ip_port_range *range, int number)
{
    const auto n = port_number(number);
    if (range == nullptr || !n || !port_range_is_valid(*range))
        return 0;
    // Both ends are inclusive: 80 to 90 contains 80 and 90. An invalid range or a number outside 0
    // to 65535 has already answered 0.
    return number_of(range->first) <= *n && *n <= number_of(range->last);
}

int network_ip_port_range_eq(const network_ip_port_range *a, const network_ip_port_range *b)
{
    return record_eq(a, b, port_range_is_valid);
}

int network_ip_port_range_cmp(const network_ip_port_range *a, const network_ip_port_range *b)
{
    return record_cmp(a, b);
}

int network_ip_address_port_init(network_ip_address_port *address_port)
{
    return clear(address_port);
}

int network_ip_parse_address_port(const char *text, network_ip_address_port *address_port)
{
    return parse_into(text, address_port, read_address_port);
}

int network_ip_stringize_address_port(const network_ip_address_port *address_port, char *text, size_t size)
{
    return print_from(address_port, text, size, address_port_is_valid, print_address_port);
}

int network_ip_address_port_is_valid(const network_ip_address_port *address_port)
{
    return record_is(address_port, address_port_is_valid);
}

int network_ip_address_port_eq(const network_ip_address_port *a, const network_ip_address_port *b)
{
    return record_eq(a, b, address_port_is_valid);
}

int network_ip_address_port_cmp(const network_ip_address_port *a, const network_ip_address_port *b)
{
    // The port lies behind the address in memory, so it decides only between records whose address
    // bytes are the same.
    return record_cmp(a, b);
}

} // extern "C"
