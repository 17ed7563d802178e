// Display names reached through other numberings: the stack-wide port and
// port-channel indexes, and a name given in any accepted form. Callers: the
// port daemons, the bitsets' switchport sets and the tool, through
// vynconfig/interfaces/display.h.
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "interfaces/display/display.hpp"

namespace {

constexpr int last_port_idx = 67;
constexpr int last_trunk_idx = 59;

// The display name of the descriptor that to_desc gives for idx. Its lines
// go out under the name of the exported caller.
bool index_name(const char *func, int (*to_desc)(int, iface_desc *), const char *to_desc_name, int idx,
               int short_form, char *str, size_t size)
{
    iface_desc desc = iface_desc_make(IFACE_TYPE_UNSET);
    if (to_desc(idx, &desc) != 0) {
        VYN_ERROR_AS(func, "%s failed, idx %d", to_desc_name, idx);
        return false;
    }
    if (VYNconfig_iface_stringize_desc(&desc, short_form, str, size) != 0) {
        VYN_ERROR_AS(func, "VYNconfig_iface_stringize_desc failed");
        return false;
    }
    return true;
}

} // namespace

extern "C" int VYNconfig_iface_stringize_port_idx(int idx, int short_form, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || IS_EQ(size, 0u) || OUT_OF_RANGE(idx, 0, last_port_idx))
        return -1;
    return index_name(__func__, VYNconfig_iface_port_to_desc, "VYNconfig_iface_port_to_desc", idx, short_form, str,
                      size)
               ? 0
               : -1;
}

extern "C" int VYNconfig_iface_stringize_trunk_idx(int idx, int short_form, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || IS_EQ(size, 0u) || OUT_OF_RANGE(idx, 0, last_trunk_idx))
        return -1;
    return index_name(__func__, VYNconfig_iface_trunk_to_desc, "VYNconfig_iface_trunk_to_desc", idx, short_form,
                      str, size)
               ? 0
               : -1;
}

extern "C" int VYNconfig_iface_desc_str_short_to_long_form(char *str, size_t size)
{
    if (PTR_IS_NULL(str))
        return -1;
    iface_desc desc = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_iface_parse_desc_try(str, &desc) != 0) {
        VYN_ERROR("VYNconfig_iface_parse_desc_try failed");
        return -1;
    }
    char reason[65];
    reason[0] = '\0';
    if (!VYNconfig_iface_desc_is_valid_strict(&desc, reason, sizeof reason)) {
        VYN_ERROR("invalid '%s' desc (%s)", str, reason);
        return -1;
    }
    if (VYNconfig_iface_stringize_desc(&desc, 0, str, size) != 0) {
        VYN_ERROR("VYNconfig_iface_stringize_desc failed");
        return -1;
    }
    return 0;
}
