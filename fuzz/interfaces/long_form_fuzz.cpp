// Rewriting interface names into the long form: a refused name is left as
// it was, an accepted one becomes a name that reads back to the same
// interface and is its own long form; nothing is written past the size.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t out_size = 1 + vyn::fuzz::take_byte(data, size) % VYN_IFACE_DISPLAY_NAME_SIZE;
    const std::string text = vyn::fuzz::text(data, size);
    if (text.size() >= out_size)
        return 0;
    auto str = vyn::fuzz::exact_buffer(out_size);
    std::memcpy(str.data(), text.c_str(), text.size() + 1);

    iface_desc given = iface_desc_make(IFACE_TYPE_UNSET);
    const bool readable = VYNconfig_iface_parse_desc_try(text.c_str(), &given) == 0;
    const int rc = VYNconfig_iface_desc_str_short_to_long_form(str.data(), out_size);
    VYN_FUZZ_ASSERT(std::memchr(str.data(), '\0', out_size) != nullptr);
    if (rc != 0) {
        if (!readable || !VYNconfig_iface_desc_is_valid_strict(&given, nullptr, 0))
            VYN_FUZZ_ASSERT(text == str.data());
        return 0;
    }
    VYN_FUZZ_ASSERT(readable);
    iface_desc back = iface_desc_make(IFACE_TYPE_UNSET);
    VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try(str.data(), &back) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_cmp(&given, &back) == 0);
    const std::string long_form = str.data();
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_str_short_to_long_form(str.data(), out_size) == 0);
    VYN_FUZZ_ASSERT(long_form == str.data());
    return 0;
}
