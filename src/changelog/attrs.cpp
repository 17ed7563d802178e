// One attribute of one object: its removed, set and changed sentences.
// Callers: the walk (diff.cpp) and the daemons' own attribute callbacks,
// through vynconfig/changelog.h.
#include "vynconfig/changelog.h"

#include "foundation/check.hpp"
#include "foundation/resources.hpp"

#include <cstdlib>
#include <cstring>

namespace {

// A zeroed buffer of the attribute's text size (data null when memory ran
// out).
struct text_buffer {
    // Zero fill makes the text empty until a callback writes to it. calloc may fail, so data has
    // to be tested before text_of, which writes to the buffer unconditionally.
    explicit text_buffer(int size)
        : size{static_cast<std::size_t>(size)}, data{static_cast<char *>(std::calloc(this->size, 1))}
    {
    }

    // The value's text; the buffer is terminated whatever the callback wrote.
    const char *text_of(cb_attr_stringize_fn stringize, const void *attr)
    {
        // The pointer the callback returns is what gets logged; null means there is no text. The
        // terminator goes into the last byte, so size must be at least 1.
        const char *text = stringize(data.get(), attr, size);
        data.get()[size - 1] = '\0';
        return text;
    }

    // Must stay declared before data: members are initialised in declaration order, and data's
    // allocation reads this->size.
    std::size_t size;
    vyn::unique_free<char> data;
};

} // namespace

// Compares the candidate value c_attr with the running value r_attr and logs at most one sentence.
extern "C" void log_attr_changes(const void *c_attr, const void *r_attr, const char *prefix, const char *name,
                                 cb_attr_is_default_fn cb_attr_is_default,
                                 cb_attr_stringize_fn cb_attr_stringize, cb_changes_log_fn cb_changes_log,
                                 int attr_size, int attr_str_len)
{
    // Sizes of zero or less stop here, before the cast: -1 would become a huge length for memcmp.
    if (PTR_IS_NULL(c_attr) || PTR_IS_NULL(r_attr) || IS_LE(attr_size, 0))
        return;
    if (std::memcmp(c_attr, r_attr, static_cast<std::size_t>(attr_size)) == 0)
        return;
    // Checked only once the bytes differ, so an unchanged attribute returns without testing these
    // arguments.
    if (PTR_IS_NULL(prefix) || PTR_IS_NULL(name) || PTR_IS_NULL(cb_attr_is_default) ||
        PTR_IS_NULL(cb_attr_stringize) || PTR_IS_NULL(cb_changes_log) || IS_LE(attr_str_len, 0))
        return;
    text_buffer candidate{attr_str_len};
    if (!candidate.data)
        return;
    const bool c_default = cb_attr_is_default(c_attr) != 0;
    const bool r_default = cb_attr_is_default(r_attr) != 0;
    // Any nonzero answer counts as default, including the -1 that cb_string_is_default gives for
    // null. If both sides are default, no branch matches and nothing is logged, although the bytes
    // differ.
    if (c_default && !r_default) {
        cb_changes_log("%s: %s has been removed", prefix, name);
    } else if (r_default && !c_default) {
        if (const char *text = candidate.text_of(cb_attr_stringize, c_attr))
            cb_changes_log("%s: %s has been set to \"%s\"", prefix, name, text);
    } else if (!c_default && !r_default) {
        // A second buffer is needed because the old and new texts must both be alive in the one
        // log call.
        text_buffer running{attr_str_len};
        if (!running.data)
            return;
        const char *was = running.text_of(cb_attr_stringize, r_attr);
        const char *now = candidate.text_of(cb_attr_stringize, c_attr);
        if (was != nullptr && now != nullptr)
            cb_changes_log("%s: %s has been changed from \"%s\" to \"%s\"", prefix, name, was, now);
    }
}
