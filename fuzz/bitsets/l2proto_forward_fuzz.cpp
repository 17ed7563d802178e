// The protocol-forward text: what parses prints back and reads again as the
// same set; bit 1 is never set by a word.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    bf_l2proto_forward f = VYN_BF_INIT(VYN_BF_L2PROTO_FORWARD_CNT);
    const int rc = VYNconfig_bf_l2proto_forward_parse(&f.base, text.c_str());
    VYN_FUZZ_ASSERT(rc == 0 || rc == -1);
    VYN_FUZZ_ASSERT((VYNconfig_bf_l2proto_forward_to_uint(&f.base) & 2u) == 0);
    if (rc != 0)
        return 0;
    char printed[52];
    VYN_FUZZ_ASSERT(VYNconfig_bf_l2proto_forward_stringize(&f.base, printed, sizeof printed) == 0);
    bf_l2proto_forward back = VYN_BF_INIT(1);
    VYN_FUZZ_ASSERT(VYNconfig_bf_l2proto_forward_parse_refattr(printed, &back.base) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&back, &f, sizeof f) == 0);
    return 0;
}
