// BFD neighbour names: a name that reads gives a valid address and a
// terminated namespace that is a word of the name; one that does not leaves
// the record as it was.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include "network.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string name = vyn::fuzz::text(data, size);
    bfd_neighbor_cfg cfg;
    std::memset(&cfg, 0x5a, sizeof cfg);
    bfd_neighbor_cfg before = cfg;
    if (VYNconfig_bfd_neighbor_name_parse(name.c_str(), &cfg) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&cfg, &before, sizeof cfg) == 0);
        return 0;
    }
    network_ip_address address;
    std::memcpy(&address, cfg.address, sizeof address);
    VYN_FUZZ_ASSERT(network_ip_address_is_valid(&address) == 1);
    if (std::memcmp(cfg.netns, before.netns, sizeof cfg.netns) != 0) {
        VYN_FUZZ_ASSERT(std::memchr(cfg.netns, '\0', sizeof cfg.netns) != nullptr);
        VYN_FUZZ_ASSERT(cfg.netns[0] != '\0' && name.find(cfg.netns) != std::string::npos);
    }
    return 0;
}
