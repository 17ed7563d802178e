// The walk over a running and a candidate configuration: removal lines
// first, then each candidate object's creation and attribute lines.
//
// Each array's in-use slots are collected once; an object is looked for in
// the other array's slot of the same index first, then by a scan in walk
// order. Configurations whose objects keep their slots cost one comparison
// per object; shuffled ones cost a scan per object, as any walk over a
// comparator that only answers same or not must.
#include "vynconfig/changelog.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"

#include <cstddef>
#include <vector>

namespace {

struct objects_view {
    const unsigned char *base;
    std::size_t object_size;
    int count;
    std::vector<int> in_use;  // slot indexes in walk order
    std::vector<int> placed;  // slot index -> its place in in_use, or -1

    const void *slot(int idx) const { return base + static_cast<std::size_t>(idx) * object_size; }
};

// Walks the array with cb_next_idx from -1 until the end, a slot equal to
// none, or an answer outside the array or not after the one before.
objects_view collect(const void *objects, const void *none, std::size_t object_size, int objects_count,
                     cb_next_idx_fn next)
{
    objects_view v{static_cast<const unsigned char *>(objects), object_size, objects_count, {}, {}};
    v.placed.assign(objects_count > 0 ? static_cast<std::size_t>(objects_count) : 0, -1);
    for (int idx = next(objects, -1, object_size, objects_count), last = -1;
         idx > last && idx < objects_count && v.slot(idx) != none;
         last = idx, idx = next(objects, idx, object_size, objects_count)) {
        v.placed[static_cast<std::size_t>(idx)] = static_cast<int>(v.in_use.size());
        v.in_use.push_back(idx);
    }
    return v;
}

// The object of `among` that is the same as obj (which sits in slot idx of
// its own array), or nullptr. Comparisons are always (candidate, running).
const void *same_object(const objects_view &among, const void *obj, int idx, bool among_candidates,
                        cb_comparator_fn same)
{
    auto is_same = [&](int j) {
        const void *other = among.slot(j);
        return (among_candidates ? same(other, obj) : same(obj, other)) == 0;
    };
    if (idx < among.count && among.placed[static_cast<std::size_t>(idx)] >= 0 && is_same(idx))
        return among.slot(idx);
    for (int j : among.in_use)
        if (j != idx && is_same(j))
            return among.slot(j);
    return nullptr;
}

void diff(const void *c_objects, const void *r_objects, const void *none, std::size_t object_size,
          int objects_count, const log_diff_cbs &cbs)
{
    const objects_view c = collect(c_objects, none, object_size, objects_count, cbs.cb_next_idx);
    const objects_view r = collect(r_objects, none, object_size, objects_count, cbs.cb_next_idx);
    for (int idx : r.in_use) {
        const void *gone = r.slot(idx);
        if (same_object(c, gone, idx, true, cbs.cb_comparator) == nullptr && cbs.cb_object_existence)
            cbs.cb_object_existence(none, gone, none, cbs.cb_mk_prefix_static(gone));
    }
    for (int idx : c.in_use) {
        const void *obj = c.slot(idx);
        const void *was = same_object(r, obj, idx, false, cbs.cb_comparator);
        const char *prefix = cbs.cb_mk_prefix_static(obj);
        if (was == nullptr && cbs.cb_object_existence)
            cbs.cb_object_existence(obj, none, none, prefix);
        if (cbs.cb_attrs_diff)
            cbs.cb_attrs_diff(obj, was != nullptr ? was : none, prefix);
    }
}

} // namespace

extern "C" void log_configs_diff(const void *c_objects, const void *r_objects, const void *none,
                                 size_t object_size, int objects_count, log_diff_cbs cbs)
try {
    if (PTR_IS_NULL(c_objects) || PTR_IS_NULL(r_objects) || PTR_IS_NULL(cbs.cb_next_idx) ||
        PTR_IS_NULL(cbs.cb_comparator) || PTR_IS_NULL(cbs.cb_mk_prefix_static))
        return;
    diff(c_objects, r_objects, none, object_size, objects_count, cbs);
}
VYN_ENTRY_CATCH_VOID()
