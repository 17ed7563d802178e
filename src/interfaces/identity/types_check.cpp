// Compile-time checks of the descriptor layout and the type table: a table
// row out of order, a duplicate word or a layout that moved stops the build.
// Nothing calls it; it holds no code.
#include "interfaces/identity/types.hpp"

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace vyn::ifc {
namespace {

// Stops the build when the descriptor's bytes or the type table depart from the figures written
// here, and adds nothing at run time. Size and offsets pin the layout; constexpr functions walk
// the table and feed their results to static_asserts. A type's number is its index in the table,
// so a row's position matters as much as its content.
static_assert(sizeof(iface_desc) == 9 && alignof(iface_desc) == 1);
static_assert(offsetof(iface_desc, type) == 0);
static_assert(offsetof(iface_desc, unit) == 1);
static_assert(offsetof(iface_desc, slot) == 2);
// An odd offset: the 16-bit fields are packed, so a pointer to one must not be assumed 2-byte
// aligned.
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
// A family of n types gives n(n - 1)/2 pairs: eight of plain, sub and QinQ give 24, two of plain
// and sub give 2.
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

// A plain type heads its own family; a sub-interface or QinQ type sits on a
// plain parent and takes its words, limits and unit-slot use; every QinQ
// parent also carries sub-interfaces (the outer vid names one).
constexpr bool shapes_consistent()
{
    for (std::size_t i = 0; i < types.size(); ++i) {
        const type_info &t = types[i];
        if (t.family < 0 || static_cast<std::size_t>(t.family) >= types.size())
            return false;
        const type_info &p = types[static_cast<std::size_t>(t.family)];
        // type_on yields one index per family and shape, so of two rows sharing both, at least one
        // fails to find itself.
        if (type_on(t.family, t.form) != static_cast<int>(i))
            return false; // two types of one shape in one family
        if (t.form == shape::plain) {
            if (static_cast<std::size_t>(t.family) != i)
                return false;
            continue;
        }
        // Nullness is compared first because a string_view must not be built from a null short
        // word.
        const bool same_words = std::string_view(t.long_word) == p.long_word &&
                                (t.short_word == nullptr) == (p.short_word == nullptr) &&
                                (t.short_word == nullptr || std::string_view(t.short_word) == p.short_word);
        if (p.form != shape::plain || !same_words || t.count != p.count || t.fixed_max != p.fixed_max ||
            t.unit_slot != p.unit_slot)
            return false;
        if (t.form == shape::qinq && type_on(t.family, shape::sub) < 0)
            return false;
    }
    return true;
}
static_assert(shapes_consistent());
// The ifindex tables are sized for these 10 and 8 types, so adding one means extending them too.
static_assert(type_set::where([](const type_info &t) { return t.form == shape::sub; }).size() == 10, "11-20");
static_assert(type_set::where([](const type_info &t) { return t.form == shape::qinq; }).size() == 8, "21-28");

} // namespace
} // namespace vyn::ifc
