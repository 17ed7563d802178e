// Crypto object files: kinds, directories and alias prefixes, existence, and
// the validity checks of the platform's crypto helpers. Callers: the daemons
// that load certificates and keys, and the tool's crypto, through
// vynconfig/services/crypto.h.
#include "vynconfig/services/crypto.h"
#include "vynconfig/values/passwords.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"

#include "lh.h"
#include "vyn_sysroot.hpp"

#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// Turns a kind and an object name into a path under the system root, then tests whether the file
// exists or hands it to the lh_crypto helpers. The paths are built in object_file, which refuses
// names that could leave their directory, so new operations should go through it too. Functions
// that need a password decode it into a clear_password, which lives just long enough for the
// helper call. Result codes differ between the functions: some tell a missing file from a bad one,
// others fold both into -1.
static_assert(sizeof(crypto_check_error) == 772);

namespace {

namespace kw = vyn::kw;

constexpr kw::row<int> directory_rows[] = {
    {VYN_CRYPTO_CERT, "/mnt/net_fs/mnt/config/etc/crypto/cert/"},
    {VYN_CRYPTO_PRIVATE_KEY, "/mnt/net_fs/mnt/config/etc/crypto/private-key/"},
    {VYN_CRYPTO_PUBLIC_KEY, "/mnt/net_fs/mnt/config/etc/crypto/public-key/"},
    {VYN_CRYPTO_DH, "/mnt/net_fs/mnt/config/etc/crypto/dh/"},
    {VYN_CRYPTO_TA, "/mnt/net_fs/mnt/config/etc/crypto/ta/"},
    {VYN_CRYPTO_CRL, "/mnt/net_fs/mnt/config/etc/crypto/crl/"},
    {VYN_CRYPTO_PFX, "/mnt/net_fs/mnt/config/etc/crypto/pfx/"},
    {VYN_CRYPTO_CSR, "/mnt/net_fs/mnt/config/etc/crypto/csr/"},
    {VYN_CRYPTO_PKI_SERVER, "/mnt/net_fs/mnt/config/etc/crypto/pki_server/", kw::print_only},
};
constexpr auto directories = kw::table<directory_rows>({.unknown_code_text = "unknown"});

constexpr kw::row<int> alias_rows[] = {
    {VYN_CRYPTO_CERT, "crypto:cert/"}, {VYN_CRYPTO_PRIVATE_KEY, "crypto:private-key/"},
    {VYN_CRYPTO_PUBLIC_KEY, "crypto:public-key/"}, {VYN_CRYPTO_DH, "crypto:dh/"},
    {VYN_CRYPTO_TA, "crypto:ta/"}, {VYN_CRYPTO_CRL, "crypto:crl/"},
    {VYN_CRYPTO_PFX, "crypto:pfx/"}, {VYN_CRYPTO_CSR, "crypto:csr/"},
};
constexpr auto aliases = kw::table<alias_rows>({.unknown_code_text = "unknown"});

// A name stays inside its directory.
bool is_file_name(std::string_view name)
{
    // Without a '/' the name is a single path component, and "." and ".." are the two such
    // components that would not name a file. A name like "a..b" is still accepted.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The file of a named object under the system root; nothing (with a check
// line naming func) for an unknown kind, a name that is not a file name or
// a path longer than VYN_CRYPTO_PATH_MAX.
std::optional<std::string> object_file(int kind, const char *name, const char *func, bool quiet = false)
{
    const char *dir = directories.keyword_of(kind);
    // The null test on name must come before is_file_name, since a string_view cannot be built
    // from a null pointer.
    if (dir == nullptr || name == nullptr || !is_file_name(name)) {
        if (!quiet)
            vyn::check::line(func, __LINE__, "IS_NOT: is_file_name(name)");
        return std::nullopt;
    }
    // Counts the directory and the name, without the terminator or the system root, which is added
    // later. The dh directory has 37 characters, so "a.pem" there gives 42.
    const std::size_t length = std::strlen(dir) + std::strlen(name);
    if (!quiet && vyn::check::compare<vyn::check::op::mt>(length, std::size_t{VYN_CRYPTO_PATH_MAX}, "path_len",
                                                          func, __LINE__))
        return std::nullopt;
    // Repeats the limit for quiet calls, which skip the logging comparison above. A length of
    // exactly VYN_CRYPTO_PATH_MAX passes.
    if (length > VYN_CRYPTO_PATH_MAX)
        return std::nullopt;
    return vyn::sys::sysroot_path(std::string{dir} + name);
}

bool exists(const std::string &file)
{
    // Tests that the path can be reached, not that it can be read or is a regular file. A link
    // whose target is gone counts as missing.
    return ::access(file.c_str(), F_OK) == 0;
}

// The helper's answer rc on the object name of kind, passed on; a check the
// helper could not make is logged under func (it is no verdict on the file).
int helper_answer(int rc, int kind, const char *name, const char *func)
{
    if (rc == LH_CRYPTO_CHECK_FAILED)
        VYN_ERROR_AS(func, "can't check %s%s: out of memory or unreadable", aliases.keyword_of(kind), name);
    return rc;
}

// 0 when check accepts the existing file of kind, else -1.
template <class Check>
int check_file(int kind, const char *name, const char *func, Check check)
{
    const std::optional<std::string> file = object_file(kind, name, func);
    if (!file || !exists(*file))
        return -1;
    return helper_answer(check(file->c_str()), kind, name, func) == 0 ? 0 : -1;
}

} // namespace

extern "C" const char *VYNconfig_crypto_type_stringize(int kind)
{
    return VYN_KW_STRINGIZE(directories, kind);
}

extern "C" const char *VYNconfig_crypto_type_stringize_to_fsa(int kind)
{
    return VYN_KW_STRINGIZE(aliases, kind);
}

extern "C" int VYNconfig_crypto_type_parse(const char *dir)
{
    if (dir == nullptr)
        return 0;
    if (const auto row = directories.find_word(dir))
        return row->code;
    VYN_ERROR("unknown crypto type: '%s'", dir);
    return 0;
}

extern "C" int VYNconfig_crypto_exists(int kind, const char *name)
try {
    // Quiet, because asking about an odd name is no error here: it gets 0, the same answer as a
    // missing file. Building the path can throw, so the whole body is a try block; an exception
    // must not reach a C caller.
    const std::optional<std::string> file = object_file(kind, name, __func__, true);
    return file && exists(*file) ? 1 : 0;
}
VYN_ENTRY_CATCH(0)

extern "C" int VYNconfig_crypto_check_existence(const void *root, const void *object, const char *name, int kind,
                                                crypto_check_error *err)
{
    (void)object;
    if (PTR_IS_NULL(root) || PTR_IS_NULL(err))
        return -1;
    // No name means there is nothing to look for, which counts as success. The sense is the
    // reverse of VYNconfig_crypto_exists: here 0 is good and -1 means the file is missing.
    if (name == nullptr || VYNconfig_crypto_exists(kind, name))
        return 0;
    // The message is appended at pos, so several failures can share one buffer. The test also
    // keeps the unsigned subtraction below from wrapping round.
    if (err->pos < sizeof err->text) {
        const std::size_t room = sizeof err->text - err->pos;
        const int n = std::snprintf(err->text + err->pos, room, "%s%s doesn't exist",
                                    VYNconfig_crypto_type_stringize_to_fsa(kind), name);
        // snprintf returns the length it wanted to write, which may exceed the room. With room 10
        // and a wanted length of 25, pos moves by 9 and stands on the terminator, so it never
        // passes the end of text. A negative result leaves pos alone.
        if (n > 0)
            err->pos += static_cast<uint32_t>(static_cast<std::size_t>(n) < room ? n : room - 1);
    }
    return -1;
}

extern "C" int VYNconfig_crypto_cert_is_valid(const char *name, int *result)
try {
    if (PTR_IS_NULL(name))
        return 1;
    const std::optional<std::string> file = object_file(VYN_CRYPTO_CERT, name, __func__);
    if (!file)
        return 1;
    if (!exists(*file))
        return 2;
    int period = LH_CRYPTO_CERT_CURRENT;
    if (helper_answer(lh_crypto_cert_is_valid(file->c_str(), &period), VYN_CRYPTO_CERT, name, __func__) != 0)
        return 1;
    if (result != nullptr)
        *result = period;
    return period == LH_CRYPTO_CERT_CURRENT ? 0 : 3;
}
VYN_ENTRY_CATCH(1)

extern "C" int VYNconfig_crypto_crl_is_valid(const char *name)
try {
    if (PTR_IS_NULL(name))
        return -1;
    const std::optional<std::string> file = object_file(VYN_CRYPTO_CRL, name, __func__);
    if (!file || !exists(*file))
        return -1;
    const int rc = helper_answer(lh_crypto_crl_check_format(file->c_str()), VYN_CRYPTO_CRL, name, __func__);
    return rc == 0 ? 0 : rc == LH_CRYPTO_CHECK_FAILED ? -1 : 1;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_crypto_dh_is_valid(const char *name)
try {
    if (PTR_IS_NULL(name))
        return -1;
    return check_file(VYN_CRYPTO_DH, name, __func__, lh_crypto_dh_check_format);
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_crypto_ta_is_valid(const char *name)
try {
    if (PTR_IS_NULL(name))
        return -1;
    return check_file(VYN_CRYPTO_TA, name, __func__, lh_crypto_ta_check_format);
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_crypto_private_key_and_cert_match(const char *key_name, const char *cert_name)
try {
    const char *private_key_name = key_name;
    if (PTR_IS_NULL(private_key_name) || PTR_IS_NULL(cert_name))
        return -1;
    const auto key = object_file(VYN_CRYPTO_PRIVATE_KEY, key_name, __func__);
    const auto cert = object_file(VYN_CRYPTO_CERT, cert_name, __func__);
    if (!key || !cert)
        return -1;
    return helper_answer(lh_crypto_private_key_and_cert_match(key->c_str(), cert->c_str()), VYN_CRYPTO_PRIVATE_KEY,
                         key_name, __func__) == 0
               ? 0
               : -1;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_crypto_cert_check_ca_sign(const char *cert_name, const char *ca_name)
try {
    if (PTR_IS_NULL(cert_name) || PTR_IS_NULL(ca_name))
        return -1;
    const auto cert = object_file(VYN_CRYPTO_CERT, cert_name, __func__);
    const auto ca = object_file(VYN_CRYPTO_CERT, ca_name, __func__);
    if (!cert || !ca)
        return -1;
    return helper_answer(lh_crypto_cert_check_ca_sign(cert->c_str(), ca->c_str()), VYN_CRYPTO_CERT, cert_name,
                         __func__) == 0
               ? 0
               : -1;
}
VYN_ENTRY_CATCH(-1)

namespace {

// The clear text of a password record, for the one helper call it is made
// for; wiped when it goes. A record that cannot be read gives no password
// (logged under func).
class clear_password {
public:
    clear_password(const password *p, const char *func)
    {
        // No record simply means no password, which is not an error and is not logged.
        if (p == nullptr)
            return;
        // Compared with 1 because a nonzero result need not mean valid. The record is decoded only
        // after it has passed that test.
        if (VYNconfig_password_is_valid(p) != 1 ||
            VYNconfig_password_stringize_to_ascii(p, text_, sizeof text_) != 0) {
            VYN_ERROR_AS(func, "VYNconfig_password_stringize_to_ascii failed");
            return;
        }
        // Set last, so get() gives null after a failed decode even if part of the text was already
        // written.
        given_ = true;
    }
    // Runs on each way out, exceptions included. explicit_bzero is used because a plain memset on
    // a dying buffer may be optimized away.
    ~clear_password() { ::explicit_bzero(text_, sizeof text_); }
    // A copy would put the clear text in a second buffer.
    clear_password(const clear_password &) = delete;
    clear_password &operator=(const clear_password &) = delete;
    // Points into this object, so it must not be kept after the object is gone. Null stands both
    // for no record and for one that could not be read; only the log tells them apart.
    const char *get() const { return given_ ? text_ : nullptr; }

private:
    char text_[VYN_PASSWORD_PLAIN_MAX + 1] = {};
    bool given_ = false;
};

} // namespace

extern "C" int VYNconfig_crypto_private_key_is_valid(const char *name, int *key_type, const password *pass)
try {
    if (PTR_IS_NULL(name) || PTR_IS_NULL(key_type))
        return 1;
    const std::optional<std::string> file = object_file(VYN_CRYPTO_PRIVATE_KEY, name, __func__);
    if (!file)
        return 1;
    if (!exists(*file))
        return 2;
    const clear_password clear{pass, __func__};
    return helper_answer(lh_crypto_private_key_is_valid(file->c_str(), key_type, clear.get()), VYN_CRYPTO_PRIVATE_KEY,
                         name, __func__) == 0
               ? 0
               : 1;
}
VYN_ENTRY_CATCH(1)

extern "C" int VYNconfig_crypto_pfx_is_valid(const char *name, const password *pass)
try {
    if (PTR_IS_NULL(name))
        return -1;
    const clear_password clear{pass, __func__};
    // check_file passes only a path, so the lambda adds the password. Capturing by reference works
    // because check_file calls it before returning, while clear still exists.
    return check_file(VYN_CRYPTO_PFX, name, __func__,
                      [&](const char *path) { return lh_crypto_pfx_is_valid(path, clear.get()); });
}
VYN_ENTRY_CATCH(-1)
