// Passwords and hashes: both password types through their stored form and
// back, the full-length form, a value stored with a known key, the check
// before a password is accepted, the JSON members, and the hashes. Every
// test asserts at its end that no captured line carried a clear password,
// its hex digits or the key.
#include "capture.hpp"
#include "scratch_dir.hpp"

#include <vynconfig/values.h>

#include <cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using strings = std::vector<std::string>;

namespace {

// The key every password test runs with (the key is read once per process):
// a deployed key file in a system root of the test's own.
std::string test_key()
{
    std::string key;
    // A fixed pattern, so that the stored values written out further down can be compared digit by
    // digit. The cast keeps the low byte: i = 7 gives 270, which becomes 14. Changing the formula
    // or the length invalidates those values.
    for (int i = 0; i < 48; ++i)
        key += static_cast<char>(i * 37 + 11);
    return key;
}

// GoogleTest runs an environment's SetUp before the first test. A fixture would be too late or too
// often for a key that is read once, as whichever test came first would fix it for the rest.
class key_root : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The directories must exist before the stream opens, since an ofstream does not create
        // them and would fail without a word.
        std::filesystem::create_directories(dir_.path() + "/etc/vyn");
        // The temporary stream closes at the end of this statement, so the key is complete on disk
        // before VYN_SYSROOT points at it. Binary mode keeps its bytes unchanged.
        std::ofstream(dir_.path() + "/etc/vyn/password.key", std::ios::binary) << test_key();
        ::setenv("VYN_SYSROOT", dir_.c_str(), 1);
    }

private:
    // A member, so that the directory lasts as long as the environment and not just for the length
    // of SetUp.
    vyn::test::scratch_dir dir_;
};
// The initialiser runs before main starts the tests, which is what registers the environment.
// GoogleTest then owns the object, so nothing here deletes it; the pointer itself is not used.
[[maybe_unused]] const auto *const key_env = ::testing::AddGlobalTestEnvironment(new key_root);

std::string hex_of(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned: with a signed char, one of 0x80 or more would give a
    // negative index into digits.
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0xf];
    }
    return out;
}

std::string lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each test names the secrets it uses; at its end, no captured line may
// hold one, nor its hex digits in either case, nor the key's.
class passwords : public ::testing::Test {
protected:
    // Call it with the clear text as it could appear in a line. An empty string must not be
    // passed, because it is found in any line and would fail the test.
    void secret(const std::string &s) { secrets_.push_back(s); }

    void TearDown() override
    {
        // The first 16 digits stand for the key's first 8 bytes, enough to notice a dump of the
        // key even if it is cut short. They are looked for in tests that name no secret, too.
        std::vector<std::string> hidden{hex_of(test_key()).substr(0, 16)};
        for (const std::string &s : secrets_) {
            hidden.push_back(s);
            hidden.push_back(hex_of(s));
            hidden.push_back(lower(hex_of(s)));
        }
        for (const auto &line : log.lines())
            for (const std::string &h : hidden)
                EXPECT_EQ(line.text.find(h), std::string::npos) << "a line shows a secret: " << line.text;
    }

    // The error and check lines (the hex helpers add debug lines).
    strings errors() const
    {
        strings out;
        for (const auto &line : log.lines())
            if (line.level <= 3)
                out.push_back(vyn::test::normalised(line.text));
        return out;
    }

    // Belongs to the fixture, so it captures from before the test body and still holds its lines
    // when TearDown searches them.
    log_capture log;

private:
    std::vector<std::string> secrets_;
};

// A record of the given type whose other bytes are filled with 0xa5 instead of zeros. A parser
// that forgets the terminator or writes before it fails then shows up, which a zeroed record could
// hide.
password typed(uint32_t type)
{
    password p;
    std::memset(&p, 0xa5, sizeof p);
    p.type = type;
    return p;
}

std::string ascii_of(const password &p)
{
    // A failed print returns a marker that matches none of the expected texts, so the comparison
    // in the test reports it.
    char buf[VYN_PASSWORD_STORED_MAX + 1];
    return VYNconfig_password_stringize_to_ascii(&p, buf, sizeof buf) == 0 ? buf : "<failed>";
}

std::string hex_text_of(const password &p)
{
    // Two bytes more than for the plain text, for the leading 0x.
    char buf[2 + VYN_PASSWORD_STORED_MAX + 1];
    return VYNconfig_password_stringize_to_hex(&p, buf, sizeof buf) == 0 ? buf : "<failed>";
}

