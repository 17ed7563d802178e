/*
 * Collects what is logged through the syslog calls and SYSLOG_message in one in-process list that
 * tests read back through log_capture. The interposed functions at the end hand their arguments as
 * a va_list to record, the syslog ones by way of record_syslog, which picks the channel. The
 * lines, the flag answers and the reported pid sit in one mutex-guarded state, so a log_capture
 * holds no data itself, and two alive together would see and reset the same record.
 */
#include "capture.hpp"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

// Defined by alloc_fail.cpp in the programs that link it: the capture's
// own allocations are kept out of its count.
extern "C" [[gnu::weak]] void vyn_test_alloc_hold(int on);

namespace vyn::test {
namespace {

// The weak function's address is null in a program that does not define it, and both calls are
// then skipped.
struct alloc_hold {
    alloc_hold()
    {
        if (vyn_test_alloc_hold != nullptr)
            vyn_test_alloc_hold(1);
    }
    ~alloc_hold()
    {
        if (vyn_test_alloc_hold != nullptr)
            vyn_test_alloc_hold(0);
    }
};

struct state {
    std::mutex lock;
    std::vector<logged> lines;
    bool all_flags = true;
    // Holds only the flags set one by one; a pair that is absent takes all_flags.
    std::map<std::pair<int, int>, bool> flags;
    int pid = 4242;
};

state &shared()
{
    // Built on first use, so a line logged during static initialisation already finds it ready.
    static state s;
    return s;
}

void record(channel where, int level, const char *fmt, va_list ap)
{
    // Declared first and so destroyed last: the text and the growth of the list both fall within
    // the hold.
    const alloc_hold hold;
    va_list copy;
    // Formatting uses up a va_list, so the measuring pass works on a copy and leaves ap for the
    // second.
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // For "abc" n is 3 and the second pass is given 4 bytes, the last for the terminator. An empty
    // or failed format is still recorded, with empty text.
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, fmt, ap);
    state &s = shared();
    std::lock_guard guard{s.lock};
    s.lines.push_back({where, level, std::move(text)});
}

void record_syslog(int pri, const char *fmt, va_list ap)
{
    // Check lines carry the process name and id; other syslog lines do not.
    va_list copy;
    va_copy(copy, ap);
    // Only the start matters: the prefix tested below has 10 characters, so cutting a long line
    // here is harmless. Its name must match what lh_process_self_name_get returns.
    char head[64];
    std::vsnprintf(head, sizeof head, fmt, copy);
    va_end(copy);
    const bool is_check = std::string_view{head}.starts_with("<vyn_test(");
    record(is_check ? channel::check : channel::plain, pri, fmt, ap);
}

} // namespace

std::string normalised(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != ':')
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        // In "a:12> b" j stops at the '>' (index 4), N is added and i becomes 3, so the loop goes
        // on with the '>' and gives "a:N> b". Without a digit or the '>', the text stays as it
        // was.
        if (j > i + 1 && j < text.size() && text[j] == '>') {
            out += 'N';
            i = j - 1;
        }
    }
    return out;
}

log_capture::log_capture()
{
    clear();
    flags_all(true);
}

log_capture::~log_capture()
{
    clear();
    flags_all(true);
    // The constructor does not set the pid, so a changed one has to be put back here for the next
    // capture.
    pid(4242);
}

std::vector<logged> log_capture::lines() const
{
    state &s = shared();
    std::lock_guard guard{s.lock};
    // The copy is made before the guard lets go, so later lines cannot disturb it.
    return s.lines;
}

std::vector<std::string> log_capture::texts() const
{
    std::vector<std::string> out;
    for (const logged &l : lines())
        out.push_back(normalised(l.text));
    return out;
}

std::vector<std::string> log_capture::texts(channel where) const
{
    std::vector<std::string> out;
    for (const logged &l : lines())
        if (l.where == where)
            out.push_back(normalised(l.text));
    return out;
}

void log_capture::clear()
{
    state &s = shared();
    std::lock_guard guard{s.lock};
    s.lines.clear();
}

void log_capture::flags_all(bool on)
{
    state &s = shared();
    std::lock_guard guard{s.lock};
    s.all_flags = on;
    // Single answers are dropped too, so flag() has to come after this call to have an effect.
    s.flags.clear();
}

void log_capture::flag(int facility_id, int sub_flag, bool on)
{
    state &s = shared();
    std::lock_guard guard{s.lock};
    s.flags[{facility_id, sub_flag}] = on;
}

void log_capture::pid(int value)
{
    state &s = shared();
    std::lock_guard guard{s.lock};
    s.pid = value;
}

} // namespace vyn::test

using vyn::test::channel;

// ---- The interposed seams -------------------------------------------------
// Exported from the test program, so the dynamic linker binds the library's
// calls to these definitions first.
#define VYN_INTERPOSE extern "C" __attribute__((visibility("default")))

VYN_INTERPOSE int SYSLOG_flag_get(int facility_id, int sub_flag)
{
    auto &s = vyn::test::shared();
    std::lock_guard guard{s.lock};
    const auto it = s.flags.find({facility_id, sub_flag});
    return it != s.flags.end() ? it->second : s.all_flags;
}

VYN_INTERPOSE void SYSLOG_message(int level, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    vyn::test::record(channel::library, level, format, ap);
    va_end(ap);
}

VYN_INTERPOSE void vsyslog(int pri, const char *fmt, va_list ap)
{
    vyn::test::record_syslog(pri, fmt, ap);
}

VYN_INTERPOSE void syslog(int pri, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vyn::test::record_syslog(pri, fmt, ap);
    va_end(ap);
}

// glibc's fortified headers turn syslog calls into this one; without it those lines would miss the
// record.
VYN_INTERPOSE void __syslog_chk(int pri, int, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vyn::test::record_syslog(pri, fmt, ap);
    va_end(ap);
}

VYN_INTERPOSE const char *lh_process_self_name_get(void)
{
    return "vyn_test";
}

VYN_INTERPOSE int lh_process_self_pid_get(void)
{
    auto &s = vyn::test::shared();
    std::lock_guard guard{s.lock};
    return s.pid;
}
