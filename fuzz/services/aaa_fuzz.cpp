// AAA method lists: a JSON object that one of the readers takes is written
// back as the same members in the same order, reads back to the same list,
// and prints within the size it is given.
#include "fuzz_input.hpp"

#include <vynconfig/services/aaa.h>

#include <cJSON.h>

#include <cstring>
#include <string>

namespace {

template <class T>
void round_trip(const cJSON *in, int (*deserialize)(const cJSON *, T *), int (*serialize)(cJSON *, const T *),
                int (*text)(const T *, char *, size_t), std::size_t text_size)
{
    T list;
    std::memset(&list, 0xa5, sizeof list);
    const T untouched = list;
    if (deserialize(in, &list) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&list, &untouched, sizeof list) == 0);
        return;
    }
    cJSON *out = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(out != nullptr);
    VYN_FUZZ_ASSERT(serialize(out, &list) == 0);
    // Members carry nothing but their names: the written object is the
    // input with every member's value emptied.
    VYN_FUZZ_ASSERT(cJSON_GetArraySize(in) == cJSON_GetArraySize(out));
    for (int i = 0; i < cJSON_GetArraySize(in); ++i)
        VYN_FUZZ_ASSERT(std::strcmp(cJSON_GetArrayItem(in, i)->string, cJSON_GetArrayItem(out, i)->string) == 0);
    T again;
    VYN_FUZZ_ASSERT(deserialize(out, &again) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&list, &again, sizeof list) == 0);
    auto buffer = vyn::fuzz::exact_buffer(text_size);
    if (text_size > 0 && text(&list, buffer.data(), text_size) == 0)
        VYN_FUZZ_ASSERT(std::strlen(buffer.data()) < text_size);
    cJSON_Delete(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t text_size = vyn::fuzz::take_byte(data, size) % 40;
    const std::string text = vyn::fuzz::text(data, size);
    cJSON *in = cJSON_Parse(text.c_str());
    if (in == nullptr)
        return 0;
    round_trip(in, VYNconfig_aaa_auth_login_methods_deserialize, VYNconfig_aaa_auth_login_methods_serialize,
               VYNconfig_aaa_auth_login_methods_stringize, text_size);
    round_trip(in, VYNconfig_aaa_auth_enable_methods_deserialize, VYNconfig_aaa_auth_enable_methods_serialize,
               VYNconfig_aaa_auth_enable_methods_stringize, text_size);
    round_trip(in, VYNconfig_aaa_acnt_login_methods_deserialize, VYNconfig_aaa_acnt_login_methods_serialize,
               VYNconfig_aaa_acnt_login_methods_stringize, text_size);
    round_trip(in, VYNconfig_aaa_acnt_commands_methods_deserialize, VYNconfig_aaa_acnt_commands_methods_serialize,
               VYNconfig_aaa_acnt_commands_methods_stringize, text_size);
    round_trip(in, VYNconfig_aaa_authorization_methods_deserialize, VYNconfig_aaa_authorization_methods_serialize,
               VYNconfig_aaa_authorization_methods_stringize, text_size);
    cJSON_Delete(in);
    return 0;
}
