// The bit field record: bit access, whole-field operations, the hex text form
// and the emptiness tests. Callers: every set type of this folder (through
// bf.hpp) and the daemons and the tool's vlans, through vynconfig/bitsets.h.
#include "vynconfig/bitsets.h"

#include "bitsets/bf.hpp"
#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/hex_digits.hpp"
#include "foundation/log.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The layout is part of the ABI: a 2-byte native count at offset 0, then the
// bytes at offset 2, the same on the 32-bit big-endian target as here.
static_assert(sizeof(bf) == 2 && alignof(bf) == 2);
static_assert(offsetof(bf, cnt) == 0);
static_assert(vyn::bits::bytes_offset == 2);

using field_1 = VYN_BF_DECLARE(layout_1, 1);
using field_12 = VYN_BF_DECLARE(layout_12, 12);
using field_102 = VYN_BF_DECLARE(layout_102, 102);
using field_4094 = VYN_BF_DECLARE(layout_4094, 4094);
template <class F>
constexpr bool bytes_follow_count()
{
    using inner = decltype(F::field);
    return offsetof(F, base) == 0 && offsetof(F, field) == 0 && offsetof(inner, cnt) == 0 &&
           offsetof(inner, bytes) == 2 && alignof(F) == 2;
}
static_assert(bytes_follow_count<field_1>() && sizeof(field_1) == 4);
static_assert(bytes_follow_count<field_12>() && sizeof(field_12) == 4);
static_assert(bytes_follow_count<field_102>() && sizeof(field_102) == 16);
static_assert(bytes_follow_count<field_4094>() && sizeof(field_4094) == 514);
static_assert(VYN_BF_SIZE(8) == 1 && VYN_BF_SIZE(9) == 2 && VYN_BF_SIZE(4096) == 512);

using vyn::bits::bytes;
using vyn::bits::storage_size;

// Applies op to every storage byte of the field.
template <class Op>
void each_byte(bf &field, Op op)
{
    unsigned char *p = bytes(&field);
    for (std::size_t i = 0, n = storage_size(field.cnt); i < n; ++i)
        p[i] = static_cast<unsigned char>(op(p[i]));
}

// Combines every storage byte of into with the same byte of from (equal
// counts).
template <class Op>
void combine(bf &into, const bf &from, Op op)
{
    unsigned char *p = bytes(&into);
    const unsigned char *q = bytes(&from);
    for (std::size_t i = 0, n = storage_size(into.cnt); i < n; ++i)
        p[i] = static_cast<unsigned char>(op(p[i], q[i]));
}

// True when every character of the first len is a hex digit.
bool all_hex_digits(const char *text, std::size_t len)
{
    for (std::size_t i = 0; i < len; ++i)
        if (!vyn::chars::is_xdigit(text[i]))
            return false;
    return true;
}

} // namespace

// The checks of the one-bit operations: a record with bits, and a bit below
// its count. Expanded in each operation so that its lines name it.
#define BF_BIT_REFUSED(field, bit) \
    (PTR_IS_NULL(field) || IS_EQ(field->cnt, 0) || OUT_OF_RANGE(bit, 0, field->cnt - 1))

// The checks of the two-record operations, on the locals old_bf and new_bf.
#define BF_PAIR_REFUSED()                                                                         \
    (PTR_IS_NULL(data_old) || PTR_IS_NULL(data_new) || IS_EQ(old_bf->cnt, 0) || IS_EQ(new_bf->cnt, 0) || \
     IS_NE(old_bf->cnt, new_bf->cnt))

extern "C" int VYNconfig_bf_base_size(const bf *bf)
{
    if (PTR_IS_NULL(bf) || IS_EQ(bf->cnt, 0))
        return -1;
    return static_cast<int>(storage_size(bf->cnt));
}

extern "C" int VYNconfig_bf_base_cnt(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return -1;
    return bf->cnt;
}

extern "C" int VYNconfig_bf_base_set_bit(bf *bf, int bit)
{
    if (BF_BIT_REFUSED(bf, bit))
        return -1;
    bytes(bf)[bit / 8] |= static_cast<unsigned char>(1u << (bit % 8));
    return 0;
}

extern "C" int VYNconfig_bf_base_get_bit(const bf *bf, int bit)
{
    if (BF_BIT_REFUSED(bf, bit))
        return -1;
    return (bytes(bf)[bit / 8] >> (bit % 8)) & 1;
}

