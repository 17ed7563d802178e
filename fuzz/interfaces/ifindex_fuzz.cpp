// Interface indexes read back: any 32-bit value either names an interface
// whose ifindex is that value, or names nothing and leaves the descriptor
// unset; the validity test and the range lookup agree with it.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint32_t ifindex = 0;
    for (int i = 0; i < 4; ++i)
        ifindex = ifindex << 8 | vyn::fuzz::take_byte(data, size);

    iface_desc desc = iface_desc_make(IFACE_TYPE_SERIAL);
    const int rc = VYNconfig_iface_ifindex_to_desc(ifindex, &desc);
    const int32_t as_int = static_cast<int32_t>(ifindex);
    std::uint8_t type = 0;
    std::uint32_t range[2] = {0, 0};
    const int in_range = VYNconfig_iface_type_and_ifindex_range_get_by_ifindex(as_int, &type, range);
    if (rc != 0) {
        const iface_desc unset = iface_desc_make(IFACE_TYPE_UNSET);
        VYN_FUZZ_ASSERT(std::memcmp(&desc, &unset, sizeof desc) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_iface_ifindex_is_valid(as_int) == 0);
        return 0;
    }
    std::uint32_t back = 0;
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_to_ifindex(&desc, &back) == 0);
    VYN_FUZZ_ASSERT(back == ifindex);
    VYN_FUZZ_ASSERT(VYNconfig_iface_ifindex_is_valid(as_int) == 1);
    VYN_FUZZ_ASSERT(in_range == 0 && type == static_cast<std::uint8_t>(desc.type));
    VYN_FUZZ_ASSERT(range[0] <= ifindex && ifindex <= range[1]);
    return 0;
}
