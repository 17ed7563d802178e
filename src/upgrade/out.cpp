// The caller's message buffer and progress byte, written under its mutex.
// Callers: upgrade.cpp and steps.cpp, through upgrade.hpp.
#include "upgrade/upgrade.hpp"

#include "foundation/check.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vyn::upgrade {
namespace {

// Copies text into the caller's buffer, cut to fit.
void copy_message(::uctx *uctx, std::string_view text)
{
    const std::size_t n = text.size() < uctx->msg_size - 1 ? text.size() : uctx->msg_size - 1;
    std::memcpy(uctx->msg, text.data(), n);
    uctx->msg[n] = '\0';
}

bool has_message(const ::uctx *uctx)
{
    return uctx->msg != nullptr && uctx->msg_size > 0;
}

// Runs write with the caller's mutex held (when there is one).
template <class Write>
int under_mutex(::uctx *uctx, Write write)
{
    if (uctx->out_mutex != nullptr && CALL_FAILED(pthread_mutex_lock(uctx->out_mutex)))
        return -1;
    write();
    if (uctx->out_mutex != nullptr && CALL_FAILED(pthread_mutex_unlock(uctx->out_mutex)))
        return -1;
    return 0;
}

} // namespace

int message_set(::uctx *uctx, std::string_view text)
{
    if (!has_message(uctx))
        return 0;
    return under_mutex(uctx, [&] { copy_message(uctx, text); });
}

int message_format(::uctx *uctx, const char *fmt, ...)
{
    char text[message_width + 1];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    return message_set(uctx, n < 0 ? std::string_view{} : std::string_view{text});
}

int progress_set(::uctx *uctx, std::uint8_t percent, std::string_view text)
{
    if (!has_message(uctx) && uctx->progress == nullptr)
        return 0;
    return under_mutex(uctx, [&] {
        if (has_message(uctx))
            copy_message(uctx, text);
        if (uctx->progress != nullptr)
            *uctx->progress = percent;
    });
}

} // namespace vyn::upgrade