using json_ptr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
// Owns the parsed tree and frees it with cJSON_Delete. Functions under test get the bare pointer
// through get(), so the json_ptr must outlive the call.
json_ptr parsed_json(const char *text)
{
    return json_ptr(cJSON_Parse(text), &cJSON_Delete);
}
std::string printed(const cJSON *item)
{
    // cJSON allocates the printed text and the caller has to free it. The unformatted print adds
    // no blanks, so results can be compared as exact strings.
    const std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(item), &cJSON_free);
    return text.get();
}

// Longer than the 72 characters that a stored password keeps, so that cutting can be tested.
const std::string long_text(80, 'q');

} // namespace

TEST_F(passwords, type_words_read_and_print_both_ways)
{
    EXPECT_EQ(VYNconfig_password_type_parse("ascii-text"), 1);
    EXPECT_EQ(VYNconfig_password_type_parse("hexadecimal"), 2);
    EXPECT_EQ(VYNconfig_password_type_parse("plain"), 0);
    // 0 is what the parser returns for an unknown word and 7 is outside the known types. Both
    // print as "unknown" without logging: the one expected line comes from parsing "plain".
    for (const uint32_t type : {0u, 1u, 2u, 7u}) {
        const password p = typed(type);
        const char *word = VYNconfig_password_type_stringize(&p);
        EXPECT_STREQ(word, type == 1 ? "ascii-text" : type == 2 ? "hexadecimal" : "unknown");
    }
    EXPECT_EQ(log.texts(), strings{"%VYN_CONFIG-E-ERR: <VYNconfig_password_type_parse> unknown password type: 'plain'"});
}

TEST_F(passwords, clear_passwords_are_stored_enciphered_and_print_back)
{
    // Stored text has two hex digits per byte, so "s3cret" takes 12. The full-length form of an
    // ASCII password takes 144 digits for 72 bytes whatever the input, and 80 characters are cut
    // to 72. Hexadecimal input keeps its own length even through the full-length call, and its 0x
    // is optional.
    const struct {
        uint32_t type;
        const char *text;
        bool full_len;
        size_t stored_len;
        std::string ascii;
        std::string hex;
    } cases[] = {
        {1, "s3cret", false, 12, "s3cret", "0x733363726574"},
        {1, "s3cret", true, 144, "s3cret", "0x733363726574"},
        {1, long_text.c_str(), false, 144, long_text.substr(0, 72), "0x" + lower(hex_of(long_text.substr(0, 72)))},
        {1, long_text.c_str(), true, 144, long_text.substr(0, 72), "0x" + lower(hex_of(long_text.substr(0, 72)))},
        {2, "0x414243", false, 12, "ABC", "0x414243"},
        {2, "414243", false, 12, "ABC", "0x414243"},
        {2, "0x616263", true, 12, "abc", "0x616263"},
    };
    for (const auto &c : cases) {
        // Names what the password prints back as, which for hexadecimal input is the text behind
        // the digits.
        secret(c.ascii);
        SCOPED_TRACE(std::string(c.text) + (c.full_len ? " full" : ""));
        password p = typed(c.type);
        const auto parse = c.full_len ? VYNconfig_password_parse_full_len : VYNconfig_password_parse;
        ASSERT_EQ(parse(c.text, 0, &p), 0);
        const std::string stored = VYNconfig_password_get_encrypted_key(&p);
        EXPECT_EQ(stored.size(), c.stored_len);
        EXPECT_EQ(VYNconfig_password_len(&p), static_cast<int>(c.stored_len));
        EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos) << stored;
        // The ciphertext must not contain the password's own digits, a check that the round trip
        // below would pass without.
        EXPECT_EQ(stored.find(hex_of(c.ascii)), std::string::npos) << "stored in the clear";
        EXPECT_EQ(VYNconfig_password_is_valid(&p), 1);
        EXPECT_EQ(ascii_of(p), c.ascii);
        EXPECT_EQ(hex_text_of(p), c.hex);

        // The stored value read back as such is the same record.
        password again = typed(c.type);
        // The 1 says the text is already enciphered, so it is taken over and not enciphered again.
        // The ordinary parser also reads back the 144-digit form.
        ASSERT_EQ(VYNconfig_password_parse(stored.c_str(), 1, &again), 0);
        EXPECT_EQ(VYNconfig_password_cmp(&again, &p), 0);
    }
    EXPECT_EQ(errors(), strings{});
}

