/* The firmware's logging library: per-facility flags and the log line. */
#ifndef VYN_SYSLOG_H
#define VYN_SYSLOG_H

#ifdef __cplusplus
extern "C" {
#endif

/* Nonzero when the flag (facility_id, sub_flag) is on. The stand-in reads the
 * environment variable VYN_LOG on every call: "all", "none", or a comma list
 * of "id:sub" pairs ("id:*" turns on every sub-flag of id). Unset or empty:
 * the error flags 38:0 (library) and 53:0 (board map) are on, all else off. */
int SYSLOG_flag_get(int facility_id, int sub_flag);

/* One printf-style line to the system log at level (0..7). With
 * VYN_LOG_STDERR=1 the line also goes to standard error. */
void SYSLOG_message(int level, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

#ifdef __cplusplus
}
#endif

#endif
