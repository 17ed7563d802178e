// The port and MAC text readers: what reads prints back and reads again to
// the same record, and a print never writes past the given size.
#include "fuzz_input.hpp"

#include "network.h"

#include <cstring>

namespace {

template <class Record, class Parse, class Print>
void round_trip(const std::string &text, std::size_t size, Parse parse, Print print)
{
    Record r;
    if (!vyn::fuzz::parse_or_unchanged(text, r, parse))
        return;
    const std::string printed = vyn::fuzz::print_bounded(r, print, size, false);
    vyn::fuzz::reads_back(printed.c_str(), r, parse);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t out_size = vyn::fuzz::take_byte(data, size);
    const std::string text = vyn::fuzz::text(data, size);

    round_trip<network_ip_port>(text, out_size, network_ip_parse_port, network_ip_stringize_port);
    round_trip<network_ip_port_range>(text, out_size, network_ip_parse_port_range, network_ip_stringize_port_range);
    round_trip<network_mac_address>(text, out_size, network_mac_parse_address, network_mac_stringize_address);
    round_trip<network_mac_address_wildcard>(text, out_size, network_mac_address_wildcard_parse,
                                             network_mac_address_wildcard_stringize);
    return 0;
}
