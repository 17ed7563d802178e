/*
 * Security zone numbers: the firewall refers to a zone by a small number
 * (1..128) that stays the same while a configuration is edited. Each process
 * keeps one candidate zone context that maps names to numbers; it is rebuilt
 * from a configuration and then copied into the running one.
 *
 * The candidate context is per process and unsynchronised.
 */
#ifndef VYNCONFIG_SERVICES_ZONES_H
#define VYNCONFIG_SERVICES_ZONES_H

#include "vynconfig/interfaces.h"

#include <stdint.h>

VYN_BEGIN_DECLS

/* The zone slots, and the room for a zone name: 12 characters and the NUL. */
#define VYN_SECURITY_ZONES_MAX 128
#define VYN_SECURITY_ZONE_NAME_SIZE 13

/* A zone context (2176 bytes): a name per slot (empty for a free slot), and
 * the slot numbers (32 bits, most significant byte first) in the order of
 * their names, non-empty names by strcmp and empty ones after them. Slot s
 * is zone number s + 1. */
typedef struct security_zones_ctx {
    char names[VYN_SECURITY_ZONES_MAX][VYN_SECURITY_ZONE_NAME_SIZE];
    unsigned char sorted[VYN_SECURITY_ZONES_MAX][4];
} security_zones_ctx;

static inline uint32_t security_zones_ctx_sorted_slot(const security_zones_ctx *c, unsigned i)
{
    return vyn_be32_get(c->sorted[i]);
}

/* One zone of a configuration: its name and flags (bit 0: configured). */
#define VYN_SECURITY_ZONE_CONFIGURED 0x01u
typedef struct security_zone_rec {
    char name[VYN_SECURITY_ZONE_NAME_SIZE];
    unsigned char flags;
} security_zone_rec;

/* The zones of a configuration and the zone context it was last given by
 * VYNconfig_update_security_zones_running_ctx. */
typedef struct security_zones_config {
    security_zone_rec zones[VYN_SECURITY_ZONES_MAX];
    security_zones_ctx ctx;
} security_zones_config;

/* Empties every slot and sets the order to 0, 1, ..., 127. 0, or -1 for
 * NULL. */
VYN_API int VYNconfig_security_zones_ctx_init(security_zones_ctx *ctx);

/* The address of this process's pointer to its candidate context,
 * allocating and initialising the context on the first call (and after a
 * clear); NULL when it cannot be allocated. The library owns the context. */
VYN_API security_zones_ctx **VYNconfig_get_candidate_security_zones_ctx(void);

/* Frees the candidate context; the next get allocates a new one. */
VYN_API void VYNconfig_clear_candidate_security_zones_ctx(void);

/* The number of the zone named zone in the candidate context, into *index:
 * 0 (found: *index = slot + 1) or 1 (not found or an empty name: *index =
 * 0); -1 for a NULL argument or when there is no candidate context. */
VYN_API int VYNconfig_get_candidate_security_zone_index(const char *zone, uint32_t *index);

/* Rebuilds the candidate context from the configured zones of config: a
 * zone that config->ctx numbers keeps its number, a new zone takes the
 * lowest free slot, in configuration order. 0, or -1 for NULL, when a zone
 * finds no free slot, or the context cannot be allocated (logged). A
 * config->ctx holding a slot number above 127 is not used (logged), so every
 * zone is numbered afresh. */
VYN_API int VYNconfig_generate_candidate_security_zones_ctx(const security_zones_config *config);

/* Copies the candidate context into running->ctx. 0, or -1 for NULL or when
 * there is no candidate (logged). */
VYN_API int VYNconfig_update_security_zones_running_ctx(security_zones_config *running);

VYN_END_DECLS

#endif
