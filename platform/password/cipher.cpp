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

// Each thread keeps one context per direction, keyed once: the key
// schedule is made on a thread's first call and kept, and each call only
// sets the initial vector again. The key itself is kept for the life of the
// process (key_file.hpp), so its schedule adds nothing to what memory holds.
// A context that cannot be made or keyed is dropped and tried again on the
// next call.
class keyed_context {
public:
    EVP_CIPHER_CTX *get(const vyn::passwd::key_material &key, const EVP_CIPHER *cipher, int encrypt) noexcept
    {
        if (ctx_ && keyed_with_ == &key)
            return ctx_.get();
        ctx_.reset(EVP_CIPHER_CTX_new());
        keyed_with_ = nullptr;
        if (!ctx_ || EVP_CipherInit_ex2(ctx_.get(), cipher, key.key, key.iv, encrypt, nullptr) != 1) {
            ctx_.reset();
            return nullptr;
        }
        keyed_with_ = &key;
        return ctx_.get();
    }

    void drop() noexcept
    {
        ctx_.reset();
        keyed_with_ = nullptr;
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, context_free> ctx_;
    const vyn::passwd::key_material *keyed_with_ = nullptr;
};

int run(const unsigned char *in, size_t len, unsigned char *out, int encrypt) noexcept
{
    if (in == nullptr || out == nullptr || len > INT_MAX)
        return -1;
    if (len == 0)
        return 0;
    const vyn::passwd::key_material *key = vyn::passwd::process_key();
    const EVP_CIPHER *cipher = aes_cfb8();
    if (key == nullptr || cipher == nullptr)
        return -1;
    thread_local keyed_context contexts[2]; // deciphering, enciphering
    keyed_context &context = contexts[encrypt != 0 ? 1 : 0];
    EVP_CIPHER_CTX *ctx = context.get(*key, cipher, encrypt);
    if (ctx == nullptr)
        return -1;
    int produced = 0;
    int tail = 0;
    // The initial vector again, the key schedule kept: each text is
    // enciphered from the start of the feedback, as with a fresh context.
    const bool ok = EVP_CipherInit_ex2(ctx, nullptr, nullptr, key->iv, encrypt, nullptr) == 1 &&
                    EVP_CipherUpdate(ctx, out, &produced, in, static_cast<int>(len)) == 1 &&
                    EVP_CipherFinal_ex(ctx, out + produced, &tail) == 1 &&
                    static_cast<size_t>(produced) + static_cast<size_t>(tail) == len;
    if (!ok)
        context.drop();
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