TEST_F(passwords, stored_with_a_known_key_are_the_same_on_every_byte_order)
{
    secret("R0uter-Passw0rd!");
    // Expected digits for the key from test_key(). Enciphering is repeatable, without anything
    // random per value, and the full-length form begins with the same 32 digits as the short one.
    // A change to cipher, key use or padding shows here, and would leave configurations already
    // saved unreadable.
    const struct {
        bool full_len;
        const char *stored;
    } cases[] = {
        {false, "107674E76D28B342E7398057ECAD4E20"},
        {true, "107674E76D28B342E7398057ECAD4E2061847A260224D4D657C3A21303EE6587FCE79FF26C47EEAD98BC46B2FBB8A2C"
               "6838598A8A137069C0B86C3DEFE3AF0EDD6130B4097C84311"},
    };
    for (const auto &c : cases) {
        password p = typed(1);
        const auto parse = c.full_len ? VYNconfig_password_parse_full_len : VYNconfig_password_parse;
        ASSERT_EQ(parse("R0uter-Passw0rd!", 0, &p), 0);
        EXPECT_STREQ(p.encrypted_key, c.stored);
        // The other direction: a value written earlier must still decipher, not just match what is
        // written now.
        password stored = typed(1);
        ASSERT_EQ(VYNconfig_password_parse(c.stored, 1, &stored), 0);
        EXPECT_EQ(ascii_of(stored), "R0uter-Passw0rd!");
    }
}

TEST_F(passwords, that_cannot_be_stored_fail_with_their_line_and_leave_the_record)
{
    // 146 digits are 73 bytes, one more than a password may have.
    const std::string too_many_digits(146, 'A');
    const std::string too_long_stored(VYN_PASSWORD_STORED_MAX + 1, 'A');
    // The type is checked even for text that is already enciphered, as the second case shows. An
    // empty password and a bare 0x are refused because nothing would be left to encipher.
    const struct {
        uint32_t type;
        const char *text;
        int enciphered;
        strings lines;
    } cases[] = {
        {0, "x", 0, {"<VYNconfig_password_parse> unknown password type: '0'"}},
        {3, "x", 1, {"<VYNconfig_password_parse> unknown password type: '3'"}},
        {1, "", 0, {"<VYNconfig_password_parse> can't encrypt password", "<VYNconfig_password_parse> can't encrypt ascii"}},
        {2, "0x", 0, {"<VYNconfig_password_parse> can't encrypt password", "<VYNconfig_password_parse> can't encrypt hex"}},
        {2, too_many_digits.c_str(), 0,
         {"<VYNconfig_password_parse> can't encrypt password", "<VYNconfig_password_parse> can't encrypt hex"}},
        {1, too_long_stored.c_str(), 1, {"<VYNconfig_password_parse> password is to long"}},
    };
    for (const auto &c : cases) {
        log.clear();
        password p = typed(c.type);
        const password before = p;
        EXPECT_EQ(VYNconfig_password_parse(c.text, c.enciphered, &p), -1) << c.text;
        // Compared byte by byte, so a parser must do all its checks before it writes to the
        // caller's record.
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        strings want;
        for (const std::string &l : c.lines)
            want.push_back("%VYN_CONFIG-E-ERR: " + l);
        EXPECT_EQ(errors(), want) << c.text;
    }
}

