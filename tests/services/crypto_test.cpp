// Crypto object files: kinds and their directories, existence, and the
// validity checks on real certificates, keys, revocation lists, DH
// parameters and PKCS#12 bundles that the openssl command makes for the
// test (no key material is kept in the tree).
#include "alloc_fail.hpp"
#include "emulation.hpp"
#include "capture.hpp"
#include "crypto_material.hpp"
#include "hostile_files.hpp"
#include "scratch_dir.hpp"

#include <vynconfig/services/crypto.h>

#include "lh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using vyn::test::outcome;
using vyn::test::scoped_env;
using vyn::test::scratch_dir;
using strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The closing slash matters: a kind's directory is appended directly, and the scratch root is put
// directly in front.
const std::string crypto_dir = "/mnt/net_fs/mnt/config/etc/crypto/";

// The material, made once for all tests: a CA, a leaf it signs (current,
// expired and not yet valid), the leaf's key plain and enciphered, its
// public key, request and PKCS#12 bundle, a revocation list and DH
// parameters. Laid out in the kinds' directories below root().
class crypto_files : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since making keys and parameters is slow work
    // to repeat. Its outcome is left in made_, which SetUp reads before each test.
    static void SetUpTestSuite()
    {
        root_ = new scratch_dir;
        const std::string work = root_->path() + "/work";
        fs::create_directories(work);
        if (!vyn::test::make_crypto_material(work)) {
            made_ = false;
            return;
        }
        // Each pair is the target below the crypto directory, then the source in the work
        // directory. Some files are put under the wrong kind on purpose, such as a key in cert/
        // and the leaf certificate in dh/, crl/ and private-key/, to give the checks something
        // readable but of another kind.
        const std::vector<std::pair<std::string, std::string>> placed = {
            {"cert/ca.pem", "ca.pem"},       {"cert/leaf.pem", "leaf.pem"},     {"cert/leaf.der", "leaf.der"},
            {"cert/old.pem", "old.pem"},     {"cert/future.pem", "future.pem"}, {"cert/key.pem", "leaf.key"},
            {"private-key/leaf.key", "leaf.key"}, {"private-key/leaf.enc.key", "leaf.enc.key"},
            {"private-key/rsa.key", "rsa.key"},   {"private-key/leaf.pem", "leaf.pem"},
            {"public-key/leaf.pub", "leaf.pub"},  {"dh/dh.pem", "dh.pem"}, {"dh/leaf.pem", "leaf.pem"},
            {"ta/ca.pem", "ca.pem"},         {"ta/leaf.pem", "leaf.pem"},       {"crl/ca.crl", "ca.crl"},
            {"crl/leaf.pem", "leaf.pem"},    {"pfx/leaf.p12", "leaf.p12"},      {"csr/leaf.csr", "leaf.csr"},
        };
        for (const auto &[to, from] : placed) {
            const fs::path target = root_->path() + crypto_dir + to;
            // copy_file does not make parent directories, and a directory that an earlier pair
            // already made is no error here.
            fs::create_directories(target.parent_path());
            fs::copy_file(work + "/" + from, target);
        }
        // Set after the last copy, so leaving this function early in any way keeps the tests
        // skipped.
        made_ = true;
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }
    // Skipping has to happen here: a skip in SetUp keeps the test body from running, so no test
    // meets a half-filled directory.
    void SetUp() override
    {
        if (!made_)
            GTEST_SKIP() << "the openssl command could not make the test's material";
    }

    // Gives the full path that the lh_crypto_ helpers take. The VYNconfig_ checks take a bare name
    // instead and find the directory from the kind and VYN_SYSROOT.
    static std::string file(const std::string &kind_and_name) { return root_->path() + crypto_dir + kind_and_name; }

    // Static because googletest builds a new fixture object for each test, while the material has
    // to outlive them all until TearDownTestSuite.
    static inline scratch_dir *root_ = nullptr;
    static inline bool made_ = false;
    // Built with each fixture object and undone with it, so the VYNconfig_ checks look below the
    // scratch directory for the length of one test.
    scoped_env sysroot{"VYN_SYSROOT", root_ != nullptr ? root_->c_str() : ""};
};

} // namespace

