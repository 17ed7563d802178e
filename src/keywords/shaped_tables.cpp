// Keyword tables of other shapes: security screens (a parser that returns
// the code), ICMP and ICMPv6 message types (names or numbers, read one way)
// and the applications of an application object group (printed only).
#include "vynconfig/keywords.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "keywords/tables/applications.hpp"
#include "keywords/tables/icmp.hpp"
#include "keywords/tables/system.hpp"

#include <cstdint>

using namespace vyn::keywords::tables;

namespace {

// A message name of the table, or a decimal type number 0-255.
template <class Table>
int icmp_type(const Table &types, const char *str)
{
    if (str == nullptr || *str == '\0')
        return -1;
    if (const auto found = types.find_word(str))
        return found->code;
    std::uint8_t type = 0;
    return vyn::num::read(str, type) ? type : -1;
}

} // namespace

extern "C" int VYNconfig_screen_name_parse(const char *name)
{
    if (PTR_IS_NULL(name))
        return VYN_SCREEN_COUNT;
    if (const auto found = screens.find_word(name))
        return found->code;
    VYN_ERROR("Unknown security screen name (%s)", name);
    return VYN_SCREEN_COUNT;
}

extern "C" const char *VYNconfig_screen_name_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(screens, code);
}

extern "C" int VYNconfig_match_icmp_parse_type(const char *str)
{
    return icmp_type(icmp_types, str);
}

extern "C" int VYNconfig_match_icmp6_parse_type(const char *str)
{
    return icmp_type(icmp6_types, str);
}

extern "C" const char *VYNconfig_object_group_app_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(applications, code);
}