TEST_F(passwords, that_cannot_be_printed_fail_with_their_line_and_an_empty_buffer)
{
    secret("s3cret");
    password plain = typed(1);
    ASSERT_EQ(VYNconfig_password_parse("s3cret", 0, &plain), 0);
    password not_printable = typed(2);
    // Byte 0a is a newline: valid hexadecimal, hence stored, but not printable as ASCII text.
    ASSERT_EQ(VYNconfig_password_parse("0a41", 0, &not_printable), 0);
    password not_hex = typed(2);
    // The parser accepts hexadecimal input without checking its digits. The error appears when the
    // value is printed as hex, or in the password check further down.
    ASSERT_EQ(VYNconfig_password_parse("zz", 0, &not_hex), 0);
    // The type is changed after parsing, because the parser itself refuses an unknown one.
    password other = plain;
    other.type = 5;
    // The sizes fall one byte short: "s3cret" needs 7 with its terminator, and 0x with twelve
    // digits needs 15. The other cases have room enough, so their content or type is what fails.
    const struct {
        const password &p;
        bool to_hex;
        size_t size;
        strings lines;
    } cases[] = {
        {plain, false, 6, {"<VYNconfig_password_stringize_to_ascii> password is to long",
                           "<VYNconfig_password_stringize_to_ascii> password decrypt failed"}},
        {plain, true, 14, {"<VYNconfig_password_stringize_to_hex> ascii to hex failed"}},
        {not_printable, false, 64, {"<VYNconfig_password_stringize_to_ascii> hex to ascii failed"}},
        {not_hex, true, 64, {"<VYNconfig_password_stringize_to_hex> ascii to hex failed"}},
        {other, false, 64, {"<VYNconfig_password_stringize_to_ascii> password type invalid: '5'"}},
        {other, true, 64, {"<VYNconfig_password_stringize_to_hex> password type invalid: '5'"}},
    };
    for (const auto &c : cases) {
        log.clear();
        char buf[64];
        // Filled first, so that the empty string expected after a failure must have been written
        // by the call.
        std::memset(buf, 'x', sizeof buf);
        const auto print = c.to_hex ? VYNconfig_password_stringize_to_hex : VYNconfig_password_stringize_to_ascii;
        EXPECT_EQ(print(&c.p, buf, c.size), -1);
        EXPECT_STREQ(buf, "");
        strings got;
        // Keeps the lines with the module's own prefix and strips it; other error lines that
        // helpers add are not compared.
        for (const std::string &l : errors())
            if (l.starts_with("%VYN_CONFIG"))
                got.push_back(l.substr(std::strlen("%VYN_CONFIG-E-ERR: ")));
        EXPECT_EQ(got, c.lines) << c.size;
    }
}

TEST_F(passwords, are_checked_before_they_are_accepted)
{
    secret("good one");
    // Builds a record through the real parser, since a password can be storable and still not
    // acceptable. This check is the stage that judges its content.
    const auto stored = [](uint32_t type, const char *text, int enciphered) {
        password p = typed(type);
        EXPECT_EQ(VYNconfig_password_parse(text, enciphered, &p), 0);
        return p;
    };
    // All zero, so its type is unknown as well, yet the missing password is the reason reported:
    // that test comes first.
    password none{};
    // Passed as already enciphered, so the three digits are stored as they stand. They do not
    // divide into pairs and cannot be turned back into bytes.
    password odd = stored(1, "ABC", 1);
    password unknown = stored(1, "AB", 1);
    unknown.type = 9;
    const struct {
        password p;
        int rc;
        const char *error;
    } cases[] = {
        {none, 1, "password is not specified"},
        {unknown, 1, "unknown password type"},
        {odd, 1, "hex-password must be odd"},
        {stored(2, "zz", 0), 1, "can't convert password to ascii"},
        {stored(1, "tab\there", 0), 1, "password must contain only printable characters"},
        {stored(1, "good one", 0), 0, ""},
        {stored(2, "676f6f64206f6e65", 0), 0, ""},
    };
    for (const auto &c : cases) {
        char error[VYN_PASSWORD_ERROR_SIZE] = "";
        // Refusal is 1 here, not the -1 of the parsers, and the reason goes into the caller's
        // buffer. A blank counts as printable, so "good one" passes in both types while a tab does
        // not.
        EXPECT_EQ(VYNconfig_check_password(nullptr, &c.p, error), c.rc) << c.error;
        EXPECT_STREQ(error, c.error);
    }
}

