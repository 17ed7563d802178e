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
#include <memory>
#include <string_view>

namespace vyn::ifc::range {
namespace {

// A descriptor's place in display order among those of its type (number,
// slot, vid and innervid; pseudowires by id and neighbour), with the unit
// first for every type that forms runs, so that the interfaces of one unit
// stand together. Beside its type the key holds every byte of the
// descriptor: equal type and key, equal records.
std::uint64_t key_in_type(const iface_desc &d)
{
    if (d.type == IFACE_TYPE_PW)
        return std::uint64_t{iface_desc_get_pw_id(&d)} << 32 | iface_desc_get_pw_neighbor(&d);
    const std::uint64_t unit = d.unit;
    const std::uint64_t rest = std::uint64_t{iface_desc_get_number(&d)} << 40 | std::uint64_t{d.slot} << 32 |
                               std::uint64_t{iface_desc_get_vid(&d)} << 16 | iface_desc_get_innervid(&d);
    return has_runs(d.type) ? unit << 56 | rest : rest << 8 | unit;
}

// Types in display order: by their signed value.
constexpr unsigned type_order(signed char type)
{
    return static_cast<std::uint8_t>(type ^ 0x80);
}
constexpr unsigned type_count = 256;

// A descriptor of the list by its key and its place in the list: the list
// is sorted through these, the one allocation of a fold (12 bytes a
// descriptor, held as 32-bit halves so that they pack without padding),
// type by type; the text is measured first and then written straight into
// the caller's buffer.
struct keyed {
    std::uint32_t hi, lo, at;

    std::uint64_t key() const { return std::uint64_t{hi} << 32 | lo; }
    bool operator<(const keyed &o) const { return key() < o.key(); }
};
static_assert(sizeof(keyed) == 12);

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

enum class folded { written, too_long, nameless };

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

// Folds the list into str when the text fits in size bytes; length is
// the text's length (without its NUL) whenever it has one.
folded fold(const iface_desc_list &descs, int short_form, int blank, char *str, std::size_t size,
            std::size_t &length)
{
    const iface_desc *first = iface_desc_list_descs_const(&descs);
    const std::uint32_t count = iface_desc_list_get_count(&descs);
    // Where each type's records begin, then sorted within each type.
    std::uint32_t begin[type_count + 1] = {};
    for (std::uint32_t i = 0; i < count; ++i)
        ++begin[type_order(first[i].type) + 1];
    for (unsigned t = 0; t < type_count; ++t)
        begin[t + 1] += begin[t];
    const std::unique_ptr<keyed[]> sorted{new keyed[count]}; // every record is written below
    std::uint32_t next[type_count];
    std::copy(begin, begin + type_count, next);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t k = key_in_type(first[i]);
        sorted[next[type_order(first[i].type)]++] = {static_cast<std::uint32_t>(k >> 32),
                                                     static_cast<std::uint32_t>(k), i};
    }
    // The same interface twice is printed once.
    std::size_t kept = 0;
    for (unsigned t = 0; t < type_count; ++t) {
        std::sort(sorted.get() + begin[t], sorted.get() + begin[t + 1]);
        for (std::uint32_t i = begin[t]; i < begin[t + 1]; ++i)
            if (i == begin[t] || sorted[i].key() != sorted[kept - 1].key())
                sorted[kept++] = sorted[i];
    }
    auto desc = [first, &sorted](std::size_t i) -> const iface_desc & { return first[sorted[i].at]; };

    length_only measure;
    if (!put_runs(measure, kept, desc, short_form, blank))
        return folded::nameless;
    length = measure.length;
    if (length >= size)
        return folded::too_long;
    vyn::text_writer out(str, size);
    into_buffer write{out};
    put_runs(write, kept, desc, short_form, blank);
    return folded::written;
}

} // namespace
} // namespace vyn::ifc::range

using namespace vyn::ifc::range;

extern "C" int VYNconfig_iface_desc_range_stringize(const iface_desc_list *descs, int short_form, int blank,
                                                    char *str, size_t size)
try {
    if (PTR_IS_NULL(descs) || PTR_IS_NULL(str))
        return 1;
    std::size_t length = 0;
    switch (fold(*descs, short_form, blank, str, size, length)) {
    case folded::written:
        return 0;
    case folded::too_long:
        VYN_ERROR("range text of %zu characters does not fit in %zu bytes", length, size);
        return 1;
    case folded::nameless:
        break;
    }
    return 1;
}
VYN_ENTRY_CATCH(1)

extern "C" int VYNconfig_iface_desc_range_stringize_size(const iface_desc_list *descs, int short_form, int blank,
                                                         char *str, size_t size, size_t *needed)
try {
    if (needed != nullptr)
        *needed = 0;
    if (PTR_IS_NULL(descs) || PTR_IS_NULL(needed) || (size != 0 && PTR_IS_NULL(str)))
        return 1;
    std::size_t length = 0;
    switch (fold(*descs, short_form, blank, str, size, length)) {
    case folded::written:
        *needed = length + 1;
        return 0;
    case folded::too_long:
        *needed = length + 1;
        return 2;
    case folded::nameless:
        break;
    }
    return 1;
}
VYN_ENTRY_CATCH(1)
