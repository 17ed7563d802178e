// Passwords: enciphered by the platform's password library and kept as hex
// text; their clear form only ever passes through scratch that is cleared.
//
// No line here shows a password, its stored value or its clear digits: the
// lines name the step that failed, and the hex helpers show lengths only.
// Callers: the daemons that store passwords, the file locations
// (paths/parse.cpp) and the tool, through vynconfig/values/passwords.h.
#include "vynconfig/values/passwords.h"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/fields.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/writer.hpp"
#include "values/value_json.hpp"

#include "passwd.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Keeps a password as a type code and the hex text of its enciphered bytes, and gives it back as
// clear text or as hex. Clear input goes through the cipher and then the hex encoder; input marked
// as enciphered is stored as it stands. Reading runs the other way: hex to bytes, decipher, then a
// conversion chosen by the type. The type must be in the record before a parse, since it decides
// how clear text is taken. JSON carries the stored hex, not the clear password.
static_assert(sizeof(password) == 296 && offsetof(password, encrypted_key) == 4);

namespace {

constexpr std::size_t plain_max = VYN_PASSWORD_PLAIN_MAX;
constexpr std::size_t stored_max = VYN_PASSWORD_STORED_MAX;
// Two hex digits hold one byte, so 288 stored characters stand for 144 bytes.
constexpr std::size_t cipher_max = stored_max / 2; // enciphered bytes

inline constexpr vyn::kw::row<std::uint32_t> type_rows[] = {
    {VYN_PASSWORD_TYPE_ASCII_TEXT, "ascii-text"},
    {VYN_PASSWORD_TYPE_HEXADECIMAL, "hexadecimal"},
};
inline constexpr auto type_table = vyn::kw::table<type_rows>();

// The gate for the functions that use the type: a fresh, empty record does not pass it.
bool known_type(std::uint32_t type)
{
    return type == VYN_PASSWORD_TYPE_ASCII_TEXT || type == VYN_PASSWORD_TYPE_HEXADECIMAL;
}

// Scratch for clear text, cleared when it goes out of scope.
template <std::size_t N>
struct secret {
    // Starts as zeros, so a text copied in without its NUL is still terminated as long as it is
    // shorter than N.
    char text[N] = {};
    secret() = default;
    // Copying is off, so the clear text is not duplicated by accident.
    secret(const secret &) = delete;
    secret &operator=(const secret &) = delete;
    // explicit_bzero is used because a plain memset on memory about to go away may be optimized
    // out. It runs on early returns as well.
    ~secret() { explicit_bzero(text, N); }
    unsigned char *bytes() { return reinterpret_cast<unsigned char *>(text); }
};

// The stored value's length, or -1 when the field holds no terminator.
int stored_length(const password &p)
{
    const auto text = vyn::field::text(p.encrypted_key);
    return text ? static_cast<int>(text->size()) : -1;
}

// Enciphers len bytes (1 to 144) into out as upper-case hex text.
bool encipher_into(const unsigned char *bytes, std::size_t len, char (&out)[stored_max + 1], const char *func)
{
    secret<cipher_max> cipher;
    // The length is tested before the cipher call, so the output cannot outgrow the scratch. An
    // empty password fails here.
    if (len == 0 || len > cipher_max || passwd_des_encrypt(bytes, len, cipher.bytes()) != 0) {
        VYN_ERROR_AS(func, "can't encrypt password");
        return false;
    }
    if (binary_to_asciihex(cipher.bytes(), len, out, sizeof out) != 0) {
        VYN_ERROR_AS(func, "can't convert bin data to hex");
        return false;
    }
    return true;
}

// The record that text gives, in out (its type taken from p).
bool make_password(const char *text, int enciphered, bool full_len, std::uint32_t type, password &out,
                   const char *func)
{
    out.type = type;
    if (enciphered != 0) {
        // Looks one character past the limit: a result of 289 shows that the text is too long
        // without scanning the rest of it.
        const std::size_t len = strnlen(text, stored_max + 1);
        if (len > stored_max) {
            VYN_ERROR_AS(func, "password is to long");
            return false;
        }
        // Copies no NUL; out must arrive zeroed, as parse provides it. The text is not checked for
        // being hex, and an empty one is accepted at this point.
        std::memcpy(out.encrypted_key, text, len);
        return true;
    }
    if (type == VYN_PASSWORD_TYPE_ASCII_TEXT) {
        // The first 72 characters; the full-length form enciphers the whole
        // 72-byte field, NUL bytes after the text included.
        secret<plain_max> plain;
        // A longer text is cut without an error. The scratch has no room for a NUL after 72
        // characters, so the length is passed on and the text is not read as a C string.
        const std::size_t len = strnlen(text, plain_max);
        std::memcpy(plain.text, text, len);
        if (!encipher_into(plain.bytes(), full_len ? plain_max : len, out.encrypted_key, func)) {
            VYN_ERROR_AS(func, "can't encrypt ascii");
            return false;
        }
        return true;
    }
    // The digit characters themselves are enciphered, not the bytes they stand for: "0x6162" loses
    // its prefix and gives 4 characters, stored as 8 hex digits. That is why the printers of this
    // type get digits back.
    std::string_view digits{text};
    if (digits.starts_with("0x"))
        digits.remove_prefix(2);
    if (!encipher_into(reinterpret_cast<const unsigned char *>(digits.data()), digits.size(), out.encrypted_key,
                       func)) {
        VYN_ERROR_AS(func, "can't encrypt hex");
        return false;
    }
    return true;
}

int parse(const char *text, int enciphered, password *p, bool full_len, const char *func)
{
    if (!known_type(p->type)) {
        VYN_ERROR_AS(func, "unknown password type: '%d'", static_cast<int>(p->type));
        return -1;
    }
    // Built in a zeroed local, so a failure leaves the caller's record as it was and no tail of an
    // older key remains after a shorter one.
    password out{};
    if (!make_password(text, enciphered, full_len, p->type, out, func))
        return -1;
    *p = out;
    return 0;
}

// Deciphers the stored value into buf as its bytes and a NUL: their count,
// or -1 (logged under func).
int decipher(const password &p, char *buf, std::size_t size, const char *func)
{
    unsigned char cipher[cipher_max];
    if (stored_length(p) < 0) {
        VYN_ERROR_AS(func, "password is to long");
        return -1;
    }
    const int n = asciihex_to_binary(p.encrypted_key, cipher, sizeof cipher);
    if (n < 0)
        return -1;
    const auto len = static_cast<std::size_t>(n);
    // The NUL needs a byte of its own: 72 deciphered bytes need a buffer of 73. This must precede
    // the decipher call, which is not given the size.
    if (len + 1 > size) {
        VYN_ERROR_AS(func, "password is to long");
        return -1;
    }
    // An empty value skips the library and yields an empty string with count 0.
    if (len > 0 && passwd_des_decrypt(cipher, len, reinterpret_cast<unsigned char *>(buf)) != 0) {
        VYN_ERROR_AS(func, "passwd_des_decrypt failed");
        return -1;
    }
    // The bytes may hold NULs of their own, as after a full-length parse, so the returned count
    // can exceed the length of the string.
    buf[len] = '\0';
    return n;
}

// The clear text of a type 1 password, or the clear digits of a type 2 one.
bool decipher_clear(const password &p, secret<cipher_max + 1> &clear, const char *func)
{
    if (decipher(p, clear.text, sizeof clear.text, func) >= 0)
        return true;
    VYN_ERROR_AS(func, "password decrypt failed");
    return false;
}

// Failure of a printer: nothing of a clear text is left in buf.
int cleared(char *buf, std::size_t size)
{
    // Wipes the whole buffer, not just the first byte, since a conversion may have stopped after
    // writing part of the password.
    explicit_bzero(buf, size);
    return -1;
}

int hex_of_plain(const password &p, char *buf, std::size_t size, const char *func)
{
    // One byte above the largest deciphered value, for its NUL.
    secret<cipher_max + 1> plain;
    if (!decipher_clear(p, plain, func))
        return cleared(buf, size);
    // ascii_to_hex cuts what does not fit: a cut password is a failure.
    if (size < 2 + 2 * std::strlen(plain.text) + 1 || ascii_to_hex(buf, plain.text, size) != 0) {
        VYN_ERROR_AS(func, "ascii to hex failed");
        return cleared(buf, size);
    }
    return 0;
}

int hex_of_digits(const password &p, char *buf, std::size_t size, const char *func)
{
    secret<cipher_max + 1> digits;
    if (!decipher_clear(p, digits, func))
        return cleared(buf, size);
    // The deciphered value is already a string of digits, so it just gets its prefix back and is
    // not encoded again.
    const std::string_view d{digits.text};
    vyn::text_writer out{buf, size};
    out.put("0x");
    out.put(d);
    bool all_hex = true;
    for (const char c : d)
        all_hex = all_hex && vyn::chars::is_xdigit(c);
    // The digits were not checked when they were stored, so it happens here. The buffer has been
    // written by then, and both failures wipe it.
    if (!all_hex || !out.ok()) {
        VYN_ERROR_AS(func, "ascii to hex failed");
        return cleared(buf, size);
    }
    return 0;
}

// The reason check_password gives, or null when the password passes.
const char *check_failure(const password &p)
{
    const int len = stored_length(p);
    // Covers an empty value as well as one without a terminator, which stored_length reports as
    // -1.
    if (len <= 0)
        return "password is not specified";
    if (!known_type(p.type)) {
        VYN_ERROR_AS("VYNconfig_check_password", "unknown password type: '%d'", static_cast<int>(p.type));
        return "unknown password type";
    }
    if (len % 2 != 0)
        return "hex-password must be odd";
    // Large enough for the longest stored value, so a failure below comes from the value and not
    // from a lack of room.
    secret<cipher_max + 1> clear;
    if (VYNconfig_password_stringize_to_ascii(&p, clear.text, sizeof clear.text) != 0)
        return "can't convert password to ascii";
    // Stops at the first NUL, so the padding of a full-length password is not taken for
    // unprintable characters.
    for (const char *c = clear.text; *c != '\0'; ++c)
        if (!vyn::chars::is_print(*c))
            return "password must contain only printable characters";
    return nullptr;
}

} // namespace

