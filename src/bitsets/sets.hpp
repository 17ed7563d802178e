// What the set types share: the range text of VLAN and timeslot sets and
// the interface range walk of VLAN and switchport sets. Every set is stored
// as one JSON string item (foundation/json.hpp: vyn::json::add_text and
// VYN_JSON_TEXT_OR_FAIL). Callers: the set types of this folder.
#pragma once

#include "vynconfig/bitsets.h"
#include "vynconfig/interfaces.h"

#include "foundation/json.hpp"
#include "foundation/log.hpp"

#include <cstddef>
#include <memory>
#include <string_view>

namespace vyn::bits {

// An interface range text walked with the interface iterator, over a copy
// of its own: the iterator cuts the text it walks up in place, and the
// caller's text is const.
class range_walk {
public:
    enum class start {
        on_desc, // standing on the first descriptor
        blank,   // the text holds nothing but blanks: no descriptor, no fault
        failed,  // a malformed first piece, or pieces that name nothing
    };

    start begin(const char *text) noexcept;
    // The descriptor the walk stands on; only after begin gave on_desc and
    // while next gave 0.
    const iface_desc &get() const noexcept { return it_.current; }
    // 0 on the next descriptor, 1 at the end of the text, -1 on a malformed
    // piece (logged by the iterator).
    int next() noexcept { return VYNconfig_iface_it_next(&it_); }
    // The rest of the piece as one run of its range field (see
    // vyn::ifc::range::current_run), and the step past it.
    bool run(unsigned &first, unsigned &last) const noexcept;
    void skip_run() noexcept;
    // The step within the run to value (first <= value <= last of run):
    // the next step stands on value + 1.
    void skip_run_to(unsigned value) noexcept;

private:
    std::unique_ptr<char[]> copy_;
    iface_iterator it_{};
};

// The long display name of an interface, for a log line; empty when it has
// none.
struct display_name {
    explicit display_name(const iface_desc &desc) noexcept;
    char text[VYN_IFACE_DISPLAY_NAME_SIZE];
};

// Writes the set bits below min(cnt, limit) as ascending runs of numbers
// (bit + offset): "1-3,5", with separator after each comma unless it is 0.
// False when the text and its NUL do not fit in size bytes; str is then
// empty (size > 0).
bool print_runs(const bf &field, unsigned limit, unsigned offset, char separator, char *str,
                std::size_t size) noexcept;

// True when text is the keyword followed by blanks only: what serialize writes
// for an empty set.
bool is_bare_keyword(std::string_view text, std::string_view keyword) noexcept;

} // namespace vyn::bits