TEST(crypto_kinds, each_kind_has_its_directory_and_alias)
{
    // Kind 9 is the odd one: it has a directory, but its alias is "unknown" and its directory does
    // not parse back to a kind.
    const struct {
        int kind;
        const char *dir, *alias;
    } cases[] = {
        {1, "cert/", "crypto:cert/"},       {2, "private-key/", "crypto:private-key/"},
        {3, "public-key/", "crypto:public-key/"}, {4, "dh/", "crypto:dh/"},
        {5, "ta/", "crypto:ta/"},           {6, "crl/", "crypto:crl/"},
        {7, "pfx/", "crypto:pfx/"},         {8, "csr/", "crypto:csr/"},
        {9, "pki_server/", "unknown"},
    };
    // Capturing starts before the loop because the parse of kind 9's directory already writes one
    // of the two lines expected at the end.
    log_capture log;
    for (const auto &c : cases) {
        const std::string dir = crypto_dir + c.dir;
        EXPECT_EQ(VYNconfig_crypto_type_stringize(c.kind), dir);
        EXPECT_STREQ(VYNconfig_crypto_type_stringize_to_fsa(c.kind), c.alias);
        // For kinds 1 to 8 parsing undoes stringizing; 0 is the answer for a directory that is not
        // recognised.
        EXPECT_EQ(VYNconfig_crypto_type_parse(dir.c_str()), c.kind == 9 ? 0 : c.kind);
    }
    EXPECT_STREQ(VYNconfig_crypto_type_stringize(0), "unknown");
    EXPECT_STREQ(VYNconfig_crypto_type_stringize_to_fsa(10), "unknown");
    // A null directory gives 0 without a line, which is why the list below has two entries for
    // three failed parses.
    EXPECT_EQ(VYNconfig_crypto_type_parse(nullptr), 0);
    // The comparison includes the closing slash, so the certificate directory without it is
    // unknown.
    EXPECT_EQ(VYNconfig_crypto_type_parse("/mnt/net_fs/mnt/config/etc/crypto/cert"), 0);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_crypto_type_parse> unknown crypto type: "
        "'/mnt/net_fs/mnt/config/etc/crypto/pki_server/'",
        "%VYN_CONFIG-E-ERR: <VYNconfig_crypto_type_parse> unknown crypto type: '/mnt/net_fs/mnt/config/etc/crypto/cert'",
    }));
}

