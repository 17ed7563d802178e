// IP addresses, prefixes, address ranges and address lists.
#include "network_detail.hpp"

#include <algorithm>
#include <cstdint>

namespace vyn::net::detail {
namespace {

// The build stops here if a field is added, widened or moved, so the sizes and offsets promised in
// the header cannot drift unnoticed.
static_assert(sizeof(network_ip_address) == 36);
static_assert(offsetof(network_ip_address, family) == 0);
static_assert(offsetof(network_ip_address, addr) == 4);
static_assert(offsetof(network_ip_address, zone) == 20);
static_assert(sizeof(network_ip_prefix) == 40);
static_assert(offsetof(network_ip_prefix, length) == 36);
static_assert(sizeof(network_ip_address_range) == 72);
static_assert(offsetof(network_ip_address_range, last) == 36);

using bytes16 = std::array<unsigned char, 16>;

// These characters delimit the larger text forms: "/" before a prefix length, "," between list
// items, brackets and ":" around an address with a port. Keeping them out of zones lets those
// forms be cut without ambiguity.
constexpr std::string_view zone_forbidden = "%/:,[]";

bool all_zero(const unsigned char *p, std::size_t n) noexcept
{
    return std::all_of(p, p + n, [](unsigned char c) { return c == 0; });
}

// Every family but IPv4 gives 128, so the result has meaning only for an address already known to
// be valid.
unsigned max_length(const network_ip_address &a) noexcept
{
    return a.family == NETWORK_IP_FAMILY_IPV4 ? 32 : 128;
}

// fe80::/10, and multicast of interface-local or link-local scope.
bool has_link_scope(const unsigned char *addr) noexcept
{
    // The mask keeps the top two bits of the second byte, so fe80 to febf match and fec0 does not.
    if (addr[0] == 0xfe && (addr[1] & 0xc0) == 0x80)
        return true;
    // The low four bits of a multicast address's second byte are its scope; the high four are
    // flags and are ignored. ff02::1 gives 2 and passes, ff05::1 gives 5 and does not.
    const unsigned scope = addr[1] & 0x0f;
    return addr[0] == 0xff && (scope == 1 || scope == 2);
}

// Both the parser and address_is_valid use this test, so a zone that was read also passes
// validation. A length of 16 is refused because the field must still hold the NUL.
bool zone_is_valid(std::string_view zone) noexcept
{
    if (zone.empty() || zone.size() >= NETWORK_IP_ZONE_SIZE || zone == "." || zone == "..")
        return false;
    return std::all_of(zone.begin(), zone.end(), [](char c) {
        // Bytes from 0x80 up fail whether char is signed or not: as negative values they are below
        // the blank, as positive ones they are above 0x7f.
        return c > ' ' && c < 0x7f && zone_forbidden.find(c) == std::string_view::npos;
    });
}

std::optional<std::array<unsigned char, 4>> read_ipv4(std::string_view s) noexcept
{
    std::array<unsigned char, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::string_view part = s;
        // The first three parts are cut off at a dot and the fourth is whatever remains. In
        // 1.2.3.4.5 the last part would be "4.5", which is not a decimal number.
        if (i + 1 < out.size()) {
            const auto parts = split_at(s, '.');
            if (!parts)
                return std::nullopt;
            part = parts->first;
            s = parts->second;
        }
        const auto octet = read_decimal(part, 3, 255, true);
        if (!octet)
            return std::nullopt;
        out[i] = static_cast<unsigned char>(*octet);
    }
    return out;
}

// Groups of 1-4 hexadecimal digits, at most one "::" standing for one or
// more zero groups, and optionally an IPv4 address as the last 32 bits.
std::optional<bytes16> read_ipv6(std::string_view s) noexcept
{
    bytes16 out{};
    // Counts bytes written to out, not groups; it stays even because groups add 2 and an IPv4 tail
    // adds 4.
    std::size_t filled = 0;
    std::optional<std::size_t> gap; // where "::" stands
    std::size_t i = 0;
    if (s.starts_with(':')) {
        // A single leading colon is refused. After a leading "::" the scan starts behind it with
        // the gap already set, so ":::" fails as a second gap.
        if (!s.starts_with("::"))
            return std::nullopt;
        gap = 0;
        i = 2;
    }
    // Remembers where the current group began, because a later "." means that its digits, already
    // taken as hexadecimal, must be read again as decimal.
    std::size_t group_start = i;
    unsigned value = 0;
    std::size_t digits = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (const int d = chars::xdigit_value(c); d >= 0) {
            // Four digits at most also keep value within 16 bits, so the two bytes stored later
            // hold all of it.
            if (++digits > 4)
                return std::nullopt;
            value = (value << 4) | static_cast<unsigned>(d);
            continue;
        }
        if (c == ':') {
            // A colon without digits before it directly follows another colon, so it completes a
            // "::". The gap is recorded as a byte index: 2001:db8::1 gives 4.
            if (digits == 0) {
                if (gap) // a second "::", or ":::"
                    return std::nullopt;
                gap = filled;
                group_start = i + 1;
                continue;
            }
            // Refuses a single colon at the end of the text, as in "1:2:", and a group for which
            // the 16 bytes have no room left. "1::" passes, since its first colon is not the last
            // character.
            if (i + 1 == s.size() || filled + 2 > out.size())
                return std::nullopt;
            out[filled++] = static_cast<unsigned char>(value >> 8);
            out[filled++] = static_cast<unsigned char>(value);
            value = 0;
            digits = 0;
            group_start = i + 1;
            continue;
        }
        if (c == '.' && digits > 0 && filled + 4 <= out.size()) {
            const auto v4 = read_ipv4(s.substr(group_start));
            if (!v4)
                return std::nullopt;
            std::copy(v4->begin(), v4->end(), out.begin() + static_cast<std::ptrdiff_t>(filled));
            filled += 4;
            // Without this reset the step after the loop would store the abandoned hexadecimal
            // value as one more group.
            digits = 0;
            i = s.size();
            break;
        }
        return std::nullopt;
    }
    // The last group has no colon after it to store it, so it is stored here. After a closing "::"
    // or an IPv4 tail there are no digits left to store.
    if (digits > 0) {
        if (filled + 2 > out.size())
            return std::nullopt;
        out[filled++] = static_cast<unsigned char>(value >> 8);
        out[filled++] = static_cast<unsigned char>(value);
    }
    if (gap) {
        // A "::" must stand for at least one zero group, so eight written groups together with a
        // "::" are refused.
        if (filled == out.size())
            return std::nullopt;
        // Moves what was written after the gap to the end. For 2001:db8::1, gap is 4 and filled is
        // 6, so tail is 2: bytes 4-5 go to 14-15 and bytes 4-13 become zero. Copying backward
        // matters when the tail is longer than the distance it moves, as source and destination
        // then overlap.
        const std::size_t tail = filled - *gap;
        std::copy_backward(out.begin() + static_cast<std::ptrdiff_t>(*gap),
                           out.begin() + static_cast<std::ptrdiff_t>(filled), out.end());
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(*gap),
                  out.end() - static_cast<std::ptrdiff_t>(tail), 0);
        filled = out.size();
    }
    // Without a "::" exactly eight groups, or six and an IPv4 tail, must have been written.
    if (filled != out.size())
        return std::nullopt;
    return out;
}

