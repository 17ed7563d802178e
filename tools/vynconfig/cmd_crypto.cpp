// vynconfig crypto: the library's validity checks on one crypto object
// file, of the kind named by its alias word.
//
// FILE is a path, or an object by its alias name ("crypto:cert/ca.pem") in
// the crypto directories below the system root. A path is checked through a
// private scratch system root that holds just that file (hard-linked, or
// copied when it is on another file system), so both go through the same
// library calls; the library reads no file through a symbolic link. What a
// person checks of the object (names, validity dates, key type and size)
// comes from the helper library's reader. A password only ever comes from
// --password-file and is never printed.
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
#include <string_view>
#include <vector>

namespace vyn::tool {
namespace {

namespace fs = std::filesystem;

// Turns a kind word and a file argument into one library check and prints what came of it as text
// or JSON. crypto_command takes the options, and its run maps the word to a number through the
// kinds table and hands over to check. That settles where the object lives, using a linked_root
// and a changed VYN_SYSROOT for a plain path, and check_name picks the library call for the kind.
// The outcome travels back in a finding, whose failed text alone decides the printed result and
// the returned status.
struct kind_word {
    const char *word;
    int kind;
};
// A new row also needs a case in check_name: the switch there has no default, so a kind without
// one would leave failed empty and be printed as valid.
constexpr kind_word kinds[] = {
    {"cert", VYN_CRYPTO_CERT}, {"private-key", VYN_CRYPTO_PRIVATE_KEY}, {"public-key", VYN_CRYPTO_PUBLIC_KEY},
    {"dh", VYN_CRYPTO_DH},     {"ta", VYN_CRYPTO_TA},                   {"crl", VYN_CRYPTO_CRL},
    {"pfx", VYN_CRYPTO_PFX},   {"csr", VYN_CRYPTO_CSR},
};

// An unlisted type still counts as a good key, since callers test the library's result first; it
// only shows as "other".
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
    std::string validity, failed;
    lh_crypto_details details{};
};

finding refused_finding(const char *reason)
{
    finding f;
    f.failed = reason;
    return f;
}

// The object the helper library reads the details of, for a kind (0: none).
int details_object(int kind)
{
    switch (kind) {
    case VYN_CRYPTO_CERT:
    case VYN_CRYPTO_TA: return LH_CRYPTO_OBJECT_CERT;
    case VYN_CRYPTO_PRIVATE_KEY: return LH_CRYPTO_OBJECT_PRIVATE_KEY;
    case VYN_CRYPTO_PUBLIC_KEY: return LH_CRYPTO_OBJECT_PUBLIC_KEY;
    case VYN_CRYPTO_CSR: return LH_CRYPTO_OBJECT_CSR;
    case VYN_CRYPTO_PFX: return LH_CRYPTO_OBJECT_PFX;
    default: return 0;
    }
}

// The clear text of a password record for one helper call, wiped when it
// goes; empty (no password) without a record.
class clear_password {
public:
    explicit clear_password(const password *p)
    {
        if (p != nullptr && VYNconfig_password_stringize_to_ascii(p, text_, sizeof text_) != 0)
            ::explicit_bzero(text_, sizeof text_);
        given_ = p != nullptr;
    }
    ~clear_password() { ::explicit_bzero(text_, sizeof text_); }
    clear_password(const clear_password &) = delete;
    clear_password &operator=(const clear_password &) = delete;
    const char *get() const { return given_ ? text_ : nullptr; }

private:
    char text_[VYN_PASSWORD_PLAIN_MAX + 1] = "";
    bool given_ = false;
};

// A private scratch system root holding the kind's directory with one file
// in it, removed with its scope.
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
        // The file itself, not a link the path may be (link(2) would link
        // the link).
        const fs::path real = fs::canonical(file, ec);
        if (ec)
            return;
        fs::create_hard_link(real, dir / name, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(real, dir / name, ec);
        }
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
        sub.footer("Prints the kind, the subject, issuer and validity dates of a certificate, the key's type "
                   "and size and, for a refused file, the check that failed.");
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
            return refused_finding("no such file");
        const linked_root root{kind, file_, "object"};
        if (!root.ok())
            return refused_finding("cannot make a scratch directory");
        const char *old = std::getenv("VYN_SYSROOT");
        const std::optional<std::string> kept = old ? std::optional<std::string>{old} : std::nullopt;
        ::setenv("VYN_SYSROOT", root.path().c_str(), 1);
        // The details are read from the scratch root's file too: the helper
        // library reads no file through a link, and the path may be one.
        finding f = check_name(kind, "object", system_path(kind, "object"));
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

    // The checks of one kind on the object name (its file is path), then
    // the details of an object that was read.
    finding check_name(int kind, const std::string &name, const std::string &path)
    {
        finding f;
        const char *n = name.c_str();
        if (!VYNconfig_crypto_exists(kind, n)) {
            f.failed = "no such file";
            return f;
        }
        const std::optional<password> pass = kind == VYN_CRYPTO_PRIVATE_KEY || kind == VYN_CRYPTO_PFX
                                                 ? read_password(f)
                                                 : std::nullopt;
        if (!f.failed.empty())
            return f;
        const bool read = library_check(kind, n, path, pass ? &*pass : nullptr, f);
        const clear_password clear{pass ? &*pass : nullptr};
        const int object = details_object(kind);
        const int rc = object != 0 ? lh_crypto_details_get(path.c_str(), object, clear.get(), &f.details) : -1;
        if (rc != 0)
            f.details = lh_crypto_details{};
        if (!read && rc == LH_CRYPTO_NEEDS_PASSWORD)
            f.failed = pass ? "the password of --password-file does not open it" : "needs a password: --password-file";
        return f;
    }