TEST_F(crypto_files, existence_is_checked_in_the_kinds_directory)
{
    // The same name stands in cert/ and private-key/ but not in public-key/, so the answers show
    // that the kind picks the directory.
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_CERT, "leaf.pem"), 1);
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_PRIVATE_KEY, "leaf.pem"), 1);
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_PUBLIC_KEY, "leaf.pem"), 0);
    // This path leads to a file that is really there, yet the answer is 0: a name may not step out
    // of its kind's directory.
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_CERT, "../private-key/leaf.key"), 0);
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_CERT, ".."), 0);
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_CERT, nullptr), 0);
    EXPECT_EQ(VYNconfig_crypto_exists(0, "leaf.pem"), 0);
    // Linux allows 255 bytes in one file name, so no file can have this name; the check must
    // answer 0 and not fail in some other way.
    EXPECT_EQ(VYNconfig_crypto_exists(VYN_CRYPTO_CERT, std::string(800, 'a').c_str()), 0);

    // The record starts empty. Its pos is the offset in text at which the next message goes, so a
    // new record needs pos at 0.
    crypto_check_error err{};
    const int root = 0;
    EXPECT_EQ(VYNconfig_crypto_check_existence(&root, nullptr, "leaf.key", VYN_CRYPTO_PRIVATE_KEY, &err), 0);
    // No name means that there is nothing to look for, which counts as success and not as a
    // missing file.
    EXPECT_EQ(VYNconfig_crypto_check_existence(&root, nullptr, nullptr, VYN_CRYPTO_PRIVATE_KEY, &err), 0);
    EXPECT_EQ(VYNconfig_crypto_check_existence(&root, nullptr, "gone.key", VYN_CRYPTO_PRIVATE_KEY, &err), -1);
    EXPECT_STREQ(err.text, "crypto:private-key/gone.key doesn't exist");
    // After a message pos stands on the terminator, ready for another message to be appended.
    EXPECT_EQ(err.pos, std::strlen(err.text));
    // A full record keeps its end and its terminator.
    err.pos = sizeof err.text - 5;
    EXPECT_EQ(VYNconfig_crypto_check_existence(&root, nullptr, "gone.key", VYN_CRYPTO_PRIVATE_KEY, &err), -1);
    // Five bytes were left: four take the start of the message and the last takes the terminator,
    // so pos stops at the size minus one.
    EXPECT_EQ(err.pos, sizeof err.text - 1);
    EXPECT_EQ(err.text[sizeof err.text - 1], '\0');
    // Here pos already stands on the last byte. The missing file must still be reported by the
    // return value although no text fits any more.
    EXPECT_EQ(VYNconfig_crypto_check_existence(&root, nullptr, "gone.key", VYN_CRYPTO_PRIVATE_KEY, &err), -1);
    // Capturing starts only now, so the list below holds just the lines of the two calls with a
    // null pointer.
    log_capture log;
    EXPECT_EQ(VYNconfig_crypto_check_existence(nullptr, nullptr, "x", VYN_CRYPTO_CERT, &err), -1);
    EXPECT_EQ(VYNconfig_crypto_check_existence(&root, nullptr, "x", VYN_CRYPTO_CERT, nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_crypto_check_existence:N> PTR_IS_NULL: root",
        "<vyn_test(4242):VYNconfig_crypto_check_existence:N> PTR_IS_NULL: err",
    }));
}

TEST_F(crypto_files, certificates_are_read_and_their_validity_period_told)
{
    // The codes separate the cases: 0 is a current certificate, 3 one that was read but is outside
    // its period, 1 a file that is no certificate and 2 a missing file. Code 3 covers both ends of
    // the period, so only the period value tells expired from not yet valid.
    const struct {
        const char *name;
        int rc, period;
    } cases[] = {
        {"leaf.pem", 0, LH_CRYPTO_CERT_CURRENT},      {"leaf.der", 0, LH_CRYPTO_CERT_CURRENT},
        {"ca.pem", 0, LH_CRYPTO_CERT_CURRENT},        {"old.pem", 3, LH_CRYPTO_CERT_EXPIRED},
        {"future.pem", 3, LH_CRYPTO_CERT_NOT_YET_VALID}, {"key.pem", 1, -1},
        {"missing.pem", 2, -1},
    };
    for (const auto &c : cases) {
        // Starting from -1 shows that the period is left alone when no certificate could be read.
        int period = -1;
        EXPECT_EQ(VYNconfig_crypto_cert_is_valid(c.name, &period), c.rc) << c.name;
        EXPECT_EQ(period, c.period) << c.name;
    }
    log_capture log;
    // A null name, an overlong name and a name with a directory step each give 1 and one line. The
    // last of them leads to a good certificate and is refused for its form alone.
    EXPECT_EQ(VYNconfig_crypto_cert_is_valid(nullptr, nullptr), 1);
    EXPECT_EQ(VYNconfig_crypto_cert_is_valid(std::string(790, 'c').c_str(), nullptr), 1);
    EXPECT_EQ(VYNconfig_crypto_cert_is_valid("../cert/leaf.pem", nullptr), 1);
    EXPECT_EQ(log.texts().size(), 3u);
}