void print_ipv4(const unsigned char *addr, text_builder &out) noexcept
{
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out.put('.');
        out.put_decimal(addr[i]);
    }
}

void print_ipv6(const unsigned char *addr, text_builder &out) noexcept
{
    unsigned words[8];
    for (int i = 0; i < 8; ++i)
        words[i] = static_cast<unsigned>(addr[2 * i] << 8 | addr[2 * i + 1]);
    // The longest run of zero words, the first of equal ones, if at least 2.
    int best = -1;
    int best_len = 0;
    for (int i = 0; i < 8;) {
        if (words[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && words[j] == 0)
            ++j;
        // The strict comparison keeps the earlier of two equally long runs.
        if (j - i > best_len) {
            best = i;
            best_len = j - i;
        }
        i = j;
    }
    // A lone zero group is printed as 0, not shortened to "::".
    if (best_len < 2)
        best = -1;
    for (int i = 0; i < 8; ++i) {
        // The run prints one colon at its first group and skips the others. The second colon of
        // "::" is the separator before the next group, or the one added after the loop when the
        // run reaches the last group.
        if (best >= 0 && i >= best && i < best + best_len) {
            if (i == best)
                out.put(':');
            continue;
        }
        if (i != 0)
            out.put(':');
        // Run lengths must match exactly: six leading zero groups give ::a.b.c.d, five followed by
        // ffff give ::ffff:a.b.c.d. ::1 has seven and therefore stays hexadecimal. The separating
        // colon is already out at this point.
        if (i == 6 && best == 0 && (best_len == 6 || (best_len == 5 && words[5] == 0xffff))) {
            print_ipv4(addr + 12, out);
            return;
        }
        out.put_hex(words[i]);
    }
    if (best >= 0 && best + best_len == 8)
        out.put(':');
}

// The address is tested first, so max_length sees only a known family. Bits set after the prefix
// length are allowed here; prefix_is_subnet is the stricter test.
bool prefix_is_valid(const network_ip_prefix &p) noexcept
{
    return address_is_valid(p.address) && p.address.zone[0] == '\0' && all_zero(p.reserved, sizeof p.reserved) &&
           p.length <= max_length(p.address);
}

// The first `length` bits of a and b agree.
bool same_leading_bits(const unsigned char *a, const unsigned char *b, unsigned length) noexcept
{
    const unsigned whole = length / 8;
    if (std::memcmp(a, b, whole) != 0)
        return false;
    const unsigned rest = length % 8;
    // Returning here also keeps a length of 128 from reading a seventeenth byte below.
    if (rest == 0)
        return true;
    // Selects the leading bits of the partial byte: length 20 gives two whole bytes, 4 bits left
    // over and the mask 0xf0.
    const unsigned mask = (0xffu << (8 - rest)) & 0xffu;
    return ((a[whole] ^ b[whole]) & mask) == 0;
}

bool prefix_is_subnet(const network_ip_prefix &p) noexcept
{
    if (!prefix_is_valid(p))
        return false;
    const unsigned bits = max_length(p.address);
    for (unsigned bit = p.length; bit < bits; ++bit)
        if (p.address.addr[bit / 8] & (0x80u >> (bit % 8)))
            return false;
    return true;
}

std::optional<network_ip_prefix> read_prefix(std::string_view s) noexcept
{
    const auto parts = split_at(s, '/');
    const auto address = read_address(parts ? parts->first : s, false);
    if (!address)
        return std::nullopt;
    network_ip_prefix p{};
    p.address = *address;
    p.length = static_cast<unsigned char>(max_length(*address));
    if (parts) {
        // The limit follows the family just read, so /33 is refused after an IPv4 address and
        // accepted after an IPv6 one.
        const auto length = read_decimal(parts->second, 3, max_length(*address), true);
        if (!length)
            return std::nullopt;
        p.length = static_cast<unsigned char>(*length);
    }
    return p;
}

void print_prefix(const network_ip_prefix &p, text_builder &out) noexcept
{
    print_address(p.address, out);
    out.put('/');
    out.put_decimal(p.length);
}

// Comparing the bytes orders addresses by value because they are in network order. The family test
// comes first, since the bytes of different families have no common order.
bool range_is_valid(const network_ip_address_range &r) noexcept
{
    return address_is_valid(r.first) && address_is_valid(r.last) && r.first.zone[0] == '\0' &&
           r.last.zone[0] == '\0' && r.first.family == r.last.family &&
           std::memcmp(r.first.addr, r.last.addr, sizeof r.first.addr) <= 0;
}

std::optional<network_ip_address_range> read_range(std::string_view s) noexcept
{
    const auto parts = split_at(s, '-');
    const auto first = read_address(parts ? parts->first : s, false);
    const auto last = parts ? read_address(parts->second, false) : first;
    if (!first || !last)
        return std::nullopt;
    const network_ip_address_range r{*first, *last};
    // Both ends are good addresses by now; this refuses ends of different families and a first
    // address above the last.
    if (!range_is_valid(r))
        return std::nullopt;
    return r;
}

void print_range(const network_ip_address_range &r, text_builder &out) noexcept
{
    print_address(r.first, out);
    // In a valid range both ends share a family and have no zone, so the address bytes alone
    // decide whether one address is enough.
    if (std::memcmp(r.first.addr, r.last.addr, sizeof r.first.addr) != 0) {
        out.put('-');
        print_address(r.last, out);
    }
}

// The address list walk.
using chars::is_blank;

// Returns -1 so that callers can pass the result straight on. The current item is cleared, so no
// earlier address stays behind.
int list_error(network_ip_address_list_it *it, const char *at) noexcept
{
    it->rest = at;
    it->current = network_ip_address{};
    it->state = -1;
    return -1;
}

// Moves to the item that starts at p, after a separator unless first.
int list_step(network_ip_address_list_it *it, const char *p, bool first) noexcept
{
    while (is_blank(*p))
        ++p;
    // The end is tested before any comma, so an empty or blank text and blanks after the last item
    // end the walk without an error.
    if (*p == '\0') {
        it->rest = p;
        it->current = network_ip_address{};
        it->state = 1;
        return 0;
    }
    if (*p == ',') {
        if (first)
            return list_error(it, p);
        ++p;
        while (is_blank(*p))
            ++p;
        // Once a comma is read an item must follow, which refuses a trailing comma and ",,".
        if (*p == '\0' || *p == ',')
            return list_error(it, p);
    }
    // An item runs up to a comma, a blank or the end. No valid zone contains a comma or a blank,
    // so this never cuts a good address short. The separator stays in rest for the next step to
    // read.
    const char *end = p;
    while (*end != '\0' && *end != ',' && !is_blank(*end))
        ++end;
    const auto address = read_address(std::string_view{p, static_cast<std::size_t>(end - p)}, true);
    if (!address)
        return list_error(it, p);
    it->rest = end;
    it->current = *address;
    it->state = 0;
    return 0;
}

} // namespace

