// passwd_des_encrypt / passwd_des_decrypt: AES-256-CFB8 through OpenSSL's
// EVP with this device's key (key_file.hpp). Cipher feedback keeps the
// length, and the fixed initial vector makes the output depend on the input
// and the key only.
#include "passwd.h"

#include "key_file.hpp"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {

struct cipher_free {
    void operator()(EVP_CIPHER *c) const noexcept { EVP_CIPHER_free(c); }
};
struct context_free {
    void operator()(EVP_CIPHER_CTX *c) const noexcept { EVP_CIPHER_CTX_free(c); }
};

// Fetched once per process; OpenSSL's fetch is thread-safe.
const EVP_CIPHER *aes_cfb8() noexcept
{
    static const std::unique_ptr<EVP_CIPHER, cipher_free> cipher{EVP_CIPHER_fetch(nullptr, "AES-256-CFB8", nullptr)};
    return cipher.get();
}

// One context per thread, set up anew for each call.
EVP_CIPHER_CTX *thread_context() noexcept
{
    thread_local const std::unique_ptr<EVP_CIPHER_CTX, context_free> context{EVP_CIPHER_CTX_new()};
    return context.get();
}

int run(const unsigned char *in, size_t len, unsigned char *out, int encrypt) noexcept
{
    if (in == nullptr || out == nullptr || len > INT_MAX)
        return -1;
    if (len == 0)
        return 0;
    const vyn::passwd::key_material *key = vyn::passwd::process_key();
    const EVP_CIPHER *cipher = aes_cfb8();
    EVP_CIPHER_CTX *ctx = thread_context();
    if (key == nullptr || cipher == nullptr || ctx == nullptr)
        return -1;
    int produced = 0;
    int tail = 0;
    const bool ok = EVP_CipherInit_ex2(ctx, cipher, key->key, key->iv, encrypt, nullptr) == 1 &&
                    EVP_CipherUpdate(ctx, out, &produced, in, static_cast<int>(len)) == 1 &&
                    EVP_CipherFinal_ex(ctx, out + produced, &tail) == 1 &&
                    static_cast<size_t>(produced) + static_cast<size_t>(tail) == len;
    // The context keeps the key schedule: clear it until the next call.
    EVP_CIPHER_CTX_reset(ctx);
    return ok ? 0 : -1;
}

} // namespace

extern "C" int passwd_des_encrypt(const unsigned char *in, size_t len, unsigned char *out)
{
    return run(in, len, out, 1);
}

extern "C" int passwd_des_decrypt(const unsigned char *in, size_t len, unsigned char *out)
{
    return run(in, len, out, 0);
}
