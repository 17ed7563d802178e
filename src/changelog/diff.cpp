// The walk over a running and a candidate configuration: removal lines
// first, then each candidate object's creation and attribute lines.
//
// Each array's in-use slots are collected once; an object is looked for in
// the other array's slot of the same index first, then among the rest in
// walk order. Configurations whose objects keep their slots cost one
// comparison per object. Shuffled ones cost a scan per object when all the
// walk has is a comparator that only answers same or not; given a key
// callback (log_configs_diff_keyed), the rest is looked for only among the
// objects of the same key, through a hash table built before the first line
// is written, so that the walk stays linear in any order. Callers: the
// configuration manager, through vynconfig/changelog.h.
#include "vynconfig/changelog.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The in-use objects of one array sorted into chains by their key: heads[h]
// is the first place (in walk order) whose key hashes to h; each place's
// entry holds its key, its slot and the next place of the same hash (-1
// ends a chain), side by side so that a step of a chain reads one entry.
struct key_index {
    struct entry {
        std::uint64_t key;
        int slot;
        int next;
    };
    std::vector<entry> entries; // by place in walk order
    std::vector<int> heads;
    std::uint64_t mask = 0;

    // The bucket of a key: keys such as plain indexes or addresses differ in
    // their low bits only, so they are spread by a multiplication first.
    std::size_t bucket(std::uint64_t key) const
    {
        return static_cast<std::size_t>(((key * 0x9e3779b97f4a7c15ULL) >> 32) & mask);
    }
};

struct objects_view {
    const unsigned char *base;
    std::size_t object_size;
    int count;
    std::vector<int> in_use;  // slot indexes in walk order
    std::vector<int> placed;  // slot index -> its place in in_use, or -1
    bool keyed = false;       // by_key is built (a key callback was given)
    key_index by_key;

    const void *slot(int idx) const { return base + static_cast<std::size_t>(idx) * object_size; }
};

// Walks the array with cb_next_idx from -1 until the end, a slot equal to
// none, or an answer outside the array or not after the one before.
objects_view collect(const void *objects, const void *none, std::size_t object_size, int objects_count,
                     cb_next_idx_fn next)
{
    objects_view v{static_cast<const unsigned char *>(objects), object_size, objects_count, {}, {}, false, {}};
    v.placed.assign(objects_count > 0 ? static_cast<std::size_t>(objects_count) : 0, -1);
    for (int idx = next(objects, -1, object_size, objects_count), last = -1;
         idx > last && idx < objects_count && v.slot(idx) != none;
         last = idx, idx = next(objects, idx, object_size, objects_count)) {
        v.placed[static_cast<std::size_t>(idx)] = static_cast<int>(v.in_use.size());
        v.in_use.push_back(idx);
    }
    return v;
}

// Chains the in-use objects by key, each chain in walk order; the table has
// at least twice as many buckets as objects.
void index_by_key(objects_view &v, cb_object_key_fn key_of)
{
    v.keyed = true;
    key_index &k = v.by_key;
    const std::size_t n = v.in_use.size();
    std::size_t buckets = 16;
    while (buckets < 2 * n)
        buckets *= 2;
    k.mask = buckets - 1;
    k.heads.assign(buckets, -1);
    k.entries.resize(n);
    for (std::size_t place = 0; place < n; ++place)
        k.entries[place] = {key_of(v.slot(v.in_use[place])), v.in_use[place], -1};
    for (std::size_t place = n; place-- > 0;) {
        int &head = k.heads[k.bucket(k.entries[place].key)];
        k.entries[place].next = head;
        head = static_cast<int>(place);
    }
}

// The object of `among` that is the same as obj (which sits in slot idx of
// its own array and has the given key when among is indexed), or nullptr:
// the one in slot idx, else the first in walk order. Comparisons are always
// (candidate, running).
const void *same_object(const objects_view &among, const void *obj, int idx, std::uint64_t key,
                        bool among_candidates, cb_comparator_fn same)
{
    auto is_same = [&](int j) {
        const void *other = among.slot(j);
        return (among_candidates ? same(other, obj) : same(obj, other)) == 0;
    };
    const key_index &k = among.by_key;
    if (idx < among.count) {
        const int place = among.placed[static_cast<std::size_t>(idx)];
        if (place >= 0 && (!among.keyed || k.entries[static_cast<std::size_t>(place)].key == key) &&
            is_same(idx))
            return among.slot(idx);
    }
    if (!among.keyed) {
        for (int j : among.in_use)
            if (j != idx && is_same(j))
                return among.slot(j);
        return nullptr;
    }
    for (int place = k.heads[k.bucket(key)]; place >= 0;) {
        const key_index::entry &e = k.entries[static_cast<std::size_t>(place)];
        if (e.slot != idx && e.key == key && is_same(e.slot))
            return among.slot(e.slot);
        place = e.next;
    }
    return nullptr;
}

void diff(const void *c_objects, const void *r_objects, const void *none, std::size_t object_size,
          int objects_count, const log_diff_cbs &cbs, cb_object_key_fn key_of)
{
    objects_view c = collect(c_objects, none, object_size, objects_count, cbs.cb_next_idx);
    objects_view r = collect(r_objects, none, object_size, objects_count, cbs.cb_next_idx);
    if (key_of != nullptr) {
        index_by_key(c, key_of);
        index_by_key(r, key_of);
    }
    // Everything that allocates is done: from here the walk writes all its
    // lines.
    for (std::size_t place = 0; place < r.in_use.size(); ++place) {
        const int idx = r.in_use[place];
        const void *gone = r.slot(idx);
        const std::uint64_t key = key_of != nullptr ? r.by_key.entries[place].key : 0;
        if (same_object(c, gone, idx, key, true, cbs.cb_comparator) == nullptr && cbs.cb_object_existence)
            cbs.cb_object_existence(none, gone, none, cbs.cb_mk_prefix_static(gone));
    }
    for (std::size_t place = 0; place < c.in_use.size(); ++place) {
        const int idx = c.in_use[place];
        const void *obj = c.slot(idx);
        const std::uint64_t key = key_of != nullptr ? c.by_key.entries[place].key : 0;
        const void *was = same_object(r, obj, idx, key, false, cbs.cb_comparator);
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
    diff(c_objects, r_objects, none, object_size, objects_count, cbs, nullptr);
}
VYN_ENTRY_CATCH_VOID()

extern "C" void log_configs_diff_keyed(const void *c_objects, const void *r_objects, const void *none,
                                       size_t object_size, int objects_count, log_diff_cbs cbs,
                                       cb_object_key_fn cb_object_key)
try {
    if (PTR_IS_NULL(c_objects) || PTR_IS_NULL(r_objects) || PTR_IS_NULL(cbs.cb_next_idx) ||
        PTR_IS_NULL(cbs.cb_comparator) || PTR_IS_NULL(cbs.cb_mk_prefix_static))
        return;
    diff(c_objects, r_objects, none, object_size, objects_count, cbs, cb_object_key);
}
VYN_ENTRY_CATCH_VOID()