std::optional<network_ip_address> read_address(std::string_view s, bool zone_allowed) noexcept
{
    network_ip_address a{};
    std::string_view zone;
    // The zone is cut off before the family is chosen. An empty zone, as in "fe80::1%", fails
    // zone_is_valid, so an empty zone below means that there was no "%".
    if (const auto parts = split_at(s, '%')) {
        if (!zone_allowed || !zone_is_valid(parts->second))
            return std::nullopt;
        s = parts->first;
        zone = parts->second;
    }
    if (s.find(':') != std::string_view::npos) {
        const auto v6 = read_ipv6(s);
        if (!v6 || (!zone.empty() && !has_link_scope(v6->data())))
            return std::nullopt;
        a.family = NETWORK_IP_FAMILY_IPV6;
        std::copy(v6->begin(), v6->end(), a.addr);
        // At most 15 characters are copied into a zeroed field, which leaves the NUL and the zero
        // padding in place.
        std::copy(zone.begin(), zone.end(), a.zone);
        return a;
    }
    const auto v4 = read_ipv4(s);
    if (!v4 || !zone.empty())
        return std::nullopt;
    a.family = NETWORK_IP_FAMILY_IPV4;
    std::copy(v4->begin(), v4->end(), a.addr);
    return a;
}

// Checks the normalised form as well as the value, since stray bytes in unused fields would make
// equal addresses differ byte for byte.
bool address_is_valid(const network_ip_address &a) noexcept
{
    if (!all_zero(a.reserved, sizeof a.reserved))
        return false;
    const auto *zone = reinterpret_cast<const unsigned char *>(a.zone);
    if (a.family == NETWORK_IP_FAMILY_IPV4)
        return all_zero(a.addr + 4, sizeof a.addr - 4) && all_zero(zone, sizeof a.zone);
    if (a.family != NETWORK_IP_FAMILY_IPV6)
        return false;
    // The search is bounded by the field, so a zone without a NUL is refused rather than read past
    // its end. Bytes after the NUL must be zero too.
    const auto *nul = static_cast<const unsigned char *>(std::memchr(zone, 0, sizeof a.zone));
    if (nul == nullptr || !all_zero(nul, sizeof a.zone - static_cast<std::size_t>(nul - zone)))
        return false;
    if (nul == zone)
        return true;
    return has_link_scope(a.addr) && zone_is_valid(std::string_view{a.zone, static_cast<std::size_t>(nul - zone)});
}

