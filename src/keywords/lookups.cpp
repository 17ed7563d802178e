// Small lookups over the daemons' stored records: generated test names, the
// QoS policy map search, the NHRP group map test and the qsort comparators
// of stored tables.
#include "vynconfig/keywords.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Works on records and arrays that the caller owns: it fills name arrays, searches a map table,
// tests a member list and orders table entries for qsort. The comparators share one scheme:
// unused_last first moves entries not in use to the end, and only when both are in use does the
// comparator look at its own key. Stored entries are read as raw bytes at fixed offsets, so the
// offsets here must match the stored layout. Nothing is kept between calls.
static_assert(sizeof(qos_policy_map) == 1 + VYN_QOS_POLICY_MAP_NAME_LEN + 1);
static_assert(sizeof(nhrp_group_map) == VYN_NHRP_GROUP_MAP_MEMBERS_END);

// A newly allocated "test<n>" or "test <n>" text, or NULL.
char *test_name(bool with_space, uint32_t n)
{
    // The longest text, "test 4294967295", takes 15 characters and a terminator, so 32 bytes never
    // truncate it and len is the true length.
    char text[32];
    const int len = std::snprintf(text, sizeof text, with_space ? "test %u" : "test%u", n);
    char *name = static_cast<char *>(std::malloc(static_cast<std::size_t>(len) + 1));
    if (name != nullptr)
        std::memcpy(name, text, static_cast<std::size_t>(len) + 1);
    return name;
}

// Fills names[0] to names[count - 1], numbered from 1: a count of 3 gives test1, test2, test3. On
// success the caller owns the strings and releases each with free.
int make_test_names(char **names, uint32_t count, bool with_space, const char *caller)
{
    for (uint32_t i = 0; i < count; ++i) {
        names[i] = test_name(with_space, i + 1);
        if (names[i] == nullptr) {
            VYN_ERROR_AS(caller, "asprintf failed");
            // Undoes the names already made and resets their slots to NULL, so that after a
            // failure the caller has nothing to free and holds no dangling pointer.
            for (uint32_t j = 0; j < i; ++j) {
                std::free(names[j]);
                names[j] = nullptr;
            }
            return -1;
        }
    }
    return 0;
}

// Stored table entries: the in-use flag is bit 0 of byte 4.
const unsigned char *entry(const void *p)
{
    return static_cast<const unsigned char *>(p);
}

int in_use(const void *p)
{
    return entry(p)[4] & 1;
}

// Entries not in use after those in use: nonzero (the order) when at
// least one of the two is not in use.
int unused_last(const void *a, const void *b, bool &decided)
{
    // Two unused entries compare equal and return 0, as does a pair both in use, so callers must
    // test decided and not the returned value.
    decided = true;
    if (!in_use(a))
        return in_use(b);
    if (!in_use(b))
        return -1;
    decided = false;
    return 0;
}

constexpr std::size_t option_code_at = 9;
constexpr std::size_t zone_name_at = 9;
constexpr std::size_t rule_value_at = 9;
// The three name fields lie back to back, 13 bytes each, right after the 4-byte value at offset 9.
constexpr std::size_t rule_names_at[] = {13, 26, 39};
constexpr std::size_t rule_name_size = 13;

int option_order(const void *a, const void *b)
{
    bool decided = false;
    const int order = unused_last(a, b, decided);
    if (decided)
        return order;
    // Both bytes are promoted to int, so the difference stays within -255 to 255 and cannot
    // overflow.
    return entry(a)[option_code_at] - entry(b)[option_code_at];
}

const char *text_at(const void *p, std::size_t at)
{
    return reinterpret_cast<const char *>(entry(p) + at);
}

} // namespace

extern "C" int VYNconfig_test_names_get_unique_word(const void *obj, const void *sub, char **names, uint32_t count)
{
    // obj and sub are only tested for NULL; they have no influence on the names.
    if (PTR_IS_NULL(obj) || PTR_IS_NULL(sub) || PTR_IS_NULL(names))
        return -1;
    return make_test_names(names, count, false, __func__);
}

extern "C" int VYNconfig_test_names_get_unique_words_with_space(const void *obj, const void *sub, char **names,
                                                                uint32_t count)
{
    if (PTR_IS_NULL(obj) || PTR_IS_NULL(sub) || PTR_IS_NULL(names))
        return -1;
    return make_test_names(names, count, true, __func__);
}

// Returns the index of the first map in use whose name matches, or -1 for none or a NULL argument.
// maps must hold VYN_QOS_POLICY_MAP_COUNT entries.
extern "C" int VYNconfig_qos_policy_map_search(const qos_policy_map *maps, const char *name)
{
    if (maps == nullptr || name == nullptr)
        return -1;
    for (int i = 0; i < VYN_QOS_POLICY_MAP_COUNT; ++i)
        if ((maps[i].flags & 1) != 0 && std::strncmp(maps[i].name, name, VYN_QOS_POLICY_MAP_NAME_LEN) == 0)
            return i;
    return -1;
}

extern "C" int VYNconfig_nhrp_group_map_is_empty(const nhrp_group_map *map)
{
    // NULL answers 0, the same as a map that has members, so 1 always means a real map with no
    // member's bit 0 set.
    if (PTR_IS_NULL(map))
        return 0;
    return std::none_of(std::begin(map->members), std::end(map->members),
                        [](unsigned char member) { return (member & 1) != 0; })
               ? 1
               : 0;
}

extern "C" int VYNconfig_dhcp_server_option_comparator(const void *a, const void *b)
{
    return option_order(a, b);
}

extern "C" int VYNconfig_dhcp_server_vendor_subopt_comparator(const void *a, const void *b)
{
    return option_order(a, b);
}

extern "C" int VYNconfig_zone_comparator(const void *a, const void *b)
{
    bool decided = false;
    const int order = unused_last(a, b, decided);
    if (decided)
        return order;
    // strcmp has no length limit here, so stored zone names must be terminated.
    return std::strcmp(text_at(a, zone_name_at), text_at(b, zone_name_at));
}

extern "C" int VYNconfig_zone_pair_rule_comparator(const void *a, const void *b)
{
    if (a == nullptr)
        return b != nullptr ? 1 : 0;
    if (b == nullptr)
        return in_use(a) ? -1 : 1;
    bool decided = false;
    const int order = unused_last(a, b, decided);
    if (decided)
        return order;
    // The first differing name decides. The length limit keeps a name that fills its field from
    // running into the next.
    for (const std::size_t at : rule_names_at)
        if (const int names = std::strncmp(text_at(a, at), text_at(b, at), rule_name_size); names != 0)
            return names;
    int32_t va = 0, vb = 0;
    // Offset 9 is not aligned for an int32_t, hence the copy instead of a cast pointer.
    std::memcpy(&va, entry(a) + rule_value_at, sizeof va);
    std::memcpy(&vb, entry(b) + rule_value_at, sizeof vb);
    // Compared rather than subtracted, since the difference of two int32_t values can overflow.
    return va < vb ? -1 : va > vb ? 1 : 0;
}
