// Strict validity: whether a descriptor may be printed and stored. The
// common case, a descriptor that passes, is interfaces/display/strict.hpp;
// here the board's counts and the reasons of a refusal.
#include "interfaces/display/display.hpp"
#include "interfaces/display/strict.hpp"
#include "interfaces/board/board.hpp"
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstdio>

namespace vyn::ifc::display::strict {

const std::uint32_t *board_counts_get() noexcept
{
    try {
        const board::plan *p = board::plan_get();
        if (p == nullptr)
            return nullptr;
        board_counts.store(p->max.data(), std::memory_order_release);
        return p->max.data();
    } catch (...) {
        return nullptr; // the exported number test builds the plan again, and says what failed
    }
}

} // namespace vyn::ifc::display::strict

using namespace vyn::ifc::display;

extern "C" int VYNconfig_iface_desc_is_valid_strict(const iface_desc *desc, char *msg, size_t msg_size)
{
    if (PTR_IS_NULL(desc))
        return 0;
    if (strict::strictly_valid(*desc))
        return 1;
    const strict::rule *rule = strict::rule_of(desc->type);
    strict::refusal r = rule != nullptr ? strict::field_refusal(*desc, *rule) : strict::refusal{"type", desc->type, true};
    int n = 0;
    if (!r.refused && rule->note) {
        if (msg == nullptr)
            return 1;
        n = std::snprintf(msg, msg_size, "<%s:%d> %s must not be validated here", __func__, __LINE__,
                          name_of(*desc, 0).text);
        if (n < 0 || static_cast<size_t>(n) >= msg_size)
            VYN_ERROR_LINE("snprintf failed");
        return 1;
    }
    if (!r.refused) {
        if (VYNconfig_iface_desc_number_is_valid(desc))
            return 1;
        r = {"number", std::uint16_t{desc->number}, true};
    }
    if (msg == nullptr)
        return 0;
    n = std::snprintf(msg, msg_size, "invalid %s: %lld", r.field, r.value);
    if (n < 0 || static_cast<size_t>(n) >= msg_size)
        VYN_ERROR_LINE("snprintf failed");
    return 0;
}
