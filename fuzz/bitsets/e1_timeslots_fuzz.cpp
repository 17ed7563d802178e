// The timeslot text: what parses prints back and reads again as the same
// set; nothing is set outside the field.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    bf_e1_timeslots ts = VYN_BF_INIT(VYN_BF_E1_TIMESLOTS_CNT);
    const int rc = VYNconfig_bf_e1_timeslots_parse(&ts.base, text.c_str());
    VYN_FUZZ_ASSERT(rc == 1 || rc == -1);
    VYN_FUZZ_ASSERT(VYNconfig_bf_base_get_bit(&ts.base, 0) == 0);
    if (rc != 1)
        return 0;
    char printed[128];
    VYN_FUZZ_ASSERT(VYNconfig_bf_e1_timeslots_stringize(&ts.base, printed, sizeof printed) == 1);
    bf_e1_timeslots back = VYN_BF_INIT(3);
    VYN_FUZZ_ASSERT(VYNconfig_bf_e1_timeslots_parse_refattr(("timeslots " + std::string(printed)).c_str(),
                                                            &back.base) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&back, &ts, sizeof ts) == 0);
    return 0;
}
