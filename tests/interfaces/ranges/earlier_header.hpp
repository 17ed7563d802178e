// What binaries built against an earlier header of the library carry of
// the range walk: is_end, get and the step within a run, compiled into the
// caller from that header as it was (names changed). They run against
// today's library, which must keep them working.
#pragma once

#include <vynconfig/interfaces.h>

#include <cstdint>
#include <cstring>

namespace vyn::test::earlier {

inline int it_is_end(const iface_iterator *it)
{
    return it == NULL || it->is_valid != 1;
}

inline iface_desc *it_get(iface_iterator *it)
{
    return it != NULL && it->is_valid == 1 ? &it->current : VYNconfig_iface_it_get(it);
}

// The second byte of the piece word read as a field's offset in the
// descriptor plus 1, the position word as that field's last value.
inline int it_run_step(iface_iterator *it)
{
    static const unsigned char last_byte_one[4] = {0, 0, 0, 1};
    const uint32_t at = ((it->piece >> 8) & 0xffu) - 1;
    unsigned char *field;
    uint32_t word, one;
    if (it->is_valid != 1 || at - 2 > sizeof(iface_desc) - 4)
        return 0;
    field = (unsigned char *)&it->current + at;
    if (vyn_be16_get(field) >= it->position || field[1] == 0xff)
        return 0;
    memcpy(&word, field - 2, sizeof word);
    memcpy(&one, last_byte_one, sizeof one);
    word += one;
    memcpy(field - 2, &word, sizeof word);
    return 1;
}

inline int it_next(iface_iterator *it)
{
    return it != NULL && it_run_step(it) ? 0 : VYNconfig_iface_it_next(it);
}

} // namespace vyn::test::earlier
