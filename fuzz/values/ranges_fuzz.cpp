// Unsigned ranges: what parses prints back and reads again to the same
// range, a print never writes past its size, and every range the list
// iterator stands on is one the parser reads from the iterator's text.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t out_size = vyn::fuzz::take_byte(data, size) % (VYN_UINT32_RANGE_STRLEN + 2);
    std::string text = vyn::fuzz::text(data, size);

    uint32_range r;
    if (vyn::fuzz::parse_or_unchanged(text, r, uint32_range_parse)) {
        VYN_FUZZ_ASSERT(r.first != 0 && r.first <= r.last);
        const std::string printed = vyn::fuzz::print_bounded(r, uint32_range_stringize, out_size, false);
        vyn::fuzz::reads_back(printed.c_str(), r, uint32_range_parse);
        VYN_FUZZ_ASSERT(printed == uint32_range_stringize_static(&r));
        VYN_FUZZ_ASSERT(uint32_range_value_in_range(&r, r.first) == 1 && uint32_range_overlap(&r, &r) == 1);
    }

    const std::string list = text;
    uint32_range_iterator it;
    for (VYNconfig_uint32_range_it_begin(&it, text.data()); !VYNconfig_uint32_range_it_is_end(&it);
         VYNconfig_uint32_range_it_next(&it)) {
        const uint32_range *got = VYNconfig_uint32_range_it_get(&it);
        VYN_FUZZ_ASSERT(got != nullptr);
        vyn::fuzz::reads_back(it.str, *got, uint32_range_parse);
    }
    VYN_FUZZ_ASSERT(text == list); // the list is never written
    return 0;
}