TEST_F(passwords, serialise_to_type_and_stored_value_and_read_back_equal)
{
    secret("s3cret");
    for (const uint32_t type : {1u, 2u}) {
        password p{};
        p.type = type;
        ASSERT_EQ(VYNconfig_password_parse(type == 1 ? "s3cret" : "0x733363726574", 0, &p), 0);
        json_ptr object = parsed_json("{}");
        ASSERT_EQ(VYNconfig_serialize_password(object.get(), &p), 0);
        // The JSON carries the enciphered digits, not the clear password, with the type written
        // first.
        EXPECT_EQ(printed(object.get()), std::string(R"({"type":")") + (type == 1 ? "ascii-text" : "hexadecimal") +
                                             R"(","password":")" + p.encrypted_key + R"("})");
        password back = typed(0);
        ASSERT_EQ(VYNconfig_deserialize_password(object.get(), &back), 0);
        EXPECT_EQ(VYNconfig_password_cmp(&back, &p), 0);
    }
    // Members in any order.
    json_ptr reordered = parsed_json(R"({"password":"0A0B","type":"hexadecimal"})");
    password back{};
    ASSERT_EQ(VYNconfig_deserialize_password(reordered.get(), &back), 0);
    EXPECT_EQ(back.type, 2u);
    // The member is taken over as stored digits without being deciphered, so reading JSON does not
    // show whether the value fits the key.
    EXPECT_STREQ(back.encrypted_key, "0A0B");
    EXPECT_EQ(errors(), strings{});
}

TEST_F(passwords, that_are_not_valid_or_not_well_formed_in_json_are_refused)
{
    password none{};
    json_ptr object = parsed_json("{}");
    // An invalid record is refused before either member is added, so the object does not end up
    // with a type and no password.
    EXPECT_EQ(VYNconfig_serialize_password(object.get(), &none), -1);
    EXPECT_EQ(printed(object.get()), "{}");

    // Both members are required, and the password must be a string: 8 is cJSON's code for a
    // number. An empty string has the right JSON type but is refused as a password.
    const struct {
        const char *json;
        std::string line;
    } cases[] = {
        {R"({"password":"0A0B"})", "<vyn_test(4242):VYNconfig_deserialize_password:N> PTR_IS_NULL: type_json"},
        {R"({"type":"ascii-text"})", "<vyn_test(4242):VYNconfig_deserialize_password:N> PTR_IS_NULL: pass_json"},
        {R"({"type":"ascii-text","password":12})",
         "%VYN_CONFIG-E-ERR: <VYNconfig_deserialize_password> Bad json type, json type = 8"},
        {R"({"type":"des","password":"0A0B"})",
         "%VYN_CONFIG-E-ERR: <VYNconfig_password_type_parse> unknown password type: 'des'"},
        {R"({"type":"ascii-text","password":""})",
         "%VYN_CONFIG-E-ERR: <VYNconfig_deserialize_password> password is not valid"},
    };
    for (const auto &c : cases) {
        log.clear();
        password p = typed(1);
        const password before = p;
        // The temporary tree lives until the end of the full expression, so the pointer from get()
        // holds for the whole call.
        EXPECT_EQ(VYNconfig_deserialize_password(parsed_json(c.json).get(), &p), -1) << c.json;
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
        EXPECT_EQ(errors(), strings{c.line});
    }
}

TEST_F(passwords, hashes_are_salted_sha512_and_survive_json_as_finished_hashes)
{
    secret("letmein");
    password_hash h{};
    h.type = VYNconfig_hash_type_parse("sha512");
    ASSERT_EQ(VYNconfig_hash_parse("letmein", 0, &h), 0);
    const std::string text = VYNconfig_hash_get_hash(&h);
    // $6$ is the crypt prefix for SHA-512, followed by the salt and the digest.
    EXPECT_EQ(text.rfind("$6$", 0), 0u) << text;
    EXPECT_EQ(VYNconfig_hash_is_valid(&h), 1);
    EXPECT_TRUE(std::all_of(std::begin(h.reserved), std::end(h.reserved), [](char c) { return c == 0; }));

    password_hash again{};
    again.type = VYN_HASH_TYPE_SHA512;
    ASSERT_EQ(VYNconfig_hash_parse("letmein", 0, &again), 0);
    // Hashing the same password twice gives different texts, so a password cannot be checked by
    // hashing it again and calling cmp.
    EXPECT_EQ(VYNconfig_hash_cmp(&h, &again), 1) << "a fresh salt each time";

    json_ptr object = parsed_json("{}");
    ASSERT_EQ(VYNconfig_serialize_hash(object.get(), &h), 0);
    EXPECT_EQ(printed(object.get()), R"({"type":"sha512","hash":")" + text + R"("})");
    password_hash back{};
    ASSERT_EQ(VYNconfig_deserialize_hash(object.get(), &back), 0);
    // Equality after the round trip shows that the JSON text was taken as a finished hash. Hashing
    // it once more would have given another value.
    EXPECT_EQ(VYNconfig_hash_cmp(&back, &h), 0);
    back.type = 0;
    // The type is part of the comparison, so the same text under another type is a different hash.
    EXPECT_EQ(VYNconfig_hash_cmp(&back, &h), 1);
    EXPECT_EQ(errors(), strings{});
}

