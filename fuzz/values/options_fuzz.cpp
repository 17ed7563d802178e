// DHCP option data: what parses prints back, and the printed data reads
// again to the same record; a refusal leaves the record untouched.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cstring>

// One input byte steers the case and the text after it is parsed: the low two bits pick the type
// and bit 2 the hex flag, so 6 gives "hex-bytes" with hex 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const types[] = {"ip-address", "ascii-text", "hex-bytes", "other"};
    const std::uint8_t choice = vyn::fuzz::take_byte(data, size);
    const char *type = types[choice % 4];
    const int hex = (choice >> 2) & 1;
    const std::string text = vyn::fuzz::text(data, size);

    dhcp_server_option_data d;
    // The nonzero fill makes a stray write by a refused parse show, even one that only clears
    // bytes.
    std::memset(&d, 0x5a, sizeof d);
    const dhcp_server_option_data before = d;
    if (VYNconfig_dhcp_server_option_data_parse(&d, type, text.c_str(), hex) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&d, &before, sizeof d) == 0);
        return 0;
    }
    static char printed[2048];
    VYN_FUZZ_ASSERT(VYNconfig_dhcp_server_option_data_stringize(&d, printed, sizeof printed) == 0);
    const std::string word = std::string(type) + " ";
    VYN_FUZZ_ASSERT(std::strncmp(printed, word.c_str(), word.size()) == 0);
    dhcp_server_option_data again{};
    // Only the value after the type word is read, with hex 0 whatever the first parse used.
    VYN_FUZZ_ASSERT(VYNconfig_dhcp_server_option_data_parse(&again, type, printed + word.size(), 0) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_dhcp_server_option_data_cmp(&d, &again) == 0);
    return 0;
}
