// Passwords and hashes read from text (the first byte picks the type, the
// full-length form and whether the text is already stored): a clear
// password deciphers to what was typed (its first 72 characters); a stored
// value reads back to the same record, through JSON too; a refused text
// leaves the record as it was. The key is a scratch system root's.
#include "fuzz_input.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>

namespace {
char root[] = "/tmp/vyn_fuzz_root.XXXXXX";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A key made on first use in a directory of this run, not the machine's;
    // removed at exit.
    if (mkdtemp(root) == nullptr)
        __builtin_trap();
    setenv("VYN_SYSROOT", root, 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    return 0;
}

namespace {

void clear_text_reads_back(const password &p, const std::string &text, bool full_len)
{
    char clear[VYN_PASSWORD_STORED_MAX + 1];
    if (p.type == VYN_PASSWORD_TYPE_ASCII_TEXT) {
        VYN_FUZZ_ASSERT(VYNconfig_password_stringize_to_ascii(&p, clear, sizeof clear) == 0);
        VYN_FUZZ_ASSERT(text.substr(0, VYN_PASSWORD_PLAIN_MAX) == clear);
        VYN_FUZZ_ASSERT(std::strlen(p.encrypted_key) == (full_len ? 144 : 2 * std::strlen(clear)));
    }
}

void stored_reads_back(const password &p)
{
    password again{};
    again.type = p.type;
    VYN_FUZZ_ASSERT(VYNconfig_password_parse(p.encrypted_key, 1, &again) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_password_cmp(&again, &p) == 0);
    cJSON *object = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(object != nullptr);
    const bool valid = VYNconfig_password_is_valid(&p) == 1;
    VYN_FUZZ_ASSERT(VYNconfig_serialize_password(object, &p) == (valid ? 0 : -1));
    if (valid) {
        password back{};
        VYN_FUZZ_ASSERT(VYNconfig_deserialize_password(object, &back) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_password_cmp(&back, &p) == 0);
    }
    cJSON_Delete(object);
    char error[VYN_PASSWORD_ERROR_SIZE];
    (void)VYNconfig_check_password(nullptr, &p, error);
    char hex[2 + VYN_PASSWORD_STORED_MAX + 1];
    (void)VYNconfig_password_stringize_to_hex(&p, hex, sizeof hex);
}

void hash_reads_back(const std::string &text)
{
    password_hash h{};
    h.type = VYN_HASH_TYPE_SHA512;
    if (VYNconfig_hash_parse(text.c_str(), 1, &h) != 0) {
        VYN_FUZZ_ASSERT(text.size() > VYN_HASH_TEXT_MAX);
        return;
    }
    cJSON *object = cJSON_CreateObject();
    VYN_FUZZ_ASSERT(object != nullptr);
    if (VYNconfig_serialize_hash(object, &h) == 0) {
        password_hash back{};
        VYN_FUZZ_ASSERT(VYNconfig_deserialize_hash(object, &back) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_hash_cmp(&back, &h) == 0);
    }
    cJSON_Delete(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t pick = vyn::fuzz::take_byte(data, size);
    const std::string text = vyn::fuzz::text(data, size);
    if (pick & 8) {
        hash_reads_back(text);
        return 0;
    }
    const bool full_len = (pick & 2) != 0, enciphered = (pick & 4) != 0;
    password p;
    std::memset(&p, 0x5a, sizeof p);
    p.type = 1 + (pick & 1);
    const password marker = p;
    const auto parse = full_len ? VYNconfig_password_parse_full_len : VYNconfig_password_parse;
    if (parse(text.c_str(), enciphered, &p) != 0) {
        VYN_FUZZ_ASSERT(std::memcmp(&p, &marker, sizeof p) == 0);
        return 0;
    }
    if (!enciphered)
        clear_text_reads_back(p, text, full_len);
    stored_reads_back(p);
    return 0;
}
