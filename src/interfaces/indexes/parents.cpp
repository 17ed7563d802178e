// Parents of sub-interfaces and QinQ interfaces, and their array indexes.
// Callers: the daemons and the tool's iface, through
// vynconfig/interfaces/indexes.h.
#include "interfaces/indexes/indexes.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

namespace vyn::ifc {
namespace {

// The parent of a sub-interface or QinQ interface has the type its family is
// named after: a port or port-channel, or the tunnel of a tunnel
// sub-interface.
constexpr signed char parent_type(int type)
{
    // The family value doubles as a type number. It is read without a check here, so callers test
    // the shape first.
    return static_cast<signed char>(row_of(type).family);
}

// The sub-interface that a QinQ interface's outer vid names.
constexpr signed char sub_parent_type(int qinq_type)
{
    // Looks up the sub-interface type within the same family, so a gigabit QinQ type gives the
    // gigabit sub-interface type.
    return static_cast<signed char>(type_on(row_of(qinq_type).family, shape::sub));
}

} // namespace
} // namespace vyn::ifc

using namespace vyn::ifc;

// The child and the output record, each with slot 0; the lines name the
// child argument as written.
#define VYN_PARENT_ARGS_BAD(child)                                                                                     \
    (PTR_IS_NULL(child) || PTR_IS_NULL(parent_desc) || OUT_OF_RANGE(child->slot, 0, 0) ||                              \
     OUT_OF_RANGE(parent_desc->slot, 0, 0))

// Returns 1 on success, not 0, and callers compare against 1. On failure parent_desc is left as it
// was.
extern "C" int VYNconfig_iface_sub_desc_to_parent_desc(const iface_desc *sub_desc, iface_desc *parent_desc)
{
    // The slot of parent_desc is read before anything is written to it, so the caller must hand
    // over an initialised record with slot 0.
    if (VYN_PARENT_ARGS_BAD(sub_desc))
        return -1;
    if (!has_shape(sub_desc->type, shape::sub)) {
        VYN_ERROR("sub_desc is not subinterface, type '%d'", sub_desc->type);
        return -1;
    }
    *parent_desc = *sub_desc;
    parent_desc->type = parent_type(sub_desc->type);
    // The copy above carried over the child's vid. A parent has none, and leaving it would make
    // the record differ from the real parent's descriptor.
    parent_desc->vid = IFACE_VID_NONE;
    return 1;
}

extern "C" int VYNconfig_iface_qinq_desc_to_parent_desc(const iface_desc *qinq_desc, iface_desc *parent_desc)
{
    if (VYN_PARENT_ARGS_BAD(qinq_desc))
        return -1;
    if (!has_shape(qinq_desc->type, shape::qinq)) {
        VYN_ERROR("sub_desc is not subinterface, type '%d'", qinq_desc->type);
        return -1;
    }
    *parent_desc = *qinq_desc;
    // This goes straight to the port or port-channel, skipping the sub-interface in between, which
    // is why both vids are cleared below.
    parent_desc->type = parent_type(qinq_desc->type);
    parent_desc->vid = IFACE_VID_NONE;
    parent_desc->innervid = IFACE_VID_NONE;
    return 1;
}

extern "C" int VYNconfig_iface_qinq_desc_to_sub_parent_desc(const iface_desc *qinq_desc, iface_desc *parent_desc)
{
    if (VYN_PARENT_ARGS_BAD(qinq_desc))
        return -1;
    if (!has_shape(qinq_desc->type, shape::qinq)) {
        VYN_ERROR("qinq_desc is not subinterface, type '%d'", qinq_desc->type);
        return -1;
    }
    *parent_desc = *qinq_desc;
    // The vid stays, because it identifies the sub-interface: a gigabit QinQ interface with vid
    // 100 and innervid 200 becomes the gigabit sub-interface with vid 100.
    parent_desc->type = sub_parent_type(qinq_desc->type);
    parent_desc->innervid = IFACE_VID_NONE;
    return 1;
}

extern "C" int VYNconfig_iface_desc_to_parent_sub(const iface_desc *desc)
{
    // Equal to tunnel_sub_entries in shared_tables.cpp but defined separately, so a change to one
    // needs the same change to the other.
    constexpr int tunnel_subs = 16838; // entries of the shared sub-interface table
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(desc->slot, 0, 0))
        return -1;
    if (!has_shape(desc->type, shape::sub)) {
        VYN_ERROR("desc not subinterface, type (%d)", desc->type);
        return -1;
    }
    // Initialised before the call because the conversion checks the slot of its output record.
    iface_desc parent = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_iface_sub_desc_to_parent_desc(desc, &parent) != 1) {
        VYN_ERROR("Get parent desc failed");
        return -1;
    }
    int idx;
    // Each kind of parent has its own index space, so the result means something only together
    // with the parent's type: a tunnel and a port can both yield 5.
    switch (parent.type) {
    case IFACE_TYPE_SOFTGRE:
        idx = VYNconfig_iface_desc_to_softgre(&parent);
        return OUT_OF_RANGE(idx, 0, tunnel_subs - 1) ? -1 : idx;
    case IFACE_TYPE_GRE:
        idx = VYNconfig_iface_desc_to_gre(&parent);
        return OUT_OF_RANGE(idx, 0, tunnel_subs - 1) ? -1 : idx;
    case IFACE_TYPE_PORT_CHANNEL:
        idx = VYNconfig_iface_get_idx(&parent);
        return OUT_OF_RANGE(idx, 0, trunks_total - 1) ? -1 : idx;
    default:
        // Relies on the port types being consecutive from gigabit to oob. Host ports lie outside
        // the range and end in the error below. Valid results are 0 to 67, from 4 units of 17
        // ports.
        if (parent.type >= IFACE_TYPE_PORT_GIG && parent.type <= IFACE_TYPE_PORT_OOB) {
            idx = VYNconfig_iface_get_idx(&parent);
            return OUT_OF_RANGE(idx, 0, ports_total - 1) ? -1 : idx;
        }
        VYN_ERROR("unknown subinterface, type (%d)", parent.type);
        return -1;
    }
}

extern "C" int VYNconfig_iface_desc_to_parent_qinq(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc) || OUT_OF_RANGE(desc->slot, 0, 0))
        return -1;
    if (!has_shape(desc->type, shape::qinq)) {
        VYN_ERROR("desc not subinterface, type (%d)", desc->type);
        return -1;
    }
    iface_desc parent = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_iface_qinq_desc_to_parent_desc(desc, &parent) != 1) {
        VYN_ERROR("Get parent desc failed");
        return -1;
    }
    // A negative index from a failed lookup needs no test of its own, since both range checks
    // below turn it into -1.
    const int idx = VYNconfig_iface_get_idx(&parent);
    if (parent.type == IFACE_TYPE_PORT_CHANNEL)
        return OUT_OF_RANGE(idx, 0, trunks_total - 1) ? -1 : idx;
    return OUT_OF_RANGE(idx, 0, ports_total - 1) ? -1 : idx;
}
