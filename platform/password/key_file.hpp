// This device's password key: read from its key file once per process, the
// file created with random bytes when it is missing.
#pragma once

#include <cstddef>

namespace vyn::passwd {

inline constexpr std::size_t key_size = 32; // AES-256
inline constexpr std::size_t iv_size = 16;  // one AES block

struct key_material {
    unsigned char key[key_size];
    unsigned char iv[iv_size];
};

// The key of this process, or nullptr when the key file can neither be read
// nor created (tried again on the next call). The material stays in place
// for the life of the process.
const key_material *process_key() noexcept;

} // namespace vyn::passwd
