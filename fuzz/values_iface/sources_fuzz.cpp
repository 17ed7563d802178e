// IP sources and route next hops: a valid value that reads from its JSON
// object (or a next hop part that reads) prints back and reads again to an equal
// record; a refusal leaves a next hop untouched.
#include "fuzz_input.hpp"

#include <vynconfig/values_iface.h>

#include <cJSON.h>

#include <cstring>

namespace {

void source_round_trip(std::uint8_t type, const std::string &text)
{
    cJSON *object = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(object != nullptr);
    cJSON_AddNumberToObject(object, "type", type);
    cJSON_AddStringToObject(object, "value", text.c_str());
    ip_source src{};
    // A source reads whether or not it is valid (0.0.0.0 as an id); the
    // valid ones print and read back.
    if (VYNconfig_deserialize_ip_source(object, &src) == 0 && VYNconfig_ip_source_is_valid(&src) == 1) {
        cJSON *root = cJSON_CreateObject();
        VYN_FUZZ_ASSERT(VYNconfig_serialize_ip_source(root, "src", &src) == 0);
        ip_source again{};
        VYN_FUZZ_ASSERT(VYNconfig_deserialize_ip_source(cJSON_GetObjectItem(root, "src"), &again) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_ip_source_eq(&src, &again) == 1);
        cJSON_Delete(root);
    }
    cJSON_Delete(object);
}

void nexthop_round_trip(std::uint8_t kind, const std::string &text)
{
    route_nexthop nh;
    VYNconfig_init_route_nexthop(&nh);
    nh.type = kind;
    const route_nexthop before = nh;
    if (VYNconfig_route_via_nexthop_parse(text.c_str(), &nh) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&nh, &before, sizeof nh) == 0);
        return;
    }
    VYN_FUZZ_ASSERT(VYNconfig_route_nexthop_is_valid(&nh) == 1 || kind == ROUTE_NEXTHOP_TYPE_INTERFACE);
    char printed[VYN_IFACE_DISPLAY_NAME_SIZE] = "";
    if (kind == ROUTE_NEXTHOP_TYPE_UNICAST)
        VYN_FUZZ_ASSERT(VYNconfig_route_nexthop_address_stringize(&nh, printed, sizeof printed) == 0);
    else if (kind == ROUTE_NEXTHOP_TYPE_INTERFACE &&
             VYNconfig_route_nexthop_interface_stringize(&nh, printed, sizeof printed) != 0)
        return; // a name the parser reads but no display name prints
    else if (kind == ROUTE_NEXTHOP_TYPE_WAN)
        VYN_FUZZ_ASSERT(VYNconfig_route_nexthop_wlb_rule_stringize(&nh, printed, sizeof printed) == 0);
    route_nexthop again = before;
    VYN_FUZZ_ASSERT(VYNconfig_route_via_nexthop_parse(printed, &again) == 0);
    if (kind != ROUTE_NEXTHOP_TYPE_INTERFACE)
        VYN_FUZZ_ASSERT(std::memcmp(&nh, &again, sizeof nh) == 0);
    else
        VYN_FUZZ_ASSERT(VYNconfig_iface_desc_cmp(&nh.iface, &again.iface) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t choice = vyn::fuzz::take_byte(data, size);
    const std::string text = vyn::fuzz::text(data, size);
    source_round_trip(choice % 6, text);
    nexthop_round_trip(choice % 8, text);
    return 0;
}
