// Display names of the interfaces created per connection. Their identity is
// not in the descriptor but in the alias that the creating daemon attaches to
// the kernel interface, so each name is read from the running system. Callers:
// the display names (display.cpp) for these types, through display_alias.hpp.
#include "interfaces/display/display_alias.hpp"

#include "foundation/log.hpp"

#include "nlapi.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vyn::ifc::display {
namespace {

// The lines of one alias-named type go out under the name of its step
// (ovpn_desc_stringize and so on), which each caller below passes in.
// The kernel record of desc's interface, its alias not empty. false when it
// cannot be had (logged under step).
bool read_alias(const char *step, const iface_desc &desc, nlapi_interface &rec)
{
    char ifname[NLAPI_IFNAME_SIZE];
    if (VYNconfig_iface_desc_to_ifname(&desc, ifname) != 0) {
        VYN_ERROR_AS(step, "VYNconfig_iface_desc_to_ifname failed");
        return false;
    }
    rec = nlapi_interface{};
    if (nlapi_get_interface_by_name(ifname, &rec) != 0) {
        VYN_ERROR_AS(step, "nlapi_get_interface_by_name failed");
        return false;
    }
    if (std::strncmp(rec.name, ifname, sizeof rec.name) != 0) {
        VYN_ERROR_AS(step, "incorrect ifname on nlapi interface");
        return false;
    }
    rec.alias[sizeof rec.alias - 1] = '\0';
    if (rec.alias[0] == '\0') {
        VYN_ERROR_AS(step, "no ifalias on %s interface", types[static_cast<unsigned>(desc.type)].key.data());
        return false;
    }
    return true;
}

void alias_format_wrong(const char *step, const char *alias)
{
    const std::size_t len = std::strlen(alias);
    VYN_ERROR_AS(step, "ifalias format '%.*s'(%zu) is wrong", static_cast<int>(std::min<std::size_t>(len, 256)),
                alias, len);
}

// word "(" name ")"
void put_named(name_builder &b, std::string_view word, std::string_view name)
{
    b.put(word);
    b.put('(');
    b.put(name);
    b.put(')');
}

// type "@" name, then the server tunnel: type(name).
bool ovpn_desc_stringize(const iface_desc &desc, name_builder &b)
{
    nlapi_interface rec;
    if (!read_alias(__func__, desc, rec))
        return false;
    char type[16], name[32], tunnel[16];
    if (VYNconfig_ovpn_ifalias_parse(rec.alias, type, sizeof type, name, sizeof name, tunnel, sizeof tunnel) != 0) {
        alias_format_wrong(__func__, rec.alias);
        return false;
    }
    put_named(b, type, name);
    return true;
}

// wireguard(alias), the alias cut to 31 characters.
bool ra_wireguard_desc_stringize(const iface_desc &desc, name_builder &b)
{
    nlapi_interface rec;
    if (!read_alias(__func__, desc, rec))
        return false;
    const std::string_view alias{rec.alias};
    put_named(b, types[IFACE_TYPE_RA_WIREGUARD].long_word, alias.substr(0, 31));
    return true;
}

// flag, type "@" name, then the user part: type(name). Connections flagged
// "C" have no display name.
bool ppp_desc_stringize(const iface_desc &desc, name_builder &b)
{
    nlapi_interface rec;
    if (!read_alias(__func__, desc, rec))
        return false;
    char type[16], name[32], user[32], flag[2];
    uint32_t user_id = 0;
    if (VYNconfig_ppp_ifalias_parse(rec.alias, type, sizeof type, name, sizeof name, user, sizeof user, &user_id,
                                    flag, sizeof flag) != 0) {
        alias_format_wrong(__func__, rec.alias);
        return false;
    }
    if (std::strcmp(flag, "C") == 0) {
        VYN_ERROR_AS(__func__, "ppp flag is wrong");
        return false;
    }
    put_named(b, type, name);
    return true;
}

} // namespace

const char *alias_name(const iface_desc &desc, name_builder &b)
{
    switch (desc.type) {
    case IFACE_TYPE_OVPN:
        return ovpn_desc_stringize(desc, b) ? nullptr : "ovpn_desc_stringize";
    case IFACE_TYPE_RA_WIREGUARD:
        return ra_wireguard_desc_stringize(desc, b) ? nullptr : "ra_wireguard_desc_stringize";
    case IFACE_TYPE_PPP:
        return ppp_desc_stringize(desc, b) ? nullptr : "ppp_desc_stringize";
    default:
        return "alias_name";
    }
}

} // namespace vyn::ifc::display
