// The one place where the library's log lines are formatted (the macros of
// log.hpp expand to a call here) and handed to the thread's record and to
// the platform's or the C library's log.
#include "foundation/log.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace vyn::log {
namespace {

// The record keeps at most this much of a line, as it always has.
constexpr std::size_t record_line_size = 1024;

// A line formatted after a head: in a buffer on the stack when it fits,
// else on the heap; when the heap has no room the stack's cut text stands.
class line {
public:
    line(const char *head, const char *fmt, va_list ap) noexcept
    {
        const std::size_t h = std::strlen(head);
        std::memcpy(small_, head, h + 1);
        va_list again;
        va_copy(again, ap);
        const int n = std::vsnprintf(small_ + h, sizeof small_ - h, fmt, ap);
        if (n >= 0 && h + static_cast<std::size_t>(n) >= sizeof small_) {
            big_.reset(new (std::nothrow) char[h + static_cast<std::size_t>(n) + 1]);
            if (big_) {
                std::memcpy(big_.get(), head, h);
                std::vsnprintf(big_.get() + h, static_cast<std::size_t>(n) + 1, fmt, again);
            }
        }
        va_end(again);
    }
    const char *text() const noexcept { return big_ ? big_.get() : small_; }

    // What the record keeps of it.
    void record() const noexcept
    {
        if (!big_) {
            record_text(small_);
            return;
        }
        char cut[record_line_size];
        std::snprintf(cut, sizeof cut, "%s", big_.get());
        record_text(cut);
    }

private:
    char small_[record_line_size];
    std::unique_ptr<char[]> big_;
};

} // namespace

void emit(const facility &f, const char *fmt, ...) noexcept
{
    char head[64];
    std::snprintf(head, sizeof head, "%%%s-%s-%s: ", f.name, f.letter, f.tag);
    va_list ap;
    va_start(ap, fmt);
    const line l(head, fmt, ap);
    va_end(ap);
    if (is_error(f))
        l.record();
    if (enabled(f))
        SYSLOG_message(f.level, "%s", l.text());
}

void syslog_line(const char *fmt, ...) noexcept
{
    va_list ap;
    va_start(ap, fmt);
    const line l("", fmt, ap);
    va_end(ap);
    l.record();
    ::syslog(LOG_ERR, "%s", l.text());
}

} // namespace vyn::log
