// Compile-time checks of the descriptor layout and the type table.
#include "interfaces/identity/types.hpp"

#include <cstddef>
#include <type_traits>

namespace vyn::ifc {
namespace {

static_assert(sizeof(iface_desc) == 9 && alignof(iface_desc) == 1);
static_assert(offsetof(iface_desc, type) == 0);
static_assert(offsetof(iface_desc, unit) == 1);
static_assert(offsetof(iface_desc, slot) == 2);
static_assert(offsetof(iface_desc, vid) == 3);
static_assert(offsetof(iface_desc, innervid) == 5);
static_assert(offsetof(iface_desc, number) == 7);
static_assert(std::is_trivially_copyable_v<iface_desc> && std::is_standard_layout_v<iface_desc>);

constexpr bool ranks_distinct()
{
    for (std::size_t i = 0; i < types.size(); ++i)
        for (std::size_t j = i + 1; j < types.size(); ++j)
            if (types[i].rank == types[j].rank)
                return false;
    return true;
}
static_assert(ranks_distinct(), "every type has its own list rank");

constexpr int family_pairs()
{
    int pairs = 0;
    for (std::size_t i = 0; i < types.size(); ++i)
        for (std::size_t j = i + 1; j < types.size(); ++j)
            pairs += types[i].family == types[j].family;
    return pairs;
}
static_assert(family_pairs() == 26, "26 pairs of types compare as one family");
static_assert(same_family(IFACE_TYPE_PORT_GIG_QINQ, IFACE_TYPE_PORT_GIG_SUB));
static_assert(same_family(IFACE_TYPE_SOFTGRE_SUB, IFACE_TYPE_SOFTGRE));
static_assert(!same_family(IFACE_TYPE_WIREGUARD, IFACE_TYPE_RA_WIREGUARD));

constexpr int unit_slot_types()
{
    int n = 0;
    for (const type_info &t : types)
        n += t.unit_slot;
    return n;
}
static_assert(unit_slot_types() == 26, "0-7, 9, 11-18, 21-28 and 43");

} // namespace
} // namespace vyn::ifc
