/*
 * libVYNconfig text configuration upgrade: brings a stored command-shell
 * configuration up to the current format version by running the firmware's
 * conversion scripts, one version step at a time.
 *
 * A configuration's first line is "#!/usr/bin/clish", its second the format
 * version ("#1.0.3" for version 1, else "#<n>", n from 2), its third the
 * software branch it was written by. Version VYN_TEXT_CFG_VERSION_CURRENT
 * is current; a configuration at a later version is refused.
 *
 * The step from version n runs /usr/bin/convert_from_format_<n>.sh (n below
 * 19) or .pl (from 19) as
 *     <script> <working copy> <output> <progress file> <board type>
 * directly, without a shell. The script rewrites the progress file with one
 * line "<percent> <step counter> <message>"; the upgrade passes the percent
 * and message on to the caller, and stops a script whose step counter stays
 * the same for 120 polls (one poll every VYN_POLL_INTERVAL_MS milliseconds,
 * 500 by default). Each version the configuration passes through is kept in
 * /tmp/updated_configs/version_<n>.cli (directory 0700, files 0600, each
 * written whole).
 */
#ifndef VYNCONFIG_UPGRADE_H
#define VYNCONFIG_UPGRADE_H

#include "vynconfig/foundation.h"

#include <pthread.h>
#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* The format version the upgrade brings a configuration to. */
#define VYN_TEXT_CFG_VERSION_CURRENT 372

/* Formats of a stored configuration. */
#define VYN_TEXT_CFG_FORMAT_CLI 0u  /* command-shell text */
#define VYN_TEXT_CFG_FORMAT_JSON 1u /* JSON */

/* The room for each path of the upgrade context, NUL included. */
#define VYN_UPGRADE_PATH_SIZE 256

/* The software branch of a configuration, as the version library fills it
 * (the same layout as its version_info record). */
typedef struct uctx_branch {
    uint32_t hw;                 /* hardware branch */
    uint32_t major;              /* major branch */
    uint32_t revision;           /* revision within the major branch */
    uint32_t nothing_to_convert; /* 1: the configuration names no branch */
} uctx_branch;

/* The library's work paths and the running script, for the length of one
 * upgrade call. */
typedef struct pctx {
    char text_cfg_tmp_path[VYN_UPGRADE_PATH_SIZE]; /* the working copy */
    char upgrade_dir_path[VYN_UPGRADE_PATH_SIZE];  /* the work directory */
    union {
        struct {
            char script_path[VYN_UPGRADE_PATH_SIZE];
            int32_t script_status; /* exit status of the last script; -1 when stopped */
            int32_t script_pid;    /* process id of the running script, else 0 */
            char text_cfg_version_X_path[VYN_UPGRADE_PATH_SIZE]; /* the script's output */
            char progress_file_path[VYN_UPGRADE_PATH_SIZE];
        } cli;
    } format;
} pctx;

struct uctx;

/* Removes the work directory and stops the running script of an upgrade;
 * each failure is a check line. Handed to testcancel for the caller's cancel
 * machinery to call. */
typedef void (*uctx_cancel_handler)(struct uctx *ctx);

/* Asked on every progress poll whether to stop: it gets testcancel_arg, the
 * cancel handler, the context, the name of the asking routine
 * ("script_progress_update") and a line number (149). A caller that cancels
 * calls the handler with ctx and returns nonzero; any nonzero answer stops
 * the script and fails the upgrade. */
typedef int (*uctx_testcancel_fn)(void *arg, uctx_cancel_handler handler, struct uctx *ctx, const char *func,
                                  int line);

/* Called once per version step: the upgrade is alive. */
typedef void (*uctx_alive_sig_send_fn)(void *arg);

/* The upgrade context, owned by the caller. */
typedef struct uctx {
    const char *text_cfg_path;          /* the stored configuration; must exist */
    const char *work_dir_path;          /* an existing directory for the work directory */
    const char *prepared_text_cfg_path; /* copied in, and receives the upgraded configuration */
    uint32_t format;                    /* VYN_TEXT_CFG_FORMAT_* */
    uint32_t msg_size;                  /* size of msg in bytes */
    uctx_testcancel_fn testcancel;      /* may be NULL */
    void *testcancel_arg;
    uctx_alive_sig_send_fn alive_sig_send; /* may be NULL */
    void *alive_sig_send_arg;
    pthread_mutex_t *out_mutex; /* may be NULL; held around every write of msg and *progress */
    struct {
        uint32_t version;   /* the configuration's format version as the upgrade proceeds */
        uctx_branch branch; /* its branch, read from line 3 (versions from 13) */
    } out;
    char *msg;          /* may be NULL: the last status or error text */
    uint8_t *progress;  /* may be NULL: the last percentage a script reported */
    pctx *priv;         /* the private context: set by the library during a call, NULL after it */
} uctx;

/* Brings prepared_text_cfg_path up to the current version. text_cfg_path
 * must exist and be valid (VYNconfig_text_cfg_is_valid); the work directory
 * <work_dir_path>/vyn_config_upgrade_dir (mode 0700) is made anew for the
 * call (what an earlier call left there is removed first, links not
 * followed; another user's directory there is refused), holds the working
 * copy while the scripts run and is removed at the end, after a failure too
 * unless the environment variable VYN_UPGRADE_KEEP_WORK_DIR is "1". A step
 * whose script exits 0 without writing its output fails. Returns 0 when
 * prepared_text_cfg_path holds the configuration at the current version
 * (msg "Version 372 is current."), else -1 with the reason in msg and
 * prepared_text_cfg_path exactly as it was: the upgraded configuration is
 * written to a temporary file beside it, flushed to the disk and renamed
 * over it (a symbolic link there stands for the file it leads to), keeping
 * its owner and permission bits, so that a full disk or a kill never leaves
 * it cut. A conversion script's standard output goes to the caller's
 * standard error. Runs on the caller's thread; another thread may read msg
 * and *progress under out_mutex. */
VYN_API int VYNconfig_text_cfg_upgrade_to_current_version(uctx *ctx);

/* 1 when the file path exists and, for VYN_TEXT_CFG_FORMAT_CLI, its first
 * line is exactly "#!/usr/bin/clish"; else 0 with the reason in err
 * (err_size bytes, the text cut to fit): "Shebang '#!/usr/bin/clish' was not
 * found!", "Unsupported format." for other formats, or the empty text for a
 * missing file (with its check line). 0 for NULL path or err. */
VYN_API int VYNconfig_text_cfg_is_valid(const char *path, uint32_t format, char *err, size_t err_size);

/* "cli", "json", or "unknown" for any other format. */
VYN_API const char *VYNconfig_text_cfg_format_stringize(uint32_t format);

VYN_END_DECLS

#endif
