// IP protocol names: every text reads as "none" or a number 0-255, which
// prints and reads back to itself; a print stays within the size given and
// is terminated whenever it succeeds.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t out_size = vyn::fuzz::take_byte(data, size) % 12;
    const std::string text = vyn::fuzz::text(data, size);

    const uint32_t protocol = VYNconfig_parse_ip_protocol(text.c_str());
    VYN_FUZZ_ASSERT(protocol == VYN_IP_PROTOCOL_NONE || protocol <= 255);

    char whole[16];
    VYN_FUZZ_ASSERT(VYNconfig_stringize_ip_protocol(protocol, whole, sizeof whole) == 0);
    if (protocol != VYN_IP_PROTOCOL_NONE)
        VYN_FUZZ_ASSERT(VYNconfig_parse_ip_protocol(whole) == protocol);

    auto out = vyn::fuzz::exact_buffer(out_size);
    if (VYNconfig_stringize_ip_protocol(protocol, out.data(), out_size) == 0)
        VYN_FUZZ_ASSERT(std::memchr(out.data(), '\0', out_size) != nullptr &&
                        std::strncmp(out.data(), whole, std::strlen(out.data())) == 0);
    return 0;
}
