// Walking a range text to its end, for the range tests.
#pragma once

#include "iface_descs.hpp"
#include "interfaces/ranges/earlier_header.hpp"

#include <vynconfig/interfaces.h>

#include <cstring>
#include <string>
#include <vector>

namespace vyn::test {

struct walked {
    std::vector<iface_desc> descs;
    int rc = 0; // what ended the walk: it_begin's, it_next's or it_next_n's result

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

// How a walk steps: one descriptor per call, in batches (VYNconfig_iface_it_next_n), or as a
// binary built against an earlier header does (earlier_header.hpp).
enum class stepping { one_by_one, batches, earlier_header };

// Walks a copy of text; stops (rc 2) after max_steps descriptors. Batches
// hold batch descriptors; a walk in batches ends with it_next_n's 0 where
// the others end with 1.
inline walked walk(const std::string &text, std::size_t max_steps = 1000000, stepping how = stepping::one_by_one,
                   std::size_t batch = 64)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    walked w;
    iface_iterator it;
    w.rc = VYNconfig_iface_it_begin(&it, buf.data());
    if (how == stepping::batches) {
        std::vector<iface_desc> out(batch);
        if (w.rc != 0)
            return w; // nothing to walk
        while (w.descs.size() < max_steps) {
            w.rc = VYNconfig_iface_it_next_n(&it, out.data(), batch);
            if (w.rc <= 0)
                return w;
            w.descs.insert(w.descs.end(), out.begin(), out.begin() + w.rc);
        }
        w.rc = 2;
        return w;
    }
    const bool earlier = how == stepping::earlier_header;
    while (!(earlier ? earlier::it_is_end(&it) : VYNconfig_iface_it_is_end(&it))) {
        if (w.descs.size() == max_steps) {
            w.rc = 2;
            break;
        }
        w.descs.push_back(*(earlier ? earlier::it_get(&it) : VYNconfig_iface_it_get(&it)));
        w.rc = earlier ? earlier::it_next(&it) : VYNconfig_iface_it_next(&it);
    }
    return w;
}

} // namespace vyn::test
