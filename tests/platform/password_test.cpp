// The password stand-in: the key file made on first use (once, even by
// processes that start together), the cipher's contract (same length,
// deterministic per key, reversible), its output for a stored key on every
// byte order, and real SHA-512 crypt hashes.
//
// The key is read once per process, so every case that needs a key runs in
// a child process with a system root of its own.
#include "support/hostile_files.hpp"
#include "support/platform_support.hpp"

#include "support/alloc_fail.hpp"
#include "passwd.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using vyn::test::temp_root;

namespace {

constexpr const char *key_file = "/etc/vyn/password.key";

std::string hex(const unsigned char *p, size_t n)
{
    std::string out;
    char pair[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", p[i]);
        out += pair;
    }
    return out;
}

std::vector<unsigned char> unhex(const std::string &text)
{
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return out;
}

// Enciphers plain, deciphers the result back, and answers
// "<ciphertext hex>|<deciphered text>", or "failed".
std::string round_trip(const std::string &plain)
{
    std::vector<unsigned char> cipher(plain.size()), back(plain.size());
    const auto *in = reinterpret_cast<const unsigned char *>(plain.data());
    if (passwd_des_encrypt(in, plain.size(), cipher.data()) != 0 ||
        passwd_des_decrypt(cipher.data(), cipher.size(), back.data()) != 0)
        return "failed";
    return hex(cipher.data(), cipher.size()) + "|" + std::string(back.begin(), back.end());
}

// A child process that waits for the end of the pipe go (when given), runs
// body with VYN_SYSROOT=root and hands back what body answers.
class child {
public:
    child(const char *root, std::function<std::string()> body, const int *go = nullptr)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            char byte;
            if (go != nullptr) {
                ::close(go[1]);
                (void)::read(go[0], &byte, 1); // returns when the parent closes its end
            }
            ::setenv("VYN_SYSROOT", root, 1);
            const std::string answer = body();
            (void)::write(fds[1], answer.data(), answer.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    // What the child answered; empty when it failed.
    std::string answer()
    {
        std::string text;
        char buf[512];
        for (ssize_t n; out_ >= 0 && (n = ::read(out_, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        if (out_ >= 0)
            ::close(out_);
        out_ = -1;
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return {};
        return text;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

std::string in_child(const char *root, std::function<std::string()> body)
{
    return child{root, std::move(body)}.answer();
}

} // namespace

TEST(password_key, is_created_on_first_use_private_and_kept_for_later_processes)
{
    const temp_root root;
    const std::string first = in_child(root.c_str(), [] { return round_trip("s3cret pass"); });
    ASSERT_NE(first.find('|'), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.find('|') + 1), "s3cret pass");
    EXPECT_EQ(first.find('|'), 2 * std::strlen("s3cret pass")) << "the same length out";

    struct stat st {};
    ASSERT_EQ(::stat(root.path(key_file).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 48);

    // A later process reads the same key; another device has another key.
    EXPECT_EQ(in_child(root.c_str(), [] { return round_trip("s3cret pass"); }), first);
    const temp_root other;
    const std::string elsewhere = in_child(other.c_str(), [] { return round_trip("s3cret pass"); });
    EXPECT_NE(elsewhere, first);
    EXPECT_EQ(elsewhere.substr(elsewhere.find('|')), first.substr(first.find('|')));
}

TEST(password_key, made_by_processes_starting_together_is_one_key)
{
    const temp_root root;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<child> racers;
    for (int i = 0; i < 8; ++i)
        racers.emplace_back(root.c_str(), [] { return round_trip("same for all"); }, go);
    ::close(go[1]); // every child starts now
    ::close(go[0]);
    std::vector<std::string> answers;
    for (child &c : racers)
        answers.push_back(c.answer());
    for (const std::string &a : answers) {
        EXPECT_NE(a, "failed");
        EXPECT_EQ(a, answers.front());
    }
    // The key file and nothing else: no temporary file is left behind.
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(root.path("/etc/vyn")))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"password.key"});
}

TEST(password_key, that_is_unusable_fails_every_call_and_is_left_alone)
{
    const temp_root root;
    root.write(key_file, "too short");
    EXPECT_EQ(in_child(root.c_str(), [] { return round_trip("x"); }), "failed");
    std::ifstream in(root.path(key_file));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "too short");
}

// Nothing but a regular file of the key's size is a key file: whatever else
// stands at its name fails at once (a FIFO does not hang the call) and is
// neither replaced nor followed.
TEST(password_key, that_is_not_a_regular_file_fails_at_once_and_stays)
{
    for (const auto &h : vyn::test::hostile_files(48, std::string(48, 'k'))) {
        SCOPED_TRACE(h.what);
        const temp_root root;
        std::filesystem::create_directories(root.path("/etc/vyn"));
        h.make(root.path(key_file));
        EXPECT_EQ(in_child(root.c_str(), [] { return round_trip("x"); }), "failed");
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(root.path("/etc/vyn")))
            names.push_back(e.path().filename().string());
        EXPECT_TRUE(names.size() == 1 || (names.size() == 2 && std::filesystem::is_symlink(root.path(key_file))))
            << "nothing made beside it";
    }
}

// A key file deployed to a device, a password enciphered with it on the
// build machine, and the same password in its full 72-byte field: the
// stored values decipher to the same bytes on every byte order, and
// enciphering gives them back (as `openssl enc -aes-256-cfb8` does with
// that key and vector).
TEST(password_cipher, deciphers_values_stored_on_another_byte_order)
{
    std::string key;
    for (int i = 0; i < 48; ++i)
        key += static_cast<char>(i * 37 + 11);
    const std::string plain = "R0uter-Passw0rd!";
    std::string full = plain;
    full.resize(72, '\0');
    const struct {
        const std::string &plain;
        const char *stored;
    } cases[] = {
        {plain, "107674E76D28B342E7398057ECAD4E20"},
        {full, "107674E76D28B342E7398057ECAD4E2061847A260224D4D657C3A21303EE6587FCE79FF26C47EEAD98BC46B2FBB8A2C6838598A8A137069C0B86C3DEFE3AF0EDD6130B4097C84311"},
    };
    const temp_root root;
    root.write(key_file, key);
    for (const auto &c : cases) {
        const std::vector<unsigned char> stored = unhex(c.stored);
        ASSERT_EQ(stored.size(), c.plain.size());
        const std::string got = in_child(root.c_str(), [&] {
            std::vector<unsigned char> back(stored.size());
            if (passwd_des_decrypt(stored.data(), stored.size(), back.data()) != 0)
                return std::string("failed");
            return std::string(back.begin(), back.end()) + "|" + round_trip(c.plain);
        });
        EXPECT_EQ(got, c.plain + "|" + c.stored + "|" + c.plain);
    }
}

// Each thread keys its contexts once and sets only the initial vector per
// call: every call, in any order of lengths and directions and in any
// thread, must give what the first call of a fresh process gives.
TEST(password_cipher, each_call_starts_from_the_initial_vector_in_every_thread)
{
    const temp_root root;
    const std::string texts[] = {"a", "s3cret pass", std::string(72, 'x'), "s3cret pass", "a"};
    std::vector<std::string> fresh;
    for (const std::string &t : texts)
        fresh.push_back(in_child(root.c_str(), [&] { return round_trip(t); }));
    const std::string got = in_child(root.c_str(), [&] {
        std::string all;
        for (const std::string &t : texts)
            all += round_trip(t) + "\n";
        std::thread other([&] {
            for (const std::string &t : texts)
                all += round_trip(t) + "\n";
        });
        other.join();
        return all;
    });
    std::string want;
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string &f : fresh)
            want += f + "\n";
    EXPECT_EQ(got, want);
}

