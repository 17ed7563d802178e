// Folding a list of descriptors into the shortest range text that the range
// iterator reads back: "gi1/0/1-3,gi1/0/5,vlan 10-12".
#include "interfaces/ranges/range.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vyn::ifc::range {
namespace {

// A sort key in display order (type, then number, slot, vid and innervid;
// pseudowires by id and neighbour), with the unit after the type for every
// type that forms runs, so that the interfaces of one unit stand together.
// The key holds every byte of the descriptor: equal keys, equal records.
struct keyed {
    std::uint64_t hi, lo;
    iface_desc desc;

    explicit keyed(const iface_desc &d) : desc(d)
    {
        const std::uint64_t type = static_cast<std::uint8_t>(d.type ^ 0x80); // signed order
        if (d.type == IFACE_TYPE_PW) {
            hi = type << 56 | iface_desc_get_pw_id(&d);
            lo = iface_desc_get_pw_neighbor(&d);
            return;
        }
        const std::uint64_t unit = d.unit, run_unit = has_runs(d.type) ? unit : 0;
        hi = type << 56 | run_unit << 48 | std::uint64_t{iface_desc_get_number(&d)} << 32 |
             std::uint64_t{d.slot} << 24;
        lo = std::uint64_t{iface_desc_get_vid(&d)} << 48 | std::uint64_t{iface_desc_get_innervid(&d)} << 32 |
             unit << 24;
    }

    bool operator<(const keyed &o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
    bool operator==(const keyed &o) const { return hi == o.hi && lo == o.lo; }
};

// Whether next continues the run that ends with last: the same interface
// but for the run's field, which is one higher and within the type's
// bound.
bool continues(const iface_desc &last, const iface_desc &next)
{
    if (next.type != last.type || !has_runs(last.type))
        return false;
    const field f = field_of(last.type);
    iface_desc expect = last;
    set(expect, f, get(last, f) + 1);
    return get(expect, f) == get(next, f) && std::memcmp(&expect, &next, sizeof expect) == 0 &&
           get(next, f) <= field_bound(next.type);
}

bool put_name(std::string &out, const iface_desc &d, int short_form)
{
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    if (VYNconfig_iface_stringize_desc(&d, short_form, name, sizeof name) != 0)
        return false;
    out += name;
    return true;
}

void put_last(std::string &out, const iface_desc &d)
{
    char text[32];
    if (d.type == IFACE_TYPE_E1_LINK)
        std::snprintf(text, sizeof text, "-%d/%d/%d", d.unit, d.slot, int{d.number});
    else
        std::snprintf(text, sizeof text, "-%d", static_cast<int>(get(d, field_of(d.type))));
    out += text;
}

} // namespace
} // namespace vyn::ifc::range

using namespace vyn::ifc::range;

extern "C" int VYNconfig_iface_desc_range_stringize(const iface_desc_list *descs, int short_form, int blank,
                                                    char *str, size_t size)
try {
    if (PTR_IS_NULL(descs) || PTR_IS_NULL(str))
        return 1;
    const iface_desc *first = iface_desc_list_descs_const(descs);
    std::vector<keyed> keys(first, first + iface_desc_list_get_count(descs));
    std::sort(keys.begin(), keys.end());
    // The same interface twice is printed once.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<iface_desc> sorted;
    sorted.reserve(keys.size());
    for (const keyed &k : keys)
        sorted.push_back(k.desc);

    std::string out;
    out.reserve(sorted.size() * 8);
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t end = i;
        while (end + 1 < sorted.size() && continues(sorted[end], sorted[end + 1]))
            ++end;
        if (i != 0)
            out += blank ? ", " : ",";
        if (!put_name(out, sorted[i], short_form))
            return 1;
        if (end != i)
            put_last(out, sorted[end]);
        i = end + 1;
    }
    if (out.size() >= size) {
        VYN_ERROR("range text of %zu characters does not fit in %zu bytes", out.size(), size);
        return 1;
    }
    std::memcpy(str, out.c_str(), out.size() + 1);
    return 0;
}
VYN_ENTRY_CATCH(1)
