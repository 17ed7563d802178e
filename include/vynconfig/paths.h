/*
 * libVYNconfig paths: the file locations of copy and load commands.
 *
 * A location is one text: a server URL ("ftp://user:password@host:/dir/f",
 * "tftp://fe80::1%gi1/0/1#6969:/f"), a removable medium ("usb://stick:/f")
 * or a short form for the router's own storage ("flash:data/dir/f",
 * "tmpsys:syslog/f"). The path record keeps it broken into its pieces: the
 * protocol and one member per protocol (the members do not overlap; only the
 * current protocol's member is meaningful). Texts are NUL-terminated.
 *
 * Passwords: a clear password typed in a URL is stored enciphered (the
 * full-length password form, 144 hex characters); records are printed back
 * with the enciphered form, which parses again as the same record. No log
 * line shows a password: the traced pieces that hold one show "***" in its
 * place.
 *
 * Local names: flash data-area and medium locations map to names under
 * their mount points; a location whose medium name or directory part climbs
 * above its mount point with ".." is refused.
 *
 * Results: 0 on success and -1 on failure unless a function says otherwise;
 * argument faults write one check line. Nothing here allocates for the
 * caller.
 */
#ifndef VYNCONFIG_PATHS_H
#define VYNCONFIG_PATHS_H

#include "vynconfig/foundation.h"
#include "vynconfig/interfaces/types.h"
#include "vynconfig/values/passwords.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* Protocol codes. */
#define VYN_PATH_PROTOCOL_NONE 0
#define VYN_PATH_PROTOCOL_FTP 1
#define VYN_PATH_PROTOCOL_SFTP 2
#define VYN_PATH_PROTOCOL_SCP 3
#define VYN_PATH_PROTOCOL_TFTP 4
#define VYN_PATH_PROTOCOL_MAIL 5
#define VYN_PATH_PROTOCOL_FLASH 6
#define VYN_PATH_PROTOCOL_TMPSYS 7
#define VYN_PATH_PROTOCOL_USB 8
#define VYN_PATH_PROTOCOL_MMC 9
#define VYN_PATH_PROTOCOL_HDD 10

/* Kinds of the local storage members (0: unset). */
#define VYN_PATH_FLASH_KIND_DATA 1   /* flash:data */
#define VYN_PATH_FLASH_KIND_SYSLOG 2 /* flash:syslog */
#define VYN_PATH_TMPSYS_KIND_SYSLOG 1 /* tmpsys:syslog */

/* Longest text that VYNconfig_path_parse reads (characters). */
#define VYN_PATH_TEXT_MAX 800
/* Field sizes, NUL included. */
#define VYN_PATH_FIELD_SIZE 128
#define VYN_PATH_NAME_SIZE 64

/* The network library's port record (network_ip_port, 4 bytes); it holds
 * network_ip_port_init's "no port" when no port was given. */
typedef struct path_port {
    unsigned char bytes[4];
} path_port;

/* ftp, sftp, scp: 824 bytes.
 *   0 user, 128 host, 256 path, 384 file (128 bytes each)
 *   512 iface (9 bytes), 521 port (4), 528 password (296) */
typedef struct path_server {
    char user[VYN_PATH_FIELD_SIZE];
    char host[VYN_PATH_FIELD_SIZE];
    char path[VYN_PATH_FIELD_SIZE]; /* the directory part, "/" at both ends */
    char file[VYN_PATH_FIELD_SIZE]; /* after the last "/" */
    iface_desc iface;               /* outgoing interface (IPv6 link-local) */
    path_port port;
    struct password password; /* "struct": the member has the type's name */
} path_server;

/* tftp: 397 bytes: 0 host, 128 path, 256 file, 384 iface, 393 port. */
typedef struct path_tftp {
    char host[VYN_PATH_FIELD_SIZE];
    char path[VYN_PATH_FIELD_SIZE];
    char file[VYN_PATH_FIELD_SIZE];
    iface_desc iface;
    path_port port;
} path_tftp;

/* mail: 384 bytes (never filled by parsing). */
typedef struct path_mail {
    char user[VYN_PATH_FIELD_SIZE];
    char domain[VYN_PATH_FIELD_SIZE];
    char theme[VYN_PATH_FIELD_SIZE];
} path_mail;

/* flash, tmpsys: 260 bytes: 0 kind, 4 path, 132 file. */
typedef struct path_storage {
    uint32_t kind;
    char path[VYN_PATH_FIELD_SIZE];
    char file[VYN_PATH_FIELD_SIZE];
} path_storage;

/* usb, mmc, hdd: 320 bytes: 0 name, 64 path, 192 file. */
typedef struct path_medium {
    char name[VYN_PATH_NAME_SIZE]; /* the medium as typed */
    char path[VYN_PATH_FIELD_SIZE];
    char file[VYN_PATH_FIELD_SIZE];
} path_medium;

