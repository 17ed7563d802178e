// Interface names read back what printing wrote, and the display reader's
// two ways agree. Any text the display reader takes prints and reads back
// to its descriptor; a text of one word reads the same followed by a blank,
// and a text of more words the same with a second blank after the first
// word (read where its numbers start, or laid out first). A descriptor built
// from the input prints as display names and a kernel name that read back
// to descriptors printing the same names (fields a type does not print
// are not read back).
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>

namespace {

bool same(const iface_desc &a, const iface_desc &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every display name of a descriptor that a reading gave reads back to it.
void display_names_read_back(const iface_desc &d)
{
    for (int short_form : {0, 1}) {
        char shown[48];
        iface_desc back;
        if (VYNconfig_iface_stringize_desc(&d, short_form, shown, sizeof shown) != 0)
            continue;
        VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try(shown, &back) == 0);
        VYN_FUZZ_ASSERT(same(back, d));
    }
}

// The names of any valid descriptor read back to one that prints them
// again (a kernel name only on this unit, without a units map).
void names_print_again(const iface_desc &d)
{
    for (int short_form : {0, 1}) {
        char shown[48], again[48];
        iface_desc back;
        if (VYNconfig_iface_stringize_desc(&d, short_form, shown, sizeof shown) != 0)
            continue;
        VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try(shown, &back) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_iface_stringize_desc(&back, short_form, again, sizeof again) == 0);
        VYN_FUZZ_ASSERT(std::strcmp(shown, again) == 0);
    }
    char name[16], again[16];
    iface_desc back;
    if (VYNconfig_iface_desc_to_ifname(&d, name) != 0 || VYNconfig_ifname_parse_desc_try(name, &back) != 0)
        return;
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_to_ifname(&back, again) == 0);
    VYN_FUZZ_ASSERT(std::strcmp(name, again) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= sizeof(iface_desc)) {
        iface_desc d;
        std::memcpy(&d, data, sizeof d);
        if (VYNconfig_iface_desc_is_valid(d))
            names_print_again(d);
    }

    const std::string text = vyn::fuzz::text(data, size);
    iface_desc read, laid_out;
    std::memset(&read, 0xaa, sizeof read);
    std::memset(&laid_out, 0x55, sizeof laid_out);
    const int rc = VYNconfig_iface_parse_desc_try(text.c_str(), &read);
    if (rc == 0)
        display_names_read_back(read);
    if (text.find_first_of(" \t") == std::string::npos) {
        VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try((text + " ").c_str(), &laid_out) == rc);
        VYN_FUZZ_ASSERT(same(read, laid_out));
    }
    const std::size_t word = text.find_first_not_of(" \t");
    const std::size_t blank = word == std::string::npos ? word : text.find_first_of(" \t", word);
    if (blank != std::string::npos) {
        std::string doubled = text;
        doubled.insert(blank + 1, 1, ' ');
        std::memset(&laid_out, 0x55, sizeof laid_out);
        VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try(doubled.c_str(), &laid_out) == rc);
        VYN_FUZZ_ASSERT(same(read, laid_out));
    }
    return 0;
}
