// The text configuration upgrade inside: the lines it reads, the caller's
// message and progress, the saved versions and the version steps. Shared by
// the upgrade's own files and its fuzz target.
#pragma once

#include "vynconfig/upgrade.h"

#include "foundation/resources.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace vyn::upgrade {

inline constexpr std::size_t version_current = VYN_TEXT_CFG_VERSION_CURRENT;
inline constexpr std::size_t first_perl_version = 19; // steps from here on are Perl scripts
inline constexpr std::size_t first_branch_version = 13; // configurations from here on name a branch
inline constexpr int hang_polls = 120;
inline constexpr std::size_t message_width = 255;

// ---- Lines (lines.cpp) -------------------------------------------------------

// The format version on a configuration's second line: "#1.0.3" is 1, else
// "#" and the digits of a number from 2 (that fits an int).
std::optional<std::size_t> version_of_line(std::string_view line);

// A progress file's line "<percent> <step counter> <message>": the percent
// fits a byte, the message is what follows up to a tab or newline, at most
// message_width characters (the rest is not part of it).
struct progress_line {
    std::uint8_t percent;
    std::size_t counter;
    std::string_view message;
};
std::optional<progress_line> progress_line_of(std::string_view text);

// ---- The caller's message and progress (out.cpp) ---------------------------
// Written under out_mutex when the context has one; the message only when
// the buffer and its size are set, the progress only when its pointer is.
// -1 when the mutex cannot be locked or unlocked (check line).

int message_set(::uctx *uctx, std::string_view text);
int message_format(::uctx *uctx, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int progress_set(::uctx *uctx, std::uint8_t percent, std::string_view text);

// ---- Directories (dirs.cpp) ------------------------------------------------

// Makes path a new, empty directory of this user with mode 0700: whatever
// stood there is removed first (links not followed), unless it is another
// user's directory (refused with a line). 0, or -1 (errno set).
int fresh_dir_make(const char *path);

// True when VYN_UPGRADE_KEEP_WORK_DIR is "1": a failed upgrade leaves its
// work directory for a person to look into.
bool work_dir_kept();

// ---- One upgrade call (steps.cpp) ------------------------------------------

// What the library keeps for one call: the private context the caller sees
// through uctx->priv, then the saved versions directory and the hang watch.
struct call_state {
    pctx paths{};
    unique_fd saved_dir; // the open saved versions directory; none: not saving
    bool work_dir_made = false; // this call made paths.upgrade_dir_path (and removes it)
    std::size_t last_counter = 0;
    int unchanged_polls = 0;
};
static_assert(std::is_standard_layout_v<call_state>, "uctx->priv leads back to its call_state");

inline call_state &state_of(::uctx *uctx)
{
    return *reinterpret_cast<call_state *>(uctx->priv);
}

// Formats into one of the private context's paths; false (and the path
// empty) when it does not fit.
bool path_set(char (&path)[VYN_UPGRADE_PATH_SIZE], const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// Empties /tmp/updated_configs and opens it for the saved versions; 0, or -1
// with the message set. A directory that cannot be trusted is refused with
// a line, and the upgrade goes on without saving.
int saved_versions_open(::uctx *uctx);

// The step from the working copy's version (uctx->out.version) with script
// to the output version next: progress file, script check, run, save and
// replace. 0, or -1 after a check line naming the failing part.
int version_step(::uctx *uctx, const char *script, std::size_t next);

// Saves the working copy as the version uctx->out.version holds.
int cfg_tmp_save_upgraded(::uctx *uctx);

// The cancel handler handed to testcancel.
void cancel_handler(::uctx *uctx);

} // namespace vyn::upgrade
