// Crypto object files: certificates, keys, revocation lists, DH parameters,
// trust anchors, PKCS#12 bundles and signing requests, read with OpenSSL.
//
// Every reader tries PEM first and then DER, never prompts for a password,
// and leaves OpenSSL's error queue empty. A file is read only when it is a
// regular file (not through a link: vyn_system_file.hpp). A check that could
// not be made (memory running out inside OpenSSL, a file that could not be
// opened or read) gives LH_CRYPTO_CHECK_FAILED, never a verdict. The
// details a person checks (names, dates, key type and size) are read by the
// same readers.
#include "lh.h"

#include "vyn_system_file.hpp"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Turns a C release function into a stateless deleter. The function is part of the type, so the
// unique_ptr stores no pointer to it, and a return value such as the int of BIO_free is dropped.
template <auto Free>
struct freer {
    template <class T>
    void operator()(T *p) const noexcept { Free(p); }
};
using unique_bio = std::unique_ptr<BIO, freer<BIO_free>>;
using unique_x509 = std::unique_ptr<X509, freer<X509_free>>;
using unique_pkey = std::unique_ptr<EVP_PKEY, freer<EVP_PKEY_free>>;
using unique_crl = std::unique_ptr<X509_CRL, freer<X509_CRL_free>>;
using unique_req = std::unique_ptr<X509_REQ, freer<X509_REQ_free>>;
using unique_p12 = std::unique_ptr<PKCS12, freer<PKCS12_free>>;

// Clears OpenSSL's error queue when a call is done.
struct quiet_errors {
    // The exported functions declare this object first, so it is destroyed last: after the return
    // value is worked out and the other locals are freed.
    ~quiet_errors() { ERR_clear_error(); }
};

// The most a crypto object file may hold (a large revocation list is a few
// megabytes).
constexpr std::uintmax_t object_file_max = 64u << 20;

// Set when a reading could not be made for a reason other than what the file
// holds: the call's answer is then LH_CRYPTO_CHECK_FAILED, not a verdict.
thread_local bool check_failed;

// OpenSSL does not always say that an allocation failed: a failure deep in
// a decoder or a digest can come back as "wrong tag" or "decode error", which
// would read as a verdict on the file. So OpenSSL allocates through these
// (installed when this library is loaded, before OpenSSL's first
// allocation), which note a failed allocation for the check under way.
[[gnu::tls_model("initial-exec")]] thread_local bool allocation_failed;

void *noted_malloc(std::size_t n, const char *, int)
{
    void *p = std::malloc(n);
    if (p == nullptr && n != 0)
        allocation_failed = true;
    return p;
}

void *noted_realloc(void *old, std::size_t n, const char *, int)
{
    void *p = std::realloc(old, n);
    if (p == nullptr && n != 0)
        allocation_failed = true;
    return p;
}

void noted_free(void *p, const char *, int)
{
    std::free(p);
}

// When OpenSSL has allocated before this library was loaded, the functions
// cannot be installed; its error queue then tells what it tells.
[[gnu::constructor]] void note_openssl_allocations()
{
    CRYPTO_set_mem_functions(noted_malloc, noted_realloc, noted_free);
}

// True when OpenSSL's error queue tells of memory running out.
bool out_of_memory()
{
    unsigned long e = 0;
    bool any = false;
    while ((e = ERR_get_error()) != 0)
        any = any || ERR_GET_REASON(e) == ERR_R_MALLOC_FAILURE;
    return any;
}

// The start of every check: the error queue empty, nothing failed yet.
struct check_scope {
    quiet_errors quiet;
    check_scope()
    {
        ERR_clear_error();
        check_failed = false;
        allocation_failed = false;
    }
    // The check's answer: verdict, unless something failed on the way (an
    // allocation that failed makes every verdict doubtful, an acceptance
    // too).
    int answer(int verdict)
    {
        if (out_of_memory() || allocation_failed)
            check_failed = true;
        return check_failed ? LH_CRYPTO_CHECK_FAILED : verdict;
    }
};

unique_bio open_file(const char *path)
{
    if (path == nullptr)
        return nullptr;
    vyn::files::opened f = vyn::files::open_regular(path, {.max = object_file_max});
    vyn::sys::report_refusal("lh_crypto", path, f);
    if (!f) {
        // What stands at the path is a verdict on the file; an open that
        // failed (no descriptor, no memory, no permission) is not.
        if (f.why == vyn::files::refusal::failed)
            check_failed = true;
        return nullptr;
    }
    unique_bio bio{BIO_new_fd(f.fd.get(), BIO_CLOSE)};
    if (!bio) {
        check_failed = true;
        return nullptr;
    }
    f.fd.release();
    return bio;
}

