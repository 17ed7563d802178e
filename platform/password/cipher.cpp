// passwd_des_encrypt / passwd_des_decrypt: AES-256-CFB8 through OpenSSL's
// EVP with this device's key (key_file.hpp). Cipher feedback keeps the
// length, and the fixed initial vector makes the output depend on the input
// and the key only.
#include "passwd.h"

#include "key_file.hpp"

#include <openssl/evp.h>

#include <pthread.h>

#include <climits>
#include <memory>

namespace {

struct cipher_free {
    void operator()(EVP_CIPHER *c) const noexcept { EVP_CIPHER_free(c); }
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
//
// The contexts are held in plain thread storage, freed at the thread's end
// through a thread key: a thread-local object with a destructor would have
// glibc register that destructor on the thread's first call, and glibc ends
// the process when it has no memory for it. Where the thread key cannot be
// set, a call's context is freed when the call ends.
struct thread_contexts {
    EVP_CIPHER_CTX *ctx[2];                       // deciphering, enciphering
    const vyn::passwd::key_material *keyed_with[2];
    bool freed_at_exit;
};
thread_local thread_contexts contexts;

void free_contexts(void *p) noexcept
{
    auto *c = static_cast<thread_contexts *>(p);
    for (EVP_CIPHER_CTX *&ctx : c->ctx) {
        EVP_CIPHER_CTX_free(ctx);
        ctx = nullptr;
    }
}

bool free_at_thread_exit() noexcept
{
    static pthread_key_t key;
    static const bool made = pthread_key_create(&key, free_contexts) == 0;
    if (!contexts.freed_at_exit && made)
        contexts.freed_at_exit = pthread_setspecific(key, &contexts) == 0;
    return contexts.freed_at_exit;
}

// This thread's context for a direction, keyed with key; nullptr when it
// cannot be made or keyed (tried again on the next call).
EVP_CIPHER_CTX *keyed_context(const vyn::passwd::key_material &key, const EVP_CIPHER *cipher, int encrypt) noexcept
{
    const int d = encrypt != 0 ? 1 : 0;
    if (contexts.ctx[d] != nullptr && contexts.keyed_with[d] == &key)
        return contexts.ctx[d];
    EVP_CIPHER_CTX_free(contexts.ctx[d]);
    contexts.ctx[d] = EVP_CIPHER_CTX_new();
    contexts.keyed_with[d] = nullptr;
    if (contexts.ctx[d] == nullptr || EVP_CipherInit_ex2(contexts.ctx[d], cipher, key.key, key.iv, encrypt, nullptr) != 1) {
        EVP_CIPHER_CTX_free(contexts.ctx[d]);
        contexts.ctx[d] = nullptr;
        return nullptr;
    }
    contexts.keyed_with[d] = &key;
    return contexts.ctx[d];
}

void drop_context(int encrypt) noexcept
{
    const int d = encrypt != 0 ? 1 : 0;
    EVP_CIPHER_CTX_free(contexts.ctx[d]);
    contexts.ctx[d] = nullptr;
    contexts.keyed_with[d] = nullptr;
}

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
    EVP_CIPHER_CTX *ctx = keyed_context(*key, cipher, encrypt);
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
    if (!ok || !free_at_thread_exit())
        drop_context(encrypt);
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