TEST_F(passwords, hashes_of_another_type_fail_with_their_lines)
{
    secret("letmein");
    password_hash h{};
    EXPECT_EQ(VYNconfig_hash_type_parse("md5"), 0);
    EXPECT_EQ(VYNconfig_hash_parse("letmein", 0, &h), -1);
    // With no hash stored this is a quiet no: the lines expected at the end hold none for this
    // call.
    EXPECT_EQ(VYNconfig_hash_is_valid(&h), 0);
    h.type = 4;
    // A finished hash is stored without a look at its type, unlike an enciphered password. The
    // unknown type is caught later, by the validity check.
    ASSERT_EQ(VYNconfig_hash_parse("$6$x$y", 1, &h), 0);
    EXPECT_EQ(VYNconfig_hash_is_valid(&h), 0);
    EXPECT_STREQ(VYNconfig_hash_type_stringize(&h), "unknown");
    EXPECT_EQ(VYNconfig_hash_get_hash(&h), nullptr);
    json_ptr object = parsed_json(R"({"type":"sha512"})");
    EXPECT_EQ(VYNconfig_deserialize_hash(object.get(), &h), -1);
    // Uses the whole log and not errors(), which would leave out the debug line from the validity
    // check.
    EXPECT_EQ(log.texts(), (strings{
                               "%VYN_CONFIG-E-ERR: <VYNconfig_hash_type_parse> unknown hash type: 'md5'",
                               "%VYN_CONFIG-E-ERR: <VYNconfig_hash_parse> unknown hash type: '0'",
                               "%VYN_CONFIG-D-DBG: <VYNconfig_hash_is_valid> unknown hash type: '4'",
                               "<vyn_test(4242):VYNconfig_deserialize_hash:N> PTR_IS_NULL: hash_json",
                           }));
}

// A stored value or hash filling its whole field holds no text: every
// reader refuses it rather than read on past the field.
TEST_F(passwords, a_stored_value_without_its_terminator_is_refused_by_every_reader)
{
    password p = typed(1);
    std::memset(p.encrypted_key, 'A', sizeof p.encrypted_key);
    password_hash h{};
    h.type = VYN_HASH_TYPE_SHA512;
    std::memset(h.hash, 'h', sizeof h.hash);
    // The reserved bytes are filled too, so that they hold no zero byte that could pass for the
    // missing terminator.
    std::memset(h.reserved, 'r', sizeof h.reserved);
    json_ptr object = parsed_json("{}");
    char buf[VYN_PASSWORD_STORED_MAX + 1];
    char error[VYN_PASSWORD_ERROR_SIZE];

    EXPECT_EQ(VYNconfig_password_is_valid(&p), 0);
    EXPECT_EQ(VYNconfig_password_get_encrypted_key(&p), nullptr);
    EXPECT_EQ(VYNconfig_password_stringize_to_ascii(&p, buf, sizeof buf), -1);
    EXPECT_EQ(VYNconfig_serialize_password(object.get(), &p), -1);
    // The check reports the unterminated value as a refused password, 1, while the printing and
    // serialising calls return -1.
    EXPECT_EQ(VYNconfig_check_password(nullptr, &p, error), 1);
    EXPECT_EQ(VYNconfig_hash_is_valid(&h), 0);
    EXPECT_EQ(VYNconfig_hash_get_hash(&h), nullptr);
    EXPECT_EQ(VYNconfig_serialize_hash(object.get(), &h), -1);
    EXPECT_EQ(printed(object.get()), "{}");
    const strings lines = errors();
    // Looks for each line without counting, since several of the calls above may report the same
    // field. The sizes in the texts are those of the two fields and have to follow if a field
    // changes.
    for (const char *line :
         {"%VYN_CONFIG-E-ERR: <VYNconfig_password_get_encrypted_key> stored password fills its 289 bytes without a "
          "terminator",
          "%VYN_CONFIG-E-ERR: <VYNconfig_hash_get_hash> hash fills its 2048 bytes without a terminator"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}
