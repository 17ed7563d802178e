// The one-pass readings of display and kernel names against the general
// readings: wherever a one-pass reading answers, the general one gives the
// same answer and the same descriptor; a display name it reads also prints
// and reads back.
#include "fuzz_input.hpp"
#include "interfaces/parse/parse.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    iface_desc fast, general;
    if (vyn::ifc::parse_display_compact(text.c_str(), fast) == 0) {
        VYN_FUZZ_ASSERT(vyn::ifc::parse_display_general(text.c_str(), general) == 0);
        VYN_FUZZ_ASSERT(std::memcmp(&fast, &general, sizeof fast) == 0);
        char shown[48];
        iface_desc back;
        VYN_FUZZ_ASSERT(VYNconfig_iface_stringize_desc(&fast, 1, shown, sizeof shown) == 0);
        VYN_FUZZ_ASSERT(vyn::ifc::parse_display_general(shown, back) == 0);
        VYN_FUZZ_ASSERT(std::memcmp(&back, &fast, sizeof fast) == 0);
    }
    const int rc = vyn::ifc::parse_ifname_one_pass(text.c_str(), fast);
    if (rc != vyn::ifc::not_read_here) {
        VYN_FUZZ_ASSERT(vyn::ifc::parse_ifname_general(text.c_str(), general) == rc);
        VYN_FUZZ_ASSERT(std::memcmp(&fast, &general, sizeof fast) == 0);
    }
    return 0;
}