    // The library's check of one kind (the helper library's where the
    // library has none); false when the file is not an object of the kind
    // at all, f.failed set whenever it is refused.
    bool library_check(int kind, const char *n, const std::string &path, const password *pass, finding &f) const
    {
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
            return rc != 1;
        }
        case VYN_CRYPTO_PUBLIC_KEY:
            return refused_unless(lh_crypto_public_key_check_format(path.c_str(), nullptr) == 0, "not a public key", f);
        case VYN_CRYPTO_DH:
            return refused_unless(VYNconfig_crypto_dh_is_valid(n) == 0, "not Diffie-Hellman parameters", f);
        case VYN_CRYPTO_TA:
            return refused_unless(VYNconfig_crypto_ta_is_valid(n) == 0, "not trust anchors (certificates of CAs)", f);
        case VYN_CRYPTO_CRL:
            return refused_unless(VYNconfig_crypto_crl_is_valid(n) == 0, "not a revocation list", f);
        case VYN_CRYPTO_CSR:
            return refused_unless(lh_crypto_csr_check_format(path.c_str()) == 0,
                                  "not a signing request with a good signature", f);
        case VYN_CRYPTO_PRIVATE_KEY: {
            int type = 0;
            return refused_unless(VYNconfig_crypto_private_key_is_valid(n, &type, pass) == 0, "not a private key", f);
        }
        case VYN_CRYPTO_PFX:
            return refused_unless(VYNconfig_crypto_pfx_is_valid(n, pass) == 0, "not a PKCS#12 bundle", f);
        default: return false;
        }
    }

    static bool refused_unless(bool accepted, const char *reason, finding &f)
    {
        if (!accepted)
            f.failed = reason;
        return accepted;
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
            // An empty file fails in getline and counts as unreadable, while a file with just a
            // newline gives an empty password for the library to judge.
            std::ifstream in{password_file_};
            if (!in || !std::getline(in, clear)) {
                f.failed = "cannot read the password file";
                return std::nullopt;
            }
        }
        // getline strips only the newline, so a line "abc" ended by CRLF is read as 4 characters
        // and cut back to 3 here.
        if (!clear.empty() && clear.back() == '\r')
            clear.pop_back();
        password p{};
        p.type = VYN_PASSWORD_TYPE_ASCII_TEXT;
        const int rc = VYNconfig_password_parse(clear.c_str(), 0, &p);
        ::explicit_bzero(clear.data(), clear.size());
        // Tested after the wipe, so that a refused password does not skip it.
        if (rc != 0) {
            f.failed = "the password file holds no usable password";
            return std::nullopt;
        }
        return p;
    }

    // The values shown of an object, in order: the text label, the JSON key
    // and the text ("" where the object has none; key_bits is a number in
    // JSON).
    struct shown {
        const char *label, *key;
        std::string text;
    };
    static std::vector<shown> shown_values(const finding &f)
    {
        const lh_crypto_details &d = f.details;
        return {{"subject", "subject", d.subject},
                {"issuer", "issuer", d.issuer},
                {"not before", "not_before", d.not_before},
                {"not after", "not_after", d.not_after},
                {"validity", "validity", f.validity},
                {"key type", "key_type", d.key_type != 0 ? key_type_word(d.key_type) : ""},
                {"key size", "key_bits", d.key_bits > 0 ? std::to_string(d.key_bits) : ""}};
    }

    void print_finding_text(const finding &f) const
    {
        std::printf("kind         %s\nfile         %s\n", kind_word_.c_str(), file_.c_str());
        for (const shown &v : shown_values(f))
            if (!v.text.empty())
                std::printf("%-13s%s%s\n", v.label, v.text.c_str(), v.key == std::string_view{"key_bits"} ? " bits" : "");
        std::printf("result       %s\n", f.failed.empty() ? "valid" : ("refused: " + f.failed).c_str());
    }

    // Every key is there, null where the object has no such value.
    void print_finding_json(const finding &f) const
    {
        json_ptr doc{cJSON_CreateObject()};
        cJSON *o = doc.get();
        cJSON_AddStringToObject(o, "kind", kind_word_.c_str());
        cJSON_AddStringToObject(o, "file", file_.c_str());
        for (const shown &v : shown_values(f)) {
            if (v.text.empty())
                cJSON_AddNullToObject(o, v.key);
            else if (v.key == std::string_view{"key_bits"})
                cJSON_AddNumberToObject(o, v.key, f.details.key_bits);
            else
                cJSON_AddStringToObject(o, v.key, v.text.c_str());
        }
        cJSON_AddBoolToObject(o, "valid", f.failed.empty());
        if (f.failed.empty())
            cJSON_AddNullToObject(o, "error");
        else
            cJSON_AddStringToObject(o, "error", f.failed.c_str());
        print_json(o);
    }

    std::string kind_word_, file_, password_file_;
};

} // namespace

std::unique_ptr<command> make_crypto_command()
{
    return std::make_unique<crypto_command>();
}

} // namespace vyn::tool
