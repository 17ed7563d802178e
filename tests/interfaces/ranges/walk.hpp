// Walking a range text to its end, for the range tests.
#pragma once

#include "iface_descs.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>
#include <string>
#include <vector>

namespace vyn::test {

struct walked {
    std::vector<iface_desc> descs;
    int rc = 0; // what ended the walk: it_begin's or it_next's result

    std::vector<std::string> names(int short_form = 1) const
    {
        std::vector<std::string> out;
        for (const iface_desc &d : descs) {
            char name[VYN_IFACE_DISPLAY_NAME_SIZE] = "?";
            VYNconfig_iface_stringize_desc(&d, short_form, name, sizeof name);
            out.emplace_back(name);
        }
        return out;
    }
};

// The step a walk takes: the header's (its step within a run compiled in)
// or the exported function alone.
enum class stepping { inline_run, exported };

// Walks a copy of text; stops (rc 2) after max_steps descriptors.
inline walked walk(const std::string &text, std::size_t max_steps = 1000000, stepping how = stepping::inline_run)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    walked w;
    iface_iterator it;
    w.rc = VYNconfig_iface_it_begin(&it, buf.data());
    while (!VYNconfig_iface_it_is_end(&it)) {
        if (w.descs.size() == max_steps) {
            w.rc = 2;
            break;
        }
        w.descs.push_back(*VYNconfig_iface_it_get(&it));
        w.rc = how == stepping::inline_run ? VYNconfig_iface_it_next(&it) : (VYNconfig_iface_it_next)(&it);
    }
    return w;
}

} // namespace vyn::test
