// Type-level queries: type words, number limits, system and configurable
// types, and the debug text of a descriptor, each read from the type table
// (types.hpp). Callers: every daemon and the higher subsystems, through
// vynconfig/interfaces/types.h.
#include "interfaces/identity/types.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "cext.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace vyn::ifc {
namespace {

// The board's count of one kind, or none when the board maxima cannot be
// read (the board code logs why).
std::optional<std::uint32_t> board_max(board_count kind)
{
    std::uint32_t counts[board_count_kinds];
    // The kind is tested first because none is -1 and would index before the array; it also spares
    // the board read. The counts are used only after a successful read.
    if (kind == board_count::none || VYNinterfaces_ports_max_get(counts) != 0)
        return std::nullopt;
    return counts[static_cast<int>(kind)];
}

} // namespace
} // namespace vyn::ifc

using namespace vyn::ifc;

// The word is a constant from the type table, so callers must not free it. Only the low 8 bits of
// type select the row, hence the masked value in the log.
extern "C" const char *VYNconfig_iface_stringize_type(int type, int short_form)
{
    const char *word = type_word(type, short_form != 0);
    if (word == nullptr)
        VYN_ERROR("unsupported type %d\n", type & 0xff);
    return word;
}

extern "C" int VYNconfig_iface_stringize_desc_type(const iface_desc *desc, int short_form, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(desc))
        return -1;
    const char *word = VYNconfig_iface_stringize_type(desc->type, short_form);
    if (word == nullptr) {
        VYN_ERROR("VYNconfig_iface_stringize_type failed for %d\n", desc->type);
        return -1;
    }
    // strlcpy returns the full length of the word, so a result of size or more means it was cut:
    // "fortygigabitethernet" has 20 characters and needs 21 bytes. On that failure str holds the
    // shortened word.
    if (strlcpy(str, word, size) >= size) {
        VYN_ERROR("strlcpy overflow for %d\n", desc->type);
        return -1;
    }
    return 0;
}

// The caller frees the result. A type without a word is shown by its number. A gigabit
// sub-interface with unit 1, slot 0, number 3, vid 100 and innervid 0 reads "gi 1 0 3 .100.0".
extern "C" char *VYNconfig_iface_desc_debug_strdup(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return nullptr;
    char type_text[32];
    const char *word = type_word(desc->type, true);
    const int n = word != nullptr ? std::snprintf(type_text, sizeof type_text, "%s", word)
                                  : std::snprintf(type_text, sizeof type_text, "%d", desc->type);
    if (n < 0 || static_cast<size_t>(n) >= sizeof type_text) {
        VYN_ERROR_LINE("snprintf failed");
        return nullptr;
    }
    char *text = nullptr;
    if (asprintf(&text, "%s %u %u %u .%u.%u", type_text, unsigned{desc->unit}, unsigned{desc->slot},
                 unsigned{uint16_t{desc->number}}, unsigned{uint16_t{desc->vid}},
                 unsigned{uint16_t{desc->innervid}}) < 0) {
        VYN_ERROR_LINE("asnprintf failed");
        // After a failed asprintf the contents of text are not defined, so null is returned
        // outright.
        return nullptr;
    }
    return text;
}

// Zero stands for an unknown type, a row without a limit, or a board count that is zero or
// unreadable.
extern "C" uint32_t VYNconfig_iface_max_number_get(int type)
{
    const type_info *row = type_row_exact(type);
    if (row == nullptr)
        return 0;
    if (row->count == board_count::none)
        return row->fixed_max;
    return board_max(row->count).value_or(0);
}

extern "C" int VYNconfig_iface_type_is_system(int type)
{
    const type_info *row = type_row_exact(type);
    return row != nullptr && row->allowed == allowance::system;
}

extern "C" int VYNconfig_iface_type_is_allowed(int type)
{
    const type_info *row = type_row_exact(type);
    // A value outside the table is treated like a row marked invalid, so both reach the error line
    // at the end.
    switch (row != nullptr ? row->allowed : allowance::invalid) {
    case allowance::system:
        VYN_DEBUG_LINE("skipped: %d", type);
        return 0;
    case allowance::board:
        return board_max(row->count).value_or(0) > 0;
    case allowance::always:
        return 1;
    case allowance::serial:
        // The serial and aux rows have count none, so the board's serial maximum is named here
        // instead of being taken from the row.
        return board_max(board_count::serial).value_or(0) > 0;
    case allowance::never:
        return 0;
    case allowance::invalid:
        break;
    }
    VYN_ERROR_LINE("invalid type: %d", type);
    return 0;
}
