// Printing, validity and local names of path records: every parsed record
// prints back to a text that parses to the same record, the optional pieces
// of the server forms, the member tests, buffers that do not fit, and the
// local names, which never climb above their mount points.
#include "paths_fixture.hpp"

#include <string>

using paths_test::fields;
using paths_test::initial;
using paths_test::same;
using paths_test::paths;

namespace {

[[maybe_unused]] const auto *const key_env = ::testing::AddGlobalTestEnvironment(new paths_test::key_root);

path_record parsed(const std::string &text)
{
    path_record r = initial();
    EXPECT_EQ(VYNconfig_path_parse(text.c_str(), &r), 0) << text;
    return r;
}

std::string printed(const path_record &r)
{
    char text[1024];
    return VYNconfig_path_stringize(&r, text, sizeof text) == 0 ? text : "(failed)";
}

std::string local_name(const path_record &r)
{
    char name[512];
    return VYNconfig_path_to_fs_path(&r, name, sizeof name) == 0 ? name : "(failed)";
}

TEST_F(paths, a_parsed_record_prints_to_a_text_that_parses_to_the_same_record)
{
    const struct {
        std::string text, printed; // printed: "" when the text comes back as it was
    } cases[] = {
        {"ftp://anon@host#21:/pub/x.tgz", ""},
        {"ftp://h:/x:/dir/f", ""},
        {"ftp://a%b%gi1/0/3#65535:/f", ""},
        {"tftp://fe80::1%gigabitethernet 1/0/2#069:/fw.bin", "tftp://fe80::1%gi1/0/2#69:/fw.bin"},
        {"tftp://h#69x:/f", "tftp://h#69:/f"},
        {"usb://stick:/backup/cfg.txt", ""},
        {"hdd://d:/:/x", ""},
        {"mmc://card:/f", ""},
        {"flash:database/x", "flash:data/x"},
        {"flash:syslog/a:/b", ""},
        {"tmpsys:syslog/x", ""},
        {"ftp://admin:Zq9pass@10.0.0.1:/configs/startup.cfg", "*"},
        {"sftp://us@er:Zq9:p@ss@host#2121:/sub/f.txt", "*"},
        {"scp://u:Zq9x@[::1]%gi1/0/1:/a/b/c.bin", "*"},
    };
    for (const auto &c : cases) {
        const path_record r = parsed(c.text);
        const std::string text = printed(r);
        if (c.printed == "*") // the password comes back in its stored form
            EXPECT_EQ(text.find("Zq9"), std::string::npos) << text;
        else
            EXPECT_EQ(text, c.printed.empty() ? c.text : c.printed);
        const path_record again = parsed(text);
        EXPECT_TRUE(same(r, again)) << c.text << " -> " << text << "\n" << fields(r) << "\n" << fields(again);
    }
}

TEST_F(paths, a_stored_password_prints_after_the_user_and_only_with_one)
{
    path_record r = parsed("ftp://admin:Zq9pass@h:/f");
    EXPECT_EQ(printed(r), std::string("ftp://admin:") + r.ftp.password.encrypted_key + "@h:/f");
    // No user: a password alone makes the record invalid.
    r.ftp.user[0] = '\0';
    EXPECT_EQ(VYNconfig_path_is_valid(&r), 0);
    EXPECT_EQ(printed(r), "(failed)");
    EXPECT_TRUE(logged("<VYNconfig_path_stringize> path is invalid"));
    // Neither: the host alone.
    VYNconfig_init_password(&r.ftp.password);
    EXPECT_EQ(printed(r), "ftp://h:/f");
}

TEST_F(paths, member_tests_check_the_pieces_each_protocol_needs)
{
    const path_record scp = parsed("scp://u:Zq9x@h:/f");
    path_record no_password = scp;
    VYNconfig_init_password(&no_password.scp.password);
    path_record no_user = scp;
    no_user.scp.user[0] = '\0';
    path_record flash_no_kind = parsed("flash:data/f");
    flash_no_kind.flash.kind = 0;
    path_record usb_no_name = parsed("usb://s:/f");
    usb_no_name.usb.name[0] = '\0';
    path_record tftp_no_host = parsed("tftp://h:/f");
    tftp_no_host.tftp.host[0] = '\0';
    path_record mail = initial();
    mail.protocol = VYN_PATH_PROTOCOL_MAIL;
    std::strcpy(mail.mail.user, "u");
    path_record beyond = parsed("usb://s:/f");
    beyond.protocol = 11;
    const struct {
        const char *what;
        const path_record &r;
        int valid;
    } cases[] = {
        {"scp", scp, 1},
        {"scp without a password", no_password, 0},
        {"scp without a user", no_user, 0},
        {"flash without a kind", flash_no_kind, 0},
        {"usb without a name", usb_no_name, 0},
        {"tftp without a host", tftp_no_host, 0},
        {"mail without a domain", mail, 0},
        {"protocol 11", beyond, 0},
        {"the initial record", initial(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VYNconfig_path_is_valid(&c.r), c.valid) << c.what;
    std::strcpy(mail.mail.domain, "d");
    EXPECT_EQ(VYNconfig_path_is_valid(&mail), 1);
    EXPECT_EQ(printed(mail), "mail://u@d:/");
    EXPECT_EQ(VYNconfig_path_get_file(&mail), nullptr);
    EXPECT_TRUE(logged("<VYNconfig_path_get_file> protocol '5' is unsupported"));
    EXPECT_EQ(VYNconfig_path_is_valid(nullptr), 0);
    EXPECT_TRUE(logged("PTR_IS_NULL: path"));
}

TEST_F(paths, protocol_names_and_tests_cover_the_ten_codes)
{
    using test_fn = int (*)(uint32_t);
    const test_fn tests[] = {
        VYNconfig_path_protocol_is_ftp,   VYNconfig_path_protocol_is_sftp,  VYNconfig_path_protocol_is_scp,
        VYNconfig_path_protocol_is_tftp,  VYNconfig_path_protocol_is_mail,  VYNconfig_path_protocol_is_flash,
        VYNconfig_path_protocol_is_tmpsys, VYNconfig_path_protocol_is_usb,  VYNconfig_path_protocol_is_mmc,
        VYNconfig_path_protocol_is_hdd,
    };
    const char *names[] = {"ftp", "sftp", "scp", "tftp", "mail", "flash", "tmpsys", "usb", "mmc", "hdd"};
    for (uint32_t code = 0; code <= 11; ++code) {
        const bool known = code >= 1 && code <= 10;
        EXPECT_STREQ(VYNconfig_path_stringize_protocol(code), known ? names[code - 1] : "invalid");
        for (uint32_t i = 0; i < 10; ++i)
            EXPECT_EQ(tests[i](code), code == i + 1 ? 1 : 0) << code;
    }
}

TEST_F(paths, a_text_that_does_not_fit_fails)
{
    const path_record r = parsed("usb://stick:/backup/cfg.txt");
    char text[28]; // the text and its NUL
    EXPECT_EQ(VYNconfig_path_stringize(&r, text, 0), -1);
    EXPECT_TRUE(logged("IS_LE check failed: size (0 <= 0) !!!"));
    EXPECT_EQ(VYNconfig_path_stringize(&r, text, sizeof text), 0);
    EXPECT_EQ(VYNconfig_path_stringize(&r, text, sizeof text - 1), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: end"));
    char name[32];
    EXPECT_EQ(VYNconfig_path_to_fs_path(&r, name, sizeof name), 0);
    EXPECT_STREQ(name, "/media/usb/stick/backup/cfg.txt");
    EXPECT_EQ(VYNconfig_path_to_fs_path(&r, name, sizeof name - 1), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: p"));
}

TEST_F(paths, storage_kinds_print_and_only_the_flash_data_area_maps)
{
    path_record r = parsed("flash:data/logs/a.txt");
    EXPECT_EQ(printed(r), "flash:data/logs/a.txt");
    EXPECT_EQ(local_name(r), "/mnt/net_fs/mnt/data/data/logs/a.txt");
    EXPECT_STREQ(VYNconfig_path_get_file(&r), "a.txt");
    r.flash.kind = VYN_PATH_FLASH_KIND_SYSLOG;
    EXPECT_EQ(printed(r), "flash:syslog/logs/a.txt");
    EXPECT_EQ(local_name(r), "(failed)");
    EXPECT_TRUE(logged(":N> invalid kind: 2"));
    r.flash.kind = 3;
    EXPECT_EQ(printed(r), "(failed)");
    EXPECT_TRUE(logged("invalid kind: 3"));

    const path_record tmpsys = parsed("tmpsys:syslog/x");
    EXPECT_EQ(printed(tmpsys), "tmpsys:syslog/x");
    EXPECT_EQ(local_name(tmpsys), "(failed)");
    EXPECT_TRUE(logged("<VYNconfig_path_to_fs_path:N> invalid protocol: 7"));
    EXPECT_EQ(local_name(parsed("ftp://h:/f")), "(failed)");
}

TEST_F(paths, local_names_stay_under_their_mount_points)
{
    const struct {
        std::string text, name; // name: "(failed)" when refused
    } cases[] = {
        {"mmc://card:/a/./b/../c", "/media/mmc/card/a/./b/../c"},
        {"hdd://disk:/../other/f", "/media/hdd/disk/../other/f"},
        {"usb://stick:/../../etc/shadow", "(failed)"},
        {"usb://..:/etc/shadow", "(failed)"},
        {"usb://a/../..:/f", "(failed)"},
        {"usb://stick:/..", "/media/usb/stick/.."},
        {"usb://stick:/../..", "(failed)"},
        {"flash:data/../x", "(failed)"},
        {"flash:data/..", "(failed)"},
        {"flash:data/a/../x", "/mnt/net_fs/mnt/data/data/a/../x"},
    };
    for (const auto &c : cases) {
        log.clear();
        EXPECT_EQ(local_name(parsed(c.text)), c.name) << c.text;
        if (c.name == "(failed)") {
            EXPECT_TRUE(logged("local name climbs above its mount point")) << c.text;
        }
    }
}

} // namespace

namespace {

// A field of the record's current member, filled to its whole size.
struct unterminated_case {
    const char *text;  // a valid location
    const char *field; // as the line names it
    char *(*at)(path_record &);
    std::size_t size;
};
#define FIELD(text, member, f)                                                                                 \
    unterminated_case                                                                                          \
    {                                                                                                          \
        text, #f, [](path_record &r) -> char * { return r.member.f; }, sizeof(path_record{}.member.f)         \
    }

} // namespace

// No reader runs past a text field that fills its whole size: the record
// is not valid, and printing, the file and the local name refuse it, naming
// the field.
TEST_F(paths, a_field_without_its_terminator_is_refused_by_every_reader)
{
    const unterminated_case cases[] = {
        FIELD("ftp://u@h:/d/f", ftp, user),     FIELD("ftp://u@h:/d/f", ftp, host),
        FIELD("sftp://u@h:/d/f", sftp, path),   FIELD("scp://u:Zq9x@h:/d/f", scp, file),
        FIELD("tftp://h:/d/f", tftp, host),     FIELD("tftp://h:/d/f", tftp, file),
        FIELD("flash:data/d/f", flash, path),   FIELD("flash:data/d/f", flash, file),
        FIELD("tmpsys:syslog/f", tmpsys, path), FIELD("usb://s:/d/f", usb, name),
        FIELD("mmc://s:/d/f", mmc, path),       FIELD("hdd://s:/d/f", hdd, file),
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.field);
        path_record r = parsed(c.text);
        ASSERT_EQ(VYNconfig_path_is_valid(&r), 1);
        std::memset(c.at(r), 'a', c.size);
        log.clear();
        EXPECT_EQ(VYNconfig_path_is_valid(&r), 0);
        EXPECT_EQ(printed(r), "(failed)");
        EXPECT_EQ(VYNconfig_path_get_file(&r), nullptr);
        EXPECT_EQ(local_name(r), "(failed)");
        const std::string line = std::string("the ") + c.field + " field of the " +
                                 VYNconfig_path_stringize_protocol(r.protocol) + " location fills its " +
                                 std::to_string(c.size) + " bytes without a terminator";
        for (const char *func : {"VYNconfig_path_stringize", "VYNconfig_path_get_file", "VYNconfig_path_to_fs_path"})
            EXPECT_TRUE(logged(std::string("<") + func + "> " + line)) << func;
    }
    // A mail record has no file and no local name, but its fields count too.
    path_record mail = initial();
    mail.protocol = VYN_PATH_PROTOCOL_MAIL;
    std::strcpy(mail.mail.user, "u");
    std::strcpy(mail.mail.domain, "d");
    std::memset(mail.mail.theme, 't', sizeof mail.mail.theme);
    EXPECT_EQ(VYNconfig_path_is_valid(&mail), 0);
    EXPECT_EQ(printed(mail), "(failed)");

    // A medium name of all 64 bytes passed the climb test read to its size,
    // but printed with %s it ran on into the directory part:
    // "/media/usb/a...a/..//../passwd", which is /media/passwd.
    path_record usb = parsed("usb://s:/../passwd");
    std::memset(usb.usb.name, 'a', sizeof usb.usb.name);
    log.clear();
    EXPECT_EQ(local_name(usb), "(failed)");
    EXPECT_TRUE(logged("<VYNconfig_path_to_fs_path> the name field of the usb location fills its 64 bytes without a "
                       "terminator"));
    EXPECT_TRUE(logged("<VYNconfig_path_to_fs_path> path is invalid"));
}
#undef FIELD
