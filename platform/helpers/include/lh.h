/* The firmware's helper library (lh_*). It grows with the library's needs. */
#ifndef VYN_LH_H
#define VYN_LH_H

#include <stddef.h>
#include <stdint.h>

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

/* Files and directories. Paths are used exactly as given; results that are
 * -1 leave errno set. */

/* Size in bytes of the regular file at path (links followed); -1 when path is
 * null, missing or not a regular file. */
int64_t lh_file_size_get(const char *path);

/* 1 when path names a regular file (links followed), else 0 (also for null). */
int lh_file_is_exist(const char *path);

/* 1 when path names a directory (links followed), else 0 (also for null). */
int lh_dir_is_exist(const char *path);

/* Reads the whole file into buf as text: at most size - 1 bytes, always
 * terminated. Returns the file's full length, so a result of size or more
 * means the text was cut; -1 when an argument is null, size is 0, the file
 * cannot be read or is longer than INT_MAX. Only a regular file is read
 * (here and in lh_file_line_get): a FIFO, a device or a directory is -1 at
 * once (EINVAL), never waited on. */
int lh_file_read(const char *path, char *buf, size_t size);

/* Reads line number line (the first line is 1) into buf without its newline:
 * at most size - 1 bytes, always terminated. A last line without a newline
 * counts. Returns the line's full length, so a result of size or more means
 * the text was cut; -1 when an argument is null, line or size is 0, the file
 * cannot be read or has fewer lines (buf is then unchanged). */
int lh_file_line_get(const char *path, unsigned int line, char *buf, size_t size);

/* Writes len bytes of data as the whole content of path, creating it or
 * replacing what it held, and gives it the permission bits mode (exactly, not
 * reduced by the umask). The data goes to a temporary file in the same
 * directory, flushed to the disk and renamed over path (the directory is
 * flushed too): readers see the old file or the new one, never a part. A
 * file that stood there keeps its owner and group; a symbolic link at path
 * is replaced, not followed. 0 on success; -1 on failure (a full disk, say),
 * after which path is exactly as it was (but for a failed flush of the
 * directory, which comes after the rename). */
int lh_file_write(const char *path, const void *data, size_t len, unsigned int mode);

/* Copies the content of the file src to dst as lh_file_write writes, with
 * the permission bits mode. 0 on success; -1 on failure (dst is not touched
 * when src cannot be opened). */
int lh_file_copy(const char *src, const char *dst, unsigned int mode);

/* Creates the directory path (its parent must exist) with the permission bits
 * mode, exactly. 0 when created or already a directory (left as it is); -1
 * otherwise. */
int lh_dir_create(const char *path, unsigned int mode);

/* Removes path and, when it is a directory, everything below it, without
 * following symbolic links (a link is removed, not what it points to). 0 when
 * removed or missing; -1 when something could not be removed or path is
 * null. */
int lh_dir_rm(const char *path);

/* Network namespaces. A named namespace is the file /var/run/netns/<name>;
 * a name is one path component (no "/", not "." or ".."). The default
 * namespace is that of process 1 (/proc/1/ns/net), or, when that cannot be
 * opened, the one this process was in when the library was loaded. Switching
 * moves the calling thread only. */

/* 1 when name stands for the default namespace: null, empty, "default", or a
 * file under /var/run/netns/ that is the default namespace; else 0 (also for
 * a name that is not a namespace or not a single path component). */
int lh_netns_is_default(const char *name);

/* Moves the calling thread into the namespace name ("" and "default" mean the
 * default namespace). 0 on success; -1 when name is null or not a single path
 * component, or the namespace cannot be entered (the thread stays where it
 * was). */
int lh_netns_set(const char *name);

/* Moves the calling thread back into the default namespace. 0 on success, -1
 * on failure. */
int lh_netns_set_default(void);

/* Decodes the hexadecimal text hex (an optional "0x" or "0X", then pairs of
 * digits in either case) into the bytes it spells, terminated, in str. str
 * may be hex itself. Returns the number of bytes decoded (0 for an empty
 * text); -1, with str unchanged, when an argument is null, the digits are odd
 * in number or not all hexadecimal, a pair decodes to 0 (it would end the
 * text) or the result and its terminator do not fit in size bytes. */
int lh_hex_to_str(const char *hex, char *str, size_t size);

/* Programs. */

/* Called while a program runs; nonzero stops it. */
typedef int (*lh_cmd_poll_fn)(void *arg);

/* The interval between two polls of lh_cmd_run, in milliseconds: the
 * environment variable VYN_POLL_INTERVAL_MS (1..60000), else 500. */
int lh_cmd_poll_interval_ms(void);

/* Runs the program argv[0] (a path, not looked up in PATH) with the
 * arguments argv (NULL-terminated) and this process's environment, directly,
 * without a shell, in a process group of its own, with the signals it might
 * be stopped by set to their defaults, and its standard output sent to this
 * process's standard error (never mixed into what the caller writes on its
 * standard output). *pid holds the program's process id
 * while it runs and 0 once it has ended. Every lh_cmd_poll_interval_ms()
 * while it runs, poll(arg) is called; when poll answers nonzero the program
 * is stopped as lh_cmd_stop does (unless poll stopped it already: *pid 0)
 * and the result is -1. Returns the program's exit status (0..255; 127 when
 * it cannot be found, 126 when it cannot be executed), or -1 when it cannot
 * be started, an argument is NULL, it ended by a signal or poll stopped it. */
