// vynconfig upgrade: brings a stored configuration up to the current format
// version, showing the conversion scripts' progress; Ctrl-C cancels through
// the library's cancel handler and leaves the file as it was.
#include "command.hpp"
#include "lines.hpp"

#include <vynconfig.h>

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace vyn::tool {
namespace {

// Shared by the signal handler, the cancel poll and the final report. Nothing sets it back to
// false, so one signal counts for the rest of the process.
std::atomic<bool> interrupted{false};

// Does no more than this store, because very little else is allowed inside a signal handler. Both
// signals are treated alike.
extern "C" void on_interrupt(int)
{
    interrupted = true;
}

// Ctrl-C (and SIGTERM) only mark the wish to stop; the upgrade asks for it on
// every progress poll. The old handlers come back with the scope.
class interrupt_scope {
public:
    interrupt_scope()
    {
        // The empty initializer leaves sa_flags at 0, so SA_RESTART is off and a blocking call may
        // return early with EINTR when the signal arrives.
        struct sigaction sa {};
        sa.sa_handler = on_interrupt;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGINT, &sa, &old_int_);
        ::sigaction(SIGTERM, &sa, &old_term_);
    }
    ~interrupt_scope()
    {
        ::sigaction(SIGINT, &old_int_, nullptr);
        ::sigaction(SIGTERM, &old_term_, nullptr);
    }
    // A copy would put the old handlers back when it died, while the first scope was still in use.
    interrupt_scope(const interrupt_scope &) = delete;
    interrupt_scope &operator=(const interrupt_scope &) = delete;

private:
    struct sigaction old_int_ {}, old_term_ {};
};

// Polled by the library: 0 lets the upgrade go on. After a signal it first calls the handler it
// was given with the context, then returns 1.
int test_cancel(void *, uctx_cancel_handler handler, uctx *ctx, const char *, int)
{
    if (!interrupted)
        return 0;
    handler(ctx);
    return 1;
}

// What the upgrade shows, read under its mutex.
struct shown {
    std::string message;
    // No uint8_t percentage equals -1, so the first real reading always differs from the initial
    // state and gets drawn.
    int percent = -1;
    bool operator==(const shown &) const = default;
};

// The progress, from a thread of its own, on standard output (standard
// error with --json, so that the document stays the only thing there): a
// bar redrawn in place on a terminal, one line per change otherwise. The
// script's message is shown with its control characters escaped.
class progress_view {
public:
    progress_view(pthread_mutex_t &mutex, const char *msg, const std::uint8_t &percent, std::FILE *to)
        : mutex_{mutex}, msg_{msg}, percent_{percent}, to_{to}, terminal_{::isatty(::fileno(to)) == 1},
          thread_{[this] { watch(); }}
    {
    }
    ~progress_view() { finish(); }
    progress_view(const progress_view &) = delete;
    progress_view &operator=(const progress_view &) = delete;

    void finish()
    {
        if (!thread_.joinable())
            return;
        done_ = true;
        thread_.join();
        if (terminal_ && drawn_)
            std::fputs("\n", to_);
        std::fflush(to_);
    }

private:
    // Copies both values under the lock and prints later without it, so slow output does not hold
    // up the upgrade.
    shown read()
    {
        shown now;
        pthread_mutex_lock(&mutex_);
        now.message = msg_;
        now.percent = percent_;
        pthread_mutex_unlock(&mutex_);
        return now;
    }

    void show(const shown &now)
    {
        if (now == last_ || now.message.empty())
            return;
        last_ = now;
        const std::string text = escaped(now.message);
        if (!terminal_) {
            std::fprintf(to_, "%3d%% %s\n", now.percent, text.c_str());
        } else {
            constexpr int width = 30;
            const int filled = now.percent * width / 100;
            const std::string bar(static_cast<std::size_t>(std::clamp(filled, 0, width)), '#');
            std::fprintf(to_, "\r\033[K[%-*s] %3d%% %.60s", width, bar.c_str(), now.percent, text.c_str());
            drawn_ = true;
        }
        std::fflush(to_);
    }

    void watch()
    {
        while (!done_) {
            show(read());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    pthread_mutex_t &mutex_;
    const char *msg_;
    const std::uint8_t &percent_;
    std::FILE *to_;
    bool terminal_;
    bool drawn_ = false;
    shown last_;
    std::atomic<bool> done_{false};
    // Declared last on purpose: members are initialized in this order, and watch() uses the others
    // as soon as the thread starts.
    std::thread thread_;
};

// A work directory of the upgrade's own when none is given, removed after
// (but for one whose upgrade failed and that is to be kept).
class work_dir {
public:
    explicit work_dir(const std::string &given)
    {
        if (!given.empty()) {
            path_ = given;
            return;
        }
        const char *tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vynconfig-upgrade.XXXXXX";
        if (::mkdtemp(tmpl.data()) != nullptr) {
            path_ = tmpl;
            own_ = true;
        }
    }
    ~work_dir()
    {
        std::error_code ec;
        if (own_ && !kept_)
            std::filesystem::remove_all(path_, ec);
    }
    work_dir(const work_dir &) = delete;
    work_dir &operator=(const work_dir &) = delete;

    const std::string &path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool own_ = false;
    bool kept_ = false;
};

// True when the library keeps the work directory of a failed upgrade.
bool work_dir_kept()
{
    const char *keep = std::getenv("VYN_UPGRADE_KEEP_WORK_DIR");
    return keep != nullptr && std::strcmp(keep, "1") == 0;
}

class upgrade_command final : public command {
public:
    const char *name() const override { return "upgrade"; }
    const char *summary() const override
    {
        return "Bring a stored configuration up to the current format version with the conversion scripts";
    }
    void define(CLI::App &sub) override
    {
        sub.add_option("FILE", file_, "The stored configuration (rewritten in place)")
            ->required()
            ->check(CLI::ExistingFile);
        sub.add_option("--work-dir", work_dir_, "Directory for the work directory (default: a new one under TMPDIR)")
            ->check(CLI::ExistingDirectory)
            ->option_text("DIR");
        sub.add_flag("--keep-work-dir", keep_,
                     "After a failed upgrade, keep the work directory (its working copy and the step's output) to "
                     "look into");
        sub.footer("The scripts are /usr/bin/convert_from_format_<n>.sh or .pl under --sysroot. "
                   "Ctrl-C stops the running script and leaves FILE as it was.");
    }
    status run(const options &opts) override
    {
        if (keep_)
            ::setenv("VYN_UPGRADE_KEEP_WORK_DIR", "1", 1);
        work_dir work{work_dir_};
        if (work.path().empty()) {
            refuse(file_, "no work directory");
            return status::refused;
        }
        pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
        char msg[256] = "";
        std::uint8_t percent = 0;
        uctx ctx{};
        ctx.text_cfg_path = file_.c_str();
        ctx.work_dir_path = work.path().c_str();
        ctx.prepared_text_cfg_path = file_.c_str();
        ctx.format = VYN_TEXT_CFG_FORMAT_CLI;
        ctx.msg_size = sizeof msg;
        ctx.msg = msg;
        ctx.progress = &percent;
        ctx.out_mutex = &mutex;
        ctx.testcancel = test_cancel;

        const interrupt_scope interrupts;
        int rc;
        {
            progress_view view{mutex, msg, percent, opts.json ? stderr : stdout};
            VYNconfig_last_error_clear();
            rc = VYNconfig_text_cfg_upgrade_to_current_version(&ctx);
        }
        const status result = report(rc, msg, ctx.out.version, opts);
        const std::string kept = work.path() + "/vyn_config_upgrade_dir";
        if (rc != 0 && work_dir_kept() && std::filesystem::exists(kept)) {
            work.keep();
            refuse(file_, "the work directory is kept: " + escaped(kept));
        }
        return result;
    }

private:
    status report(int rc, const char *msg, std::uint32_t version, const options &opts) const
    {
        const bool cancelled = rc != 0 && interrupted;
        // The message may be a script's progress text, and the reason may
        // name a script or a file.
        const std::string reason = cancelled ? "cancelled; the file is as it was"
                                   : rc != 0 ? escaped(call_reason(*msg != '\0' ? msg : "the upgrade failed", {file_}))
                                             : escaped(msg);
        if (rc != 0)
            refuse(file_, reason);
        if (opts.json) {
            json_ptr doc{cJSON_CreateObject()};
            cJSON_AddStringToObject(doc.get(), "file", escaped(file_).c_str());
            cJSON_AddNumberToObject(doc.get(), "version", version);
            cJSON_AddStringToObject(doc.get(), rc == 0 ? "message" : "error", reason.c_str());
            print_json(doc.get());
        } else if (rc == 0) {
            std::printf("%s: %s\n", file_.c_str(), reason.c_str());
        }
        return rc == 0 ? status::ok : status::refused;
    }

    std::string file_, work_dir_;
    bool keep_ = false;
};

} // namespace

std::unique_ptr<command> make_upgrade_command()
{
    return std::make_unique<upgrade_command>();
}

} // namespace vyn::tool
