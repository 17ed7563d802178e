// Security zone numbers: the per-process candidate context, lookups by name
// and its regeneration from a configuration. Callers: the firewall daemons,
// through vynconfig/services/zones.h.
#include "vynconfig/services/zones.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "cext.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Gives security zones stable numbers by keeping each name in a slot of a context and a
// name-ordered index of the slots beside it. Generating fills the process-wide candidate from a
// configuration: zones known to its stored context keep their slots, new ones fill the gaps, and
// the index is sorted last. Lookups by name search that index, so they need a finished generation.
// Updating then copies the candidate into a running configuration, whose context can be the stored
// one for a later generation.
static_assert(sizeof(security_zones_ctx) == 2176);
static_assert(offsetof(security_zones_ctx, sorted) == 128 * 13);
static_assert(sizeof(security_zone_rec) == 14);

namespace {

security_zones_ctx *candidate = nullptr;

// A slot's name: at most 12 characters, also when its 13th byte is not NUL.
std::string_view name_of(const char (&slot)[VYN_SECURITY_ZONE_NAME_SIZE])
{
    return {slot, ::strnlen(slot, VYN_SECURITY_ZONE_NAME_SIZE - 1)};
}

// Non-empty names by strcmp, empty names after them.
int name_order(std::string_view a, std::string_view b)
{
    // Unused slots have empty names, so they gather at the end of the index and the search can run
    // over the whole table without a count of used slots. Two empty names compare equal.
    if (a.empty() || b.empty())
        return static_cast<int>(a.empty()) - static_cast<int>(b.empty());
    const int rc = a.compare(b);
    return (rc > 0) - (rc < 0);
}

uint32_t slot_at(const security_zones_ctx &c, unsigned i)
{
    return security_zones_ctx_sorted_slot(&c, i);
}

int key_to_slot(const void *key, const void *member, void *arg)
{
    const auto &c = *static_cast<const security_zones_ctx *>(arg);
    // The index holds slot numbers in big-endian bytes, not names, so each comparison goes through
    // the slot to its name.
    const uint32_t slot = vyn_be32_get(member);
    return name_order(*static_cast<const std::string_view *>(key), name_of(c.names[slot]));
}

// Slots with equal names keep their slot order, so the result is the same
// on every C library.
int slot_to_slot(const void *a, const void *b, void *arg)
{
    const auto &c = *static_cast<const security_zones_ctx *>(arg);
    const uint32_t sa = vyn_be32_get(a), sb = vyn_be32_get(b);
    const int rc = name_order(name_of(c.names[sa]), name_of(c.names[sb]));
    // The tie-break also puts the unused slots in ascending order.
    return rc != 0 ? rc : (sa > sb) - (sa < sb);
}

// The slot holding name, or -1.
int find_slot(const security_zones_ctx &c, std::string_view name)
{
    // The search is right only if sorted follows name_order. The cast merely fits the callback's
    // void pointer; key_to_slot turns it back to const and writes nothing.
    const void *hit = ::bsearch_r(&name, c.sorted, VYN_SECURITY_ZONES_MAX, sizeof c.sorted[0], key_to_slot,
                                  const_cast<security_zones_ctx *>(&c));
    return hit == nullptr ? -1 : static_cast<int>(vyn_be32_get(hit));
}

bool slots_in_range(const security_zones_ctx &c)
{
    for (unsigned i = 0; i < VYN_SECURITY_ZONES_MAX; ++i)
        if (slot_at(c, i) >= VYN_SECURITY_ZONES_MAX)
            return false;
    return true;
}

void put_name(security_zones_ctx &c, unsigned slot, std::string_view name)
{
    // Clearing first leaves no rest of a longer name and supplies the NUL. The name must fit the
    // slot and must not point into it, or it would be wiped before the copy.
    std::memset(c.names[slot], 0, sizeof c.names[slot]);
    std::memcpy(c.names[slot], name.data(), name.size());
}

bool configured(const security_zone_rec &z)
{
    return (z.flags & VYN_SECURITY_ZONE_CONFIGURED) != 0;
}

// Zones the stored context numbers keep their slots.
void keep_old_numbers(const security_zones_config &config, security_zones_ctx &fresh)
{
    for (const auto &z : config.zones) {
        if (!configured(z))
            continue;
        const std::string_view name = name_of(z.name);
        // Looks in the stored context but writes into the fresh one, so a zone that is no longer
        // configured is not carried over and its slot becomes free.
        if (const int slot = find_slot(config.ctx, name); slot >= 0)
            put_name(fresh, static_cast<unsigned>(slot), name);
    }
}

// New zones take the lowest free slots, in configuration order.
int number_new_zones(const security_zones_config &config, bool use_stored, security_zones_ctx &fresh)
{
    unsigned cursor = 0;
    for (const auto &z : config.zones) {
        if (!configured(z))
            continue;
        const std::string_view name = name_of(z.name);
        // These were already placed by keep_old_numbers, which has to run first so that the cursor
        // sees their slots as taken.
        if (use_stored && find_slot(config.ctx, name) >= 0)
            continue;
        // With "dmz" stored in slot 0 and "lan" in slot 1, a configuration of "lan" and "wan"
        // leaves "lan" in 1 and gives "wan" the freed slot 0. The cursor never goes back, since
        // every slot it has passed is taken.
        while (cursor < VYN_SECURITY_ZONES_MAX && fresh.names[cursor][0] != '\0')
            ++cursor;
        if (cursor == VYN_SECURITY_ZONES_MAX) {
            VYN_ERROR("can't find free index for security zone '%.*s'", static_cast<int>(name.size()), name.data());
            return -1;
        }
        put_name(fresh, cursor, name);
    }
    return 0;
}

} // namespace

