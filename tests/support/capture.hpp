// Log capture for tests.
//
// Linking this file into a test program interposes the platform's logging
// seams (SYSLOG_flag_get, SYSLOG_message), the C library's syslog and the
// process queries, so every line the library writes lands here instead of the
// system log. The process is reported as "vyn_test" with id 4242 so that
// check lines are predictable.
//
//   vyn::test::log_capture log;          // starts empty, every flag on
//   ... call the library ...
//   EXPECT_EQ(log.texts(), (std::vector<std::string>{
//       "<vyn_test(4242):VYNconfig_snprintf:N> PTR_IS_NULL: buffer"}));
//
// Source line numbers are replaced by "N" (see normalised()).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyn::test {

enum class channel {
    check,   // argument checks, C library syslog, "<name(pid):func:line> "
    plain,   // other C library syslog lines, "<func> "
    library, // SYSLOG_message, gated by SYSLOG_flag_get
};

struct logged {
    channel where;
    int level;
    std::string text; // as written, line numbers included
};

// Replaces the digits of every ":<digits>>" in text by "N".
std::string normalised(std::string_view text);

class log_capture {
public:
    log_capture();  // clears the record, turns every flag on
    ~log_capture(); // clears the record, restores the defaults

    log_capture(const log_capture &) = delete;
    log_capture &operator=(const log_capture &) = delete;

    std::vector<logged> lines() const;
    // Normalised texts of all lines, or of one channel.
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(channel where) const;
    void clear();

    // Flags answered by SYSLOG_flag_get: all on, all off, or one at a time.
    void flags_all(bool on);
    void flag(int facility_id, int sub_flag, bool on);

    // What lh_process_self_pid_get() reports (4242 by default).
    void pid(int value);
};

} // namespace vyn::test
