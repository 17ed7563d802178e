/* The firmware's password library: the reversible encipherment of passwords
 * that the router must use again (to log in to a peer, say), and the one-way
 * hash of passwords that it only checks.
 *
 * Encipherment: AES-256 in 8-bit cipher feedback mode (OpenSSL's EVP),
 * with the key and the initial vector of this device's key file
 * "/etc/vyn/password.key" (under VYN_SYSROOT). The file holds exactly 48 bytes,
 * the 32-byte key then the 16-byte initial vector. When it is missing, the
 * first call creates it with random bytes and mode 0600 (the directory too);
 * two processes that start at once end with the same single key. A fleet
 * shares stored passwords by deploying one key file to every device. The key
 * is read once per process; a file that cannot be read or created makes every
 * call fail until it can.
 *
 * Weakness of the stored form, inherent in what it must be (bytes in, bytes
 * out of the same length, the same output for the same input, so that stored
 * values compare and survive a round trip):
 *  - equal passwords give equal stored values, on every device with the key;
 *  - the stored value shows the password's length;
 *  - two passwords that begin alike give stored values that begin alike,
 *    and the first byte where they differ shows how the two bytes differ;
 *  - nothing detects a stored value that was changed;
 *  - whoever reads the key file deciphers every stored password.
 * It keeps passwords from a casual reader of a configuration, not from one
 * who has the key or compares many stored values. Passwords the device only
 * checks belong in the hash below.
 *
 * Nothing here writes a log line.
 */
#ifndef VYN_PASSWD_H
#define VYN_PASSWD_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Enciphers len bytes at in into len bytes at out (out may be in). 0 on
 * success; -1 for NULL, a length above INT_MAX, a key file that cannot be
 * read or created, or a cipher failure (out then holds nothing useful).
 * len 0 succeeds and writes nothing. */
int passwd_des_encrypt(const unsigned char *in, size_t len, unsigned char *out);

/* The inverse of passwd_des_encrypt, with the same results. */
int passwd_des_decrypt(const unsigned char *in, size_t len, unsigned char *out);

/* Writes the SHA-512 crypt hash of password ("$6$", a random 16-character
 * salt, "$" and 86 characters; at most 2047 characters in all) with its NUL
 * into hash (hash_size bytes; 128 are always enough). 0 on success; -1 for
 * NULL, a hash that does not fit (hash is then empty when hash_size > 0), or
 * a hashing failure. */
int passwd_encrypt_password_sha512(const char *password, char *hash, size_t hash_size);

#ifdef __cplusplus
}
#endif

#endif
