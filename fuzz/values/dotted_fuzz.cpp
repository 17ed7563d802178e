// Dotted-decimal identifiers: what parses prints back as the same text and
// reads back to the same value, through the text form and the JSON form; a
// print never writes past the size it is given.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t out_size = vyn::fuzz::take_byte(data, size) % (VYN_DOT_DECIMAL_STRLEN + 2);
    const std::string text = vyn::fuzz::text(data, size);

    const dot_decimal untouched{{0x5a, 0x5a, 0x5a, 0x5a}};
    dot_decimal value = untouched;
    if (VYNconfig_dot_decimal_parse(text.c_str(), &value) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&value, &untouched, sizeof value) == 0);
        return 0;
    }

    // One text per value: the print is the input itself.
    auto printed = vyn::fuzz::exact_buffer(VYN_DOT_DECIMAL_STRLEN);
    VYN_FUZZ_ASSERT(VYNconfig_dot_decimal_stringize(&value, printed.data(), printed.size()) == 0);
    VYN_FUZZ_ASSERT(text == printed.data());

    dot_decimal again = untouched;
    VYN_FUZZ_ASSERT(VYNconfig_dot_decimal_parse(printed.data(), &again) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_dot_decimal_cmp(&value, &again) == 0);

    // Into exactly out_size bytes: whole or refused, never cut.
    auto bounded = vyn::fuzz::exact_buffer(out_size);
    const int rc = VYNconfig_dot_decimal_stringize(&value, bounded.data(), out_size);
    VYN_FUZZ_ASSERT(rc == (text.size() < out_size ? 0 : -1));
    if (rc == 0)
        VYN_FUZZ_ASSERT(text == bounded.data());

    cJSON *root = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(root != nullptr);
    VYN_FUZZ_ASSERT(VYNconfig_serialize_dot_decimal(root, "id", &value) == 0);
    dot_decimal from_json = untouched;
    VYN_FUZZ_ASSERT(VYNconfig_deserialize_dot_decimal(cJSON_GetObjectItem(root, "id"), &from_json) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_dot_decimal_cmp(&value, &from_json) == 0);
    cJSON_Delete(root);
    return 0;
}
