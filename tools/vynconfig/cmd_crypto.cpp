// vynconfig crypto: the library's validity checks on one crypto object
// file, of the kind named by its alias word.
//
// FILE is a path, or an object by its alias name ("crypto:cert/ca.pem") in
// the crypto directories below the system root. A path is checked through a
// scratch system root that holds just a link to it, so both go through the
// same library calls. A password only ever comes from --password-file and
// is never printed.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include "lh.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vyn::tool {
namespace {

namespace fs = std::filesystem;

struct kind_word {
    const char *word;
    int kind;
};
constexpr kind_word kinds[] = {
    {"cert", VYN_CRYPTO_CERT}, {"private-key", VYN_CRYPTO_PRIVATE_KEY}, {"public-key", VYN_CRYPTO_PUBLIC_KEY},
    {"dh", VYN_CRYPTO_DH},     {"ta", VYN_CRYPTO_TA},                   {"crl", VYN_CRYPTO_CRL},
    {"pfx", VYN_CRYPTO_PFX},   {"csr", VYN_CRYPTO_CSR},
};

const char *key_type_word(int type)
{
    switch (type) {
    case LH_CRYPTO_KEY_RSA: return "rsa";
    case LH_CRYPTO_KEY_DSA: return "dsa";
    case LH_CRYPTO_KEY_EC: return "ec";
    case LH_CRYPTO_KEY_ED25519: return "ed25519";
    case LH_CRYPTO_KEY_ED448: return "ed448";
    default: return "other";
    }
}

const char *period_word(int period)
{
    switch (period) {
    case LH_CRYPTO_CERT_CURRENT: return "current";
    case LH_CRYPTO_CERT_EXPIRED: return "expired";
    default: return "not yet valid";
    }
}

// What a check found.
struct finding {
    std::string validity, key_type, failed;
};

// A scratch system root holding the kind's directory with a link to one
// file, removed with its scope.
class linked_root {
public:
    linked_root(int kind, const fs::path &file, const std::string &name)
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vynconfig_crypto.XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr)
            return;
        root_ = tmpl;
        std::error_code ec;
        const fs::path dir = root_ / fs::path{VYNconfig_crypto_type_stringize(kind)}.relative_path();
        fs::create_directories(dir, ec);
        fs::create_symlink(fs::absolute(file, ec), dir / name, ec);
        ok_ = !ec;
    }
    ~linked_root()
    {
        std::error_code ec;
        if (!root_.empty())
            fs::remove_all(root_, ec);
    }
    linked_root(const linked_root &) = delete;
    linked_root &operator=(const linked_root &) = delete;
    bool ok() const { return ok_; }
    const fs::path &path() const { return root_; }

private:
    fs::path root_;
    bool ok_ = false;
};

class crypto_command final : public command {
public:
    const char *name() const override { return "crypto"; }
    const char *summary() const override { return "Checks a certificate, key or other crypto object file"; }
    void define(CLI::App &sub) override
    {
        std::vector<std::string> words;
        for (const auto &k : kinds)
            words.emplace_back(k.word);
        sub.add_option("KIND", kind_word_, "Kind of object")->required()->check(CLI::IsMember(words));
        sub.add_option("FILE", file_, "A file, or an object by its alias name (crypto:cert/NAME)")->required();
        sub.add_option("--password-file", password_file_,
                       "File whose first line is the password of an enciphered key or PKCS#12 bundle")
            ->check(CLI::ExistingFile)
            ->option_text("PATH");
        sub.footer("Prints the kind, what the check found (validity period, key type) and, for a refused "
                   "file, the check that failed.");
    }
    status run(const options &opts) override
    {
        int kind = 0;
        for (const auto &k : kinds)
            if (kind_word_ == k.word)
                kind = k.kind;
        const finding f = check(kind);
        if (!f.failed.empty())
            refuse(file_, f.failed);
        if (opts.json)
            print_finding_json(f);
        else
            print_finding_text(f);
        return f.failed.empty() ? status::ok : status::refused;
    }

private:
    finding check(int kind)
    {
        const std::string alias = VYNconfig_crypto_type_stringize_to_fsa(kind);
        if (file_.rfind(alias, 0) == 0)
            return check_name(kind, file_.substr(alias.size()), system_path(kind, file_.substr(alias.size())));
        std::error_code ec;
        if (!fs::is_regular_file(file_, ec))
            return {"", "", "no such file"};
        const linked_root root{kind, file_, "object"};
        if (!root.ok())
            return {"", "", "cannot make a scratch directory"};
        const char *old = std::getenv("VYN_SYSROOT");
        const std::optional<std::string> kept = old ? std::optional<std::string>{old} : std::nullopt;
        ::setenv("VYN_SYSROOT", root.path().c_str(), 1);
        finding f = check_name(kind, "object", file_);
        if (kept)
            ::setenv("VYN_SYSROOT", kept->c_str(), 1);
        else
            ::unsetenv("VYN_SYSROOT");
        return f;
    }