TEST_F(crypto_files, each_kind_accepts_only_its_own_files)
{
    EXPECT_EQ(VYNconfig_crypto_crl_is_valid("ca.crl"), 0);
    // The revocation list check tells a file of another kind (1) from one it could not check (-1).
    // The DH check below gives -1 for both.
    EXPECT_EQ(VYNconfig_crypto_crl_is_valid("leaf.pem"), 1);
    EXPECT_EQ(VYNconfig_crypto_crl_is_valid("missing.crl"), -1);
    EXPECT_EQ(VYNconfig_crypto_dh_is_valid("dh.pem"), 0);
    EXPECT_EQ(VYNconfig_crypto_dh_is_valid("leaf.pem"), -1);
    EXPECT_EQ(VYNconfig_crypto_dh_is_valid("missing.pem"), -1);
    EXPECT_EQ(VYNconfig_crypto_ta_is_valid("ca.pem"), 0);
    // The leaf is a sound certificate, but that is not enough to be accepted as a trust anchor.
    EXPECT_EQ(VYNconfig_crypto_ta_is_valid("leaf.pem"), -1);
    EXPECT_EQ(VYNconfig_crypto_private_key_and_cert_match("leaf.key", "leaf.pem"), 0);
    EXPECT_EQ(VYNconfig_crypto_private_key_and_cert_match("leaf.key", "ca.pem"), -1);
    // The pair differs in key type as well, an RSA key against a certificate with an EC key, and
    // the certificate is in DER form; the answer is a plain mismatch.
    EXPECT_EQ(VYNconfig_crypto_private_key_and_cert_match("rsa.key", "leaf.der"), -1);
    EXPECT_EQ(VYNconfig_crypto_cert_check_ca_sign("leaf.pem", "ca.pem"), 0);
    // The expired certificate passes because this check looks at the signature and not at the
    // period.
    EXPECT_EQ(VYNconfig_crypto_cert_check_ca_sign("old.pem", "ca.pem"), 0);
    // The order of the arguments counts: the certificate comes first and its signer second. The
    // last case shows that the leaf did not sign itself.
    EXPECT_EQ(VYNconfig_crypto_cert_check_ca_sign("ca.pem", "leaf.pem"), -1);
    EXPECT_EQ(VYNconfig_crypto_cert_check_ca_sign("leaf.pem", "leaf.pem"), -1);
    log_capture log;
    EXPECT_EQ(VYNconfig_crypto_private_key_and_cert_match(nullptr, "leaf.pem"), -1);
    EXPECT_EQ(VYNconfig_crypto_cert_check_ca_sign("leaf.pem", nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_crypto_private_key_and_cert_match:N> PTR_IS_NULL: private_key_name",
        "<vyn_test(4242):VYNconfig_crypto_cert_check_ca_sign:N> PTR_IS_NULL: ca_name",
    }));
}

TEST_F(crypto_files, the_helpers_tell_key_types_and_open_with_the_right_password_only)
{
    // One variable serves several calls, so the change from EC to RSA shows that the helper writes
    // the type anew.
    int type = 0;
    EXPECT_EQ(lh_crypto_private_key_is_valid(file("private-key/leaf.key").c_str(), &type, nullptr), 0);
    EXPECT_EQ(type, LH_CRYPTO_KEY_EC);
    EXPECT_EQ(lh_crypto_private_key_is_valid(file("private-key/rsa.key").c_str(), &type, nullptr), 0);
    EXPECT_EQ(type, LH_CRYPTO_KEY_RSA);
    // An enciphered key fails alike with no password and with a wrong one; the caller cannot tell
    // the two apart from the result.
    const std::string enc = file("private-key/leaf.enc.key");
    EXPECT_EQ(lh_crypto_private_key_is_valid(enc.c_str(), &type, nullptr), -1);
    EXPECT_EQ(lh_crypto_private_key_is_valid(enc.c_str(), &type, "wrong"), -1);
    EXPECT_EQ(lh_crypto_private_key_is_valid(enc.c_str(), &type, "s3cret-pass"), 0);
    EXPECT_EQ(lh_crypto_private_key_is_valid(file("private-key/leaf.pem").c_str(), &type, nullptr), -1);
    EXPECT_EQ(lh_crypto_public_key_check_format(file("public-key/leaf.pub").c_str(), &type), 0);
    EXPECT_EQ(type, LH_CRYPTO_KEY_EC);
    EXPECT_EQ(lh_crypto_public_key_check_format(file("cert/leaf.pem").c_str(), &type), -1);
    const std::string pfx = file("pfx/leaf.p12");
    EXPECT_EQ(lh_crypto_pfx_is_valid(pfx.c_str(), "s3cret-pass"), 0);
    EXPECT_EQ(lh_crypto_pfx_is_valid(pfx.c_str(), "wrong"), -1);
    EXPECT_EQ(lh_crypto_pfx_is_valid(pfx.c_str(), nullptr), -1);
    // PKCS#12 bundles are DER data too, so this file has the right encoding but the wrong
    // structure, and it must still be refused.
    EXPECT_EQ(lh_crypto_pfx_is_valid(file("cert/leaf.der").c_str(), nullptr), -1);
    EXPECT_EQ(lh_crypto_csr_check_format(file("csr/leaf.csr").c_str()), 0);
    EXPECT_EQ(lh_crypto_csr_check_format(file("cert/leaf.pem").c_str()), -1);
    EXPECT_EQ(lh_crypto_cert_is_valid(nullptr, nullptr), -1);
}

