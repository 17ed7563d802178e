// Switchport sets: bits 0..511 are the switch's own port numbers, from the
// switch daemon's ports map; bits 512..523 port-channels 1..12. The text
// form is an interface range ("gi1/0/1-4,po1-3"). Callers: the switch daemon
// and the configuration manager, through vynconfig/bitsets.h.
#include "vynconfig/bitsets.h"
#include "vynconfig/interfaces.h"

#include "bitsets/bf.hpp"
#include "bitsets/sets.hpp"
#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "lh.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

static_assert(sizeof(bf_switchport) == 2 + 66);

namespace {

constexpr int width = VYN_BF_SWITCHPORT_CNT;
constexpr int port_bits = 512;
constexpr int channels = width - port_bits;
constexpr std::string_view range_prefix = "RANGE ";
constexpr std::size_t json_text_size = 512;

// The unit the ports map numbers this device's ports with.
constexpr unsigned char map_unit = 1;

bool is_map_kind(const iface_desc &d)
{
    return VYNconfig_iface_desc_is_port(&d) || VYNconfig_iface_desc_is_service_port(&d);
}

struct ports_map {
    const VYNinterfaces_switchd_port *entries = VYNinterfaces_switchd_ports_map_get();
    std::size_t size = entries != nullptr ? VYNinterfaces_switchd_ports_map_size_get() : 0;

    const VYNinterfaces_switchd_port *begin() const { return entries; }
    const VYNinterfaces_switchd_port *end() const { return entries + size; }
};

// The descriptor the ports map holds a port or the service port under.
iface_desc map_key(const iface_desc &desc)
{
    iface_desc key = desc;
    if (VYNconfig_iface_desc_is_port(&key))
        key.unit = map_unit;
    return key;
}

bool is_map_entry_of(const VYNinterfaces_switchd_port &port, const iface_desc &key)
{
    return port.sp_num < port_bits && VYNconfig_iface_desc_cmp(&port.desc, &key) == 0;
}

// The entry of the map a port or the service port takes its bit from (the
// first that holds it); null when the map has none.
const VYNinterfaces_switchd_port *map_entry(const iface_desc &desc)
{
    if (!is_map_kind(desc))
        return nullptr;
    const iface_desc key = map_key(desc);
    for (const VYNinterfaces_switchd_port &port : ports_map())
        if (is_map_entry_of(port, key))
            return &port;
    return nullptr;
}

// The bit of a member, or -1 for an interface that cannot be one: another
// kind, another unit, a port the map lacks.
int member_bit(const iface_desc &desc)
{
    if (!VYNconfig_iface_desc_unit_is_local(&desc))
        return -1;
    if (VYNconfig_iface_desc_is_port_channel(&desc)) {
        const int n = VYNconfig_iface_desc_get_trunk_num(&desc);
        return n >= 1 && n <= channels ? port_bits - 1 + n : -1;
    }
    const VYNinterfaces_switchd_port *entry = map_entry(desc);
    return entry != nullptr ? static_cast<int>(entry->sp_num) : -1;
}

// A walk that stands on the port `first` (at entry `at` of the map) of a run
// of ports first..last: how many ports of the run, from the first on, lie
// where the map is linear: at the next entries, with the next switch port
// numbers, each the first entry that holds its port. Ports map 10G and
// gigabit ports so, one kind after the other; 40G ports, four switch ports
// apart, do not, and go port by port.
unsigned linear_ports(const VYNinterfaces_switchd_port *at, const iface_desc &first, unsigned last)
{
    const ports_map map;
    iface_desc key = map_key(first);
    const unsigned first_number = first.number;
    unsigned n = 1;
    for (; first_number + n <= last && at + n != map.end(); ++n) {
        key.number = static_cast<std::uint16_t>(first_number + n);
        if (at[n].sp_num != at->sp_num + n || !is_map_entry_of(at[n], key))
            break;
    }
    // An earlier entry holding one of them would be the one its bit comes
    // from: the run stops before it.
    for (const VYNinterfaces_switchd_port *e = map.begin(); e != at; ++e) {
        const unsigned number = e->desc.number;
        if (number <= first_number || number >= first_number + n)
            continue;
        key.number = static_cast<std::uint16_t>(number);
        if (is_map_entry_of(*e, key))
            n = number - first_number;
    }
    return n;
}

// Sets the bits of the ports the walk stands on at once, where the map is
// linear for them: one check of the ends (the last port's validity, the
// last bit within the field) instead of the check, the map search and the
// checked bit set of each. The count of ports taken, from the one the walk
// stands on (which the caller has checked); 0 when they go port by port.
unsigned fill_ports(bf &field, vyn::bits::range_walk &walk)
{
    const iface_desc &desc = walk.get();
    unsigned first = 0, last = 0;
    if (!VYNconfig_iface_desc_is_port(&desc) || !VYNconfig_iface_desc_unit_is_local(&desc) ||
        !walk.run(first, last) || last == first)
        return 0;
    const VYNinterfaces_switchd_port *at = map_entry(desc);
    if (at == nullptr)
        return 0;
    const unsigned n = linear_ports(at, desc, last);
    iface_desc end = desc;
    end.number = static_cast<std::uint16_t>(first + n - 1);
    if (n < 2 || at->sp_num + n > field.cnt || !VYNconfig_iface_desc_is_valid(end))
        return 0;
    vyn::bits::set_bits(field, at->sp_num, at->sp_num + n - 1);
    walk.skip_run_to(first + n - 1);
    return n;
}

// The interface of a port bit as this device names it; false when the map
// has no such switch port.
bool port_of_bit(int bit, iface_desc &desc)
{
    for (const VYNinterfaces_switchd_port &port : ports_map()) {
        if (port.sp_num != static_cast<std::uint32_t>(bit) || !is_map_kind(port.desc))
            continue;
        desc = port.desc;
        if (VYNconfig_iface_desc_is_port(&desc))
            desc.unit = static_cast<unsigned char>(lh_unit_id_get());
        return true;
    }
    return false;
}

// A descriptor list with room for every member.
class member_list {
public:
    member_list() noexcept { iface_desc_list_set_count(list(), 0); }
    void push(const iface_desc &d) noexcept
    {
        const std::uint32_t n = iface_desc_list_get_count(list());
        std::memcpy(buf_.data() + sizeof(iface_desc_list) + n * sizeof(iface_desc), &d, sizeof d);
        iface_desc_list_set_count(list(), n + 1);
    }
    iface_desc_list *list() noexcept { return reinterpret_cast<iface_desc_list *>(buf_.data()); }

private:
    alignas(iface_desc_list) std::array<unsigned char, sizeof(iface_desc_list) + width * sizeof(iface_desc)> buf_;
};

} // namespace