    static std::string system_path(int kind, const std::string &name)
    {
        const char *root = std::getenv("VYN_SYSROOT");
        return std::string(root != nullptr ? root : "") + VYNconfig_crypto_type_stringize(kind) + name;
    }

    // The checks of one kind on the object name (its file is path).
    finding check_name(int kind, const std::string &name, const std::string &path)
    {
        finding f;
        const char *n = name.c_str();
        if (!VYNconfig_crypto_exists(kind, n)) {
            f.failed = "no such file";
            return f;
        }
        int type = 0;
        switch (kind) {
        case VYN_CRYPTO_CERT: {
            int period = -1;
            const int rc = VYNconfig_crypto_cert_is_valid(n, &period);
            if (period >= 0)
                f.validity = period_word(period);
            if (rc == 1)
                f.failed = "not a certificate";
            else if (rc == 3)
                f.failed = "outside its validity period";
            break;
        }
        case VYN_CRYPTO_PUBLIC_KEY:
            if (lh_crypto_public_key_check_format(path.c_str(), &type) == 0)
                f.key_type = key_type_word(type);
            else
                f.failed = "not a public key";
            break;
        case VYN_CRYPTO_DH:
            if (VYNconfig_crypto_dh_is_valid(n) != 0)
                f.failed = "not Diffie-Hellman parameters";
            break;
        case VYN_CRYPTO_TA:
            if (VYNconfig_crypto_ta_is_valid(n) != 0)
                f.failed = "not trust anchors (certificates of CAs)";
            break;
        case VYN_CRYPTO_CRL:
            if (VYNconfig_crypto_crl_is_valid(n) != 0)
                f.failed = "not a revocation list";
            break;
        case VYN_CRYPTO_CSR:
            if (lh_crypto_csr_check_format(path.c_str()) != 0)
                f.failed = "not a signing request with a good signature";
            break;
        case VYN_CRYPTO_PRIVATE_KEY: {
            const std::optional<password> pass = read_password(f);
            if (!f.failed.empty())
                break;
            if (VYNconfig_crypto_private_key_is_valid(n, &type, pass ? &*pass : nullptr) == 0)
                f.key_type = key_type_word(type);
            else
                f.failed = pass ? "not a private key that opens with the password" : "not a private key "
                                                                                      "(an enciphered one needs "
                                                                                      "--password-file)";
            break;
        }
        case VYN_CRYPTO_PFX: {
            const std::optional<password> pass = read_password(f);
            if (f.failed.empty() && VYNconfig_crypto_pfx_is_valid(n, pass ? &*pass : nullptr) != 0)
                f.failed = "not a PKCS#12 bundle that opens with the password";
            break;
        }
        }
        return f;
    }

    // The password of --password-file (its first line), as the library
    // stores it; nothing without the option. A file that cannot be read or
    // a password the library refuses sets f.failed. The clear text is wiped
    // once the record holds it.
    std::optional<password> read_password(finding &f) const
    {
        if (password_file_.empty())
            return std::nullopt;
        std::string clear;
        {
            std::ifstream in{password_file_};
            if (!in || !std::getline(in, clear)) {
                f.failed = "cannot read the password file";
                return std::nullopt;
            }
        }
        if (!clear.empty() && clear.back() == '\r')
            clear.pop_back();
        password p{};
        p.type = VYN_PASSWORD_TYPE_ASCII_TEXT;
        const int rc = VYNconfig_password_parse(clear.c_str(), 0, &p);
        ::explicit_bzero(clear.data(), clear.size());
        if (rc != 0) {
            f.failed = "the password file holds no usable password";
            return std::nullopt;
        }
        return p;
    }

    void print_finding_text(const finding &f) const
    {
        std::printf("kind         %s\nfile         %s\n", kind_word_.c_str(), file_.c_str());
        if (!f.validity.empty())
            std::printf("validity     %s\n", f.validity.c_str());
        if (!f.key_type.empty())
            std::printf("key type     %s\n", f.key_type.c_str());
        std::printf("result       %s\n", f.failed.empty() ? "valid" : ("refused: " + f.failed).c_str());
    }

    void print_finding_json(const finding &f) const
    {
        json_ptr doc{cJSON_CreateObject()};
        cJSON_AddStringToObject(doc.get(), "kind", kind_word_.c_str());
        cJSON_AddStringToObject(doc.get(), "file", file_.c_str());
        cJSON_AddItemToObject(doc.get(), "validity", json_text(f.validity));
        cJSON_AddItemToObject(doc.get(), "key_type", json_text(f.key_type));
        cJSON_AddBoolToObject(doc.get(), "valid", f.failed.empty());
        cJSON_AddItemToObject(doc.get(), "error", json_text(f.failed));
        print_json(doc.get());
    }

    std::string kind_word_, file_, password_file_;
};

} // namespace

std::unique_ptr<command> make_crypto_command()
{
    return std::make_unique<crypto_command>();
}

} // namespace vyn::tool
