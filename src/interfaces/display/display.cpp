// Display names of interface descriptors, in long and short form
// ("gigabitethernet 1/0/3", "gi1/0/3"), laid out from display.hpp's rows.
// Callers: every daemon and the shell through vynconfig/interfaces/display.h;
// inside, the ifindex names (ifindex/ifindex.cpp), the display-index names
// (display_index.cpp) and the typed values that print an interface.
#include "interfaces/display/display.hpp"
#include "interfaces/display/display_alias.hpp"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include "vynconfig/values.h"

#include <cstdlib>
#include <cstring>

namespace vyn::ifc::display {

// Builds the display name of an interface descriptor: a type word, long or short, followed by the
// numbers its layout calls for. VYNconfig_iface_stringize_desc composes it in a local
// name_builder, leaving the numbers to put_numbers, pseudowires to put_pseudowire and aliases to
// alias_name, and copies the text to the caller at the end. The dynamic and static variants, the
// latter through name_of, are wrappers round it that differ in who owns the result: a heap copy
// for the caller, or one process-wide buffer.
void put_numbers(name_builder &b, const iface_desc &desc, const layout &l)
{
    switch (l.h) {
    case head::number:
        b.put(std::uint32_t{desc.number});
        break;
    case head::vid:
        b.put(std::uint32_t{desc.vid});
        break;
    case head::unit_slot_number:
        b.put(std::uint32_t{desc.unit});
        b.put('/');
        b.put(std::uint32_t{desc.slot});
        b.put('/');
        b.put(std::uint32_t{desc.number});
        break;
    case head::channel:
        // Unit 0 is left out: number 3 shows as 3 on unit 0 and as 2/3 on unit 2.
        if (desc.unit != 0) {
            b.put(std::uint32_t{desc.unit});
            b.put('/');
        }
        b.put(std::uint32_t{desc.number});
        break;
    case head::none:
    case head::pseudowire:
    case head::alias:
        return;
    }
    // With unit 1, slot 0, number 5, vid 100 and innervid 200, the tails give 1/0/5, 1/0/5.100 or
    // 1/0/5.100.200.
    if (l.t == tail::none)
        return;
    b.put('.');
    b.put(std::uint32_t{desc.vid});
    if (l.t == tail::vid_innervid) {
        b.put('.');
        b.put(std::uint32_t{desc.innervid});
    }
}

namespace {

// id "_" neighbour address, from the overlay layout.
bool put_pseudowire(name_builder &b, const iface_desc &desc)
{
    dot_decimal neighbor;
    std::memcpy(neighbor.octets, &desc.innervid, sizeof neighbor.octets);
    char address[VYN_DOT_DECIMAL_STRLEN];
    if (VYNconfig_dot_decimal_stringize(&neighbor, address, sizeof address) != 0) {
        VYN_ERROR("invalid neighbor address");
        return false;
    }
    b.put(iface_desc_get_pw_id(&desc));
    b.put('_');
    b.put(std::string_view{address});
    return true;
}

// The one process-wide buffer of VYNconfig_iface_stringize_desc_static.
char static_name[VYN_IFACE_DISPLAY_NAME_SIZE];

} // namespace

own_name name_of(const iface_desc &desc, int short_form)
{
    own_name name;
    if (VYNconfig_iface_stringize_desc(&desc, short_form, name.text, sizeof name.text) != 0) {
        // A failed call may have left cut text; clearing it makes the caller see an empty name.
        std::memset(name.text, 0, sizeof name.text);
        VYN_EMIT_(::vyn::log::config_error, "<%s:%d> VYNconfig_iface_stringize_desc failed",
                  "VYNconfig_iface_stringize_desc_static", __LINE__);
    }
    return name;
}

} // namespace vyn::ifc::display

using namespace vyn::ifc;
using namespace vyn::ifc::display;

extern "C" int VYNconfig_iface_stringize_desc(const iface_desc *desc, int short_form, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(desc))
        return -1;
    // The mask turns a negative type into a large value, -1 into 255, so it cannot index before
    // the table.
    const unsigned type = static_cast<unsigned>(desc->type) & 0xffu;
    if (type >= IFACE_TYPE_COUNT || padded_words[type][0].len == 0) {
        // the type-word lookup says why there is none
        (void)VYNconfig_iface_stringize_type(desc->type, short_form);
        VYN_ERROR("VYNconfig_iface_stringize_type failed for %d", desc->type);
        return -1;
    }
    const layout &l = layout_of(static_cast<int>(type));
    const bool short_name = short_form != 0;
    name_builder b;
    if (l.h == head::alias) {
        const char *failed = alias_name(*desc, b);
        if (failed != nullptr) {
            VYN_ERROR("%s failed", failed);
            return -1;
        }
    } else {
        b.start(padded_words[type][short_name]);
        if (!(short_name && l.tight))
            b.put(' ');
        if (l.h == head::pseudowire) {
            if (!put_pseudowire(b, *desc))
                return -1;
        } else {
            put_numbers(b, *desc, l);
        }
    }
    const std::size_t len = b.text().size();
    // Equality fails too, since the terminator needs a byte: 10 characters need a size of 11.
    if (len < size) {
        // The usual buffer takes the whole local text in one fixed copy
        // (nothing beyond size is written).
        if (size >= VYN_IFACE_DISPLAY_NAME_SIZE && len < VYN_IFACE_DISPLAY_NAME_SIZE)
            std::memcpy(str, b.data(), VYN_IFACE_DISPLAY_NAME_SIZE);
        else
            std::memcpy(str, b.data(), len);
        str[len] = '\0';
        return 0;
    }
    // As snprintf would leave it: the text cut to the buffer.
    if (size != 0) {
        // Size 5 leaves the first four characters and the terminator, yet the call still returns
        // -1.
        std::memcpy(str, b.data(), size - 1);
        str[size - 1] = '\0';
    }
    VYN_ERROR("buffer is too small for '%.*s'", static_cast<int>(size != 0 ? size - 1 : 0), b.data());
    return -1;
}

extern "C" char *VYNconfig_iface_stringize_desc_dynamic(const iface_desc *desc)
{
    if (PTR_IS_NULL(desc))
        return nullptr;
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    if (VYNconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) {
        VYN_ERROR("VYNconfig_iface_stringize_desc failed");
        return nullptr;
    }
    // The copy comes from malloc, so the caller frees it; strdup gives nullptr when memory runs
    // out.
    return strdup(name);
}

extern "C" const char *VYNconfig_iface_stringize_desc_static(const iface_desc *desc, int short_form)
{
    // Cleared first, so a null descriptor gives an empty string. The next call overwrites the
    // text, whichever thread makes it; a caller that keeps it must copy it.
    std::memset(static_name, 0, sizeof static_name);
    if (PTR_IS_NULL(desc))
        return static_name;
    const own_name name = name_of(*desc, short_form);
    std::memcpy(static_name, name.text, sizeof static_name);
    return static_name;
}
