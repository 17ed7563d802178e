/*
 * Crypto object files: certificates, keys and the like live in fixed
 * directories of the configuration file system, and configuration names
 * them by file name. This header maps object kinds to their directories and
 * alias prefixes, tests that a named object exists and asks the platform's
 * crypto helpers whether a file holds a valid object of its kind.
 *
 *   kind                          directory (under /mnt/net_fs/mnt/config/etc/crypto/)   alias
 *   1 certificate                 cert/          crypto:cert/
 *   2 private key                 private-key/   crypto:private-key/
 *   3 public key                  public-key/    crypto:public-key/
 *   4 Diffie-Hellman parameters   dh/            crypto:dh/
 *   5 trust anchor                ta/            crypto:ta/
 *   6 revocation list             crl/           crypto:crl/
 *   7 PKCS#12 bundle              pfx/           crypto:pfx/
 *   8 signing request             csr/           crypto:csr/
 *   9 PKI server                  pki_server/    (none)
 *
 * A name is one file name: at most 799 characters with its directory, no
 * "/", not "." or "..". Files are opened under VYN_SYSROOT when it is set.
 */
#ifndef VYNCONFIG_SERVICES_CRYPTO_H
#define VYNCONFIG_SERVICES_CRYPTO_H

#include "vynconfig/values/passwords.h"

#include <stdint.h>

VYN_BEGIN_DECLS

enum {
    VYN_CRYPTO_CERT = 1,
    VYN_CRYPTO_PRIVATE_KEY = 2,
    VYN_CRYPTO_PUBLIC_KEY = 3,
    VYN_CRYPTO_DH = 4,
    VYN_CRYPTO_TA = 5,
    VYN_CRYPTO_CRL = 6,
    VYN_CRYPTO_PFX = 7,
    VYN_CRYPTO_CSR = 8,
    VYN_CRYPTO_PKI_SERVER = 9
};

/* Longest object path (directory and name), without the NUL. */
#define VYN_CRYPTO_PATH_MAX 799

/* The kind's directory, or "unknown". Constant strings. */
VYN_API const char *VYNconfig_crypto_type_stringize(int kind);
/* The kind's alias prefix, or "unknown" (also for kind 9). */
VYN_API const char *VYNconfig_crypto_type_stringize_to_fsa(int kind);
/* The kind (1-8) whose directory is exactly dir; 0 for NULL or another
 * text (logged: "unknown crypto type: '<dir>'"). */
VYN_API int VYNconfig_crypto_type_parse(const char *dir);

/* 1 when the object exists, else 0 (also for an unknown kind, NULL or a
 * name that is not a file name). */
VYN_API int VYNconfig_crypto_exists(int kind, const char *name);

/* Error texts collected by a configuration check: 768 bytes of text and the
 * position where the next text goes. */
#define VYN_CRYPTO_ERROR_SIZE 768
typedef struct crypto_check_error {
    char text[VYN_CRYPTO_ERROR_SIZE];
    uint32_t pos;
} crypto_check_error;

/* When name is given and the object does not exist, appends
 * "<alias prefix><name> doesn't exist" to err (cut to its room) and returns
 * -1; 0 when it exists or name is NULL. root and object are the caller's
 * configuration and the object that names the file; they are context only
 * (root must not be NULL). -1 for NULL root or err. */
VYN_API int VYNconfig_crypto_check_existence(const void *root, const void *object, const char *name, int kind,
                                             crypto_check_error *err);

/* Certificate name: 0 valid now; 1 NULL name, path too long, not a
 * certificate or a check that could not be made (memory ran out, the file
 * could not be read: logged, and never given as a period); 2 missing; 3 a
 * certificate outside its validity period.
 * *result (when not NULL) gets the period: 0 current, 1 expired, 2 not yet
 * valid (LH_CRYPTO_CERT_... of the helper library). */
VYN_API int VYNconfig_crypto_cert_is_valid(const char *name, int *result);

/* Private key name: 0 when it opens (with the password of pass when pass is
 * not NULL: a record that cannot be deciphered is logged and gives none) and
 * *key_type has its type (LH_CRYPTO_KEY_...); 1 NULL argument, path too long
 * or a file that does not open; 2 missing. The clear password exists only
 * for the check and is never logged. */
VYN_API int VYNconfig_crypto_private_key_is_valid(const char *name, int *key_type, const password *pass);

/* PKCS#12 bundle name: 0 when it opens with the password of pass (NULL: an
 * empty password), -1 otherwise. */
VYN_API int VYNconfig_crypto_pfx_is_valid(const char *name, const password *pass);

/* 0 when the file is accepted, -1 otherwise (NULL, path too long, missing,
 * not of its kind, a check that could not be made). The revocation list
 * check gives 1 for a file that is there but not a revocation list, and -1
 * when it could not tell. */
VYN_API int VYNconfig_crypto_crl_is_valid(const char *name);
VYN_API int VYNconfig_crypto_dh_is_valid(const char *name);
VYN_API int VYNconfig_crypto_ta_is_valid(const char *name);

/* 0 when the private key key_name belongs to the certificate cert_name,
 * else -1 (also for NULL). */
VYN_API int VYNconfig_crypto_private_key_and_cert_match(const char *key_name, const char *cert_name);

/* 0 when the certificate cert_name is signed by the CA certificate ca_name
 * (both in the certificate directory), else -1 (also for NULL). */
VYN_API int VYNconfig_crypto_cert_check_ca_sign(const char *cert_name, const char *ca_name);

VYN_END_DECLS

#endif