int lh_cmd_run(const char *const argv[], int *pid, lh_cmd_poll_fn poll, void *arg);

/* Stops the program *pid started by lh_cmd_run: SIGTERM to its process
 * group, then waits for it (SIGKILL after 5 seconds); *pid becomes 0. 0 when
 * it has been stopped and reaped; -1 when pid is NULL, *pid is not a process
 * id, or it cannot be signalled or waited for. */
int lh_cmd_stop(int *pid);

/* Lists of words. */

/* Appends add to the text *str, with sep in between when *str is not empty.
 * *str is NULL (the empty list) or a text from an earlier lh_str_add; it is
 * reallocated, and the caller releases the final text with free(). 0 on
 * success; -1 when str or add is NULL or memory runs out (*str unchanged). A
 * NULL sep means none. */
int lh_str_add(char **str, const char *sep, const char *add);

/* Crypto object files, read with OpenSSL: PEM, or DER where the format has
 * one. Paths are used exactly as given. Nothing is ever asked on a
 * terminal: an enciphered key or bundle opens only with the password given
 * (NULL: none). Results are 0 when the file is accepted and -1 otherwise,
 * unless a function says more; LH_CRYPTO_CHECK_FAILED when the check could
 * not be made (memory ran out, the file could not be opened or read), which
 * says nothing of the file. Only a regular file is read: a link, a
 * directory, a FIFO or a device at the path is refused (-1) with a line. */
#define LH_CRYPTO_CHECK_FAILED (-2)

/* Key types. */
#define LH_CRYPTO_KEY_RSA 1
#define LH_CRYPTO_KEY_DSA 2
#define LH_CRYPTO_KEY_EC 3
#define LH_CRYPTO_KEY_ED25519 4
#define LH_CRYPTO_KEY_ED448 5
#define LH_CRYPTO_KEY_OTHER 6

/* Validity period of a certificate. */
#define LH_CRYPTO_CERT_CURRENT 0
#define LH_CRYPTO_CERT_EXPIRED 1
#define LH_CRYPTO_CERT_NOT_YET_VALID 2

/* 0 when path holds an X.509 certificate; *result (when not NULL) then tells
 * whether now is within its validity period (LH_CRYPTO_CERT_...). */
int lh_crypto_cert_is_valid(const char *path, int *result);

/* 0 when path holds a private key that opens with password; *key_type
 * (when not NULL) gets its type (LH_CRYPTO_KEY_...). */
int lh_crypto_private_key_is_valid(const char *path, int *key_type, const char *password);

/* 0 when path holds a public key; *key_type as above. */
int lh_crypto_public_key_check_format(const char *path, int *key_type);

/* 0 when path holds a certificate revocation list. */
int lh_crypto_crl_check_format(const char *path);

/* 0 when path holds Diffie-Hellman parameters. */
int lh_crypto_dh_check_format(const char *path);

/* 0 when path holds trust anchors: one or more certificates, each of a CA. */
int lh_crypto_ta_check_format(const char *path);

/* 0 when path holds a PKCS#12 bundle whose integrity check passes with
 * password and that opens with it. */
int lh_crypto_pfx_is_valid(const char *path, const char *password);

/* 0 when path holds a certificate signing request carrying a good
 * signature of its own key. */
int lh_crypto_csr_check_format(const char *path);

/* 0 when the (unenciphered) private key in key_path is the key of the
 * certificate in cert_path. */
int lh_crypto_private_key_and_cert_match(const char *key_path, const char *cert_path);

/* 0 when the certificate in cert_path names the certificate in ca_path as
 * its issuer and carries a good signature of that CA's key. */
int lh_crypto_cert_check_ca_sign(const char *cert_path, const char *ca_path);

/* What a person checks of a crypto object file. Texts are NUL-terminated,
 * "" where the object has none, and cut (ending in "...") where they do not
 * fit; names are RFC 2253 text in UTF-8 ("CN=vpn,O=Example"), dates UTC
 * ("2026-01-31T23:59:59Z"). No secret is ever put here. */
typedef struct lh_crypto_details {
    char subject[256];   /* of a certificate or signing request */
    char issuer[256];    /* of a certificate */
    char not_before[24]; /* a certificate's validity period */
    char not_after[24];
    int key_type;        /* LH_CRYPTO_KEY_..., 0 when there is no key */
    int key_bits;        /* the key's size in bits, 0 when there is no key */
} lh_crypto_details;

/* The objects lh_crypto_details_get reads. A certificate is the first of
 * its file (the first trust anchor of a list); a PKCS#12 bundle gives its
 * certificate and its key. */
#define LH_CRYPTO_OBJECT_CERT 1
#define LH_CRYPTO_OBJECT_PRIVATE_KEY 2
#define LH_CRYPTO_OBJECT_PUBLIC_KEY 3
#define LH_CRYPTO_OBJECT_CSR 4
#define LH_CRYPTO_OBJECT_PFX 5

/* lh_crypto_details_get: the object is enciphered (a private key or a
 * PKCS#12 bundle) and password (NULL: none) does not open it. */
#define LH_CRYPTO_NEEDS_PASSWORD 1

/* Fills *details from the object in path: 0 when path holds one of that
 * kind, LH_CRYPTO_NEEDS_PASSWORD as above, -1 otherwise (also for a NULL
 * path or details, or an unknown object); *details is cleared first. */
int lh_crypto_details_get(const char *path, int object, const char *password, lh_crypto_details *details);

#ifdef __cplusplus
}
#endif

#endif
