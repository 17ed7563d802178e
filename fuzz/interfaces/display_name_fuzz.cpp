// Display-name parsing: whatever parses is a descriptor of a type that has a
// display name, prints in both forms, and each print parses back to the same
// descriptor and prints the same text again.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>

namespace {

void print_and_read_back(const iface_desc &d, int short_form)
{
    char text[48];
    VYN_FUZZ_ASSERT(VYNconfig_iface_stringize_desc(&d, short_form, text, sizeof text) == 0);
    iface_desc back;
    VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try(text, &back) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&back, &d, sizeof d) == 0);
    char again[48];
    VYN_FUZZ_ASSERT(VYNconfig_iface_stringize_desc(&back, short_form, again, sizeof again) == 0);
    VYN_FUZZ_ASSERT(std::strcmp(text, again) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    iface_desc d;
    if (VYNconfig_iface_parse_desc_try(text.c_str(), &d) != 0)
        return 0;

    // Only types that have a display word come out; fields that the type
    // does not carry keep the unset values.
    VYN_FUZZ_ASSERT(d.type >= 0 && d.type < IFACE_TYPE_COUNT);
    VYN_FUZZ_ASSERT(d.type != IFACE_TYPE_LT_L3VPN && d.type < IFACE_TYPE_OVPN);
    if (!VYNconfig_iface_desc_is_pw(&d) && !VYNconfig_iface_desc_is_dypw(&d)) {
        if (!VYNconfig_iface_desc_is_unit_slot(&d) && d.type != IFACE_TYPE_SERIAL && d.type != IFACE_TYPE_HOST_CHANNEL &&
            d.type != IFACE_TYPE_ACCESS_LINES_AUX)
            VYN_FUZZ_ASSERT(d.unit == 0 && d.slot == 0);
        if (!VYNconfig_iface_desc_is_qinq(&d))
            VYN_FUZZ_ASSERT(d.innervid == IFACE_VID_NONE);
        if (!VYNconfig_iface_desc_is_qinq(&d) && !VYNconfig_iface_desc_is_sub(&d) && !VYNconfig_iface_desc_is_vlan(&d))
            VYN_FUZZ_ASSERT(d.vid == IFACE_VID_NONE);
    }

    print_and_read_back(d, 1);
    print_and_read_back(d, 0);
    return 0;
}
