// The VLAN range text, any interface range text: parse leaves the caller's
// text whole, sets exactly the VLANs that the range iterator walks when it
// walks VLAN interfaces only, and what parses prints back and reads again as
// the same set, with and without a separator, and through its JSON form.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include <cJSON.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The set the iterator names, or false when the walk fails or meets an
// interface that is not a VLAN in 1..4094.
bool walk_vlans(const std::string &text, bf_vlans &out)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    iface_iterator it;
    int rc = VYNconfig_iface_it_begin(&it, buf.data());
    if (rc != 0)
        return false;
    for (; rc == 0; rc = VYNconfig_iface_it_next(&it)) {
        const iface_desc *d = VYNconfig_iface_it_get(&it);
        VYN_FUZZ_ASSERT(d != nullptr);
        const unsigned vid = d->vid;
        if (!VYNconfig_iface_desc_is_vlan(d) || vid < 1 || vid > VYN_BF_VLAN_CNT)
            return false;
        out.field.bytes[(vid - 1) / 8] = static_cast<unsigned char>(out.field.bytes[(vid - 1) / 8] | 1u << (vid - 1) % 8);
    }
    return rc == 1;
}

bool blank(const std::string &text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const std::string text = vyn::fuzz::text(data, size);
    // In a buffer of exactly its size, so a read or write past it is caught.
    std::vector<char> input(text.begin(), text.end());
    input.push_back('\0');
    bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    const int rc = VYNconfig_bf_vlan_parse(&v.base, input.data());
    VYN_FUZZ_ASSERT(rc == 1 || rc == -1);
    VYN_FUZZ_ASSERT(std::memcmp(input.data(), text.c_str(), input.size()) == 0);
    VYN_FUZZ_ASSERT(v.field.cnt == VYN_BF_VLAN_CNT && (v.field.bytes[sizeof v.field.bytes - 1] & 0xc0) == 0);

    bf_vlans walked = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    const bool walks = walk_vlans(text, walked);
    VYN_FUZZ_ASSERT((rc == 1) == (walks || blank(text)));
    if (rc != 1)
        return 0;
    if (walks)
        VYN_FUZZ_ASSERT(std::memcmp(&walked, &v, sizeof v) == 0);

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
