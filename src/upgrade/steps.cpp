// One version step: the progress file, the script's check and run with its
// progress poll, the saved versions and the replaced working copy; and the
// cancel handler. Callers: upgrade.cpp, through upgrade.hpp.
#include "upgrade/upgrade.hpp"

#include "foundation/check.hpp"
#include "foundation/last_error.hpp"
#include "foundation/log.hpp"
#include "foundation/replace.hpp"
#include "foundation/writer.hpp"

#include "factory_settings.h"
#include "lh.h"
#include "vyn_sysroot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace vyn::upgrade {
namespace {

using vyn::text_writer;

constexpr const char *saved_dir_path = "/tmp/updated_configs";
// The line number the poll gives testcancel, as the caller's machinery
// knows it.
constexpr int testcancel_line = 149;
// The work directory's files: replaced whole, not flushed (a crash ends
// the upgrade, which starts again from the prepared file).
constexpr files::replace_how scratch{.mode = 0600, .durable = false};

// "1.0.3" for version 1, else the number.
std::string version_text(std::size_t version)
{
    return version == 1 ? std::string{"1.0.3"} : std::to_string(version);
}

int progress_file_create(::uctx *uctx)
{
    const pctx &p = state_of(uctx).paths;
    const std::string line = "0 0 Convert from version " + version_text(uctx->out.version) + "...\n";
    if (files::replace(p.format.cli.progress_file_path, scratch,
                      [&](int fd) { return files::write_all(fd, line.data(), line.size()) == 0; }) == 0)
        return 0;
    vyn::log::reason("%s: the progress file cannot be written", p.format.cli.progress_file_path);
    return -1;
}

// Removes what an output of the same name left (the branch step's output
// has the name of the last step's), so that only this step can write it.
int output_clear(::uctx *uctx)
{
    return ::unlink(state_of(uctx).paths.format.cli.text_cfg_version_X_path) == 0 || errno == ENOENT ? 0 : -1;
}

int script_check(::uctx *uctx)
{
    const char *script = state_of(uctx).paths.format.cli.script_path;
    if (lh_file_is_exist(script))
        return 0;
    vyn::log::reason("%s: no such conversion script (it converts format version %zu)", script,
                     static_cast<std::size_t>(uctx->out.version));
    return -1;
}

// The progress poll: asks testcancel, then passes the script's progress on,
// and stops a script whose step counter stands still.
int script_progress_update(void *arg)
{
    auto *uctx = static_cast<::uctx *>(arg);
    if (uctx->testcancel != nullptr &&
        uctx->testcancel(uctx->testcancel_arg, cancel_handler, uctx, __func__, testcancel_line) != 0)
        return -1;
    call_state &state = state_of(uctx);
    char text[512];
    const int n = lh_file_read(state.paths.format.cli.progress_file_path, text, sizeof text);
    const auto line = n < 0 ? std::nullopt : progress_line_of(text);
    if (!line)
        return 0;
    state.unchanged_polls = line->counter == state.last_counter ? state.unchanged_polls + 1 : 0;
    state.last_counter = line->counter;
    if (state.unchanged_polls >= hang_polls) {
        VYN_ERROR("hang up when converting from version %zu", static_cast<std::size_t>(uctx->out.version));
        message_set(uctx, "Hang up!");
        vyn::log::reason("%s: the conversion script stopped making progress", state.paths.format.cli.script_path);
        state.paths.format.cli.script_status = -1;
        lh_cmd_stop(&state.paths.format.cli.script_pid);
        return -1;
    }
    return progress_set(uctx, line->percent, line->message);
}

int script_run(::uctx *uctx)
{
    call_state &state = state_of(uctx);
    auto &cli = state.paths.format.cli;
    const char *board = factory_settings_get_board_type_str();
    if (PTR_IS_NULL(board))
        return -1;
    const char *const argv[] = {cli.script_path, state.paths.text_cfg_tmp_path, cli.text_cfg_version_X_path,
                                cli.progress_file_path, board, nullptr};
    state.last_counter = 0;
    state.unchanged_polls = 0;
    cli.script_status = 0;
    const int status = lh_cmd_run(argv, &cli.script_pid, script_progress_update, uctx);
    if (cli.script_status == 0)
        cli.script_status = status;
    if (status != 0 && !(uctx->testcancel != nullptr && cli.script_status < 0))
        vyn::log::reason("%s: the conversion script failed", cli.script_path);
    return status == 0 ? 0 : -1;
}

// Takes the step's output as the working copy. An output that is not there
// (a script that exited 0 without writing it) or is not a regular file of
// its own (a link) fails the step with a line.
int cfg_tmp_replace_with_upgraded(::uctx *uctx)
{
    const pctx &p = state_of(uctx).paths;
    const char *output = p.format.cli.text_cfg_version_X_path;
    const unique_fd in{::open(output, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (!in || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (!in && errno == ENOENT)
            VYN_ERROR_LINE("%s exited 0 without writing %s", p.format.cli.script_path, output);
        else
            VYN_ERROR_LINE("%s wrote %s, which is not a regular file", p.format.cli.script_path, output);
    } else if (files::replace(p.text_cfg_tmp_path, scratch,
                             [&](int fd) { return files::copy_all(in.get(), fd) == 0; }) == 0) {
        ::unlink(output);
        return 0;
    }
    message_set(uctx, "Can't get copy_upgraded config!");
    vyn::log::reason("%s: the conversion script wrote no converted configuration", p.format.cli.text_cfg_version_X_path);
    return -1;
}

// Refuses a saved versions directory that is a symbolic link or not this
// user's: 1 when one stands there (the line written), 0 when there is none
// or it is ours.
int saved_dir_refused(const std::string &path)
{
    struct stat st {};
    // lstat looks at the link itself, where stat would report the owner of its target. A path that
    // cannot be examined counts as not refused, which lets the first upgrade create the directory.
    if (::lstat(path.c_str(), &st) != 0 || (!S_ISLNK(st.st_mode) && st.st_uid == ::geteuid()))
        return 0;
    VYN_ERROR_LINE("%s is a symbolic link or belongs to another user: versions are not saved", saved_dir_path);
    return 1;
}

} // namespace

// Formats into one of the private context's paths; false when it does not fit.
bool path_set(char (&path)[VYN_UPGRADE_PATH_SIZE], const char *fmt, ...)
{
    text_writer w{path, sizeof path};
    va_list ap;
    va_start(ap, fmt);
    w.put_vformat(fmt, ap);
    va_end(ap);
    // A cut path could name another file, so it is emptied. ok() is asked again after the clear
    // and must still report the overflow.
    if (!w.ok())
        w.clear();
    return w.ok();
}

int saved_versions_open(::uctx *uctx)
{
    call_state &state = state_of(uctx);
    const std::string path = vyn::sys::sysroot_path(saved_dir_path);
    if (saved_dir_refused(path))
        return 0;
    if (CALL_FAILED(lh_dir_rm(path.c_str()))) {
        message_set(uctx, "lh_dir_rm failed");
        vyn::log::reason("%s: the directory of saved versions cannot be emptied", path.c_str());
        return -1;
    }
    if (CALL_FAILED(::mkdir(path.c_str(), 0700))) {
        message_set(uctx, "lh_dir_create failed");
        vyn::log::reason("%s: the directory of saved versions cannot be made: %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    unique_fd dir{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat st {};
    if (!dir || ::fstat(dir.get(), &st) != 0 || st.st_uid != ::geteuid() || ::fchmod(dir.get(), 0700) != 0) {
        saved_dir_refused(path);
        return 0;
    }
    state.saved_dir = std::move(dir);
    return 0;
}

int cfg_tmp_save_upgraded(::uctx *uctx)
{
    call_state &state = state_of(uctx);
    if (!state.saved_dir)
        return 0;
    char name[64];
    text_writer w{name, sizeof name};
    w.put_format("version_%zu.cli", static_cast<std::size_t>(uctx->out.version));
    const unique_fd in{::open(state.paths.text_cfg_tmp_path, O_RDONLY | O_CLOEXEC)};
    if (!in)
        return -1;
    return files::replace_at(state.saved_dir.get(), name, {.mode = 0600},
                            [&](int fd) { return files::copy_all(in.get(), fd) == 0; });
}

int version_step(::uctx *uctx, const char *script, std::size_t next)
{
    pctx &p = state_of(uctx).paths;
    if (!path_set(p.format.cli.script_path, "%s", vyn::sys::sysroot_path(script).c_str()) ||
        !path_set(p.format.cli.text_cfg_version_X_path, "%s.%zu", p.text_cfg_tmp_path, next) ||
        !path_set(p.format.cli.progress_file_path, "%s/progress", p.upgrade_dir_path)) {
        VYN_ERROR_LINE("buffer overflow");
        return -1;
    }
    if (CALL_FAILED(progress_file_create(uctx)) || CALL_FAILED(script_check(uctx)) ||
        CALL_FAILED(output_clear(uctx)) || CALL_FAILED(script_run(uctx)) || CALL_FAILED(cfg_tmp_save_upgraded(uctx)) ||
        CALL_FAILED(cfg_tmp_replace_with_upgraded(uctx)))
        return -1;
    return 0;
}

void cancel_handler(::uctx *uctx)
{
    if (PTR_IS_NULL(uctx) || PTR_IS_NULL(uctx->priv))
        return;
    auto &p = uctx->priv;
    // A pid of 0 means there is no script to stop. The script goes before the directory, since it
    // works on files in there.
    if (p->format.cli.script_pid != 0)
        CALL_FAILED(lh_cmd_stop(&p->format.cli.script_pid));
    CALL_FAILED(lh_dir_rm(p->upgrade_dir_path));
}

} // namespace vyn::upgrade
