// Folding a list of descriptors into the shortest range text that the range
// iterator reads back: "gi1/0/1-3,gi1/0/5,vlan 10-12".
#include "interfaces/range.hpp"
#include "interfaces/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vyn::ifc::range {
namespace {

// Display order, with the unit before the rest for every type that has one
// in its name, so that the interfaces of one unit stand together.
bool print_before(const iface_desc &a, const iface_desc &b)
{
    if (a.type != b.type)
        return a.type < b.type;
    if (has_runs(a.type) && a.unit != b.unit)
        return a.unit < b.unit;
    const int order = VYNconfig_iface_desc_cmp_print(&a, &b);
    return order != 0 ? order < 0 : std::memcmp(&a, &b, sizeof a) < 0;
}

// Whether next continues the run that ends with last: the same interface
// but for the run's field, which is one higher.
bool continues(const iface_desc &last, const iface_desc &next)
{
    if (next.type != last.type || !has_runs(last.type))
        return false;
    const field f = field_of(last.type);
    iface_desc expect = last;
    set(expect, f, get(last, f) + 1);
    return get(expect, f) == get(next, f) && std::memcmp(&expect, &next, sizeof expect) == 0;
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
{
    if (PTR_IS_NULL(descs) || PTR_IS_NULL(str))
        return 1;
    const iface_desc *first = iface_desc_list_descs_const(descs);
    std::vector<iface_desc> sorted(first, first + iface_desc_list_get_count(descs));
    std::sort(sorted.begin(), sorted.end(), print_before);
    // The same interface twice is printed once.
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const iface_desc &a, const iface_desc &b) {
                                 return std::memcmp(&a, &b, sizeof a) == 0;
                             }),
                 sorted.end());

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
