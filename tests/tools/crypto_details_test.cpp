// vynconfig crypto shows what a person checks of an object: subject,
// issuer, validity dates, key type and size; a key or bundle that needs a
// password says so; the password itself never shows.
#include "tools/child.hpp"

#include "support/crypto_material.hpp"
#include "support/scratch_dir.hpp"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using strings = std::vector<std::string>;

// Each test gets its own fixture object, and so its own directory and freshly made keys and
// certificates; a file that one test adds cannot disturb another.
class crypto_details : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so a machine without a
        // usable openssl command reports these tests as skipped, not failed.
        if (!vyn::test::make_crypto_material(scratch.path()))
            GTEST_SKIP() << "the openssl command could not make the test's material";
    }
    // Builds the path and nothing more; the file need not exist yet, which lets a test use it to
    // create one.
    std::string at(const char *name) const { return scratch.path() + "/" + name; }
    vyn::test::child_result run(const strings &args) { return vyn::test::run_tool(args, scratch.path()); }

    vyn::test::scratch_dir scratch;
};

TEST_F(crypto_details, text_shows_names_dates_and_the_key)
{
    // Most fragments span several lines, which pins the order of the labels and their column
    // padding as well as the values. The pfx row stops before the date, leaving it open. The
    // old.pem row wants the full details of an expired certificate: being refused does not hide
    // them.
    const struct {
        strings args;
        std::string shown;
    } cases[] = {
        {{"cert", at("old.pem")},
         "subject      CN=leaf\nissuer       CN=vyn-ca\nnot before   2020-01-01T00:00:00Z\n"
         "not after    2020-02-01T00:00:00Z\nvalidity     expired\nkey type     ec\nkey size     256 bits\n"},
        {{"cert", at("future.pem")}, "not before   2099-01-01T00:00:00Z\nnot after    2099-02-01T00:00:00Z\n"},
        {{"cert", at("leaf.der")}, "subject      CN=leaf\nissuer       CN=vyn-ca\n"},
        {{"ta", at("ca.pem")}, "subject      CN=vyn-ca\nissuer       CN=vyn-ca\n"},
        {{"csr", at("leaf.csr")}, "subject      CN=leaf\nkey type     ec\nkey size     256 bits\n"},
        {{"private-key", at("rsa.key")}, "key type     rsa\nkey size     1024 bits\n"},
        {{"private-key", at("leaf.enc.key"), "--password-file", at("pw")}, "key type     ec\nkey size     256 bits\n"},
        {{"public-key", at("leaf.pub")}, "key type     ec\nkey size     256 bits\n"},
        {{"pfx", at("leaf.p12"), "--password-file", at("pw")},
         "subject      CN=leaf\nissuer       CN=vyn-ca\nnot before   "},
    };
    for (const auto &c : cases) {
        strings args = {"crypto"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const vyn::test::child_result r = run(args);
        // The exit status is left unchecked here, because old.pem and future.pem are refused with
        // status 1 while their details are still printed.
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.args[0] << " " << c.args[1] << "\n" << r.out << r.err;
    }
}

TEST_F(crypto_details, json_has_every_key_with_null_where_the_object_has_none)
{
    // The parsed tree holds its own copies of the strings, so the tool's output may go away once
    // this returns. The unique_ptr frees the tree with cJSON_Delete, and holds null when the
    // output was not JSON.
    const auto doc_of = [&](const strings &args) {
        strings all = {"--json", "crypto"};
        all.insert(all.end(), args.begin(), args.end());
        return std::unique_ptr<cJSON, decltype(&cJSON_Delete)>{cJSON_Parse(run(all).out.c_str()), cJSON_Delete};
    };
    const char *keys[] = {"kind",     "file",     "subject",  "issuer", "not_before",
                          "not_after", "validity", "key_type", "key_bits", "valid"};
    const auto cert = doc_of({"cert", at("old.pem")});
    const auto dh = doc_of({"dh", at("dh.pem")});
    // Stop here if either output did not parse; otherwise each key below would be reported as
    // absent and hide the real cause.
    ASSERT_TRUE(cert && dh);
    for (const char *key : keys) {
        // This asks whether the key is present, and a key whose value is null passes. The last
        // loop of the test then checks which ones are null for the dh object.
        EXPECT_TRUE(cJSON_HasObjectItem(cert.get(), key)) << key;
        EXPECT_TRUE(cJSON_HasObjectItem(dh.get(), key)) << key;
    }
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(cert.get(), "not_after")), "2020-02-01T00:00:00Z");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(cert.get(), "issuer")), "CN=vyn-ca");
    // The size must be a JSON number: for a string such as "256" cJSON_GetNumberValue gives NaN,
    // which equals nothing.
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(cert.get(), "key_bits")), 256);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(cert.get(), "error")), "outside its validity period");
    // cJSON_IsNull is false for an absent member, so this needs the key itself with an explicit
    // null.
    for (const char *key : {"subject", "not_before", "validity", "key_type", "key_bits"})
        EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(dh.get(), key))) << key;
}

