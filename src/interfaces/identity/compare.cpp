// Equality, display order and list order of descriptors, and the sort.
// Callers: the daemons through vynconfig/interfaces/types.h; inside, the
// port record sort (ports/port_tables.cpp), the shared-table lookups
// (indexes/shared_tables.cpp) and the bitsets' and typed values' equality.
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace vyn::ifc {
namespace {

// -1, 0 or 1. Pseudowire ids and addresses span the whole 32-bit range, so
// their difference would not fit an int.
constexpr int three_way(std::uint32_t a, std::uint32_t b)
{
    return (a > b) - (a < b);
}

int pw_order(const iface_desc &a, const iface_desc &b)
{
    if (const int d = three_way(iface_desc_get_pw_id(&a), iface_desc_get_pw_id(&b)))
        return d;
    return three_way(iface_desc_get_pw_neighbor(&a), iface_desc_get_pw_neighbor(&b));
}

// vid and innervid in list order: equal, or "none" first, or by value.
int vlan_order(unsigned a, unsigned b)
{
    if (a == b)
        return 0;
    if (a == IFACE_VID_NONE)
        return -1;
    if (b == IFACE_VID_NONE)
        return 1;
    return static_cast<int>(a) - static_cast<int>(b);
}

int list_order(const iface_desc &a, const iface_desc &b)
{
    // Zero here means one family, not one type: port_gig and port_gig_sub both go on to the number
    // and vlan steps, so a port and its sub-interfaces stay together in the list.
    if (const int d = VYNconfig_iface_type_family_compare(a.type, b.type))
        return d;
    // Testing a alone is enough, because each pseudowire type is the sole member of its family and
    // the families are equal by now.
    if (is_pseudowire(a.type))
        return pw_order(a, b);
    if (is_unit_slot(a.type) && is_unit_slot(b.type)) {
        if (const int d = a.unit - b.unit)
            return d;
        if (const int d = a.slot - b.slot)
            return d;
    }
    if (const int d = int{a.number} - int{b.number})
        return d;
    if (const int d = vlan_order(a.vid, b.vid))
        return d;
    return vlan_order(a.innervid, b.innervid);
}

} // namespace
} // namespace vyn::ifc

using namespace vyn::ifc;

// Tells only equal from different: 1 gives no direction, so this result cannot drive a sort. A
// null pointer on either side counts as different.
extern "C" int VYNconfig_iface_desc_cmp(const iface_desc *l_desc, const iface_desc *r_desc)
{
    if (PTR_IS_NULL(l_desc) || PTR_IS_NULL(r_desc))
        return -1;
    return same_interface(*l_desc, *r_desc) ? 0 : 1;
}

extern "C" int VYNconfig_iface_desc_is_valid(iface_desc desc)
{
    return is_valid_desc(desc);
}

extern "C" int VYNconfig_iface_desc_cmp_print(const iface_desc *i, const iface_desc *j)
{
    if (PTR_IS_NULL(i) || PTR_IS_NULL(j))
        return -1;
    // The raw type value decides here, not the family rank: vlan (10) comes before port_gig_sub
    // (11), which list order puts the other way round.
    if (const int d = i->type - j->type)
        return d;
    if (i->type == IFACE_TYPE_PW)
        return pw_order(*i, *j);
    if (const int d = int{i->number} - int{j->number})
        return d;
    if (const int d = i->slot - j->slot)
        return d;
    if (const int d = int{i->vid} - int{j->vid})
        return d;
    return int{i->innervid} - int{j->innervid};
}

extern "C" int VYNconfig_compare_desc(const void *a, const void *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    return list_order(*static_cast<const iface_desc *>(a), *static_cast<const iface_desc *>(b));
}

extern "C" int VYNconfig_iface_type_family_compare(int a, int b)
{
    // Invalid types sort ahead of valid ones and tie with each other.
    if (!is_valid_type(a))
        return is_valid_type(b) ? -1 : 0;
    if (!is_valid_type(b))
        return 1;
    if (same_family(a, b))
        return 0;
    // Ranks within a family must stay adjacent in the table, as 1 to 3 for gigabit; another
    // family's rank between them would make the order inconsistent for qsort.
    return row_of(a).rank - row_of(b).rank;
}

extern "C" int VYNconfig_iface_desc_sort(iface_desc *descs, size_t n)
{
    if (PTR_IS_NULL(descs))
        return -1;
    // qsort is not stable, so descriptors that compare equal may change places.
    if (n >= 2)
        std::qsort(descs, n, sizeof *descs, VYNconfig_compare_desc);
    return 0;
}
