// The ready-made callbacks: one line writer and one existence logger per
// facility, the in-use bit walker, and the text and integer attributes.
// Callers: the configuration manager's change-log walks, which pass them to
// the walk of diff.cpp, through vynconfig/changelog.h.
#include "vynconfig/changelog.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using vyn::log::facility;

// Shared by the exported line writers, which each start and end the va_list; this function only
// consumes it.
void changes_log(const facility &fac, const char *format, va_list ap)
{
    // Tested first so that a disabled facility costs no formatting or allocation.
    if (!vyn::log::enabled(fac))
        return;
    char *text = nullptr;
    if (::vasprintf(&text, format, ap) < 0) {
        VYN_SYSLOG("vasprintf failed");
        // After a failure the content of text is undefined, so it must not be freed.
        return;
    }
    VYN_CHANGE(fac, text);
    // vasprintf allocates the string with malloc, and this function owns it.
    std::free(text);
}

// The prefix check is made by the caller, so that its line names the
// exported callback.
void object_existence(const facility &fac, const void *c_obj, const void *r_obj, const void *none,
                      const char *prefix)
{
    // Absence is pointer identity with none, not object content. If both sides are none the first
    // branch wins; if neither is, nothing is written.
    if (c_obj == none)
        VYN_CHANGE_F(fac, "%s has been deteled", prefix);
    else if (r_obj == none)
        VYN_CHANGE_F(fac, "%s has been created", prefix);
}

} // namespace

#define VYN_OBJECT_EXISTENCE(func, fac)                                                           \
    extern "C" void func(const void *c_obj, const void *r_obj, const void *none, const char *prefix) \
    {                                                                                             \
        if (PTR_IS_NULL(prefix))                                                                  \
            return;                                                                               \
        object_existence(fac, c_obj, r_obj, none, prefix);                                        \
    }

// Variable arguments cannot be passed on as they are, so each exported writer wraps them in a
// va_list and adds only its facility.
extern "C" void cb_aaa_changes_log(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    changes_log(vyn::log::aaa_change, format, ap);
    va_end(ap);
}

extern "C" void cb_acl_changes_log(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    changes_log(vyn::log::acl_change, format, ap);
    va_end(ap);
}

extern "C" void cb_firewall_changes_log(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    changes_log(vyn::log::firewall_change, format, ap);
    va_end(ap);
}

VYN_OBJECT_EXISTENCE(cb_aaa_object_existence, vyn::log::aaa_change)
VYN_OBJECT_EXISTENCE(cb_acl_object_existence, vyn::log::acl_change)
VYN_OBJECT_EXISTENCE(cb_firewall_object_existence, vyn::log::firewall_change)

// The in-use bit sits in byte 4, so a smaller object has none; an idx past
// the last slot names no slot (and idx + 1 would overflow at INT_MAX).
extern "C" int cb_default_next_idx(const void *objects, int idx, size_t object_size, int objects_count)
{
    if (PTR_IS_NULL(objects) || (idx >= 0 && IS_ME(idx, objects_count)) || IS_LT(object_size, 5U))
        return -1;
    const auto *base = static_cast<const unsigned char *>(objects);
    for (int i = idx < 0 ? 0 : idx + 1; i < objects_count; ++i)
        if (base[static_cast<std::size_t>(i) * object_size + 4] & 1u)
            return i;
    return -1;
}

extern "C" int cb_string_is_default(const void *data)
{
    if (PTR_IS_NULL(data))
        return -1;
    // Only the first byte counts, so an empty string is default whatever follows it.
    return *static_cast<const char *>(data) == '\0' ? 1 : 0;
}

extern "C" const char *cb_digit_stringize(char *buffer, const void *data, size_t size)
{
    if (PTR_IS_NULL(buffer) || PTR_IS_NULL(data))
        return nullptr;
    std::int32_t value;
    // Copying avoids any alignment demand on data; four bytes are read, whatever size says, since
    // size bounds the output buffer.
    std::memcpy(&value, data, sizeof value);
    // Longer numbers are cut to fit: 123456 with size 5 gives "1234".
    std::snprintf(buffer, size, "%d", static_cast<int>(value));
    return buffer;
}