extern "C" int VYNconfig_bf_base_clear_bit(bf *bf, int bit)
{
    if (BF_BIT_REFUSED(bf, bit))
        return -1;
    bytes(bf)[bit / 8] &= static_cast<unsigned char>(~(1u << (bit % 8)));
    return 0;
}

extern "C" int VYNconfig_bf_base_clear_all(bf *bf)
{
    if (PTR_IS_NULL(bf))
        return -1;
    each_byte(*bf, [](unsigned) { return 0u; });
    return 0;
}

extern "C" int VYNconfig_bf_base_set_all(bf *bf)
{
    if (PTR_IS_NULL(bf))
        return -1;
    each_byte(*bf, [](unsigned) { return 0xffu; });
    return 0;
}

extern "C" int VYNconfig_bf_base_or_bits(bf *data_old, const bf *data_new)
{
    const ::bf *old_bf = data_old, *new_bf = data_new;
    if (BF_PAIR_REFUSED())
        return -1;
    combine(*data_old, *data_new, [](unsigned a, unsigned b) { return a | b; });
    return 0;
}

extern "C" int VYNconfig_bf_base_and_bits(bf *data_old, const bf *data_new)
{
    const ::bf *old_bf = data_old, *new_bf = data_new;
    if (BF_PAIR_REFUSED())
        return -1;
    combine(*data_old, *data_new, [](unsigned a, unsigned b) { return a & b; });
    return 0;
}

extern "C" int VYNconfig_bf_base_not_bits(bf *bf)
{
    if (PTR_IS_NULL(bf) || IS_EQ(bf->cnt, 0))
        return -1;
    each_byte(*bf, [](unsigned b) { return ~b; });
    return 0;
}

extern "C" int VYNconfig_bf_base_get_hex_str_size(const bf *bf)
{
    if (PTR_IS_NULL(bf) || IS_EQ(bf->cnt, 0))
        return -1;
    return static_cast<int>(2 * storage_size(bf->cnt) + 1);
}

extern "C" int VYNconfig_bf_base_stringize(const bf *bf, char *data, size_t size)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(data))
        return -1;
    const int needed = VYNconfig_bf_base_get_hex_str_size(bf);
    if (needed < 0) {
        VYN_ERROR("VYNconfig_bf_base_get_hex_str_size failed");
        return -1;
    }
    if (IS_LT(size, static_cast<size_t>(needed)))
        return -1;
    const unsigned char *p = bytes(bf);
    const std::size_t n = storage_size(bf->cnt);
    for (std::size_t i = 0; i < n; ++i) {
        data[2 * i] = vyn::hex::lower_digits[p[i] >> 4];
        data[2 * i + 1] = vyn::hex::lower_digits[p[i] & 0xf];
    }
    data[2 * n] = '\0';
    return 0;
}

extern "C" int VYNconfig_bf_base_parse(bf *bf, const char *hex_str)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(hex_str) || IS_EQ(bf->cnt, 0))
        return -1;
    const std::size_t size = storage_size(bf->cnt);
    const std::size_t hex_str_len = std::strlen(hex_str);
    if (IS_MT(hex_str_len, 2 * size))
        return -1;
    // Whole pairs only; a trailing odd character is not read. The text is
    // checked before the first byte is stored, so a bad pair leaves the
    // field as it was.
    const std::size_t pairs = hex_str_len / 2;
    if (!all_hex_digits(hex_str, 2 * pairs)) {
        VYN_ERROR("sscanf failed");
        return -1;
    }
    unsigned char *p = bytes(bf);
    // Each pair digit by digit, the high digit first.
    for (std::size_t i = 0; i < pairs; ++i)
        p[i] = static_cast<unsigned char>(vyn::hex::digit_value(hex_str[2 * i]) << 4 |
                                          vyn::hex::digit_value(hex_str[2 * i + 1]));
    return 0;
}

extern "C" int VYNconfig_bf_base_is_empty(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return 0;
    return vyn::bits::none_set(*bf) ? 1 : 0;
}

extern "C" int VYNconfig_bf_base_is_filled(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return 0;
    return vyn::bits::all_set(*bf) ? 1 : 0;
}

extern "C" int VYNconfig_bf_base_active_bits_count(const bf *bf)
{
    if (PTR_IS_NULL(bf))
        return 0;
    // Positions 1..cnt-1, whatever the bits hold (see the header).
    return bf->cnt == 0 ? 0 : bf->cnt - 1;
}