namespace {

// Turns a clear password into the record form that the VYNconfig_ checks take. The check inside is
// an EXPECT because googletest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
password stored(const char *clear)
{
    password p{};
    p.type = VYN_PASSWORD_TYPE_ASCII_TEXT;
    EXPECT_EQ(VYNconfig_password_parse(clear, 0, &p), 0);
    return p;
}

} // namespace

TEST_F(crypto_files, keys_and_bundles_open_with_the_password_of_their_record)
{
    const password right = stored(vyn::test::crypto_password), wrong = stored("not-it");
    // Code 0 means the key opened, 1 that it did not and 2 that the file is missing. The expected
    // type is 0 wherever the key did not open, which is the value set before the call. The last
    // row leads to a good key in cert/ and is refused for its name.
    const struct {
        const char *name;
        const password *pass;
        int rc, type;
    } keys[] = {
        {"leaf.key", nullptr, 0, LH_CRYPTO_KEY_EC},     {"rsa.key", nullptr, 0, LH_CRYPTO_KEY_RSA},
        {"leaf.enc.key", &right, 0, LH_CRYPTO_KEY_EC},  {"leaf.enc.key", &wrong, 1, 0},
        {"leaf.enc.key", nullptr, 1, 0},                {"leaf.pem", nullptr, 1, 0},
        {"missing.key", nullptr, 2, 0},                 {"../cert/key.pem", nullptr, 1, 0},
    };
    log_capture log;
    for (const auto &k : keys) {
        int type = 0;
        EXPECT_EQ(VYNconfig_crypto_private_key_is_valid(k.name, &type, k.pass), k.rc) << k.name;
        EXPECT_EQ(type, k.type) << k.name;
    }
    EXPECT_EQ(VYNconfig_crypto_pfx_is_valid("leaf.p12", &right), 0);
    EXPECT_EQ(VYNconfig_crypto_pfx_is_valid("leaf.p12", &wrong), -1);
    // The bundle is protected, so having no record fails just as the wrong password does.
    EXPECT_EQ(VYNconfig_crypto_pfx_is_valid("leaf.p12", nullptr), -1);
    EXPECT_EQ(VYNconfig_crypto_pfx_is_valid("missing.p12", &right), -1);
    // A record that cannot be deciphered gives no password, and says so.
    password broken = right;
    // The copy differs from the working record only in its type, so the failure must come from the
    // record and not from the password or the file.
    broken.type = 7;
    int type = 0;
    // Drops the lines of the checks above, so that what is read next comes from the three calls
    // that follow.
    log.clear();
    EXPECT_EQ(VYNconfig_crypto_private_key_is_valid("leaf.enc.key", &type, &broken), 1);
    EXPECT_EQ(VYNconfig_crypto_private_key_is_valid(nullptr, &type, nullptr), 1);
    EXPECT_EQ(VYNconfig_crypto_private_key_is_valid("leaf.key", nullptr, nullptr), 1);
    const strings lines = log.texts();
    // Needed before taking the last three lines, as stepping back from the end of a shorter list
    // would be undefined. Only the tail is compared, so the first call may write other lines
    // before these.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(strings(lines.end() - 3, lines.end()), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_crypto_private_key_is_valid> VYNconfig_password_stringize_to_ascii failed",
        "<vyn_test(4242):VYNconfig_crypto_private_key_is_valid:N> PTR_IS_NULL: name",
        "<vyn_test(4242):VYNconfig_crypto_private_key_is_valid:N> PTR_IS_NULL: key_type",
    }));
    // No line holds the password.
    for (const auto &l : log.texts())
        EXPECT_EQ(l.find(vyn::test::crypto_password), std::string::npos) << l;
}