/* The path record: 4740 bytes, 4-byte aligned.
 *   0 protocol, 4 ftp, 828 sftp, 1652 scp, 2476 tftp, 2873 mail,
 *   3260 flash, 3520 tmpsys, 3780 usb, 4100 mmc, 4420 hdd */
typedef struct path_record {
    uint32_t protocol;
    path_server ftp;
    path_server sftp;
    path_server scp;
    path_tftp tftp;
    path_mail mail;
    path_storage flash;
    path_storage tmpsys;
    path_medium usb;
    path_medium mmc;
    path_medium hdd;
} path_record;

/* ---- Reading -------------------------------------------------------------- */

/* The initial record: protocol 0, every member zeroed, every port "no
 * port", every password the initial password, every interface the unset
 * descriptor. Nothing for NULL (a check line). */
VYN_API void VYNconfig_path_init(path_record *path);

/* Fills path from str; the caller initialises path first, and parsing
 * writes only the fields the text supplies. Returns 0, or -1 (logged).
 *   ftp, sftp, scp: KEYWORD "://" [user [":" password] "@"] host
 *                   ["%" interface] ["#" port] ":/" location
 *   tftp:           "tftp://" host ["%" interface] ["#" port] ":/" location
 *   usb, mmc, hdd:  KEYWORD "://" medium ":/" location
 *   flash:          "flash:" ("data" | "syslog") location
 *   tmpsys:         "tmpsys:syslog" location
 * Each split falls at the last occurrence of its delimiter, except user and
 * password, which split at the first ":". A failed URL leaves the initial
 * record; a failed short form leaves protocol (and kind) as set. */
VYN_API int VYNconfig_path_parse(const char *str, path_record *path);

/* ---- Names and tests ------------------------------------------------------ */

/* "ftp" ... "hdd" for 1-10, "invalid" for any other code. */
VYN_API const char *VYNconfig_path_stringize_protocol(uint32_t protocol);

/* 1 when protocol is that code, else 0. */
VYN_API int VYNconfig_path_protocol_is_ftp(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_sftp(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_scp(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_tftp(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_mail(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_flash(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_tmpsys(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_usb(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_mmc(uint32_t protocol);
VYN_API int VYNconfig_path_protocol_is_hdd(uint32_t protocol);

/* 1 when the record's protocol is 1-10 and its member is complete, else 0
 * (0 for NULL, with a check line). */
VYN_API int VYNconfig_path_is_valid(const path_record *path);

/* Presence tests of one member (1 or 0); a field is present when it is not
 * empty. ftp, sftp: host, path, file, and a user whenever a valid password
 * is set. scp: host, path, file, user and a valid password. tftp: host,
 * path, file. mail: user and domain. flash, tmpsys: a kind, path, file.
 * usb, mmc, hdd: name, path, file. */
VYN_API int VYNconfig_path_ftp_is_valid(path_server ftp);
VYN_API int VYNconfig_path_sftp_is_valid(path_server sftp);
VYN_API int VYNconfig_path_scp_is_valid(path_server scp);
VYN_API int VYNconfig_path_tftp_is_valid(path_tftp tftp);
VYN_API int VYNconfig_path_mail_is_valid(path_mail mail);
VYN_API int VYNconfig_path_flash_is_valid(path_storage flash);
VYN_API int VYNconfig_path_tmpsys_is_valid(path_storage tmpsys);
VYN_API int VYNconfig_path_usb_is_valid(path_medium usb);
VYN_API int VYNconfig_path_mmc_is_valid(path_medium mmc);
VYN_API int VYNconfig_path_hdd_is_valid(path_medium hdd);

/* ---- Printing and mapping ------------------------------------------------- */

/* Writes the text form of a valid record into str (size bytes), in the
 * syntax VYNconfig_path_parse reads: the password in its stored
 * (enciphered) form, the interface by its short display name, the port in
 * decimal. Returns 0, or -1 (logged; str then holds no usable text). */
VYN_API int VYNconfig_path_stringize(const path_record *path, char *str, size_t size);

/* The file field of the current member (inside the record), or NULL
 * (logged) for NULL, an invalid record or mail. */
VYN_API const char *VYNconfig_path_get_file(const path_record *path);

/* Writes the local file-system name of a flash data-area, usb, mmc or hdd
 * location: "/mnt/net_fs/mnt/data/data" PATH FILE, "/media/usb/" NAME PATH
 * FILE, ... Returns 0, or -1 (logged; str then holds no usable text) for
 * another protocol or kind, an invalid record, a text that does not fit, or
 * a medium name and directory part whose ".." components climb above the
 * mount point ("usb://..:/f", "usb://stick:/../../etc/f"). */
VYN_API int VYNconfig_path_to_fs_path(const path_record *path, char *str, size_t size);

VYN_END_DECLS

#endif
