// The upgrade records' layouts, as the callers compiled against them see
// them, on 32- and 64-bit hosts; and the branch record beside the version
// library's. Nothing calls it: it holds compile-time checks.
#include "vynconfig/upgrade.h"

#include "vyn_version.h"

#include <cstddef>

namespace {

// Pins the memory layout of the upgrade records at compile time, so that a moved or resized member
// stops the build instead of breaking callers built against the old layout. Nothing here runs.
// Where pointers or their alignment shift a member, the expected offset is chosen by pointer size.
constexpr bool wide = sizeof(void *) == 8;

// No pointers are involved, so one set of numbers serves both hosts: five 256-byte paths and two
// 4-byte members make 5 * 256 + 8 = 1288.
static_assert(sizeof(pctx) == 1288);
static_assert(offsetof(pctx, upgrade_dir_path) == 256);
static_assert(offsetof(pctx, format.cli.script_path) == 512);
static_assert(offsetof(pctx, format.cli.script_status) == 768);
static_assert(offsetof(pctx, format.cli.script_pid) == 772);
static_assert(offsetof(pctx, format.cli.text_cfg_version_X_path) == 776);
static_assert(offsetof(pctx, format.cli.progress_file_path) == 1032);

static_assert(offsetof(uctx, work_dir_path) == (wide ? 8 : 4));
static_assert(offsetof(uctx, prepared_text_cfg_path) == (wide ? 16 : 8));
static_assert(offsetof(uctx, format) == (wide ? 24 : 12));
static_assert(offsetof(uctx, msg_size) == (wide ? 28 : 16));
static_assert(offsetof(uctx, testcancel) == (wide ? 32 : 20));
static_assert(offsetof(uctx, testcancel_arg) == (wide ? 40 : 24));
static_assert(offsetof(uctx, alive_sig_send) == (wide ? 48 : 28));
static_assert(offsetof(uctx, alive_sig_send_arg) == (wide ? 56 : 32));
static_assert(offsetof(uctx, out_mutex) == (wide ? 64 : 36));
static_assert(offsetof(uctx, out.version) == (wide ? 72 : 40));
static_assert(offsetof(uctx, out.branch) == (wide ? 76 : 44));
// The distance from out.branch is 20 bytes on 64-bit hosts and 16 on 32-bit ones, because the
// pointer must start at a multiple of 8 there.
static_assert(offsetof(uctx, msg) == (wide ? 96 : 60));
static_assert(offsetof(uctx, progress) == (wide ? 104 : 64));
static_assert(offsetof(uctx, priv) == (wide ? 112 : 68));
static_assert(sizeof(uctx) == (wide ? 120 : 72));

static_assert(sizeof(uctx_branch) == sizeof(version_info));
static_assert(offsetof(uctx_branch, hw) == offsetof(version_info, hw));
static_assert(offsetof(uctx_branch, major) == offsetof(version_info, major));
static_assert(offsetof(uctx_branch, revision) == offsetof(version_info, revision));
static_assert(offsetof(uctx_branch, nothing_to_convert) == offsetof(version_info, nothing_to_convert));

} // namespace
