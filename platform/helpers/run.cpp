// Running a program and watching it: fork and exec with an argument vector
// (no shell), its output sent to standard error, a poll callback at a fixed
// interval while it runs, and stopping it with its process group.
#include "lh.h"

#include "foundation/numbers.hpp"
#include "unique_fd.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern char **environ;

namespace {

using vyn::lh::unique_fd;

constexpr int default_interval_ms = 500;
constexpr int max_interval_ms = 60000;
// A program that outlives SIGTERM by this long is killed.
constexpr std::int64_t stop_grace_ms = 5000;
// Without a process descriptor the end of the program is looked for this often.
constexpr std::int64_t reap_slice_ms = 2;

std::int64_t now_ms()
{
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleep_ms(std::int64_t ms)
{
    struct timespec ts {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec_child(char *const argv[])
{
    ::setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGPIPE, SIGHUP})
        ::sigaction(sig, &dfl, nullptr);
    // The program's output is never the caller's answer: it goes where the
    // caller's diagnostics go, or nowhere when there is no such place.
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0 && null != STDOUT_FILENO) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ::execve(argv[0], argv, environ);
    ::_exit(errno == ENOENT ? 127 : 126);
}

int exit_status(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's end as a descriptor that becomes readable then, where the
// kernel (or the emulator) offers one.
unique_fd process_fd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return unique_fd{static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))};
#else
    (void)pid;
    return unique_fd{};
#endif
}

// Waits until the program may have ended or ms have passed.
void wait_a_while(const unique_fd &pfd, std::int64_t ms)
{
    if (ms <= 0)
        return;
    if (pfd) {
        struct pollfd p {pfd.get(), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(ms));
        return;
    }
    sleep_ms(ms < reap_slice_ms ? ms : reap_slice_ms);
}

// 1 when the program ended (status stored), 0 while it runs, -1 when it is
// not our child any more.
int reaped(pid_t pid, int &status)
{
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return 1;
        if (r == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

} // namespace

extern "C" int lh_cmd_poll_interval_ms(void)
{
    const char *text = std::getenv("VYN_POLL_INTERVAL_MS");
    if (text == nullptr)
        return default_interval_ms;
    int ms = default_interval_ms;
    vyn::num::read_in(std::string_view{text}, ms, 1, max_interval_ms);
    return ms;
}

extern "C" int lh_cmd_stop(int *pid)
{
    if (pid == nullptr || *pid <= 0)
        return -1;
    const pid_t child = *pid;
    if (::kill(-child, SIGTERM) != 0 && ::kill(child, SIGTERM) != 0 && errno != ESRCH)
        return -1;
    const unique_fd pfd = process_fd(child);
    const std::int64_t give_up = now_ms() + stop_grace_ms;
    int status = 0;
    int r;
    while ((r = reaped(child, status)) == 0) {
        const std::int64_t left = give_up - now_ms();
        if (left <= 0) {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        wait_a_while(pfd, left);
    }
    *pid = 0;
    return r < 0 ? -1 : 0;
}

extern "C" int lh_cmd_run(const char *const argv[], int *pid, lh_cmd_poll_fn poll, void *arg)
{
    if (argv == nullptr || argv[0] == nullptr || pid == nullptr || poll == nullptr) {
        errno = EINVAL;
        return -1;
    }
    char *const *args = const_cast<char *const *>(argv);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        exec_child(args);
    ::setpgid(child, child);
    *pid = child;
    const unique_fd pfd = process_fd(child);
    const std::int64_t interval = lh_cmd_poll_interval_ms();
    std::int64_t next_poll = now_ms() + interval;
    for (;;) {
        if (*pid == 0) // stopped (and reaped) by the poll
            return -1;
        int status = 0;
        const int r = reaped(child, status);
        if (r != 0) {
            *pid = 0;
            return r > 0 ? exit_status(status) : -1;
        }
        wait_a_while(pfd, next_poll - now_ms());
        if (now_ms() < next_poll)
            continue;
        next_poll += interval;
        if (poll(arg) != 0) {
            if (*pid != 0)
                lh_cmd_stop(pid);
            return -1;
        }
    }
}