// Expects a valid record: anything that is not IPv4 is printed as IPv6.
void print_address(const network_ip_address &a, text_builder &out) noexcept
{
    if (a.family == NETWORK_IP_FAMILY_IPV4) {
        print_ipv4(a.addr, out);
        return;
    }
    print_ipv6(a.addr, out);
    if (a.zone[0] != '\0') {
        out.put('%');
        out.put(std::string_view{a.zone, strnlen(a.zone, sizeof a.zone)});
    }
}

} // namespace vyn::net::detail

using namespace vyn::net::detail;

namespace {

// Fixes the zone argument so that the reader takes the text alone, as read_prefix and read_range
// do.
auto read_any_address(std::string_view s) noexcept
{
    return read_address(s, true);
}

bool has_family(const network_ip_address &a, int family) noexcept
{
    return address_is_valid(a) && a.family == family;
}

} // namespace

extern "C" {

int network_ip_address_init(network_ip_address *address)
{
    return clear(address);
}

int network_ip_address_set(network_ip_address *address, int family, const unsigned char *bytes)
{
    if (address == nullptr || bytes == nullptr)
        return -1;
    if (family != NETWORK_IP_FAMILY_IPV4 && family != NETWORK_IP_FAMILY_IPV6)
        return -1;
    // The record is built aside and assigned last, so bytes may even point into the address being
    // replaced. For IPv4 the other 12 bytes stay zero.
    network_ip_address a{};
    a.family = static_cast<unsigned char>(family);
    std::memcpy(a.addr, bytes, family == NETWORK_IP_FAMILY_IPV4 ? 4 : 16);
    *address = a;
    return 0;
}

int network_ip_parse_address(const char *text, network_ip_address *address)
{
    return parse_into(text, address, read_any_address);
}

int network_ip_stringize_address(const network_ip_address *address, char *text, size_t size)
{
    return print_from(address, text, size, address_is_valid, print_address);
}

int network_ip_address_is_valid(const network_ip_address *address)
{
    return record_is(address, address_is_valid);
}

int network_ip_address_is_ipv4(const network_ip_address *address)
{
    return record_is(address, [](const network_ip_address &a) { return has_family(a, NETWORK_IP_FAMILY_IPV4); });
}

int network_ip_address_is_ipv6(const network_ip_address *address)
{
    return record_is(address, [](const network_ip_address &a) { return has_family(a, NETWORK_IP_FAMILY_IPV6); });
}

int network_ip_address_is_link_local(const network_ip_address *address)
{
    return record_is(address, [](const network_ip_address &a) {
        return has_family(a, NETWORK_IP_FAMILY_IPV6) && has_link_scope(a.addr);
    });
}

int network_ip_address_eq(const network_ip_address *a, const network_ip_address *b)
{
    return record_eq(a, b, address_is_valid);
}

int network_ip_address_cmp(const network_ip_address *a, const network_ip_address *b)
{
    // No validity test is passed, unlike in the equality function, because ordering is also
    // defined for records that hold no address.
    return record_cmp(a, b);
}

int network_ip_prefix_init(network_ip_prefix *prefix)
{
    return clear(prefix);
}

int network_ip_prefix_set(network_ip_prefix *prefix, const network_ip_address *address, int length)
{
    // The length is bounded before it is narrowed to a byte; otherwise 256 would turn into 0. The
    // stricter IPv4 limit and the ban on zones are left to prefix_is_valid.
    if (prefix == nullptr || address == nullptr || length < 0 || length > 128)
        return -1;
    network_ip_prefix p{};
    p.address = *address;
    p.length = static_cast<unsigned char>(length);
    if (!prefix_is_valid(p))
        return -1;
    *prefix = p;
    return 0;
}

int network_ip_parse_prefix(const char *text, network_ip_prefix *prefix)
{
    return parse_into(text, prefix, read_prefix);
}

int network_ip_stringize_prefix(const network_ip_prefix *prefix, char *text, size_t size)
{
    return print_from(prefix, text, size, prefix_is_valid, print_prefix);
}

int network_ip_prefix_is_valid(const network_ip_prefix *prefix)
{
    return record_is(prefix, prefix_is_valid);
}

int network_ip_prefix_is_subnet(const network_ip_prefix *prefix)
{
    return record_is(prefix, prefix_is_subnet);
}

int network_ip_prefix_contains_address(const network_ip_prefix *prefix, const network_ip_address *address)
{
    if (prefix == nullptr || address == nullptr || !prefix_is_valid(*prefix) || !address_is_valid(*address))
        return 0;
    // The family must be compared, as a length of 0 compares no bits and would otherwise accept
    // addresses of the other family.
    return address->family == prefix->address.family &&
           same_leading_bits(prefix->address.addr, address->addr, prefix->length);
}

int network_ip_prefix_eq(const network_ip_prefix *a, const network_ip_prefix *b)
{
    return record_eq(a, b, prefix_is_valid);
}

int network_ip_prefix_cmp(const network_ip_prefix *a, const network_ip_prefix *b)
{
    return record_cmp(a, b);
}

int network_ip_address_range_init(network_ip_address_range *range)
{
    return clear(range);
}

int network_ip_parse_address_range(const char *text, network_ip_address_range *range)
{
    return parse_into(text, range, read_range);
}

int network_ip_stringize_address_range(const network_ip_address_range *range, char *text, size_t size)
{
    return print_from(range, text, size, range_is_valid, print_range);
}

int network_ip_address_range_is_valid(const network_ip_address_range *range)
{
    return record_is(range, range_is_valid);
}

int network_ip_address_range_contains_address(const network_ip_address_range *range,
                                              const network_ip_address *address)
{
    if (range == nullptr || address == nullptr || !range_is_valid(*range) || !address_is_valid(*address))
        return 0;
    return address->family == range->first.family &&
           std::memcmp(range->first.addr, address->addr, sizeof address->addr) <= 0 &&
           std::memcmp(address->addr, range->last.addr, sizeof address->addr) <= 0;
}

int network_ip_address_range_eq(const network_ip_address_range *a, const network_ip_address_range *b)
{
    return record_eq(a, b, range_is_valid);
}

int network_ip_address_range_cmp(const network_ip_address_range *a, const network_ip_address_range *b)
{
    return record_cmp(a, b);
}

int network_ip_address_list_it_begin(network_ip_address_list_it *it, const char *list)
{
    if (it == nullptr)
        return -1;
    if (list == nullptr) {
        // Leaves the iterator in the error state, so a loop that ignores this result still stops
        // and can see the error afterwards.
        list_error(it, nullptr);
        return -1;
    }
    return list_step(it, list, true);
}

int network_ip_address_list_it_is_end(const network_ip_address_list_it *it)
{
    // Both the end and an error count, so a caller must ask for the error separately after the
    // loop.
    return it == nullptr || it->state != 0;
}

int network_ip_address_list_it_is_error(const network_ip_address_list_it *it)
{
    return it != nullptr && it->state == -1;
}

int network_ip_address_list_it_get(const network_ip_address_list_it *it, network_ip_address *address)
{
    if (it == nullptr || address == nullptr || it->state != 0)
        return -1;
    *address = it->current;
    return 0;
}

int network_ip_address_list_it_next(network_ip_address_list_it *it)
{
    // End and error are final: a further call changes nothing. The test also protects the next
    // line, because rest is null after a null list.
    if (it == nullptr || it->state != 0)
        return -1;
    // Passing false lets the text left over begin with a comma, which is an error only before the
    // first item.
    return list_step(it, it->rest, false);
}

} // extern "C"
