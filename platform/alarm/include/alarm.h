/* The firmware's alarm library: the alarm codes of this device, their names,
 * and which of them this board can raise.
 *
 * Codes are 0..101 (ALARM_CODES_CNT of them), each with one name of lower-case
 * words joined by "-" (the table in alarm.cpp is the reference):
 *
 *   0 reserved             1-2 power supplies      3-6 fans
 *   7-9 temperature        10-22 system resources, storage, licences, clock
 *   23-39 ports, transceivers, tables   40-45 E1 lines   46-51 serial, modem, voice
 *   52-53 pseudowires      54-58 routing protocols  59-66 tunnels and sessions
 *   67-73 servers          74-80 certificates and security   81-87 monitoring
 *   88-92 stacking and PoE 93-95 contacts          96-101 software
 *
 * Supported: every code except 0 ("reserved"), 56 ("isis-adjacency-down") and
 * 95 ("door-open"): this board has no IS-IS and no door sensor.
 * Operated (monitored by a running daemon): every supported code except 42
 * ("e1-alarm-indication-signal") and 53 ("pseudowire-remote-fault"), which
 * the line cards of this board do not report.
 */
#ifndef VYN_ALARM_H
#define VYN_ALARM_H

#ifdef __cplusplus
extern "C" {
#endif

/* Number of alarm codes: codes are 0 .. ALARM_CODES_CNT - 1. */
#define ALARM_CODES_CNT 102

/* Reads an alarm name (the whole text, exactly as alarm_code_stringize gives
 * it) into *code. 0 on success; -1 for NULL or a name that is not in the
 * table (*code unchanged). */
int alarm_code_parse(const char *text, int *code);

/* The name of code: a constant string, or NULL for a code outside 0..101. */
const char *alarm_code_stringize(int code);

/* 1 when this board can raise the alarm, else 0 (also outside 0..101). */
int alarm_is_supported(int code);

/* 1 when a running daemon watches for the alarm, else 0 (also for codes that
 * are not supported). */
int alarm_is_operated(int code);

#ifdef __cplusplus
}
#endif

#endif
