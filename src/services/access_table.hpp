// Compile-time checks of the command mode table and the layout of its
// records, which daemons index by code. Callers: access_table.cpp.
#pragma once

#include "vynconfig/services/access.h"

#include <cstddef>
#include <string_view>

static_assert(sizeof(access_command_rec) == 132);
static_assert(offsetof(access_command_rec, code) == 0);
static_assert(offsetof(access_command_rec, view_name) == 4);
static_assert(offsetof(access_command_rec, mode_name) == 68);

namespace vyn::services {

using mode_table = access_command_rec[VYN_ACCESS_COMMAND_COUNT];

constexpr bool modes_in_code_order(const mode_table &t)
{
    for (int i = 0; i < VYN_ACCESS_COMMAND_COUNT; ++i)
        if (t[i].code != i || t[i].mode_name[0] == '\0')
            return false;
    return true;
}

// Each view is its mode's name followed by "-view".
constexpr bool views_name_their_modes(const mode_table &t)
{
    constexpr std::string_view suffix{"-view"};
    for (const auto &r : t) {
        const std::string_view mode{r.mode_name}, view{r.view_name};
        if (view.size() != mode.size() + suffix.size() || !view.starts_with(mode) || !view.ends_with(suffix))
            return false;
    }
    return true;
}

} // namespace vyn::services
