// The alarm names text: only supported codes are set, and the set survives
// its JSON form.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>

#include "alarm.h"

#include <cJSON.h>

#include <cstring>
#include <string>

// Feeds arbitrary text to the alarm names parser, which must return 0 whatever the text holds.
// Each bit left set must belong to a supported code. A set that is not empty is then written to a
// JSON object and read back, and both the count and the bytes must match.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    bf_alarms a = VYN_BF_INIT(VYN_BF_ALARMS_CNT);
    VYN_FUZZ_ASSERT(VYNconfig_bf_alarms_parse_by_codes_str(&a.base, text.c_str()) == 0);
    for (int code = 0; code < VYN_BF_ALARMS_CNT; ++code)
        VYN_FUZZ_ASSERT(VYNconfig_bf_base_get_bit(&a.base, code) == 0 || alarm_is_supported(code));
    if (VYNconfig_bf_base_is_empty(&a.base))
        return 0; // the empty set stores nothing
    cJSON *parent = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(parent != nullptr);
    VYN_FUZZ_ASSERT(VYNconfig_bf_alarms_serialize(parent, "alarms", &a.base) == 0);
    // Starting from a count of 1 makes the comparison below show that deserializing restores the
    // count too.
    bf_alarms back = VYN_BF_INIT(1);
    VYN_FUZZ_ASSERT(VYNconfig_bf_alarms_deserialize(parent, "alarms", &back.base) == 0);
    VYN_FUZZ_ASSERT(back.field.cnt == a.field.cnt &&
                    std::memcmp(back.field.bytes, a.field.bytes, sizeof a.field.bytes) == 0);
    cJSON_Delete(parent);
    return 0;
}
