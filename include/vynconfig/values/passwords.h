/*
 * libVYNconfig passwords and password hashes.
 *
 * A password the router must use again (to log in to a peer) is kept
 * enciphered by the platform's password library; its record holds the
 * enciphered bytes as upper-case hex text. A password the router only checks
 * is kept as a one-way SHA-512 crypt hash. Neither record ever holds the
 * clear text, and no log line of these operations shows a password, its
 * stored form or a hash input.
 *
 * JSON: serialize adds the members "type" (the type word) and "password" or
 * "hash" (the stored text) to the caller's object, both or neither;
 * deserialize reads them back (in any order) as an already stored value.
 *
 * Results: 0 on success, -1 on failure, unless a function says otherwise;
 * argument faults write one check line.
 */
#ifndef VYNCONFIG_VALUES_PASSWORDS_H
#define VYNCONFIG_VALUES_PASSWORDS_H

#include "vynconfig/foundation.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

struct cJSON;

/* ---- Passwords ----------------------------------------------------------- */

/* Password types: what the user typed. */
#define VYN_PASSWORD_TYPE_NONE 0
#define VYN_PASSWORD_TYPE_ASCII_TEXT 1  /* "ascii-text": plain text */
#define VYN_PASSWORD_TYPE_HEXADECIMAL 2 /* "hexadecimal": hex digits */

/* Longest plain password (characters); longer texts are cut to it. */
#define VYN_PASSWORD_PLAIN_MAX 72
/* Longest stored value (hex characters: two per enciphered byte). */
#define VYN_PASSWORD_STORED_MAX 288
/* Size of the error text buffer of VYNconfig_check_password. */
#define VYN_PASSWORD_ERROR_SIZE 64

/* 296 bytes: the type, then the stored (enciphered) value, NUL-terminated. */
typedef struct password {
    uint32_t type;
    char encrypted_key[VYN_PASSWORD_STORED_MAX + 1];
} password;

/* Clears the record (type 0, empty value). 0, or 1 for NULL. */
VYN_API int VYNconfig_init_password(password *p);

/* "ascii-text" 1, "hexadecimal" 2; anything else 0 (logged). */
VYN_API int VYNconfig_password_type_parse(const char *word);
/* The record's type word, or "unknown" (NULL for a NULL record). */
VYN_API const char *VYNconfig_password_type_stringize(const password *p);

/* Stores a password in p, whose type must already be set (1 or 2).
 * enciphered set: text is a stored value and is kept as it is (at most
 * VYN_PASSWORD_STORED_MAX characters; a longer text is refused).
 * enciphered clear: the password is enciphered and stored as hex text:
 * type 1 enciphers the text itself (its first 72 characters), type 2 the
 * hex digits (without a leading "0x", at most 144 of them).
 * 0, or -1 (logged; p unchanged) for an empty or overlong text, another
 * type, or a cipher failure. */
VYN_API int VYNconfig_password_parse(const char *text, int enciphered, password *p);
/* As VYNconfig_password_parse, except that a type 1 password is enciphered
 * as a field of exactly 72 bytes (the text, then NUL bytes): its stored value
 * is always 144 hex characters, whatever the password's length. */
VYN_API int VYNconfig_password_parse_full_len(const char *text, int enciphered, password *p);

/* The stored value for types 1 and 2, else NULL (also, logged, when it
 * fills its whole field without a terminator). */
VYN_API const char *VYNconfig_password_get_encrypted_key(const password *p);
/* Length of the stored value; 0 for other types (and NULL). */
VYN_API int VYNconfig_password_len(const password *p);
/* 1 for type 1 or 2 with a non-empty stored value, else 0. */
VYN_API int VYNconfig_password_is_valid(const password *p);
/* 1 when the type is 0 and the stored value empty, else 0. */
VYN_API int VYNconfig_password_is_default(const password *p);
/* Byte comparison of the whole records: <0, 0 or >0; -1 for NULL. */
VYN_API int VYNconfig_password_cmp(const password *a, const password *b);