// Returns 1 on a null record, where the parse functions return -1; callers should test for
// nonzero.
extern "C" int VYNconfig_init_password(password *p)
{
    if (PTR_IS_NULL(p))
        return 1;
    *p = password{};
    return 0;
}

extern "C" int VYNconfig_password_type_parse(const char *word)
{
    if (PTR_IS_NULL(word))
        return 0;
    if (const auto row = type_table.find_word(word))
        return static_cast<int>(row->code);
    VYN_ERROR("unknown password type: '%s'", word);
    return 0;
}

extern "C" const char *VYNconfig_password_type_stringize(const password *p)
{
    if (PTR_IS_NULL(p))
        return nullptr;
    const char *word = type_table.keyword_of(p->type);
    return word != nullptr ? word : "unknown";
}

extern "C" int VYNconfig_password_parse(const char *text, int enciphered, password *p)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(p))
        return -1;
    return parse(text, enciphered, p, false, __func__);
}

// Differs from the plain parse for clear ascii-text alone: the whole 72-byte field is enciphered,
// so the stored length does not follow the length of the password. Hexadecimal and already
// enciphered input are handled alike by both.
extern "C" int VYNconfig_password_parse_full_len(const char *text, int enciphered, password *p)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(p))
        return -1;
    return parse(text, enciphered, p, true, __func__);
}