extern "C" int VYNconfig_security_zones_ctx_init(security_zones_ctx *ctx)
{
    if (PTR_IS_NULL(ctx))
        return -1;
    std::memset(ctx->names, 0, sizeof ctx->names);
    // The index starts as 0, 1, 2 and so on, which is a valid order while all names are empty.
    for (unsigned i = 0; i < VYN_SECURITY_ZONES_MAX; ++i)
        vyn_be32_set(ctx->sorted[i], i);
    return 0;
}

// Creates the candidate on first use and gives null when memory runs out. The result is the
// address of the shared pointer, so after a clear the caller finds null through it, but a context
// pointer copied out earlier is dangling.
extern "C" security_zones_ctx **VYNconfig_get_candidate_security_zones_ctx(void)
{
    if (candidate == nullptr) {
        candidate = static_cast<security_zones_ctx *>(std::malloc(sizeof *candidate));
        if (candidate == nullptr)
            return nullptr;
        VYNconfig_security_zones_ctx_init(candidate);
    }
    return &candidate;
}

extern "C" void VYNconfig_clear_candidate_security_zones_ctx(void)
{
    std::free(candidate);
    candidate = nullptr;
}

extern "C" int VYNconfig_get_candidate_security_zone_index(const char *zone, uint32_t *index)
{
    const char *zone_name = zone;
    const security_zones_ctx *c_zones_ctx = candidate;
    // The candidate is not created here: without one the lookup fails with -1, which differs from
    // the 1 for an unknown zone.
    if (PTR_IS_NULL(zone_name) || PTR_IS_NULL(index) || PTR_IS_NULL(c_zones_ctx))
        return -1;
    *index = 0;
    // An empty name would compare equal to an unused slot and come back with that slot's number.
    if (*zone == '\0')
        return 1;
    // Slot names have at most 12 characters, so a longer zone name is compared in full and matches
    // none.
    const int slot = find_slot(*c_zones_ctx, zone);
    if (slot < 0)
        return 1;
    *index = static_cast<uint32_t>(slot) + 1;
    // Indexes are slot numbers plus one, which leaves 0 for "no zone": slot 0 is reported as 1,
    // slot 127 as 128.
    return 0;
}

extern "C" int VYNconfig_generate_candidate_security_zones_ctx(const security_zones_config *config)
{
    if (PTR_IS_NULL(config))
        return -1;
    security_zones_ctx **c = VYNconfig_get_candidate_security_zones_ctx();
    // The candidate is emptied in place, so pointers to it stay valid but the names of an earlier
    // generation are gone.
    if (c == nullptr || VYNconfig_security_zones_ctx_init(*c) != 0) {
        VYN_ERROR("can't init candidate securtity zones context");
        VYNconfig_clear_candidate_security_zones_ctx();
        return -1;
    }
    // The stored context comes from the caller's record: slot numbers out
    // of the table would index past it.
    const bool use_stored = slots_in_range(config->ctx);
    if (!use_stored)
        VYN_ERROR("stored security zones context holds a slot out of range, zones are numbered anew");
    else
        keep_old_numbers(*config, **c);
    // Must come before the sort, because the index is ordered by the names this step still adds.
    if (number_new_zones(*config, use_stored, **c) != 0)
        return -1;
    ::qsort_r((*c)->sorted, VYN_SECURITY_ZONES_MAX, sizeof (*c)->sorted[0], slot_to_slot, *c);
    return 0;
}

extern "C" int VYNconfig_update_security_zones_running_ctx(security_zones_config *running)
{
    if (PTR_IS_NULL(running))
        return -1;
    if (candidate == nullptr) {
        VYN_ERROR("update_security_zones_running_ctx() failed");
        return -1;
    }
    // Copies names and index together, since the index makes sense only with its own names. The
    // candidate stays as it is and remains allocated.
    std::memcpy(&running->ctx, candidate, sizeof running->ctx);
    return 0;
}
