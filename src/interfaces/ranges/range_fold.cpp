// Folding a list of descriptors into the shortest range text that the range
// iterator reads back: "gi1/0/1-3,gi1/0/5,vlan 10-12". Callers: the daemons,
// the bitsets' switchport sets and the tool's fold, through
// vynconfig/interfaces/ranges.h.
#include "interfaces/ranges/range.hpp"
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/writer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace vyn::ifc::range {
namespace {

// A sort key in display order (type, then number, slot, vid and innervid;
// pseudowires by id and neighbour), with the unit after the type for every
// type that forms runs, so that the interfaces of one unit stand together.
// The key holds every byte of the descriptor: equal keys, equal records.
struct key {
    std::uint64_t hi, lo;

    explicit key(const iface_desc &d)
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

    bool operator<(const key &o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
    bool operator==(const key &o) const { return hi == o.hi && lo == o.lo; }
};

// A descriptor of the list by its key and its place in the list: the
// list is sorted through these, the one allocation of a fold (24 bytes a
// descriptor); the text is measured first and then written straight into
// the caller's buffer.
struct keyed {
    key k;
    std::uint32_t at;

    bool operator<(const keyed &o) const { return k < o.k; }
    bool operator==(const keyed &o) const { return k == o.k; }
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

// Where a fold's text goes: first a count of its length, then, when it
// fits, the caller's buffer, so that a text too long leaves it untouched.
struct length_only {
    std::size_t length = 0;
    void put(std::string_view piece) { length += piece.size(); }
};

struct into_buffer {
    vyn::text_writer &out;
    void put(std::string_view piece) { out.put(piece); }
};

// Writes the runs of the sorted descriptors; false for a descriptor
// without a display name.
template <class Sink, class Desc>
bool put_runs(Sink &sink, std::size_t count, Desc desc, int short_form, int blank)
{
    for (std::size_t i = 0; i < count;) {
        std::size_t end = i;
        while (end + 1 < count && continues(desc(end), desc(end + 1)))
            ++end;
        if (i != 0)
            sink.put(blank ? ", " : ",");
        char name[VYN_IFACE_DISPLAY_NAME_SIZE];
        if (VYNconfig_iface_stringize_desc(&desc(i), short_form, name, sizeof name) != 0)
            return false;
        sink.put(name);
        if (end != i) {
            const iface_desc &d = desc(end);
            char last[32];
            if (d.type == IFACE_TYPE_E1_LINK)
                std::snprintf(last, sizeof last, "-%d/%d/%d", d.unit, d.slot, int{d.number});
            else
                std::snprintf(last, sizeof last, "-%d", static_cast<int>(get(d, field_of(d.type))));
            sink.put(last);
        }
        i = end + 1;
    }
    return true;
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
    const std::uint32_t count = iface_desc_list_get_count(descs);
    std::vector<keyed> sorted;
    sorted.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        sorted.push_back({key(first[i]), i});
    std::sort(sorted.begin(), sorted.end());
    // The same interface twice is printed once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    auto desc = [first, &sorted](std::size_t i) -> const iface_desc & { return first[sorted[i].at]; };

    length_only measure;
    if (!put_runs(measure, sorted.size(), desc, short_form, blank))
        return 1;
    if (measure.length >= size) {
        VYN_ERROR("range text of %zu characters does not fit in %zu bytes", measure.length, size);
        return 1;
    }
    vyn::text_writer out(str, size);
    into_buffer write{out};
    put_runs(write, sorted.size(), desc, short_form, blank);
    return 0;
}
VYN_ENTRY_CATCH(1)