extern "C" const char *VYNconfig_password_get_encrypted_key(const password *p)
{
    if (PTR_IS_NULL(p) || !known_type(p->type))
        return nullptr;
    // The caller reads it as a text: one that runs past the field is refused.
    if (stored_length(*p) < 0) {
        VYN_ERROR("stored password fills its %zu bytes without a terminator", sizeof p->encrypted_key);
        return nullptr;
    }
    return p->encrypted_key;
}

extern "C" int VYNconfig_password_len(const password *p)
{
    if (PTR_IS_NULL(p))
        return 0;
    if (!known_type(p->type)) {
        if (p->type != VYN_PASSWORD_TYPE_NONE)
            VYN_DEBUG("unknown password type: '%d'", static_cast<int>(p->type));
        return 0;
    }
    // Counts stored hex characters, not those of the clear password, which is half as many bytes
    // or fewer.
    return static_cast<int>(strnlen(p->encrypted_key, sizeof p->encrypted_key));
}

extern "C" int VYNconfig_password_is_valid(const password *p)
{
    if (p == nullptr)
        return 0;
    if (!known_type(p->type)) {
        if (p->type != VYN_PASSWORD_TYPE_NONE)
            VYN_DEBUG("unknown password type: '%d'", static_cast<int>(p->type));
        return 0;
    }
    // Tests for a known type and a terminated, non-empty value. It does not decipher; the check
    // function goes that far.
    return stored_length(*p) > 0 ? 1 : 0;
}