// A thread's first call keeps its contexts for later calls: with memory
// failing at each allocation in turn, the call fails or succeeds (never ends
// the process), and the thread's end frees what it kept.
TEST(password_cipher, a_threads_first_call_without_memory_fails_cleanly)
{
    const temp_root root;
    const std::string got = in_child(root.c_str(), [] {
        const std::string want = round_trip("s3cret pass"); // the key is made and read
        std::string all;
        for (long n = 1; n <= 64; ++n) {
            std::thread fresh([&] {
                unsigned char out[11];
                vyn::test::alloc_fail::arm(n);
                const int rc = passwd_des_encrypt(reinterpret_cast<const unsigned char *>("s3cret pass"), 11, out);
                vyn::test::alloc_fail::disarm();
                if (rc != 0 && rc != -1)
                    all += "bad result;";
                if (rc == 0 && round_trip("s3cret pass") != want)
                    all += "wrong text;";
            });
            fresh.join();
        }
        return all.empty() ? std::string("ok") : all;
    });
    EXPECT_EQ(got, "ok");
}

TEST(password_cipher, refuses_null_and_leaves_nothing_to_do_for_no_bytes)
{
    unsigned char byte = 'a';
    EXPECT_EQ(passwd_des_encrypt(nullptr, 1, &byte), -1);
    EXPECT_EQ(passwd_des_decrypt(&byte, 1, nullptr), -1);
    EXPECT_EQ(passwd_des_encrypt(&byte, 0, &byte), 0);
    EXPECT_EQ(byte, 'a');
}

TEST(password_hash, is_a_salted_sha512_crypt_hash_that_checks_the_password)
{
    char a[128], b[128];
    ASSERT_EQ(passwd_encrypt_password_sha512("letmein", a, sizeof a), 0);
    ASSERT_EQ(passwd_encrypt_password_sha512("letmein", b, sizeof b), 0);
    const std::string hash = a;
    ASSERT_EQ(hash.rfind("$6$", 0), 0u) << hash;
    const size_t salt_end = hash.find('$', 3);
    EXPECT_EQ(salt_end, 3u + 16u);
    EXPECT_EQ(hash.size(), salt_end + 1 + 86);
    EXPECT_STRNE(a, b) << "each hash has a salt of its own";

    // The hash, given back as the setting, hashes the password to itself.
    struct crypt_data data {};
    EXPECT_STREQ(crypt_r("letmein", a, &data), a);
    EXPECT_STRNE(crypt_r("letmeout", a, &data), a);
}

TEST(password_hash, that_does_not_fit_fails_with_an_empty_buffer)
{
    char small[64];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(passwd_encrypt_password_sha512("letmein", small, sizeof small), -1);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(passwd_encrypt_password_sha512(nullptr, small, sizeof small), -1);
}
