// The error lines of the keyword tables: the table's message with the
// keyword or the code, as the library's error line under the exported
// function's name.
#include "foundation/keywords.hpp"

#include "foundation/log.hpp"

#include <cstdio>
#include <memory>
#include <new>

namespace vyn::kw::detail {
namespace {

// The message is formatted first (its format is the table's, checked when
// the table was built), then written as the text of one error line. A
// message longer than the local buffer gets one of its own; without memory
// it is written cut. It is formatted whether or not the facility is on: the
// thread's error record keeps it either way.
template <class Arg>
void message_line(const char *func, const char *fmt, Arg arg) noexcept
{
    char local[256];
    const int n = std::snprintf(local, sizeof local, fmt, arg);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof local) {
        VYN_ERROR_AS(func, "%s", local);
        return;
    }
    const std::unique_ptr<char[]> whole(new (std::nothrow) char[static_cast<std::size_t>(n) + 1]);
    if (!whole) {
        VYN_ERROR_AS(func, "%s", local);
        return;
    }
    std::snprintf(whole.get(), static_cast<std::size_t>(n) + 1, fmt, arg);
    VYN_ERROR_AS(func, "%s", whole.get());
}

} // namespace

void word_line(const char *func, const char *fmt, const char *word) noexcept
{
    message_line(func, fmt, word);
}

void code_line(const char *func, const char *fmt, long long code) noexcept
{
    // The codes are 32-bit: the message's %d takes an int.
    message_line(func, fmt, static_cast<int>(code));
}

} // namespace vyn::kw::detail
