// passwd_encrypt_password_sha512: SHA-512 crypt(3) hashes with libxcrypt,
// a fresh random salt for each hash.
#include "passwd.h"

#include <crypt.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct crypt_data_free {
    void operator()(crypt_data *d) const noexcept
    {
        // The work area held the password on its way through.
        explicit_bzero(d, sizeof *d);
        std::free(d);
    }
};

} // namespace

extern "C" int passwd_encrypt_password_sha512(const char *password, char *hash, size_t hash_size)
{
    if (password == nullptr || hash == nullptr)
        return -1;
    if (hash_size > 0)
        hash[0] = '\0';
    // crypt_data is large (32 KiB): not for the caller's stack.
    const std::unique_ptr<crypt_data, crypt_data_free> data{static_cast<crypt_data *>(std::calloc(1, sizeof(crypt_data)))};
    if (!data)
        return -1;
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // No random bytes given: libxcrypt takes them from the system.
    if (crypt_gensalt_rn("$6$", 0, nullptr, 0, salt, sizeof salt) == nullptr)
        return -1;
    const char *out = crypt_rn(password, salt, data.get(), sizeof *data);
    if (out == nullptr || out[0] == '*')
        return -1;
    const size_t len = std::strlen(out);
    if (len >= hash_size)
        return -1;
    std::memcpy(hash, out, len + 1);
    return 0;
}
