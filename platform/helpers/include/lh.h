/* The firmware's helper library (lh_*). It grows with the library's needs. */
#ifndef VYN_LH_H
#define VYN_LH_H

#ifdef __cplusplus
extern "C" {
#endif

/* This process's name (its short program name); never NULL. */
const char *lh_process_self_name_get(void);

/* This process's id. */
int lh_process_self_pid_get(void);

/* Stack unit of this device, 1..4: the environment variable VYN_UNIT_ID,
 * else the first number in the file /etc/vyn/unit, else 1. A value outside
 * 1..4 counts as unset. */
int lh_unit_id_get(void);

#ifdef __cplusplus
}
#endif

#endif