extern "C" int VYNconfig_bf_switchport_parse(bf *bf, const char *range)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(range))
        return -1;
    vyn::bits::range_walk walk;
    const auto start = walk.begin(range);
    if (start == vyn::bits::range_walk::start::blank)
        return 0;
    if (start != vyn::bits::range_walk::start::on_desc) {
        VYN_ERROR("VYNconfig_iface_it_begin failed");
        return -1;
    }
    int step = 0;
    for (; step == 0; step = walk.next()) {
        // The interface as an entry of the ports map holds it.
        const VYNinterfaces_switchd_port entry{0, walk.get()};
        const VYNinterfaces_switchd_port *port = &entry;
        if (IS_NOT(VYNconfig_iface_desc_is_valid(port->desc)))
            return -1;
        if (fill_ports(*bf, walk) != 0)
            continue;
        const int bit = member_bit(port->desc);
        if (bit < 0) {
            VYN_ERROR("not supported the interface '%s'", vyn::bits::display_name(port->desc).text);
            return -1;
        }
        if (VYNconfig_bf_base_set_bit(bf, bit) != 0) {
            VYN_ERROR("VYNconfig_bf_base_set_bit failed");
            return -1;
        }
    }
    if (step < 0) {
        VYN_ERROR("VYNconfig_iface_it_next failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_switchport_parse_refattr(const char *str, bf *bf)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(bf))
        return -1;
    bf->cnt = width;
    VYNconfig_bf_base_clear_all(bf);
    std::string_view text{str};
    if (text.starts_with(range_prefix))
        text.remove_prefix(range_prefix.size());
    if (VYNconfig_bf_switchport_parse(bf, text.data()) != 0) {
        VYN_ERROR("VYNconfig_bf_switchport_parse failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_switchport_stringize(const bf *bf, char *str, size_t size, int blank)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str) || IS_EQ(size, 0u))
        return -1;
    str[0] = '\0';
    if (IS_EQ(bf->cnt, 0))
        return -1;
    member_list members;
    const int end = std::min<int>(bf->cnt, width);
    for (int bit = 0; bit < end; ++bit) {
        if (VYNconfig_bf_base_get_bit(bf, bit) != 1)
            continue;
        iface_desc desc;
        if (bit < port_bits ? !port_of_bit(bit, desc) : VYNconfig_iface_trunk_to_desc(bit - port_bits, &desc) != 0) {
            VYN_ERROR("can't stringize desc type");
            return -1;
        }
        members.push(desc);
    }
    if (VYNconfig_iface_desc_range_stringize(members.list(), 1, blank, str, size) != 0) {
        VYN_ERROR("can't stringize range");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_switchport_serialize(cJSON *parent, const char *ref_attr_name, const bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    char text[json_text_size];
    if (VYNconfig_bf_switchport_stringize(bf, text, sizeof text, 0) != 0) {
        VYN_ERROR("VYNconfig_bf_switchport_stringize failed");
        return -1;
    }
    return vyn::json::add_text(parent, ref_attr_name, {}, text) ? 0 : -1;
}

extern "C" int VYNconfig_bf_switchport_deserialize(const cJSON *parent, const char *ref_attr_name, bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    VYN_JSON_TEXT_OR_FAIL(parent, ref_attr_name, text, -1);
    if (VYNconfig_bf_switchport_parse_refattr(text, bf) != 0) {
        VYN_ERROR("VYNconfig_bf_switchport_parse_refattr failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_switchport_is_set_desc(const bf *bf, const iface_desc *desc)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(desc))
        return -1;
    if (!VYNconfig_iface_desc_is_valid(*desc)) {
        VYN_ERROR("desc is invalid");
        return -1;
    }
    const int bit = member_bit(*desc);
    if (bit < 0) {
        VYN_ERROR("not supported the interface '%s'", vyn::bits::display_name(*desc).text);
        return -1;
    }
    const int set = VYNconfig_bf_base_get_bit(bf, bit);
    return set < 0 ? -1 : set;
}
