// The VLAN range text: what parses prints back and reads again as the same
// set, with and without a separator, and through its JSON form.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>

#include <cJSON.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    const int rc = VYNconfig_bf_vlan_parse(&v.base, text.c_str());
    VYN_FUZZ_ASSERT(rc == 1 || rc == -1);
    if (rc != 1)
        return 0;
    std::vector<char> printed(16384);
    for (char separator : {'\0', ' '}) {
        VYN_FUZZ_ASSERT(VYNconfig_bf_vlan_stringize(&v.base, printed.data(), printed.size(), separator) == 1);
        if (printed[0] == '\0')
            break;
        bf_vlans back = VYN_BF_INIT(1);
        VYN_FUZZ_ASSERT(VYNconfig_bf_vlans_parse_refattr(("vlan " + std::string(printed.data())).c_str(),
                                                         &back.base) == 0);
        VYN_FUZZ_ASSERT(std::memcmp(&back, &v, sizeof v) == 0);
    }
    cJSON *parent = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(parent != nullptr);
    VYN_FUZZ_ASSERT(VYNconfig_bf_vlans_serialize(parent, "vlans", &v.base) == 0);
    bf_vlans back = VYN_BF_INIT(1);
    VYN_FUZZ_ASSERT(VYNconfig_bf_vlans_deserialize(parent, "vlans", &back.base) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&back, &v, sizeof v) == 0);
    cJSON_Delete(parent);
    return 0;
}