// The password a reader may ask for (nullptr: none), and whether it asked:
// only an enciphered object asks.
struct password_ask {
    const char *text;
    bool asked = false;
};

// The password callback: the given text, or none (never a prompt).
int give_password(char *buf, int size, int, void *u)
{
    auto *ask = static_cast<password_ask *>(u);
    if (ask == nullptr)
        return -1;
    ask->asked = true;
    const char *password = ask->text;
    if (password == nullptr || size <= 0)
        return -1;
    int n = 0;
    while (password[n] != '\0' && n < size)
        ++n;
    if (password[n] != '\0')
        return -1;
    std::copy(password, password + n, buf);
    return n;
}

// Reads one object: the PEM form, else (from the start) the DER form.
template <class T, class Pem, class Der>
T *read_object(const char *path, Pem pem, Der der)
{
    unique_bio bio = open_file(path);
    if (!bio)
        return nullptr;
    if (T *obj = pem(bio.get()))
        return obj;
    // The PEM attempt has consumed the file, so DER must start again from the first byte. A file
    // BIO answers 0 for a successful reset, where other BIO types answer 1.
    if (BIO_reset(bio.get()) != 0)
        return nullptr;
    return der(bio.get());
}

// The callback is passed although no password is available: without one, OpenSSL would prompt on
// the terminal for an encrypted PEM block.
unique_x509 read_cert(const char *path)
{
    return unique_x509{read_object<X509>(
        path, [](BIO *b) { return PEM_read_bio_X509(b, nullptr, give_password, nullptr); },
        [](BIO *b) { return d2i_X509_bio(b, nullptr); })};
}

unique_pkey read_private_key(const char *path, password_ask &ask)
{
    void *u = &ask;
    return unique_pkey{read_object<EVP_PKEY>(
        path, [u](BIO *b) { return PEM_read_bio_PrivateKey(b, nullptr, give_password, u); },
        [u](BIO *b) {
            EVP_PKEY *k = d2i_PKCS8PrivateKey_bio(b, nullptr, give_password, u);
            if (k == nullptr && BIO_reset(b) == 0)
                k = d2i_PrivateKey_bio(b, nullptr);
            return k;
        })};
}

// RSA-PSS keys count as RSA. A readable key of a type not listed, such as X25519, is reported as
// OTHER and is not an error.
int key_type_of(const EVP_PKEY *key)
{
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
    case EVP_PKEY_RSA_PSS: return LH_CRYPTO_KEY_RSA;
    case EVP_PKEY_DSA: return LH_CRYPTO_KEY_DSA;
    case EVP_PKEY_EC: return LH_CRYPTO_KEY_EC;
    case EVP_PKEY_ED25519: return LH_CRYPTO_KEY_ED25519;
    case EVP_PKEY_ED448: return LH_CRYPTO_KEY_ED448;
    default: return LH_CRYPTO_KEY_OTHER;
    }
}

unique_pkey read_public_key(const char *path)
{
    return unique_pkey{read_object<EVP_PKEY>(
        path, [](BIO *b) { return PEM_read_bio_PUBKEY(b, nullptr, give_password, nullptr); },
        [](BIO *b) { return d2i_PUBKEY_bio(b, nullptr); })};
}

unique_req read_request(const char *path)
{
    return unique_req{read_object<X509_REQ>(
        path, [](BIO *b) { return PEM_read_bio_X509_REQ(b, nullptr, give_password, nullptr); },
        [](BIO *b) { return d2i_X509_REQ_bio(b, nullptr); })};
}

// Opens a PKCS#12 bundle with password (nullptr: none, tried as ""): 0 with
// its key and certificate, LH_CRYPTO_NEEDS_PASSWORD when the password does
// not open it, -1 when the file is no bundle. Without an integrity check a
// bundle that does not open is taken as one that needs another password.
int pfx_open(const char *path, const char *password, unique_pkey &key, unique_x509 &cert)
{
    unique_bio bio = open_file(path);
    const unique_p12 p12{bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr};
    if (!p12)
        return -1;
    const char *pass = password != nullptr ? password : "";
    const bool checked = PKCS12_mac_present(p12.get()) == 1;
    if (checked && PKCS12_verify_mac(p12.get(), pass, -1) != 1)
        return LH_CRYPTO_NEEDS_PASSWORD;
    EVP_PKEY *k = nullptr;
    X509 *c = nullptr;
    STACK_OF(X509) *ca = nullptr;
    const int ok = PKCS12_parse(p12.get(), pass, &k, &c, &ca);
    key.reset(k);
    cert.reset(c);
    sk_X509_pop_free(ca, X509_free);
    if (ok == 1)
        return 0;
    return checked ? -1 : LH_CRYPTO_NEEDS_PASSWORD;
}