// Whatever stands at an object's name that is not a regular file is refused
// at once with a line (a FIFO does not hang the check), and a link is not
// followed even to a good certificate.
TEST_F(crypto_files, what_is_not_a_regular_file_is_refused_without_waiting)
{
    // The certificate's full text goes to the maker of the hostile files, so that a link can point
    // at content that would pass if it were followed.
    std::ifstream good_pem{file("cert/leaf.pem")};
    const std::string good{std::istreambuf_iterator<char>(good_pem), {}};
    for (const auto &h : vyn::test::hostile_files(64u << 20, good)) {
        SCOPED_TRACE(h.what);
        // A previous round may have left a directory, a link or a special file at this name.
        // remove_all clears them all and accepts that nothing is there in the first round.
        fs::remove_all(file("cert/hostile.pem"));
        h.make(file("cert/hostile.pem"));
        log_capture log;
        int period = -1;
        const int rc = VYNconfig_crypto_cert_is_valid("hostile.pem", &period);
        EXPECT_EQ(period, -1);
        // Such a link never resolves, so the existence check answers first with 2 and the file is
        // not opened. The expectations on the line below do not apply to it.
        if (std::string{h.what} == "a link to itself") {
            EXPECT_EQ(rc, 2) << "not there to the existence check";
            continue;
        }
        EXPECT_EQ(rc, 1);
        // An ASSERT, because the next two lines index the first entry.
        ASSERT_EQ(log.texts().size(), 1u);
        EXPECT_TRUE(log.texts()[0].starts_with("%VYN_PLATFORM-E-ERR: <lh_crypto> ")) << log.texts()[0];
        // Only the start and the end are compared, since the path between them begins with the
        // scratch directory, which varies.
        EXPECT_TRUE(log.texts()[0].ends_with("/cert/hostile.pem: " + h.reason)) << log.texts()[0];
    }
    fs::remove_all(file("cert/hostile.pem"));
    // The name the link pointed to lies beside it and has to go as well; remove does not complain
    // when it is absent.
    fs::remove(file("cert/hostile.pem.real"));
}

