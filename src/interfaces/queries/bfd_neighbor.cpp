// BFD neighbour names: "<address> <network namespace>". Callers: the BFD
// daemon, through vynconfig/interfaces/queries.h.
#include "vynconfig/interfaces.h"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "lh.h"
#include "network.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t address_chars = 45;
constexpr std::size_t netns_chars = VYN_BFD_NETNS_SIZE - 1;

static_assert(sizeof(network_ip_address) == sizeof(bfd_neighbor_cfg::address));
static_assert(alignof(network_ip_address) == 1);
static_assert(sizeof(bfd_neighbor_cfg) == 36 + VYN_BFD_NETNS_SIZE);

bool ends_word(const char *name, int at)
{
    return name[at] == '\0' || vyn::chars::is_space(name[at]);
}

} // namespace

extern "C" int VYNconfig_bfd_neighbor_name_parse(const char *name, bfd_neighbor_cfg *cfg)
{
    if (PTR_IS_NULL(cfg) || PTR_IS_NULL(name))
        return -1;
    char format[32];
    std::snprintf(format, sizeof format, "%%%zus%%n %%%zus%%n", address_chars, netns_chars);
    char address[address_chars + 1] = "";
    char netns[netns_chars + 1] = "";
    int address_end = 0;
    int netns_end = 0;
    const int rc = std::sscanf(name, format, address, &address_end, netns, &netns_end);
    // A field longer than its room would be read cut (a namespace of 40
    // characters as another one of 31), so the fields must end where a
    // blank or the name ends.
    if (rc < 2 || !ends_word(name, address_end) || !ends_word(name, netns_end)) {
        VYN_ERROR("wrong name format! '%s'('%s' '%s') rc is %d", name, address, netns, rc);
        return -1;
    }
    network_ip_address parsed;
    if (network_ip_parse_address(address, &parsed) != 0) {
        VYN_ERROR("network_ip_parse_prefix failed!");
        return -1;
    }
    std::memcpy(cfg->address, &parsed, sizeof parsed);
    if (lh_netns_is_default(netns) == 0)
        std::memcpy(cfg->netns, netns, sizeof netns);
    return 0;
}