// Copies n bytes of text into a field; a text that does not fit is cut at
// a character boundary and ends in "...".
template <std::size_t N>
void put_text(char (&field)[N], const char *text, std::size_t n)
{
    static_assert(N > 4);
    if (n >= N) {
        n = N - 4;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(field + n, "...", 4);
    } else {
        field[n] = '\0';
    }
    std::memcpy(field, text, n);
}

template <std::size_t N>
void put_name(char (&field)[N], const X509_NAME *name)
{
    const unique_bio bio{BIO_new(BIO_s_mem())};
    if (!bio || name == nullptr || X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0)
        return;
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    if (n > 0)
        put_text(field, data, static_cast<std::size_t>(n));
}

template <std::size_t N>
void put_time(char (&field)[N], const ASN1_TIME *time)
{
    std::tm tm{};
    if (time == nullptr || ASN1_TIME_to_tm(time, &tm) != 1 || std::strftime(field, N, "%Y-%m-%dT%H:%M:%SZ", &tm) == 0)
        field[0] = '\0';
}

void put_key(lh_crypto_details &d, const EVP_PKEY *key)
{
    if (key == nullptr)
        return;
    d.key_type = key_type_of(key);
    d.key_bits = EVP_PKEY_get_bits(key);
}

void put_cert(lh_crypto_details &d, const X509 *cert)
{
    put_name(d.subject, X509_get_subject_name(cert));
    put_name(d.issuer, X509_get_issuer_name(cert));
    put_time(d.not_before, X509_get0_notBefore(cert));
    put_time(d.not_after, X509_get0_notAfter(cert));
    put_key(d, X509_get0_pubkey(cert));
}

// OpenSSL has two ids for DH: DHX marks the X9.42 form, which also carries the subgroup order.
bool is_dh(const EVP_PKEY *key)
{
    const int id = EVP_PKEY_get_base_id(key);
    return id == EVP_PKEY_DH || id == EVP_PKEY_DHX;
}

} // namespace

extern "C" int lh_crypto_cert_is_valid(const char *path, int *result)
{
    check_scope check;
    const unique_x509 cert = read_cert(path);
    if (!cert)
        return check.answer(-1);
    // A comparison gives 0 when it could not be made (a time that does not
    // read, memory running out): no period then.
    const int after_start = X509_cmp_current_time(X509_get0_notBefore(cert.get()));
    const int before_end = after_start < 0 ? X509_cmp_current_time(X509_get0_notAfter(cert.get())) : 1;
    if (after_start == 0 || before_end == 0)
        check_failed = true;
    const int rc = check.answer(0);
    if (rc == 0 && result != nullptr)
        *result = after_start > 0 ? LH_CRYPTO_CERT_NOT_YET_VALID
                  : before_end < 0 ? LH_CRYPTO_CERT_EXPIRED
                                   : LH_CRYPTO_CERT_CURRENT;
    return rc;
}

extern "C" int lh_crypto_private_key_is_valid(const char *path, int *key_type, const char *password)
{
    check_scope check;
    password_ask ask{password};
    const unique_pkey key = read_private_key(path, ask);
    if (!key)
        return check.answer(-1);
    if (key_type != nullptr)
        *key_type = key_type_of(key.get());
    return check.answer(0);
}

extern "C" int lh_crypto_public_key_check_format(const char *path, int *key_type)
{
    check_scope check;
    const unique_pkey key = read_public_key(path);
    if (!key)
        return check.answer(-1);
    if (key_type != nullptr)
        *key_type = key_type_of(key.get());
    return check.answer(0);
}

extern "C" int lh_crypto_crl_check_format(const char *path)
{
    check_scope check;
    const unique_crl crl{read_object<X509_CRL>(
        path, [](BIO *b) { return PEM_read_bio_X509_CRL(b, nullptr, give_password, nullptr); },
        [](BIO *b) { return d2i_X509_CRL_bio(b, nullptr); })};
    return check.answer(crl ? 0 : -1);
}

extern "C" int lh_crypto_dh_check_format(const char *path)
{
    check_scope check;
    const unique_pkey params{read_object<EVP_PKEY>(
        path, [](BIO *b) { return PEM_read_bio_Parameters(b, nullptr); },
        [](BIO *b) { return d2i_KeyParams_bio(EVP_PKEY_DH, nullptr, b); })};
    return check.answer(params && is_dh(params.get()) ? 0 : -1);
}