// Every check with each of its allocations failing in turn (OpenSSL's own
// allocations go through the interposed malloc too): a run gives the check's
// answer or its failure to check, never another verdict: a current
// certificate is never "expired", a good revocation list never "not a
// revocation list", a good file never "not of its kind". Run in a process of
// its own (services_crypto_alloc_sweep), after each check has run once, so
// that OpenSSL's start-up allocations are behind it.
TEST_F(crypto_files, DISABLED_checks_under_failing_allocations_give_their_answer_or_no_answer)
{
    // The paths are built here as strings that outlive the table, and the lambdas only take their
    // c_str(). The helper calls thus build no paths of their own while allocations are failing.
    const auto at = [](const char *kind_and_name) { return file(kind_and_name); };
    const std::string pfx = at("pfx/leaf.p12"), pub = at("public-key/leaf.pub"), csr = at("csr/leaf.csr");
    const std::string key = at("private-key/leaf.key"), leaf = at("cert/leaf.pem"), ca = at("cert/ca.pem");
    const std::string dh_leaf = at("dh/leaf.pem");
    // Each row gives the result with enough memory and the one result allowed when memory runs
    // out. The two must differ, or the sweep could not tell an answer from a failure.
    const struct {
        const char *what;
        std::function<int()> call;
        int answer, failure;
    } checks[] = {
        {"current certificate", [] { int p = -1; const int rc = VYNconfig_crypto_cert_is_valid("leaf.pem", &p);
                                     // The code alone would hide a wrong period. 99 is neither
                                     // this row's answer (0) nor its failure (1), so a success
                                     // with the wrong period is counted as a wrong verdict.
                                     return rc == 0 && p != LH_CRYPTO_CERT_CURRENT ? 99 : rc; }, 0, 1},
        {"expired certificate", [] { int p = -1; const int rc = VYNconfig_crypto_cert_is_valid("old.pem", &p);
                                     // An expired certificate and a future one share code 3, so
                                     // each row also insists on its own period value.
                                     return rc == 3 && p != LH_CRYPTO_CERT_EXPIRED ? 99 : rc; }, 3, 1},
        {"future certificate", [] { int p = -1; const int rc = VYNconfig_crypto_cert_is_valid("future.pem", &p);
                                    return rc == 3 && p != LH_CRYPTO_CERT_NOT_YET_VALID ? 99 : rc; }, 3, 1},
        {"private key", [] { int t = 0; return VYNconfig_crypto_private_key_is_valid("leaf.key", &t, nullptr); }, 0, 1},
        {"revocation list", [] { return VYNconfig_crypto_crl_is_valid("ca.crl"); }, 0, -1},
        {"not a revocation list", [] { return VYNconfig_crypto_crl_is_valid("leaf.pem"); }, 1, -1},
        {"DH parameters", [] { return VYNconfig_crypto_dh_is_valid("dh.pem"); }, 0, -1},
        {"trust anchor", [] { return VYNconfig_crypto_ta_is_valid("ca.pem"); }, 0, -1},
        {"key of the certificate", [] { return VYNconfig_crypto_private_key_and_cert_match("leaf.key", "leaf.pem"); }, 0, -1},
        {"signed by the CA", [] { return VYNconfig_crypto_cert_check_ca_sign("leaf.pem", "ca.pem"); }, 0, -1},
        {"helper: public key", [&] { int t = 0; return lh_crypto_public_key_check_format(pub.c_str(), &t); }, 0,
         LH_CRYPTO_CHECK_FAILED},
        {"helper: signing request", [&] { return lh_crypto_csr_check_format(csr.c_str()); }, 0, LH_CRYPTO_CHECK_FAILED},
        {"helper: bundle", [&] { return lh_crypto_pfx_is_valid(pfx.c_str(), vyn::test::crypto_password); }, 0,
         LH_CRYPTO_CHECK_FAILED},
        {"helper: not DH parameters", [&] { return lh_crypto_dh_check_format(dh_leaf.c_str()); }, -1,
         LH_CRYPTO_CHECK_FAILED},
        {"helper: key and certificate", [&] { return lh_crypto_private_key_and_cert_match(key.c_str(), leaf.c_str()); },
         0, LH_CRYPTO_CHECK_FAILED},
        {"helper: CA signature", [&] { return lh_crypto_cert_check_ca_sign(leaf.c_str(), ca.c_str()); }, 0,
         LH_CRYPTO_CHECK_FAILED},
    };
    log_capture log;
    // This round without failures also proves the expected answers; sweeping a check that is wrong
    // to begin with would tell nothing, hence the ASSERT.
    for (const auto &c : checks)
        ASSERT_EQ(c.call(), c.answer) << c.what;
    for (const auto &c : checks) {
        SCOPED_TRACE(c.what);
        // The bundle's key derivation makes thousands of allocations, each a
        // whole run of the check; under the emulator that takes many minutes.
        if (vyn::test::under_emulation() && std::string_view{c.what} == "helper: bundle")
            continue;
        // The sweep calls this repeatedly and needs one of three outcomes for each run.
        vyn::test::alloc_sweep([&] {
            const int rc = c.call();
            // For the certificate offered as a revocation list, 1 is the answer and -1 the
            // permitted failure, while 0 would be wrong. For the file that holds no DH parameters,
            // -1 is itself the answer, so that helper needs a separate code for a failed check.
            return rc == c.answer ? outcome::succeeded : rc == c.failure ? outcome::failed : outcome::wrong;
        });
    }
}