TEST_F(crypto_details, an_enciphered_key_or_bundle_without_its_password_asks_for_one)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream{at("wrong")} << "not-the-password\n";
    // Three kinds of refusal are kept apart: no password given, a password that does not fit, and
    // a file of another kind. For leaf.pem the reason names the kind and does not ask for a
    // password, though none was given.
    const struct {
        strings args;
        std::string reason;
    } cases[] = {
        {{"private-key", at("leaf.enc.key")}, "needs a password: --password-file"},
        {{"pfx", at("leaf.p12")}, "needs a password: --password-file"},
        {{"private-key", at("leaf.enc.key"), "--password-file", at("wrong")},
         "the password of --password-file does not open it"},
        {{"pfx", at("leaf.p12"), "--password-file", at("wrong")}, "the password of --password-file does not open it"},
        {{"private-key", at("leaf.pem")}, "not a private key"},
        {{"pfx", at("leaf.pem")}, "not a PKCS#12 bundle"},
    };
    for (const auto &c : cases) {
        strings args = {"crypto"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const vyn::test::child_result r = run(args);
        EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.args[1];
        // Standard error must be this one line exactly, while the same reason also appears in the
        // result line on standard output.
        EXPECT_EQ(r.err, "vynconfig: " + c.args[1] + ": " + c.reason + "\n");
        EXPECT_NE(r.out.find("result       refused: " + c.reason + "\n"), std::string::npos) << r.out;
    }
    // With the password the details show, never the password.
    for (const strings &args : {strings{"crypto", "pfx", at("leaf.p12"), "--password-file", at("pw")},
                                strings{"--json", "crypto", "private-key", at("leaf.enc.key"), "--password-file", at("pw")}}) {
        const vyn::test::child_result r = run(args);
        // Success shows that the password was really used; without it, its absence from the output
        // would prove little.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find(vyn::test::crypto_password), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find(vyn::test::crypto_password), std::string::npos) << r.err;
    }
}

// A name longer than its field is cut between characters, marked, and
// still UTF-8 text.
TEST_F(crypto_details, a_long_subject_is_cut_between_characters)
{
    // Each unit holds 60 characters of two bytes, 120 bytes in all. That stays within the 64
    // characters X.520 allows for an OU, so length has to come from several units.
    std::string subject, unit(60 * 2, '\0');
    // The step of 2 overwrites the zero bytes pair by pair with the UTF-8 form of one accented
    // letter.
    for (std::size_t i = 0; i < unit.size(); i += 2)
        unit.replace(i, 2, "\xc3\xa9");
    // Six units make more than 720 bytes, far beyond the 255 that the subject may show.
    for (int i = 0; i < 6; ++i)
        subject += "/OU=" + unit;
    // One day of validity keeps the certificate current during the test, so the tool exits with 0
    // and any failure below concerns the cut.
    ASSERT_TRUE(vyn::test::openssl(scratch.path(), {"req", "-x509", "-utf8", "-key", "leaf.key", "-out", "long.pem",
                                                   "-days", "1", "-subj", subject + "/CN=long"}));
    const vyn::test::child_result r = run({"--json", "crypto", "cert", at("long.pem")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> doc{cJSON_Parse(r.out.c_str()), cJSON_Delete};
    const char *shown = cJSON_GetStringValue(cJSON_GetObjectItem(doc.get(), "subject"));
    // This must be an ASSERT, since building a std::string from a null pointer is undefined.
    ASSERT_NE(shown, nullptr) << r.out;
    const std::string text = shown;
    EXPECT_LE(text.size(), 255u);
    // The name is shown in reverse order, so the CN given last comes first and survives the cut.
    EXPECT_TRUE(text.starts_with("CN=long,OU=\xc3\xa9")) << text;
    // The dots take 3 of the 255 bytes and leave 252. The second unit's text starts at offset 135,
    // which leaves 117 bytes: 58 whole characters and one odd byte. A plain cut by bytes would
    // therefore leave half a character before the dots.
    EXPECT_TRUE(text.ends_with("\xc3\xa9...")) << text;
}

} // namespace
