// BGP lists (AS paths, communities, extended communities; the first byte
// picks one and the community names): what parses prints back and reads
// back to the same record, also through its match form's JSON; a refused
// text leaves the record as it was; a print is whole or refused.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>

#include <cstring>
#include <string>

namespace {

constexpr std::size_t text_max = 2048;

// parse, print (whole, then into exactly out_size bytes), read back, and
// the same value inside its match form through JSON.
template <class Record, class Match, class Parse, class Print, class Ser, class De>
void check(const std::string &text, std::size_t out_size, Parse parse, Print print, Match match, Ser serialize,
           De deserialize)
{
    Record r;
    if (!vyn::fuzz::parse_or_unchanged(text, r, parse))
        return;
    auto whole = vyn::fuzz::exact_buffer(text_max);
    VYN_FUZZ_ASSERT(print(&r, whole.data(), whole.size()) == 0);
    vyn::fuzz::reads_back(whole.data(), r, parse);

    const std::size_t len = std::strlen(whole.data());
    auto bounded = vyn::fuzz::exact_buffer(out_size);
    const int rc = print(&r, bounded.data(), out_size);
    VYN_FUZZ_ASSERT(rc == (len < out_size ? 0 : -1));
    if (out_size > 0)
        VYN_FUZZ_ASSERT(rc == 0 ? std::strcmp(bounded.data(), whole.data()) == 0 : bounded[0] == '\0');

    std::memcpy(&match.u, &r, sizeof r);
    cJSON *object = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(object != nullptr);
    const bool valid = r.count > 0;
    VYN_FUZZ_ASSERT(serialize(object, &match) == (valid ? 0 : -1));
    if (valid) {
        Match back;
        std::memset(&back, 0x5a, sizeof back);
        VYN_FUZZ_ASSERT(deserialize(object, &back) == 0);
        VYN_FUZZ_ASSERT(std::memcmp(&back, &match, sizeof back) == 0);
    }
    cJSON_Delete(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t pick = vyn::fuzz::take_byte(data, size);
    const std::size_t out_size = vyn::fuzz::take_byte(data, size) * 8U;
    const std::string text = vyn::fuzz::text(data, size);
    switch (pick % 4) {
    case 0: {
        match_bgp_as_path m;
        VYNconfig_init_match_bgp_as_path(&m);
        m.type = VYN_MATCH_AS_PATH_CONTAIN;
        check<bgp_as_path>(text, out_size, VYNconfig_bgp_as_path_parse, VYNconfig_bgp_as_path_stringize, m, VYNconfig_serialize_match_bgp_as_path,
                           VYNconfig_deserialize_match_bgp_as_path);
        break;
    }
    case 1:
    case 2: {
        const int names = pick % 4 == 2;
        const auto print = [names](const bgp_community *c, char *s, size_t n) {
            return VYNconfig_bgp_community_stringize(c, s, n, names);
        };
        match_bgp_community m;
        VYNconfig_init_match_bgp_community(&m);
        check<bgp_community>(text, out_size, VYNconfig_bgp_community_parse, print, m,
                             VYNconfig_serialize_match_bgp_community, VYNconfig_deserialize_match_bgp_community);
        break;
    }
    default: {
        match_bgp_extcommunity m;
        VYNconfig_init_match_bgp_extcommunity(&m);
        check<bgp_extcommunity>(text, out_size, VYNconfig_bgp_extcommunity_parse, VYNconfig_bgp_extcommunity_stringize,
                                m, VYNconfig_serialize_match_bgp_extcommunity,
                                VYNconfig_deserialize_match_bgp_extcommunity);
        break;
    }
    }
    return 0;
}
