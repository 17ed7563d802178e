// The reason of the last failure, per thread.
//
// Every error line the library writes (check lines, VYN_ERROR and the other
// error facilities, VYN_SYSLOG lines) is also kept in a small record of the
// calling thread, whether or not its facility flag lets it reach the log.
// The record holds the lines written since it was last cleared, in the order
// written, so the first one is the root reason (inner steps fail and write
// first, their callers add their own lines after). It is fixed-size: a line
// that no longer fits is dropped whole, and the first line is cut to fit.
// Recording allocates nothing and makes no system call.
//
// Callers read it through VYNconfig_last_error() and clear it with
// VYNconfig_last_error_clear() before a call whose reason they want.
//
// Beside the lines the record keeps one reason in a person's words, set
// where a refusal is decided: what is wrong with the input and, where there
// is one, the bound it broke ("no such port: this board has gigabit ports
// 1-4"). It never holds a function name. Callers that hold a larger text
// name the piece of it that was refused in front of it. It is read through
// VYNconfig_last_error_reason() and cleared with the lines.
#pragma once

#include <cstdarg>

namespace vyn::log {

// Adds one formatted line to this thread's record.
[[gnu::cold]] void record(const char *fmt, ...) noexcept __attribute__((format(printf, 1, 2)));
[[gnu::cold]] void vrecord(const char *fmt, va_list ap) noexcept;

// Adds a line that is already formatted.
[[gnu::cold]] void record_text(const char *line) noexcept;

// Sets this thread's reason, replacing one set before: the refusal that
// is decided last is the one the caller gets.
[[gnu::cold]] void reason(const char *fmt, ...) noexcept __attribute__((format(printf, 1, 2)));

// Names the refused piece of a larger text in front of the reason already
// set ("4: no such port: ..."), or, when none is, in front of fmt's text.
[[gnu::cold]] void reason_in(const char *piece, const char *fmt, ...) noexcept __attribute__((format(printf, 2, 3)));

} // namespace vyn::log
