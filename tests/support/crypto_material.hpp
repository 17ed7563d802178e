// Crypto material for tests, made at test time with the openssl command
// (started with argv, no shell): nothing secret is kept in the tree.
//
//   if (!vyn::test::make_crypto_material(dir)) GTEST_SKIP() << ...;
//
// makes in dir: ca.key, ca.pem (a CA), leaf.key, leaf.csr and the leaf
// certificates it signs: leaf.pem (current, also as leaf.der), old.pem
// (expired), future.pem (not yet valid); leaf.pub, leaf.enc.key (leaf.key
// enciphered with the password in pw), rsa.key, ca.crl, dh.pem, and leaf.p12
// (leaf.key and leaf.pem under the password in pw).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

extern char **environ;

namespace vyn::test {

inline constexpr const char *crypto_password = "s3cret-pass";

// Runs openssl with args in dir (argv, no shell, output dropped); true when
// it exits with 0.
inline bool openssl(const std::string &dir, std::vector<std::string> args)
{
    args.insert(args.begin(), "openssl");
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool make_crypto_material(const std::string &work)
{
    const auto write_file = [](const std::string &path, const std::string &text) { std::ofstream{path} << text; };
    write_file(work + "/ca.cnf", "[ca]\ndefault_ca = vyn\n[vyn]\ndatabase = index.txt\ncrlnumber = crlnumber\n"
                     "new_certs_dir = .\ncertificate = ca.pem\nprivate_key = ca.key\nserial = serial\n"
                     "default_md = sha256\ndefault_crl_days = 30\npolicy = any\nunique_subject = no\n"
                     "[any]\ncommonName = supplied\n");
    write_file(work + "/index.txt", "");
    write_file(work + "/crlnumber", "01\n");
    write_file(work + "/serial", "01\n");
    write_file(work + "/pw", crypto_password);
    const std::vector<std::vector<std::string>> steps = {
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key",
         "-out", "ca.pem", "-days", "30", "-subj", "/CN=vyn-ca"},
        {"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "leaf.key",
         "-out", "leaf.csr", "-subj", "/CN=leaf"},
        {"ca", "-batch", "-config", "ca.cnf", "-in", "leaf.csr", "-out", "leaf.pem", "-days", "10", "-notext"},
        {"ca", "-batch", "-config", "ca.cnf", "-in", "leaf.csr", "-out", "old.pem", "-startdate",
         "20200101000000Z", "-enddate", "20200201000000Z", "-notext"},
        {"ca", "-batch", "-config", "ca.cnf", "-in", "leaf.csr", "-out", "future.pem", "-startdate",
         "20990101000000Z", "-enddate", "20990201000000Z", "-notext"},
        {"ca", "-batch", "-config", "ca.cnf", "-gencrl", "-out", "ca.crl"},
        {"x509", "-in", "leaf.pem", "-outform", "DER", "-out", "leaf.der"},
        {"pkey", "-in", "leaf.key", "-pubout", "-out", "leaf.pub"},
        {"pkey", "-in", "leaf.key", "-aes256", "-passout", "file:pw", "-out", "leaf.enc.key"},
        {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", "rsa.key"},
        {"genpkey", "-genparam", "-algorithm", "DH", "-pkeyopt", "dh_param:ffdhe2048", "-out", "dh.pem"},
        {"pkcs12", "-export", "-inkey", "leaf.key", "-in", "leaf.pem", "-out", "leaf.p12", "-passout", "file:pw"},
    };
    for (const auto &step : steps)
        if (!openssl(work, step))
            return false;
    return true;
}

} // namespace vyn::test
