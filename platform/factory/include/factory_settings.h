/* The firmware's factory settings library: what board this is.
 *
 * Sources, first match wins, read again by every factory_settings_init():
 *   environment  VYN_BOARD_FAMILY, VYN_BOARD_TYPE, VYN_HW_VERSION ("major.minor")
 *   file         /etc/vyn/factory-settings, lines "family=29", "board_type=...",
 *                "hw_version=1.0"; blank lines and lines starting with # ignored
 *   default      family 29, board type "VYN-R2900", hardware version 1.0
 */
#ifndef VYN_FACTORY_SETTINGS_H
#define VYN_FACTORY_SETTINGS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the sources; 0 on success, -1 when a value that is set is malformed
 * or the file is not a regular file of at most 64 KiB (errno EINVAL), or
 * when the file could not be read (errno that of the failure, EMFILE,
 * ENOMEM, EACCES and the like: a later call may succeed). The getters then
 * fail. The getters call it themselves while no call has succeeded. */
int factory_settings_init(void);

/* Board family number (0..255); negative on failure. */
int factory_settings_get_board_type_family(void);

/* Board type text, valid until the next factory_settings_init(); NULL on
 * failure. */
const char *factory_settings_get_board_type_str(void);

/* Hardware version; 0 on success with both numbers stored, -1 on failure. */
int factory_settings_parse_hw_ver(int *major, int *minor);

#ifdef __cplusplus
}
#endif

#endif
