// The per-thread record of the error lines since the last clear, and its two
// exported readers. Callers: every check and error line of the library
// (check.cpp, log.hpp) and the daemons and the tool, through
// vynconfig/foundation.h.
#include "foundation/last_error.hpp"

#include "vynconfig/foundation.h"

#include <cstdio>
#include <cstring>

namespace vyn::log {
namespace {

// Lines separated by '\n', NUL-terminated; first holds the first line
// alone for the reader that wants only the root reason.
struct error_record {
    char text[2048];
    std::size_t used;
    char first[1024];
    char reason[512]; // in a person's words; empty when no refusal set one
};

error_record &this_thread() noexcept
{
    static thread_local error_record r{};
    return r;
}

} // namespace

void record_text(const char *line) noexcept
{
    error_record &r = this_thread();
    std::size_t len = std::strlen(line);
    while (len > 0 && line[len - 1] == '\n') // as the system log drops it
        --len;
    if (r.used == 0) {
        std::snprintf(r.first, sizeof r.first, "%.*s", static_cast<int>(len), line);
        len = len < sizeof r.text ? len : sizeof r.text - 1;
    } else if (r.used + 1 + len >= sizeof r.text) {
        return;
    } else {
        r.text[r.used++] = '\n';
    }
    std::memcpy(r.text + r.used, line, len);
    r.used += len;
    r.text[r.used] = '\0';
}

void vrecord(const char *fmt, va_list ap) noexcept
{
    char line[1024];
    std::vsnprintf(line, sizeof line, fmt, ap);
    record_text(line);
}

void record(const char *fmt, ...) noexcept
{
    va_list ap;
    va_start(ap, fmt);
    vrecord(fmt, ap);
    va_end(ap);
}

void reason(const char *fmt, ...) noexcept
{
    error_record &r = this_thread();
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(r.reason, sizeof r.reason, fmt, ap);
    va_end(ap);
}

void reason_in(const char *piece, const char *fmt, ...) noexcept
{
    error_record &r = this_thread();
    char said[sizeof r.reason];
    if (r.reason[0] != '\0') {
        std::memcpy(said, r.reason, sizeof said);
    } else {
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(said, sizeof said, fmt, ap);
        va_end(ap);
    }
    // A reason that does not fit is cut, still terminated.
    if (std::snprintf(r.reason, sizeof r.reason, "%s: %s", piece, said) < 0)
        r.reason[0] = '\0';
}

} // namespace vyn::log

extern "C" const char *VYNconfig_last_error(void)
{
    return vyn::log::this_thread().first;
}

extern "C" const char *VYNconfig_last_error_reason(void)
{
    return vyn::log::this_thread().reason;
}

extern "C" const char *VYNconfig_last_error_lines(void)
{
    return vyn::log::this_thread().text;
}

extern "C" void VYNconfig_last_error_clear(void)
{
    auto &r = vyn::log::this_thread();
    r.used = 0;
    r.text[0] = '\0';
    r.first[0] = '\0';
    r.reason[0] = '\0';
}
