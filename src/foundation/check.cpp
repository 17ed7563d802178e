// The lines of the argument and condition checks: one line per failed
// check, "<process(pid):function:line> text", to the system log (LOG_ERR,
// no flag) and into the calling thread's error record (last_error.hpp).
// Callers: the check macros of check.hpp, at the top of every exported
// function, and the few lines of a check's form written directly through
// vyn::check::line (services/crypto.cpp).
#include "foundation/check.hpp"

#include "foundation/last_error.hpp"
#include "lh.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <syslog.h>

namespace vyn::check {
namespace {

// Both forms must take the same arguments in the same order, as one call site serves either.
struct tails {
    const char *unsigned_form;
    const char *signed_form;
};

// Indexed by op.
constexpr std::array<tails, 6> compare_tails{{
    {"IS_EQ check failed: %s (%llu == %llu) !!!", "IS_EQ check failed: %s (%lld == %lld) !!!"},
    {"IS_NE check failed: %s (%llu != %llu) !!!", "IS_NE check failed: %s (%lld != %lld) !!!"},
    {"IS_LT check failed: %s (%llu < %llu) !!!", "IS_LT check failed: %s (%lld < %lld) !!!"},
    {"IS_LE check failed: %s (%llu <= %llu) !!!", "IS_LE check failed: %s (%lld <= %lld) !!!"},
    {"IS_MT check failed: %s (%llu > %llu) !!!", "IS_MT check failed: %s (%lld > %lld) !!!"},
    {"IS_ME check failed: %s (%llu >= %llu) !!!", "IS_ME check failed: %s (%lld >= %lld) !!!"},
}};

constexpr tails range_tails{
    "OUT_OF_RANGE check failed: %s is really out of range (%llu %llu %llu) !!!",
    "OUT_OF_RANGE check failed: %s is really out of range (%lld %lld %lld) !!!"};

void vline(const char *func, int ln, const char *fmt, va_list ap)
{
    // A tail over 1023 characters is cut, never overrun.
    char tail[1024];
    std::vsnprintf(tail, sizeof tail, fmt, ap);
    const auto pid = static_cast<unsigned long long>(static_cast<long long>(lh_process_self_pid_get()));
    const char *self = lh_process_self_name_get();
    // The finished tail is passed as a %s argument, so a percent sign in the checked expression is
    // not read as a conversion.
    vyn::log::record("<%s(%llu):%s:%d> %s", self, pid, func, ln, tail);
    ::syslog(LOG_ERR, "<%s(%llu):%s:%d> %s", self, pid, func, ln, tail);
}

} // namespace

void line(const char *func, int ln, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vline(func, ln, fmt, ap);
    va_end(ap);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

// The tails are chosen from the constant tables above; the signed and the
// unsigned forms take the same argument widths.
void compare_failed(op o, bool is_signed, std::uint64_t a, std::uint64_t b, const char *expr,
                    const char *func, int ln)
{
    // The table rows must keep the order of the op enumerators: op::mt is 4 and selects the IS_MT
    // row.
    const tails &t = compare_tails[static_cast<std::size_t>(o)];
    // Signed operands arrive sign-extended in 64 bits, so -1 is all ones and %lld prints it as -1
    // again.
    line(func, ln, is_signed ? t.signed_form : t.unsigned_form, expr, static_cast<unsigned long long>(a),
         static_cast<unsigned long long>(b));
}

void range_failed(bool is_signed, std::uint64_t v, std::uint64_t lo, std::uint64_t hi, const char *expr,
                  const char *func, int ln)
{
    // The value is printed between its bounds: 9 checked against 1 to 5 shows as (1 9 5).
    line(func, ln, is_signed ? range_tails.signed_form : range_tails.unsigned_form, expr,
         static_cast<unsigned long long>(lo), static_cast<unsigned long long>(v),
         static_cast<unsigned long long>(hi));
}

#pragma GCC diagnostic pop

} // namespace vyn::check
