// Pseudowire names and the alias splitter: no write past the sizes given;
// a name that reads prints back and reads again to the same descriptor; a
// refused name leaves the descriptor as it was; a split alias is its first
// word, one blank and the rest.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t type_size = vyn::fuzz::take_byte(data, size) % 24;
    const std::size_t ids_size = vyn::fuzz::take_byte(data, size) % 48;
    const std::size_t name_size = vyn::fuzz::take_byte(data, size) % 48;
    const int short_form = vyn::fuzz::take_byte(data, size) & 1;

    // Any 9 bytes as a descriptor, printed into exactly name_size bytes.
    if (size >= sizeof(iface_desc)) {
        iface_desc raw;
        std::memcpy(&raw, data, sizeof raw);
        auto out = vyn::fuzz::exact_buffer(name_size);
        if (name_size > 0 && VYNconfig_iface_desc_to_pw_name(&raw, short_form, out.data(), name_size) == 0)
            VYN_FUZZ_ASSERT(std::strlen(out.data()) < name_size);
    }

    const std::string text = vyn::fuzz::text(data, size);

    const iface_desc untouched = iface_desc_make(IFACE_TYPE_VTI);
    iface_desc d = untouched;
    if (VYNconfig_iface_pw_name_to_desc(text.c_str(), &d) == 0) {
        VYN_FUZZ_ASSERT(d.type == IFACE_TYPE_PW || d.type == IFACE_TYPE_DYPW);
        char printed[64];
        VYN_FUZZ_ASSERT(VYNconfig_iface_desc_to_pw_name(&d, short_form, printed, sizeof printed) == 0);
        iface_desc again = untouched;
        VYN_FUZZ_ASSERT(VYNconfig_iface_pw_name_to_desc(printed, &again) == 0);
        VYN_FUZZ_ASSERT(std::memcmp(&d, &again, sizeof d) == 0);
    } else {
        VYN_FUZZ_ASSERT(std::memcmp(&d, &untouched, sizeof d) == 0);
    }

    auto type = vyn::fuzz::exact_buffer(type_size);
    auto ids = vyn::fuzz::exact_buffer(ids_size);
    if (VYNconfig_pw_ifalias_parse(text.c_str(), type.data(), type_size, ids.data(), ids_size) == 0) {
        const std::string word = type.data(), rest = ids.data();
        VYN_FUZZ_ASSERT(word.size() < type_size && rest.size() < ids_size);
        VYN_FUZZ_ASSERT(!word.empty() && word.find(' ') == std::string::npos && !rest.empty());
        VYN_FUZZ_ASSERT(text.substr(text.find_first_not_of(' ')) == word + " " + rest);
    }
    return 0;
}