extern "C" int lh_crypto_ta_check_format(const char *path)
{
    check_scope check;
    unique_bio bio = open_file(path);
    if (!bio)
        return check.answer(-1);
    int cas = 0;
    while (X509 *raw = PEM_read_bio_X509(bio.get(), nullptr, give_password, nullptr)) {
        const unique_x509 cert{raw};
        if (X509_check_ca(cert.get()) == 0)
            return check.answer(-1);
        ++cas;
    }
    // After the last PEM certificate only the end of the file may follow.
    const unsigned long last = ERR_peek_last_error();
    if (cas > 0 && ERR_GET_REASON(last) == PEM_R_NO_START_LINE)
        return check.answer(0);
    if (cas > 0)
        return check.answer(-1);
    const unique_x509 der = read_cert(path);
    return check.answer(der && X509_check_ca(der.get()) != 0 ? 0 : -1);
}

extern "C" int lh_crypto_pfx_is_valid(const char *path, const char *password)
{
    check_scope check;
    unique_pkey key;
    unique_x509 cert;
    return check.answer(pfx_open(path, password, key, cert) == 0 ? 0 : -1);
}

extern "C" int lh_crypto_csr_check_format(const char *path)
{
    check_scope check;
    const unique_req req = read_request(path);
    if (!req)
        return check.answer(-1);
    EVP_PKEY *key = X509_REQ_get0_pubkey(req.get());
    return check.answer(key != nullptr && X509_REQ_verify(req.get(), key) == 1 ? 0 : -1);
}

extern "C" int lh_crypto_private_key_and_cert_match(const char *key_path, const char *cert_path)
{
    check_scope check;
    password_ask none{nullptr};
    const unique_pkey key = read_private_key(key_path, none);
    const unique_x509 cert = read_cert(cert_path);
    if (!key || !cert)
        return check.answer(-1);
    const EVP_PKEY *pub = X509_get0_pubkey(cert.get());
    return check.answer(pub != nullptr && EVP_PKEY_eq(pub, key.get()) == 1 ? 0 : -1);
}

extern "C" int lh_crypto_cert_check_ca_sign(const char *cert_path, const char *ca_path)
{
    check_scope check;
    const unique_x509 cert = read_cert(cert_path);
    const unique_x509 ca = read_cert(ca_path);
    if (!cert || !ca)
        return check.answer(-1);
    EVP_PKEY *ca_key = X509_get0_pubkey(ca.get());
    if (ca_key == nullptr || X509_check_issued(ca.get(), cert.get()) != X509_V_OK)
        return check.answer(-1);
    return check.answer(X509_verify(cert.get(), ca_key) == 1 ? 0 : -1);
}

extern "C" int lh_crypto_details_get(const char *path, int object, const char *password, lh_crypto_details *details)
{
    if (path == nullptr || details == nullptr)
        return -1;
    *details = lh_crypto_details{};
    check_scope check;
    switch (object) {
    case LH_CRYPTO_OBJECT_CERT: {
        const unique_x509 cert = read_cert(path);
        if (!cert)
            return check.answer(-1);
        put_cert(*details, cert.get());
        return check.answer(0);
    }
    case LH_CRYPTO_OBJECT_PRIVATE_KEY: {
        password_ask ask{password};
        const unique_pkey key = read_private_key(path, ask);
        if (!key)
            return check.answer(ask.asked ? LH_CRYPTO_NEEDS_PASSWORD : -1);
        put_key(*details, key.get());
        return check.answer(0);
    }
    case LH_CRYPTO_OBJECT_PUBLIC_KEY: {
        const unique_pkey key = read_public_key(path);
        if (!key)
            return check.answer(-1);
        put_key(*details, key.get());
        return check.answer(0);
    }
    case LH_CRYPTO_OBJECT_CSR: {
        const unique_req req = read_request(path);
        if (!req)
            return check.answer(-1);
        put_name(details->subject, X509_REQ_get_subject_name(req.get()));
        put_key(*details, X509_REQ_get0_pubkey(req.get()));
        return check.answer(0);
    }
    case LH_CRYPTO_OBJECT_PFX: {
        unique_pkey key;
        unique_x509 cert;
        const int rc = pfx_open(path, password, key, cert);
        if (rc != 0)
            return check.answer(rc);
        if (cert)
            put_cert(*details, cert.get());
        put_key(*details, key.get());
        return check.answer(0);
    }
    default: return -1;
    }
}
