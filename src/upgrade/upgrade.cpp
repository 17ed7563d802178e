// The upgrade: the checks, the work directory and working copy, the version
// loop, the branch step, and the upgraded configuration put in place. Callers:
// the configuration manager and the tool's upgrade, through
// vynconfig/upgrade.h.
#include "upgrade/upgrade.hpp"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/last_error.hpp"
#include "foundation/log.hpp"
#include "foundation/replace.hpp"

#include "lh.h"
#include "vyn_sysroot.hpp"
#include "vyn_version.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace vyn::upgrade {
namespace {

// Brings a configuration to the current format version, one conversion script at a time. The entry
// point checks its arguments and the file, then sets up the state of one call and hands over to
// upgrade. That works on a private copy: the loop reads the version line, runs the script for it
// and reads again until the current version is reached, and newer configurations may need one more
// step for their branch. The caller's prepared file is overwritten only after all this has
// succeeded.
constexpr std::size_t version_line_max = 15;
constexpr std::size_t branch_line_max = 127;

// The working copy's format version, into uctx->out.version.
int version_read(::uctx *uctx)
{
    char line[version_line_max + 1];
    const int n = lh_file_line_get(state_of(uctx).paths.text_cfg_tmp_path, 2, line, sizeof line);
    const auto version = n < 0 || static_cast<std::size_t>(n) > version_line_max ? std::nullopt
                                                                                  : version_of_line(line);
    if (!version) {
        message_set(uctx, "Can't get configuration version!");
        vyn::log::reason("%s: line 2 is not a format version such as \"#372\"", uctx->text_cfg_path);
        return -1;
    }
    uctx->out.version = static_cast<std::uint32_t>(*version);
    return 0;
}

// Version 18 gives "/usr/bin/convert_from_format_18.sh" and version 19
// "/usr/bin/convert_from_format_19.pl".
std::string step_script(std::size_t version)
{
    return "/usr/bin/convert_from_format_" + std::to_string(version) +
           (version < first_perl_version ? ".sh" : ".pl");
}

// Hardware and major number must match the running software. A 17.2 configuration is converted
// under 17.3 but left alone under 17.2; an 18.6 one is converted whatever the running revision.
bool branch_wants_script(const version_info &cfg, const version_info &running)
{
    if (running.hw != cfg.hw || running.major != cfg.major)
        return false;
    // Branch 17 changed its form at revision 3: only software from there on
    // reads the converted configuration.
    if (cfg.major == 17)
        return cfg.revision < 3 && running.revision >= 3;
    return cfg.major == 18 && cfg.revision < 7;
}

int branch_step(::uctx *uctx)
{
    char line[branch_line_max + 1];
    const int n = lh_file_line_get(state_of(uctx).paths.text_cfg_tmp_path, 3, line, sizeof line);
    version_info cfg{};
    if (n < 0 || (static_cast<std::size_t>(n) > branch_line_max && line[0] == '#') ||
        CALL_FAILED(version_get_branch(line, &cfg))) {
        message_set(uctx, "Can't get configuration version!");
        vyn::log::reason("%s: line 3 is not a software branch line", uctx->text_cfg_path);
        return -1;
    }
    uctx->out.branch = uctx_branch{cfg.hw, cfg.major, cfg.revision, cfg.nothing_to_convert};
    if (cfg.nothing_to_convert)
        return 0;
    version_info running{};
    if (CALL_FAILED(version_get(&running))) {
        message_set(uctx, "Can't get configuration version2!");
        vyn::log::reason("%s: the running software's version cannot be read",
                         vyn::sys::sysroot_path("/etc/vyn/version").c_str());
        return -1;
    }
    if (!branch_wants_script(cfg, running))
        return 0;
    const std::string script = "/usr/bin/convert_from_format_" + std::to_string(cfg.hw) + "_" +
                               std::to_string(cfg.major) + ".pl";
    return version_step(uctx, script.c_str(), uctx->out.version);
}

int version_loop(::uctx *uctx)
{
    if (saved_versions_open(uctx) != 0)
        return -1;
    std::size_t first = 0;
    for (;;) {
        if (uctx->alive_sig_send != nullptr)
            uctx->alive_sig_send(uctx->alive_sig_send_arg);
        const std::size_t before = uctx->out.version;
        if (version_read(uctx) != 0)
            return -1;
        const std::size_t version = uctx->out.version;
        // A step that does not move the version on would run again forever.
        if (first != 0 && IS_LE(version, before)) {
            message_set(uctx, "Can't get configuration version!");
            vyn::log::reason("%s: the conversion script of format version %zu left the version at %zu",
                             step_script(before).c_str(), before, version);
            return -1;
        }
        if (first == 0)
            first = version;
        if (version > version_current) {
            message_set(uctx, "The configuration has not been loaded, because it is next-step software release!");
            vyn::log::reason("%s: format version %zu is newer than this software's %zu", uctx->text_cfg_path,
                             version, static_cast<std::size_t>(version_current));
            return -1;
        }
        if (version == version_current)
            break;
        if (version_step(uctx, step_script(version).c_str(), version + 1) != 0)
            return -1;
    }
    if (first >= first_branch_version && branch_step(uctx) != 0)
        return -1;
    if (message_format(uctx, "Version %zu is current.", static_cast<std::size_t>(uctx->out.version)) != 0 ||
        CALL_FAILED(cfg_tmp_save_upgraded(uctx)))
        return -1;
    return 0;
}

// The work directory, made anew, and the working copy in it.
int work_dir_create(::uctx *uctx)
{
    pctx &p = state_of(uctx).paths;
    const bool paths_fit = path_set(p.upgrade_dir_path, "%s/vyn_config_upgrade_dir", uctx->work_dir_path) &&
                           path_set(p.text_cfg_tmp_path, "%s/vyn_config.%s", p.upgrade_dir_path,
                                    VYNconfig_text_cfg_format_stringize(uctx->format));
    if (IS_NOT(paths_fit) || CALL_FAILED(fresh_dir_make(p.upgrade_dir_path)))
        return -1;
    state_of(uctx).work_dir_made = true;
    if (CALL_FAILED(files::replace_with_copy(p.text_cfg_tmp_path, uctx->prepared_text_cfg_path,
                                            {.mode = 0600, .durable = false})))
        return -1;
    return 0;
}

// Puts the working copy in place of prepared_text_cfg_path whole (a link
// there stands for the file it leads to), keeping that file's owner and
// permission bits; on any failure the file stays as it was.
int cfg_copy_back(::uctx *uctx)
{
    const files::replace_how how{.mode = 0600, .keep_mode = true, .follow = true};
    if (files::replace_with_copy(uctx->prepared_text_cfg_path, state_of(uctx).paths.text_cfg_tmp_path, how) == 0)
        return 0;
    VYN_ERROR_LINE("cannot replace %s: %s", uctx->prepared_text_cfg_path, std::strerror(errno));
    return -1;
}

int upgrade(::uctx *uctx)
{
    if (work_dir_create(uctx) != 0) {
        message_set(uctx, "Internal error.");
        vyn::log::reason("%s: the work directory cannot be made there", uctx->work_dir_path);
        return -1;
    }
    if (uctx->format != VYN_TEXT_CFG_FORMAT_CLI) {
        message_set(uctx, "Unsupported format.");
        return -1;
    }
    if (version_loop(uctx) != 0)
        return -1;
    if (CALL_FAILED(cfg_copy_back(uctx))) {
        message_set(uctx, "Internal error.");
        vyn::log::reason("%s: the upgraded configuration cannot be written back", uctx->prepared_text_cfg_path);
        return -1;
    }
    return 0;
}

// Sets uctx->priv for one call and clears it again; the work directory this
// call made goes with it, after a failure too (no copy of the configuration
// stays behind) unless VYN_UPGRADE_KEEP_WORK_DIR asks to keep it then.
class call_scope {
public:
    explicit call_scope(::uctx *uctx) : uctx_{uctx} { uctx_->priv = &state_.paths; }
    ~call_scope()
    {
        if (state_.work_dir_made && (succeeded_ || !work_dir_kept()))
            CALL_FAILED(lh_dir_rm(state_.paths.upgrade_dir_path));
        uctx_->priv = nullptr;
    }
    call_scope(const call_scope &) = delete;
    call_scope &operator=(const call_scope &) = delete;

    int finish(int rc)
    {
        succeeded_ = rc == 0;
        return rc;
    }

private:
    ::uctx *uctx_;
    call_state state_;
    bool succeeded_ = false;
};

} // namespace
} // namespace vyn::upgrade

extern "C" int VYNconfig_text_cfg_upgrade_to_current_version(uctx *ctx)
try {
    using namespace vyn::upgrade;
    auto *const uctx = ctx;
    if (PTR_IS_NULL(uctx))
        return -1;
    if (PTR_IS_NULL(uctx->text_cfg_path) || PTR_IS_NULL(uctx->work_dir_path) ||
        PTR_IS_NULL(uctx->prepared_text_cfg_path) || IS_NOT(lh_file_is_exist(uctx->text_cfg_path)) ||
        IS_NOT(lh_dir_is_exist(uctx->work_dir_path))) {
        message_set(uctx, "Internal error.");
        return -1;
    }
    char err[message_width + 1] = "";
    if (!VYNconfig_text_cfg_is_valid(uctx->text_cfg_path, uctx->format, err, sizeof err)) {
        message_set(uctx, err);
        return -1;
    }
    call_scope scope{uctx};
    return scope.finish(upgrade(uctx));
}
VYN_ENTRY_CATCH(-1)
