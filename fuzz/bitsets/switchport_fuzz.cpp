// Switchport range texts: parse leaves the caller's text whole and sets
// member bits only; what parses prints back (with and without blanks, with
// and without the "RANGE " prefix) and reads again as the same set, also
// through its JSON form, each set bit's interface tests as set, and the
// interfaces of the text one by one give the same set.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include "lh.h"

#include <cJSON.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool same(const bf_switchport &a, const bf_switchport &b)
{
    return a.field.cnt == b.field.cnt && std::memcmp(a.field.bytes, b.field.bytes, sizeof a.field.bytes) == 0;
}

// The bits that name a member on this board: the ports map's switch ports
// and the port-channels.
bf_switchport members()
{
    bf_switchport m = VYN_BF_INIT(VYN_BF_SWITCHPORT_CNT);
    const VYNinterfaces_switchd_port *map = VYNinterfaces_switchd_ports_map_get();
    for (std::size_t i = 0; i < VYNinterfaces_switchd_ports_map_size_get(); ++i)
        VYN_FUZZ_ASSERT(VYNconfig_bf_base_set_bit(&m.base, static_cast<int>(map[i].sp_num)) == 0);
    for (int bit = 512; bit < VYN_BF_SWITCHPORT_CNT; ++bit)
        VYN_FUZZ_ASSERT(VYNconfig_bf_base_set_bit(&m.base, bit) == 0);
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    static const bf_switchport allowed = members();
    const std::string text = vyn::fuzz::text(data, size);
    // In a buffer of exactly its size, so a read or write past it is caught.
    std::vector<char> input(text.begin(), text.end());
    input.push_back('\0');
    bf_switchport s = VYN_BF_INIT(VYN_BF_SWITCHPORT_CNT);
    const int rc = VYNconfig_bf_switchport_parse(&s.base, input.data());
    VYN_FUZZ_ASSERT(rc == 0 || rc == -1);
    VYN_FUZZ_ASSERT(std::memcmp(input.data(), text.c_str(), input.size()) == 0);
    VYN_FUZZ_ASSERT(s.field.cnt == VYN_BF_SWITCHPORT_CNT);
    for (std::size_t i = 0; i < sizeof s.field.bytes; ++i)
        VYN_FUZZ_ASSERT((s.field.bytes[i] & ~allowed.field.bytes[i]) == 0);
    if (rc != 0)
        return 0;

    // Runs of ports are taken at once: the interfaces of the walk, each
    // parsed on its own, give the same set.
    std::vector<char> walked(input);
    bf_switchport one_by_one = VYN_BF_INIT(VYN_BF_SWITCHPORT_CNT);
    iface_iterator it;
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    for (int step = VYNconfig_iface_it_begin(&it, walked.data()); step == 0; step = VYNconfig_iface_it_next(&it)) {
        VYN_FUZZ_ASSERT(VYNconfig_iface_stringize_desc(VYNconfig_iface_it_get(&it), 0, name, sizeof name) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_parse(&one_by_one.base, name) == 0);
    }
    VYN_FUZZ_ASSERT(same(one_by_one, s));

    std::vector<char> printed(2048);
    for (int blank : {0, 1}) {
        VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_stringize(&s.base, printed.data(), printed.size(), blank) == 0);
        for (const std::string &form : {std::string(printed.data()), "RANGE " + std::string(printed.data())}) {
            bf_switchport back = VYN_BF_INIT(1);
            VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_parse_refattr(form.c_str(), &back.base) == 0);
            VYN_FUZZ_ASSERT(same(back, s));
        }
    }

    // Every member, set or not, answers for its own bit.
    const VYNinterfaces_switchd_port *map = VYNinterfaces_switchd_ports_map_get();
    for (std::size_t i = 0; i < VYNinterfaces_switchd_ports_map_size_get(); ++i) {
        iface_desc port = map[i].desc;
        if (VYNconfig_iface_desc_is_port(&port))
            port.unit = static_cast<unsigned char>(lh_unit_id_get());
        VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_is_set_desc(&s.base, &port) ==
                        VYNconfig_bf_base_get_bit(&s.base, static_cast<int>(map[i].sp_num)));
    }
    iface_desc channel;
    for (int n = 1; n <= 12; ++n) {
        VYN_FUZZ_ASSERT(VYNconfig_iface_trunk_to_desc(n - 1, &channel) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_is_set_desc(&s.base, &channel) ==
                        VYNconfig_bf_base_get_bit(&s.base, 511 + n));
    }

    cJSON *parent = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(parent != nullptr);
    VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_serialize(parent, "ports", &s.base) == 0);
    bf_switchport back = VYN_BF_INIT(1);
    VYN_FUZZ_ASSERT(VYNconfig_bf_switchport_deserialize(parent, "ports", &back.base) == 0);
    VYN_FUZZ_ASSERT(same(back, s));
    cJSON_Delete(parent);
    return 0;
}
