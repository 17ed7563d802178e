// Password hashes: SHA-512 crypt hashes from the platform's password
// library. The record keeps the finished hash only; its last field stays
// zeroed. Callers: the daemons that store hashes, through
// vynconfig/values/passwords.h.
#include "vynconfig/values/passwords.h"

#include "foundation/check.hpp"
#include "foundation/fields.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "values/value_json.hpp"

#include "passwd.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Keeps a typed password hash, made from a plain password or taken over as finished text, and
// moves it to and from JSON. VYNconfig_hash_parse reads the type from the caller's record, so it
// must be set beforehand. Parsing and deserializing fill a scratch record and overwrite the
// caller's only on success. Serializing asks VYNconfig_hash_is_valid first.
static_assert(sizeof(password_hash) == 2184 && offsetof(password_hash, hash) == 4 &&
              offsetof(password_hash, reserved) == 2052);

namespace {

inline constexpr vyn::kw::row<std::uint32_t> type_rows[] = {{VYN_HASH_TYPE_SHA512, "sha512"}};
inline constexpr auto type_table = vyn::kw::table<type_rows>();

// The hash field's text length, or -1 when it holds no terminator.
int hash_length(const password_hash &h)
{
    const auto text = vyn::field::text(h.hash);
    return text ? static_cast<int>(text->size()) : -1;
}

} // namespace

extern "C" int VYNconfig_init_hash(password_hash *h)
{
    if (PTR_IS_NULL(h))
        return -1;
    *h = password_hash{};
    return 0;
}

extern "C" int VYNconfig_hash_type_parse(const char *word)
{
    if (PTR_IS_NULL(word))
        return 0;
    if (const auto row = type_table.find_word(word))
        return static_cast<int>(row->code);
    VYN_ERROR("unknown hash type: '%s'", word);
    return 0;
}

extern "C" const char *VYNconfig_hash_type_stringize(const password_hash *h)
{
    if (PTR_IS_NULL(h))
        return nullptr;
    const char *word = type_table.keyword_of(h->type);
    return word != nullptr ? word : "unknown";
}

extern "C" const char *VYNconfig_hash_get_hash(const password_hash *h)
{
    if (PTR_IS_NULL(h) || h->type != VYN_HASH_TYPE_SHA512)
        return nullptr;
    // The caller reads it as a text: one that runs past the field is refused.
    if (hash_length(*h) < 0) {
        VYN_ERROR("hash fills its %zu bytes without a terminator", sizeof h->hash);
        return nullptr;
    }
    return h->hash;
}

extern "C" int VYNconfig_hash_parse(const char *text, int hashed, password_hash *h)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(h))
        return -1;
    password_hash out{};
    out.type = h->type;
    // A nonzero hashed stores the text as it is, without checking the type; zero treats it as a
    // plain password to be hashed.
    if (hashed != 0) {
        const std::size_t len = strnlen(text, VYN_HASH_TEXT_MAX + 1);
        if (len > VYN_HASH_TEXT_MAX) {
            VYN_ERROR("hash is too long");
            return -1;
        }
        // Copies no terminator; the zeroed record supplies it as long as VYN_HASH_TEXT_MAX is
        // below the field's size.
        std::memcpy(out.hash, text, len);
    } else if (h->type != VYN_HASH_TYPE_SHA512) {
        VYN_ERROR("unknown hash type: '%d'", static_cast<int>(h->type));
        return -1;
    } else if (passwd_encrypt_password_sha512(text, out.hash, sizeof out.hash) != 0) {
        VYN_ERROR("can't encrypt sha512");
        return -1;
    }
    *h = out;
    return 0;
}

extern "C" int VYNconfig_hash_is_valid(const password_hash *h)
{
    if (h == nullptr || h->type == VYN_HASH_TYPE_NONE)
        return 0;
    if (h->type != VYN_HASH_TYPE_SHA512) {
        VYN_DEBUG("unknown hash type: '%d'", static_cast<int>(h->type));
        return 0;
    }
    // Refuses both an empty field (0) and one without a terminator (-1).
    return hash_length(*h) > 0 ? 1 : 0;
}

// Tells equality only: 0 for equal, 1 for different, -1 for null. Bytes after the terminator and
// the reserved field do not count.
extern "C" int VYNconfig_hash_cmp(const password_hash *a, const password_hash *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    if (a->type != b->type)
        return 1;
    return std::strncmp(a->hash, b->hash, sizeof a->hash) != 0 ? 1 : 0;
}

static_assert(VYN_HASH_TYPE_NONE == 0);
constexpr vyn::values::typed_record<password_hash> hash_record{
    .key = "hash",
    .name = "hash",
    .type_parse = VYNconfig_hash_type_parse,
    .type_stringize = VYNconfig_hash_type_stringize,
    .parse = VYNconfig_hash_parse,
    .is_valid = VYNconfig_hash_is_valid,
    .text = [](const password_hash &h) -> const char * { return h.hash; },
};

VYN_TYPED_RECORD_JSON(hash, password_hash, h, hash_record, "hash_json")
