// Fuzz programs keep the system log quiet but still format every line, so
// that a bad argument to a log line shows up under the sanitizers.
#include <cstdarg>
#include <cstdio>

#define VYN_INTERPOSE extern "C" __attribute__((visibility("default")))

namespace {

void format_and_drop(const char *fmt, va_list ap)
{
    char line[2048];
    std::vsnprintf(line, sizeof line, fmt, ap);
}

} // namespace

VYN_INTERPOSE int SYSLOG_flag_get(int, int)
{
    return 1;
}

VYN_INTERPOSE void SYSLOG_message(int, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    format_and_drop(format, ap);
    va_end(ap);
}

VYN_INTERPOSE void vsyslog(int, const char *fmt, va_list ap)
{
    format_and_drop(fmt, ap);
}

VYN_INTERPOSE void syslog(int, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    format_and_drop(fmt, ap);
    va_end(ap);
}

VYN_INTERPOSE void __syslog_chk(int, int, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    format_and_drop(fmt, ap);
    va_end(ap);
}