extern "C" int VYNconfig_password_is_default(const password *p)
{
    if (p == nullptr)
        return 0;
    return p->type == VYN_PASSWORD_TYPE_NONE && p->encrypted_key[0] == '\0' ? 1 : 0;
}

extern "C" int VYNconfig_password_cmp(const password *a, const password *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    return std::memcmp(a, b, sizeof *a);
}

extern "C" int VYNconfig_password_stringize_to_ascii(const password *p, char *buf, size_t size)
{
    if (PTR_IS_NULL(p) || PTR_IS_NULL(buf) || IS_EQ(size, 0))
        return -1;
    // Leaves an empty string in the buffer before the conversion starts.
    buf[0] = '\0';
    if (p->type == VYN_PASSWORD_TYPE_ASCII_TEXT) {
        // Deciphers straight into the caller's buffer, which needs no scratch but makes the wipe
        // on failure necessary.
        if (decipher(*p, buf, size, __func__) >= 0)
            return 0;
        VYN_ERROR("password decrypt failed");
        return cleared(buf, size);
    }
    if (p->type == VYN_PASSWORD_TYPE_HEXADECIMAL) {
        // The deciphered digits are clear text too, so they stay in scratch while hex_to_ascii
        // writes the characters they stand for.
        secret<cipher_max + 1> digits;
        if (!decipher_clear(*p, digits, __func__))
            return cleared(buf, size);
        if (hex_to_ascii(digits.text, buf, size) != 0) {
            VYN_ERROR("hex to ascii failed");
            return cleared(buf, size);
        }
        return 0;
    }
    VYN_ERROR("password type invalid: '%d'", static_cast<int>(p->type));
    return cleared(buf, size);
}

extern "C" int VYNconfig_password_stringize_to_hex(const password *p, char *buf, size_t size)
{
    if (PTR_IS_NULL(p) || PTR_IS_NULL(buf) || IS_EQ(size, 0))
        return -1;
    buf[0] = '\0';
    if (p->type == VYN_PASSWORD_TYPE_ASCII_TEXT)
        return hex_of_plain(*p, buf, size, __func__);
    if (p->type == VYN_PASSWORD_TYPE_HEXADECIMAL)
        return hex_of_digits(*p, buf, size, __func__);
    VYN_ERROR("password type invalid: '%d'", static_cast<int>(p->type));
    return cleared(buf, size);
}

extern "C" int VYNconfig_check_password(void *ctx, const password *p, char *error)
{
    (void)ctx;
    if (PTR_IS_NULL(p) || PTR_IS_NULL(error))
        return 1;
    const char *failure = check_failure(*p);
    if (failure == nullptr)
        return 0;
    // The signature has no size for error, so the caller must provide VYN_PASSWORD_ERROR_SIZE
    // bytes. The buffer is not written when the password passes.
    vyn::text_writer out{error, VYN_PASSWORD_ERROR_SIZE};
    out.put(failure);
    return 1;
}

static_assert(VYN_PASSWORD_TYPE_NONE == 0);
constexpr vyn::values::typed_record<password> password_record{
    .key = "password",
    .name = "password",
    .type_parse = VYNconfig_password_type_parse,
    .type_stringize = VYNconfig_password_type_stringize,
    .parse = VYNconfig_password_parse,
    .is_valid = VYNconfig_password_is_valid,
    .text = [](const password &p) -> const char * { return p.encrypted_key; },
};

VYN_TYPED_RECORD_JSON(password, password, p, password_record, "pass_json")