/* The clear password, deciphered into buf (size bytes; a full-length
 * password needs 73): type 1 its text, type 2 the characters its hex digits
 * stand for. 0, or -1 (logged; buf empty when size > 0). The caller should
 * clear buf after use. */
VYN_API int VYNconfig_password_stringize_to_ascii(const password *p, char *buf, size_t size);
/* The clear password as "0x" and lower-case hex digits (type 1), or "0x"
 * and the digits as typed (type 2). 0, or -1 (logged; buf empty) when it
 * cannot be deciphered or does not fit. */
VYN_API int VYNconfig_password_stringize_to_hex(const password *p, char *buf, size_t size);

/* Checks a password before it is accepted. 0 when it passes; otherwise 1
 * with one of these texts copied into error (VYN_PASSWORD_ERROR_SIZE bytes):
 * "password is not specified", "unknown password type", "hex-password must
 * be odd" (a stored value of odd length), "can't convert password to
 * ascii", "password must contain only printable characters". 1 also for a
 * NULL p or error (nothing copied). ctx is not used. */
VYN_API int VYNconfig_check_password(void *ctx, const password *p, char *error);

/* Adds "type" and "password" (the stored value) for a valid password.
 * 0, or -1 (object unchanged) for an invalid one or when memory runs out. */
VYN_API int VYNconfig_serialize_password(struct cJSON *object, const password *p);
/* Reads "type" and "password" as a stored value; the result must be valid.
 * 0, or -1 (logged; p unchanged). */
VYN_API int VYNconfig_deserialize_password(const struct cJSON *object, password *p);

/* ---- Hashes --------------------------------------------------------------- */

/* Hash types: none, and "sha512". */
#define VYN_HASH_TYPE_NONE 0
#define VYN_HASH_TYPE_SHA512 1

/* Longest hash text (characters). */
#define VYN_HASH_TEXT_MAX 2047

/* 2184 bytes: the type, the hash text (NUL-terminated), and a field that
 * stays zeroed (the clear text is never kept). */
typedef struct password_hash {
    uint32_t type;
    char hash[VYN_HASH_TEXT_MAX + 1];
    char reserved[129];
} password_hash;

/* Clears the record. 0, or -1 for NULL. */
VYN_API int VYNconfig_init_hash(password_hash *h);
/* "sha512" 1; anything else 0 (logged). */
VYN_API int VYNconfig_hash_type_parse(const char *word);
/* "sha512" or "unknown" (NULL for a NULL record). */
VYN_API const char *VYNconfig_hash_type_stringize(const password_hash *h);
/* The hash text for type 1, else NULL (also, logged, when it fills its
 * whole field without a terminator). */
VYN_API const char *VYNconfig_hash_get_hash(const password_hash *h);

/* hashed set: text is a finished hash, kept as it is (at most
 * VYN_HASH_TEXT_MAX characters; longer is refused). hashed clear: the type
 * must be 1, and the SHA-512 crypt hash of text (a fresh random salt each
 * time) is stored. 0, or -1 (logged; h unchanged). */
VYN_API int VYNconfig_hash_parse(const char *text, int hashed, password_hash *h);
/* 1 for type 1 with a non-empty hash, else 0. */
VYN_API int VYNconfig_hash_is_valid(const password_hash *h);
/* 1 when the types or the hash texts differ, 0 when equal, -1 for NULL. */
VYN_API int VYNconfig_hash_cmp(const password_hash *a, const password_hash *b);

/* Adds "type" and "hash" for a valid hash; as for passwords. */
VYN_API int VYNconfig_serialize_hash(struct cJSON *object, const password_hash *h);
/* Reads "type" and "hash" as a finished hash; the result must be valid. */
VYN_API int VYNconfig_deserialize_hash(const struct cJSON *object, password_hash *h);

VYN_END_DECLS

#endif
