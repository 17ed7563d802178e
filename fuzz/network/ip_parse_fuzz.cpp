// The IP text readers: what reads prints back and reads again to the same
// record, a print never writes past the given size nor touches the buffer
// when it does not fit, and addresses without a zone read and print exactly
// as the C library does.
#include "fuzz_input.hpp"

#include "network.h"

#include <arpa/inet.h>

#include <cstring>

namespace {

// A refused text ends the check early. A record that was read must also pass its own validity test
// before it is printed and read again.
template <class Record, class Parse, class Print, class Valid>
void round_trip(const std::string &text, std::size_t size, Parse parse, Print print, Valid valid)
{
    Record r;
    if (!vyn::fuzz::parse_or_unchanged(text, r, parse))
        return;
    VYN_FUZZ_ASSERT(valid(&r) == 1);
    const std::string printed = vyn::fuzz::print_bounded(r, print, size, true);
    vyn::fuzz::reads_back(printed.c_str(), r, parse);
}

void against_the_c_library(const std::string &text)
{
    // inet_pton takes no zone, so texts with a percent sign cannot be compared.
    if (text.find('%') != std::string::npos)
        return;
    network_ip_address a{};
    const bool ours = network_ip_parse_address(text.c_str(), &a) == 0;
    unsigned char bytes[16] = {};
    const int af = text.find(':') != std::string::npos ? AF_INET6 : AF_INET;
    const bool libc = inet_pton(af, text.c_str(), bytes) == 1;
    VYN_FUZZ_ASSERT(ours == libc);
    if (!ours)
        return;
    // For IPv4 only the first 4 bytes carry the address.
    VYN_FUZZ_ASSERT(std::memcmp(a.addr, bytes, af == AF_INET ? 4 : 16) == 0);
    char want[INET6_ADDRSTRLEN];
    char got[NETWORK_IP_ADDRESS_TEXT_SIZE];
    VYN_FUZZ_ASSERT(inet_ntop(af, bytes, want, sizeof want) != nullptr);
    VYN_FUZZ_ASSERT(network_ip_stringize_address(&a, got, sizeof got) == 0);
    // The spelling must match too: "0:0:0:0:0:0:0:1" has to print as "::1".
    VYN_FUZZ_ASSERT(std::strcmp(want, got) == 0);
}

// Each item the iterator stops at must read as a valid address, whatever the text holds.
void walk_list(const std::string &text)
{
    network_ip_address_list_it it;
    std::size_t items = 0;
    network_ip_address_list_it_begin(&it, text.c_str());
    for (; !network_ip_address_list_it_is_end(&it); network_ip_address_list_it_next(&it)) {
        network_ip_address a{};
        VYN_FUZZ_ASSERT(network_ip_address_list_it_get(&it, &a) == 0);
        VYN_FUZZ_ASSERT(network_ip_address_is_valid(&a) == 1);
        // An item takes at least one character, so a 7-character text allows at most 7 items; an
        // iterator that stops advancing fails here instead of looping forever.
        VYN_FUZZ_ASSERT(++items <= text.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One byte gives sizes from 0 to 255, so prints are also tried with no room at all.
    const std::size_t out_size = vyn::fuzz::take_byte(data, size);
    const std::string text = vyn::fuzz::text(data, size);

    against_the_c_library(text);
    round_trip<network_ip_address>(text, out_size, network_ip_parse_address, network_ip_stringize_address,
                                   network_ip_address_is_valid);
    round_trip<network_ip_prefix>(text, out_size, network_ip_parse_prefix, network_ip_stringize_prefix,
                                  network_ip_prefix_is_valid);
    round_trip<network_ip_address_range>(text, out_size, network_ip_parse_address_range,
                                         network_ip_stringize_address_range, network_ip_address_range_is_valid);
    round_trip<network_ip_address_port>(text, out_size, network_ip_parse_address_port,
                                        network_ip_stringize_address_port, network_ip_address_port_is_valid);
    walk_list(text);
    return 0;
}
