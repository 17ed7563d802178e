// Strict validity: whether a descriptor may be printed and stored. The
// common case, a descriptor that passes, is interfaces/display/strict.hpp;
// here the board's counts and the reasons of a refusal. Callers:
// VYNconfig_iface_desc_is_valid_strict (vynconfig/interfaces/display.h) for
// the daemons and the tool; inside, the ifindex conversions and the display
// index names when strict.hpp's common case says no.
#include "interfaces/display/display.hpp"
#include "interfaces/display/strict.hpp"
#include "interfaces/board/board.hpp"
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/last_error.hpp"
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

namespace {

// The board's port kinds as the board listing names them, by board_count.
constexpr const char *kind_words[board_count_kinds] = {"gigabit", "10G", "25G", "40G", "50G",
                                                        "100G",    "oob", "host", "serial"};

} // namespace

void say_refusal(int type, const char *field, long long value) noexcept
{
    using vyn::log::reason;
    const rule *r = rule_of(type);
    const std::string_view f{field};
    if (r == nullptr || f == "type") {
        reason("not an interface type: %lld", value);
    } else if (f == "unit") {
        reason("no such unit: units %u-%u", r->channel ? 0 : 1, max_unit);
    } else if (f == "slot") {
        if (r->e1)
            reason("no such slot: slots 0-%u", e1_slots - 1);
        else
            reason("no such slot: slot 0 only");
    } else if (f == "vid" || f == "innervid") {
        const type_info &t = types[static_cast<std::size_t>(type)];
        const char *what = f == "innervid"          ? "inner VLAN"
                           : type == IFACE_TYPE_VLAN ? "VLAN"
                           : t.form == shape::qinq   ? "outer VLAN"
                                                     : "sub-interface";
        reason("no such %s: ids 1-%u", what, max_vid);
    } else if (r->e1) {
        reason("no such E1 line: number 1 only");
    } else if (r->count != board_count::none) {
        const unsigned max = board_limit(r->count);
        const char *kind = kind_words[static_cast<std::size_t>(r->count)];
        if (board_counts.load(std::memory_order_acquire) == nullptr)
            reason("no such port: the board's port plan cannot be read");
        else if (max == 0)
            reason("no such port: this board has no %s ports", kind);
        else
            reason("no such port: this board has %s ports 1-%u", kind, max);
    } else if (r->fixed_max != 0) {
        const char *word = types[static_cast<std::size_t>(type)].long_word;
        reason("no such %s: numbers 1-%u", word != nullptr ? word : "interface", unsigned{r->fixed_max});
    } else {
        reason("no such interface: number %lld", value);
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
    strict::say_refusal(desc->type, r.field, r.value);
    if (msg == nullptr)
        return 0;
    n = std::snprintf(msg, msg_size, "invalid %s: %lld", r.field, r.value);
    if (n < 0 || static_cast<size_t>(n) >= msg_size)
        VYN_ERROR_LINE("snprintf failed");
    return 0;
}
