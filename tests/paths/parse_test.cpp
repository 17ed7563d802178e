// Reading file locations: every grammar into its fields, the splits at the
// last delimiter (the user at the first ":"), the limits, the refusals with
// their lines and what they leave in the record, passwords stored
// enciphered and traced only as "***", and the hand-written splits held
// against regexec.
#include "paths_fixture.hpp"

#include "paths/mask.hpp"
#include "paths/split.hpp"

#include <regex.h>

#include <optional>
#include <string>

using paths_test::fields;
using paths_test::initial;
using paths_test::same;
using paths_test::paths;

namespace {

[[maybe_unused]] const auto *const key_env = ::testing::AddGlobalTestEnvironment(new paths_test::key_root);

std::string repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// A stored password of the full-length form: 144 hex characters.
const std::string stored_password = repeat('A', 100) + repeat('0', 44);

struct accepted_case {
    std::string text;
    std::string fields;
};

const accepted_case accepted[] = {
    {"ftp://admin:Zq9pass@10.0.0.1:/configs/startup.cfg",
     "ftp user=admin password=1/144 host=10.0.0.1 path=/configs/ file=startup.cfg"},
    {"tftp://fe80::1%gi1/0/1#6969:/fw.bin", "tftp host=fe80::1 iface=gi1/0/1 port=6969 path=/ file=fw.bin"},
    {"tftp://fe80::1%gigabitethernet 1/0/2:/fw.bin", "tftp host=fe80::1 iface=gi1/0/2 path=/ file=fw.bin"},
    {"sftp://us@er:Zq9:p@ss@host#2121:/sub/f.txt",
     "sftp user=us@er password=1/144 host=host port=2121 path=/sub/ file=f.txt"},
    {"scp://u:Zq9x@[::1]:/a/b/c.bin", "scp user=u password=1/144 host=[::1] path=/a/b/ file=c.bin"},
    {"ftp://anon@host#21:/pub/x.tgz", "ftp user=anon host=host port=21 path=/pub/ file=x.tgz"},
    {"ftp://h:/x:/dir/f", "ftp host=h:/x path=/dir/ file=f"},
    {"ftp://a%b%gi1/0/3#65535:/f", "ftp host=a%b iface=gi1/0/3 port=65535 path=/ file=f"},
    {"tftp://h#69x:/f", "tftp host=h port=69 path=/ file=f"},
    {"ftp://u:" + stored_password + "@h:/f", "ftp user=u password=1/144 host=h path=/ file=f"},
    {"usb://stick:/backup/cfg.txt", "usb name=stick path=/backup/ file=cfg.txt"},
    {"mmc://card:/f", "mmc name=card path=/ file=f"},
    {"hdd://d:/:/x", "hdd name=d:/ path=/ file=x"},
    {"flash:data/logs/a.txt", "flash kind=1 path=/logs/ file=a.txt"},
    {"flash:database/x", "flash kind=1 path=/ file=x"},
    {"flash:syslog/x", "flash kind=2 path=/ file=x"},
    {"tmpsys:syslog/x", "tmpsys kind=1 path=/ file=x"},
    {"flash:data/a:/b", "flash kind=1 path=/a:/ file=b"},
    // A password typed without "@" is taken as part of the host, and traced
    // masked.
    {"ftp://bob:Zq9pw:/f", "ftp host=bob:Zq9pw path=/ file=f"},
    // The longest fields.
    {"ftp://" + repeat('u', 127) + "@" + repeat('h', 127) + ":" + "/" + repeat('d', 125) + "/" + repeat('f', 127),
     "ftp user=" + repeat('u', 127) + " host=" + repeat('h', 127) + " path=/" + repeat('d', 125) + "/ file=" +
         repeat('f', 127)},
    {"usb://" + repeat('n', 63) + ":/f", "usb name=" + repeat('n', 63) + " path=/ file=f"},
};

TEST_F(paths, every_grammar_fills_its_member)
{
    for (const auto &c : accepted) {
        path_record r = initial();
        EXPECT_EQ(VYNconfig_path_parse(c.text.c_str(), &r), 0) << c.text;
        EXPECT_EQ(fields(r), c.fields) << c.text;
        EXPECT_EQ(VYNconfig_path_is_valid(&r), 1) << c.text;
    }
}

TEST_F(paths, a_clear_password_is_stored_enciphered_and_a_stored_one_as_given)
{
    path_record r = initial();
    ASSERT_EQ(VYNconfig_path_parse("ftp://admin:Zq9pass@h:/f", &r), 0);
    password expected{};
    expected.type = VYN_PASSWORD_TYPE_ASCII_TEXT;
    ASSERT_EQ(VYNconfig_password_parse_full_len("Zq9pass", 0, &expected), 0);
    EXPECT_EQ(VYNconfig_password_cmp(&r.ftp.password, &expected), 0);
    EXPECT_EQ(std::string(r.ftp.password.encrypted_key).find("Zq9"), std::string::npos);

    ASSERT_EQ(VYNconfig_path_parse(("scp://u:" + stored_password + "@h:/f").c_str(), &r), 0);
    EXPECT_STREQ(r.scp.password.encrypted_key, stored_password.c_str());
}

TEST_F(paths, traced_pieces_show_the_password_as_stars)
{
    path_record r = initial();
    ASSERT_EQ(VYNconfig_path_parse("sftp://us@er:Zq9:p@ss@host:/f", &r), 0);
    EXPECT_TRUE(logged("str 'sftp://us@er:***@host:/f'"));
    EXPECT_TRUE(logged("token_str 'us@er:***@host:/f', token_len '22'"));
    EXPECT_TRUE(logged("token_left 'us@er:***@host'"));
    EXPECT_TRUE(logged("token_auth 'us@er:***'"));
    EXPECT_TRUE(logged("user_ptr 'us@er'"));
    // A refused password: the lines of the failure too.
    log.clear();
    EXPECT_EQ(VYNconfig_path_parse(("ftp://u:Zq9" + repeat('x', 70) + "@h:/f").c_str(), &r), -1);
    EXPECT_TRUE(logged("can't parse password - invalid length"));
    EXPECT_TRUE(logged("can't parse auth, token_auth 'u:***'"));
    EXPECT_TRUE(logged("can't parse token 'u:***@h:/f'"));
}

struct refused_case {
    std::string text;
    std::string line; // a line (or its tail) that the refusal writes
    bool reset;       // the record is the initial one afterwards
};

const refused_case refused[] = {
    {"tftp://h#0:/f", "OUT_OF_RANGE check failed: port is really out of range (1 0 65535) !!!", true},
    {"tftp://h#70000:/f", "OUT_OF_RANGE check failed: port is really out of range (1 70000 65535) !!!", true},
    {"tftp://h#+80:/f", "OUT_OF_RANGE check failed: port is really out of range (1 0 65535) !!!", true},
    {"tftp://h#1234567890123:/f", "IS_MT check failed: token_right_len (13 > 12) !!!", true},
    {"scp://u:Zq9@h:/dir/", "path can't end with symbol '/', path '/dir/'", true},
    {"mail://u@d:/t", "MAIL URL syntax: 'mail://USER@DOMAIN:/THEME'", true},
    {"flash://x:/f", "<print_help> error", true},
    {"ftp://h", "error regexec", true},
    {"ftp://:/f", "IS_LE check failed: token_left_len (0 <= 0) !!!", true},
    {"ftp://u:Zq9@:/f", "IS_LE check failed: token_addr_len (0 <= 0) !!!", true},
    {"ftp://:Zq9@h:/f", "IS_LE check failed: token_user_len (0 <= 0) !!!", true},
    {"ftp://u:@h:/f", "IS_LE check failed: token_pass_len (0 <= 0) !!!", true},
    {"ftp://u:Zq9" + repeat('x', 70) + "@h:/f", "can't parse password - invalid length", true},
    {"ftp://" + repeat('u', 128) + "@h:/f", "IS_MT check failed: token_user_len (128 > 127) !!!", true},
    {"ftp://" + repeat('h', 128) + ":/f", "IS_MT check failed: token_host_len (128 > 127) !!!", true},
    {"ftp://h:/" + repeat('f', 128), "filename too long", true},
    {"ftp://h:/" + repeat('d', 127) + "/f", "IS_MT check failed: path_len (129 > 127) !!!", true},
    {"tftp://h%gi" + repeat('1', 46) + ":/f", "IS_ME check failed: token_iface_len (48 >= 48) !!!", true},
    {"tftp://h%nosuch:/f", "can't parse desc, token 'nosuch'", true},
    {"tftp://h%nosuch#69:/f", "can't parse desc, iface 'nosuch'", true},
    {"tftp://h%gi1/0/1#123456789012:/f", "IS_ME check failed: token_port_len (12 >= 12) !!!", true},
    {"usb://" + repeat('n', 64) + ":/f", "IS_MT check failed: len + 1 (65 > 64) !!!", true},
    {"tmpsys:data/x", "invalid token: 'data/x'", false},
    {"flash:data", "PTR_IS_NULL: root", false},
    {"flash:data/", "path can't end with symbol '/', path '/'", false},
    {"ftp:x/y", "invalid protocol: 1", false},
    // Malformed texts with a password: traced masked all the same.
    {"ftp://bob:Zq9SECRETPW", "token_str 'bob:***', token_len '15'", true},
    {"ftp:bob:Zq9SECRETPW@10.0.0.1:/f", "token_str 'bob:***@10.0.0.1:/f'", false},
    {"sftp://bob:Zq9SECRETPW%nosuch:/f", "str 'sftp://bob:***:/f'", true},
};

TEST_F(paths, refusals_write_their_line_and_a_failed_url_leaves_the_initial_record)
{
    for (const auto &c : refused) {
        log.clear();
        path_record r = initial();
        EXPECT_EQ(VYNconfig_path_parse(c.text.c_str(), &r), -1) << c.text;
        EXPECT_TRUE(logged(c.line)) << c.text << " lacks: " << c.line;
        EXPECT_EQ(same(r, initial()), c.reset) << c.text;
        if (!c.reset) { // the short form keeps its protocol
            EXPECT_NE(r.protocol, 0U) << c.text;
        }
    }
}

TEST_F(paths, a_port_of_0_after_an_interface_fails_without_the_range_line)
{
    path_record r = initial();
    EXPECT_EQ(VYNconfig_path_parse("tftp://h%gi1/0/1#0:/f", &r), -1);
    EXPECT_FALSE(logged("OUT_OF_RANGE"));
    EXPECT_TRUE(same(r, initial()));
}

TEST_F(paths, a_short_form_failure_keeps_the_kind_it_found)
{
    path_record r = initial();
    EXPECT_EQ(VYNconfig_path_parse(("flash:syslog/" + repeat('f', 128)).c_str(), &r), -1);
    EXPECT_EQ(r.protocol, unsigned{VYN_PATH_PROTOCOL_FLASH});
    EXPECT_EQ(r.flash.kind, unsigned{VYN_PATH_FLASH_KIND_SYSLOG});
}

TEST_F(paths, texts_refused_before_any_member_leave_the_record_untouched)
{
    const struct {
        std::string text, line;
    } cases[] = {
        {"FTP://h:/f", "<VYNconfig_path_parse> protocol 'FTP' is unsupported"},
        {"http://h:/f", "<VYNconfig_path_parse> protocol 'http' is unsupported"},
        {"no delimiter", "<VYNconfig_path_parse> in the row 'no delimiter' delimiter '://' is not found"},
        {"usb://" + repeat('x', 795), "IS_MT check failed: strlen(str) (801 > 800) !!!"},
        {"://h:/f", "IS_LE check failed: protocol_len (0 <= 0) !!!"},
        {repeat('p', 16) + "://h:/f", "IS_MT check failed: protocol_len + 1 (17 > 16) !!!"},
        {"ftp://", "IS_LE check failed: token_len (0 <= 0) !!!"},
        {"bob:Zq9SECRETPW@10.0.0.1:/f", "str 'bob:***@10.0.0.1:/f'"},
    };
    path_record sentinel = initial();
    ASSERT_EQ(VYNconfig_path_parse("usb://stick:/f", &sentinel), 0);
    for (const auto &c : cases) {
        log.clear();
        path_record r = sentinel;
        EXPECT_EQ(VYNconfig_path_parse(c.text.c_str(), &r), -1) << c.text;
        EXPECT_TRUE(logged(c.line)) << c.text << " lacks: " << c.line;
        EXPECT_TRUE(same(r, sentinel)) << c.text;
    }
    EXPECT_EQ(VYNconfig_path_parse(nullptr, &sentinel), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: str"));
    EXPECT_EQ(VYNconfig_path_parse("usb://s:/f", nullptr), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: path"));
}

TEST_F(paths, the_initial_record_has_no_port_no_password_and_the_unset_interface)
{
    const path_record r = initial();
    EXPECT_EQ(r.protocol, 0U);
    for (const path_server *s : {&r.ftp, &r.sftp, &r.scp}) {
        EXPECT_EQ(VYNconfig_password_is_default(&s->password), 1);
        EXPECT_EQ(VYNconfig_iface_desc_is_valid(s->iface), 0);
        EXPECT_EQ(paths_test::port_text(s->port), "");
    }
    EXPECT_EQ(r.tftp.iface.type, -1);
    EXPECT_EQ(iface_desc_get_vid(&r.tftp.iface), 4095);
    VYNconfig_path_init(nullptr);
    EXPECT_TRUE(logged("PTR_IS_NULL: path"));
}

// What sits in a password's place, whatever the text's shape, is shown as
// "***"; addresses, directories and files with ":" or "@" are not.
TEST(path_masks, hide_the_password_place_of_any_location_text)
{
    using vyn::paths::piece;
    const struct {
        piece where;
        const char *text, *shown;
    } cases[] = {
        {piece::url, "ftp://bob:S3CRETPW@10.0.0.1:/f", "ftp://bob:***@10.0.0.1:/f"},
        {piece::url, "sftp://us@er:pa:s@s@h:/f", "sftp://us@er:***@h:/f"},
        {piece::url, "ftp:bob:S3CRETPW@10.0.0.1:/f", "ftp:bob:***@10.0.0.1:/f"},
        {piece::url, "ftp://bob:S3CRETPW", "ftp://bob:***"},
        {piece::url, "ftp://bob:S3CR/ETPW:/f", "ftp://bob:***:/f"},
        {piece::url, "ftp:bob:S3CRETPW", "ftp:bob:***"},
        {piece::url, "bob:S3CRETPW@10.0.0.1:/f", "bob:***@10.0.0.1:/f"},
        {piece::url, "ftp://u:@h:/f", "ftp://u:@h:/f"},
        {piece::url, "ftp://anon@h:/f", "ftp://anon@h:/f"},
        {piece::url, "tftp://fe80::1%gi1/0/1#6969:/fw.bin", "tftp://fe80::1%gi1/0/1#6969:/fw.bin"},
        {piece::url, "scp://[::1]:/f", "scp://[::1]:/f"},
        {piece::url, "ftp://[fe80::1:/f", "ftp://[fe80:***:/f"},
        {piece::url, "usb://stick:/backup/cfg.txt", "usb://stick:/backup/cfg.txt"},
        {piece::url, "flash:data/a-12:30.cfg", "flash:data/a-12:30.cfg"},
        {piece::url, "flash:data/u@x.cfg", "flash:data/u@x.cfg"},
        {piece::url, "no delimiter", "no delimiter"},
        {piece::url_rest, "bob:S3CRETPW", "bob:***"},
        {piece::url_rest, "fe80::1#69", "fe80::1#69"},
        {piece::short_rest, "S3CRETPW@10.0.0.1:/f", "***@10.0.0.1:/f"},
        {piece::credentials, "fe80::1", "fe80:***"},
        {piece::credentials, "user", "user"},
    };
    for (const auto &c : cases) {
        struct {
            std::string s;
            void put(std::string_view piece) { s.append(piece); }
        } out;
        vyn::paths::mask_credentials(c.text, c.where, out);
        EXPECT_EQ(out.s, c.shown) << c.text;
    }
}

// The splits give what regexec gives for the expressions they stand for,
// newlines included.
std::optional<vyn::paths::halves> by_regexec(const std::string &text, const char *pattern)
{
    regex_t re;
    EXPECT_EQ(regcomp(&re, pattern, REG_EXTENDED | REG_NEWLINE), 0);
    regmatch_t m[3];
    std::optional<vyn::paths::halves> out;
    if (regexec(&re, text.c_str(), 3, m, 0) == 0) {
        const std::string_view t{text};
        out = vyn::paths::halves{t.substr(m[1].rm_so, m[1].rm_eo - m[1].rm_so),
                                 t.substr(m[2].rm_so, m[2].rm_eo - m[2].rm_so)};
    }
    regfree(&re);
    return out;
}

TEST(path_splits, fall_where_the_extended_expressions_put_them)
{
    using vyn::paths::at;
    const struct {
        const char *delim, *pattern;
        at where;
    } splits[] = {
        {":/", "(.*):/(.*)", at::last},
        {"@", "(.*)@(.*)", at::last},
        {"%", "(.*)%(.*)", at::last},
        {"#", "(.*)#(.*)", at::last},
        {":", "([^:]*):(.*)", at::first},
    };
    const std::string texts[] = {
        "", "x", ":/", "a:/b", "a:/b:/c", ":/:/", "u:p@h:/f", "a@b@c", "a%b%c", "##", "u:p:q", ":x", "x:",
        "a\nb:/c", "a:/b\nc:/d", "x\ny\n", "u\n:p@h", "a@b\nc@d", "ab\ncd:ef:gh\nij:kl", "\n:/\n", "a%\n%b",
    };
    for (const auto &s : splits)
        for (const auto &t : texts) {
            const auto mine = vyn::paths::split(t, s.delim, s.where);
            const auto theirs = by_regexec(t, s.pattern);
            ASSERT_EQ(mine.has_value(), theirs.has_value()) << s.pattern << " on " << t;
            if (mine) {
                EXPECT_EQ(mine->left, theirs->left) << s.pattern << " on " << t;
                EXPECT_EQ(mine->right, theirs->right) << s.pattern << " on " << t;
            }
        }
}

} // namespace
