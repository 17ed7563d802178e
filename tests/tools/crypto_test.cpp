// vynconfig crypto: crypto object files by path and by alias name.
#include "tools/tool.hpp"

#include "support/crypto_material.hpp"

namespace {

using namespace vyn::tool_test;

TEST_F(vynconfig, crypto_checks_files_of_each_kind)
{
    // The fixture is shared with tests that need no crypto files, so each test here makes the
    // material itself and skips from its own body when that fails.
    if (!vyn::test::make_crypto_material(dir.string()))
        GTEST_SKIP() << "the openssl command could not make the test's material";
    const auto at = [&](const char *name) { return (dir / name).string(); };
    // A path given on the command line may be a link: the file it names is checked.
    fs::create_symlink(dir / "leaf.pem", dir / "leaf-link.pem");
    // The member out is a fragment to look for, and an empty one matches any output, which suits
    // rows where just the status and the reason count. leaf.pem is a good certificate, so when dh,
    // ta or csr refuse it, the cause is its kind and not a damaged file; ta refuses it because it
    // is not a CA. The row with ca.cnf uses a file that holds something other than the password,
    // to get the reason for a wrong one.
    const struct {
        strings args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"crypto", "cert", at("leaf.pem")}, 0, "validity     current\nkey type     ec\nkey size     256 bits\nresult       valid\n", ""},
        {{"crypto", "cert", at("leaf-link.pem")}, 0, "validity     current\nkey type     ec\nkey size     256 bits\nresult       valid\n", ""},
        {{"crypto", "cert", at("leaf.der")}, 0, "result       valid\n", ""},
        {{"crypto", "cert", at("old.pem")}, 1,
         "validity     expired\nkey type     ec\nkey size     256 bits\nresult       refused: outside its validity period\n",
         "outside its validity period\n"},
        {{"crypto", "cert", at("future.pem")}, 1, "validity     not yet valid\n", "outside its validity period\n"},
        {{"crypto", "cert", at("leaf.key")}, 1, "refused: not a certificate\n", "not a certificate\n"},
        {{"crypto", "public-key", at("leaf.pub")}, 0, "key type     ec\n", ""},
        {{"crypto", "dh", at("dh.pem")}, 0, "result       valid\n", ""},
        {{"crypto", "dh", at("leaf.pem")}, 1, "", "not Diffie-Hellman parameters\n"},
        {{"crypto", "ta", at("ca.pem")}, 0, "result       valid\n", ""},
        {{"crypto", "ta", at("leaf.pem")}, 1, "", "not trust anchors (certificates of CAs)\n"},
        {{"crypto", "crl", at("ca.crl")}, 0, "result       valid\n", ""},
        {{"crypto", "csr", at("leaf.csr")}, 0, "result       valid\n", ""},
        {{"crypto", "csr", at("leaf.pem")}, 1, "", "not a signing request with a good signature\n"},
        {{"crypto", "crl", at("missing.crl")}, 1, "refused: no such file\n", "no such file\n"},
        {{"crypto", "private-key", at("rsa.key")}, 0, "key type     rsa\n", ""},
        {{"crypto", "private-key", at("leaf.enc.key"), "--password-file", at("pw")}, 0, "key type     ec\n", ""},
        {{"crypto", "private-key", at("leaf.enc.key")}, 1, "",
         "needs a password: --password-file\n"},
        {{"crypto", "private-key", at("leaf.enc.key"), "--password-file", at("ca.cnf")}, 1, "",
         "the password of --password-file does not open it\n"},
        {{"crypto", "pfx", at("leaf.p12"), "--password-file", at("pw")}, 0, "result       valid\n", ""},
        {{"crypto", "pfx", at("leaf.p12")}, 1, "", "needs a password: --password-file\n"},
    };
    for (const auto &c : cases) {
        const result r = run(c.args);
        // Every row has a kind and a path after "crypto", so both indexes exist. The trace names
        // them in any failure reported below.
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        expect_exit(r, c.status, c.err);
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        // Checked on both streams for each row, including those that open an object with the right
        // password file.
        EXPECT_EQ(r.out.find(vyn::test::crypto_password), std::string::npos);
        EXPECT_EQ(r.err.find(vyn::test::crypto_password), std::string::npos);
    }
    // The password never comes from the command line.
    EXPECT_EQ(run({"crypto", "pfx", at("leaf.p12"), "--password", vyn::test::crypto_password}).status, 2);
}

TEST_F(vynconfig, crypto_reads_objects_by_alias_name_in_the_sysroot)
{
    if (!vyn::test::make_crypto_material(dir.string()))
        GTEST_SKIP() << "the openssl command could not make the test's material";
    // An alias such as crypto:cert/ca.pem stands for the file ca.pem in this directory under the
    // sysroot, so the test builds the same tree inside its own directory.
    const fs::path certs = dir / "root/mnt/net_fs/mnt/config/etc/crypto/cert";
    fs::create_directories(certs);
    fs::copy_file(dir / "ca.pem", certs / "ca.pem");
    // The alias is resolved below --sysroot; without that option the tool would not look in the
    // tree made here.
    const result r = run({"--sysroot", (dir / "root").string(), "--json", "crypto", "cert", "crypto:cert/ca.pem"});
    // The output is parsed next, so a failed run stops here and shows the tool's own message.
    ASSERT_EQ(r.status, 0) << r.err;
    const json_doc j{r.out};
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"validity"})), "current");
    EXPECT_TRUE(cJSON_IsTrue(j.at({"valid"})));
    const result gone = run({"--sysroot", (dir / "root").string(), "crypto", "cert", "crypto:cert/gone.pem"});
    // An alias with no file behind it is refused input, status 1, not a usage error.
    EXPECT_EQ(gone.status, 1);
    // A name that leaves its directory is no object.
    const result out = run({"--sysroot", (dir / "root").string(), "crypto", "cert", "crypto:cert/../cert/ca.pem"});
    // The path cert/../cert/ca.pem would lead to a file that exists, so this refusal has to come
    // from the form of the name and not from a failed lookup.
    EXPECT_EQ(out.status, 1);
    // The file exists and is a good certificate, so the status 2 comes from "key", which is not a
    // kind the command knows.
    const result usage = run({"crypto", "key", (dir / "ca.pem").string()});
    EXPECT_EQ(usage.status, 2);
}

TEST_F(vynconfig, crypto_leaves_no_scratch_directory_behind)
{
    if (!vyn::test::make_crypto_material(dir.string()))
        GTEST_SKIP() << "the openssl command could not make the test's material";
    // TMPDIR points the tool at a directory that starts empty and that nothing else writes to, so
    // whatever is found there afterwards was left by the tool.
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    // The empty braces stand for no standard input; the environment follows them.
    EXPECT_EQ(run({"crypto", "cert", (dir / "leaf.pem").string()}, {}, {"TMPDIR=" + tmp.string()}).status, 0);
    // A certificate given as a crl is refused. Cleaning up must work on this path as well as after
    // a success, so both runs come before the check.
    EXPECT_EQ(run({"crypto", "crl", (dir / "leaf.pem").string()}, {}, {"TMPDIR=" + tmp.string()}).status, 1);
    // One check serves both runs, because what either leaves behind would still be there.
    EXPECT_TRUE(fs::is_empty(tmp));
    // The file checked is only linked to, never changed or removed.
    EXPECT_TRUE(fs::is_regular_file(dir / "leaf.pem"));
}

} // namespace
