// Match forms read from JSON text (the first byte picks the form): what
// deserialises serialises again into members that read back to the same
// record; a refused object leaves the record as it was.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>

#include <cstring>
#include <string>

namespace {

template <class Match, class Ser, class De, class Cmp>
void check(const cJSON *object, Ser serialize, De deserialize, Cmp cmp)
{
    Match m;
    // The marker makes a partial write by a refused read visible in the byte comparison below.
    std::memset(&m, 0x5a, sizeof m);
    const Match marker = m;
    if (deserialize(object, &m) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&m, &marker, sizeof m) == 0);
        return;
    }
    cJSON *again = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(again != nullptr);
    // Whatever the reader accepts, the writer must accept too; a record that reads but cannot be
    // written is a failure.
    VYN_FUZZ_ASSERT(serialize(again, &m) == 0);
    Match back = marker;
    VYN_FUZZ_ASSERT(deserialize(again, &back) == 0);
    // Equality is judged by the form's own cmp, not by bytes, so only differences that cmp reports
    // count here.
    VYN_FUZZ_ASSERT(cmp(&back, &m) == 0);
    cJSON_Delete(again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t pick = vyn::fuzz::take_byte(data, size);
    const std::string text = vyn::fuzz::text(data, size);
    cJSON *object = cJSON_Parse(text.c_str());
    // Malformed JSON gives null and there is nothing to free. Valid JSON need not be an object: a
    // bare number or an array also reaches the readers.
    if (object == nullptr)
        return 0;
    // The remainder picks the form, so byte 6 gives 2, the extended community form.
    switch (pick % 4) {
    case 0:
        check<match_bgp_as_path>(object, VYNconfig_serialize_match_bgp_as_path, VYNconfig_deserialize_match_bgp_as_path,
                                 VYNconfig_match_bgp_as_path_cmp);
        break;
    case 1:
        check<match_bgp_community>(object, VYNconfig_serialize_match_bgp_community,
                                   VYNconfig_deserialize_match_bgp_community, VYNconfig_match_bgp_community_cmp);
        break;
    case 2:
        check<match_bgp_extcommunity>(object, VYNconfig_serialize_match_bgp_extcommunity,
                                      VYNconfig_deserialize_match_bgp_extcommunity,
                                      VYNconfig_match_bgp_extcommunity_cmp);
        break;
    default:
        check<match_int>(object, VYNconfig_serialize_match_int, VYNconfig_deserialize_match_int, VYNconfig_match_int_cmp);
        break;
    }
    // check() only borrows the parsed tree and frees just the object it creates, so this release
    // covers both its early return and its full run.
    cJSON_Delete(object);
    return 0;
}
