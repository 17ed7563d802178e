// Reflection paths: where an interface's node sits in the configuration
// tree, keyed by its long display name. Callers: the configuration manager
// and the tool's iface, through vynconfig/interfaces/display.h.
#include "vynconfig/interfaces.h"

#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <array>

namespace {

// The branch of the tree that holds each type's nodes; nullptr: none.
// clang-format off
constexpr std::array<const char *, IFACE_TYPE_COUNT> branches{
    /*  0- 6 */ "interfaces|ports", "interfaces|ports", "interfaces|ports", "interfaces|ports",
                "interfaces|ports", "interfaces|ports", "interfaces|ports",
    /*  7- 8 */ nullptr, nullptr,
    /*  9    */ "interfaces|trunks",
    /* 10    */ nullptr,
    /* 11-18 */ "interfaces|subs", "interfaces|subs", "interfaces|subs", "interfaces|subs",
                "interfaces|subs", "interfaces|subs", "interfaces|subs", "interfaces|subs",
    /* 19-20 */ "tunnels|subs", "tunnels|subs",
    /* 21-28 */ "interfaces|qinqs", "interfaces|qinqs", "interfaces|qinqs", "interfaces|qinqs",
                "interfaces|qinqs", "interfaces|qinqs", "interfaces|qinqs", "interfaces|qinqs",
    /* 29    */ "tunnels|vtis",
    /* 30    */ "interfaces|loopbacks",
    /* 31    */ "tunnels|l2tps",
    /* 32    */ "tunnels|l2tpv3s",
    /* 33    */ "tunnels|gres",
    /* 34    */ "tunnels|softgres",
    /* 35    */ "tunnels|ip4ip4s",
    /* 36    */ "tunnels|lts",
    /* 37    */ "tunnels|pptps",
    /* 38    */ "tunnels|pppoes",
    /* 39    */ "tunnels|openvpns",
    /* 40    */ "tunnels|wireguards",
    /* 41    */ "bridges",
    /* 42    */ "interfaces|service-ports",
    /* 43    */ "interfaces|e1-links",
    /* 44    */ "interfaces|multilinks",
    /* 45-47 */ nullptr, nullptr, nullptr,
    /* 48    */ "interfaces|modems",
    /* 49-55 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
// clang-format on

} // namespace

// Joins the branch of desc's type and its long display name with "|", so type 33 gives
// "tunnels|gres|" followed by the name. Returns 0, or -1 on failure. path is first written by the
// final format step, so a null argument, a failed name or a type without a branch leaves the
// caller's buffer as it was.
extern "C" int VYNconfig_iface_desc_to_reflection_path(const iface_desc *desc, char *path, size_t size)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(path))
        return -1;
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    // The 0 asks for the long form, which the node is keyed by; a short name would give a
    // different path. This runs before the branch lookup, so a type that has a name but no branch,
    // such as 10, is named first and refused afterwards.
    if (VYNconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) {
        VYN_ERROR("VYNconfig_iface_stringize_desc failed");
        return -1;
    }
    const int type = desc->type;
    // The range test must come before the index, since the cast would turn a negative type into a
    // huge subscript. Values outside 0 to 55 become nullptr, the same as table rows without a
    // branch, so one test below refuses both.
    const char *branch = type >= 0 && type < IFACE_TYPE_COUNT ? branches[static_cast<unsigned>(type)] : nullptr;
    if (branch == nullptr) {
        VYN_ERROR("unsupported type: %d", type);
        return -1;
    }
    // A null result is the only sign of failure looked at here; the pointer is otherwise unused.
    char *p = VYNconfig_snprintf(path, size, path, "%s|%s", branch, name);
    if (PTR_IS_NULL(p))
        return -1;
    return 0;
}
