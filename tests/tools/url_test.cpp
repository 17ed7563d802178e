// vynconfig url: file locations of copy and load commands.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// ---- url -------------------------------------------------------------------

// Every grammar in text; a password is shown as *** and printed back only
// enciphered; a refusal gives 1 and its reason, with the password masked.
TEST_F(vynconfig, url_shows_the_record_its_text_and_its_local_name)
{
    struct url_case {
        std::string url;
        int status;
        std::string out;      // standard output; "" when none
        std::string err_ends; // "" when standard error is empty
    };
    const std::vector<url_case> cases = {
        {"tftp://fe80::1%gi1/0/1#6969:/fw.bin", 0,
         "protocol     tftp\nhost         fe80::1\ninterface    gi1/0/1\nport         6969\npath         /\n"
         "file         fw.bin\nvalid        yes\ntext         tftp://fe80::1%gi1/0/1#6969:/fw.bin\n",
         ""},
        {"usb://stick:/backup/cfg.txt", 0,
         "protocol     usb\nname         stick\npath         /backup/\nfile         cfg.txt\nvalid        yes\n"
         "text         usb://stick:/backup/cfg.txt\nlocal        /media/usb/stick/backup/cfg.txt\n",
         ""},
        {"flash:data/logs/a.txt", 0,
         "protocol     flash\nkind         1\npath         /logs/\nfile         a.txt\nvalid        yes\n"
         "text         flash:data/logs/a.txt\nlocal        /mnt/net_fs/mnt/data/data/logs/a.txt\n",
         ""},
        {"tmpsys:syslog/x", 0,
         "protocol     tmpsys\nkind         1\npath         /\nfile         x\nvalid        yes\n"
         "text         tmpsys:syslog/x\n",
         ""},
        {"scp://h:/f", 1, "protocol     scp\nhost         h\npath         /\nfile         f\nvalid        no\n",
         "vynconfig: scp://h:/f: incomplete: an scp location needs a user and a password\n"},
        {"usb://stick:/../../etc/shadow", 1,
         "protocol     usb\nname         stick\npath         /../../etc/\nfile         shadow\nvalid        yes\n"
         "text         usb://stick:/../../etc/shadow\n",
         "vynconfig: usb://stick:/../../etc/shadow: its local name climbs above its mount point\n"},
        {"ftp://u:Secret1@h#0:/f", 1, "",
         "vynconfig: ftp://u:***@h#0:/f: not a file location such as ftp://user@host:/dir/file, "
         "usb://stick:/file or flash:data/file\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const result r = run({"--sysroot", dir.string(), "url", c.url});
        expect_exit(r, c.status, c.err_ends);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(vynconfig, url_hides_a_clear_password_in_text_and_json)
{
    const std::string url = "sftp://admin:Secret1@10.0.0.1%gi1/0/2#22:/cfg/startup.cfg";
    const result text = run({"--sysroot", dir.string(), "url", url});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("password     ***\n"), std::string::npos) << text.out;
    const result json = run({"--sysroot", dir.string(), "--json", "url", url});
    EXPECT_EQ(json.status, 0);
    const json_doc j{json.out};
    ASSERT_NE(j.doc, nullptr) << json.out;
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"input"})), "sftp://admin:***@10.0.0.1%gi1/0/2#22:/cfg/startup.cfg");
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"password"})), "***");
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"interface"})), "gi1/0/2");
    EXPECT_TRUE(cJSON_IsTrue(j.at({"valid"})));
    // The text printed back carries the enciphered form, which reads back as
    // the same record.
    const std::string back = cJSON_GetStringValue(j.at({"text"}));
    EXPECT_TRUE(back.starts_with("sftp://admin:")) << back;
    const result again = run({"--sysroot", dir.string(), "--json", "url", back});
    EXPECT_STREQ(cJSON_GetStringValue(json_doc{again.out}.at({"text"})), back.c_str());
    // The library's trace (-v) shows the password's place as *** too.
    const result traced = run({"--sysroot", dir.string(), "-v", "url", url});
    EXPECT_NE(traced.err.find("token_auth 'admin:***'"), std::string::npos) << traced.err;
    for (const result *r : {&text, &json, &again, &traced})
        EXPECT_EQ((r->out + r->err).find("Secret1"), std::string::npos) << r->err;

    const result refused = run({"--sysroot", dir.string(), "--json", "url", "ftp://u:Secret1@h"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_STREQ(cJSON_GetStringValue(json_doc{refused.out}.at({"input"})), "ftp://u:***@h");
    EXPECT_NE(cJSON_GetStringValue(json_doc{refused.out}.at({"error"})), nullptr);
    EXPECT_EQ((refused.out + refused.err).find("Secret1"), std::string::npos);
}

// Malformed texts too: the refusal line and the JSON "input" show the
// password's place as ***, and neither the tool nor the library's trace
// shows the password.
TEST_F(vynconfig, url_masks_a_password_in_a_malformed_text)
{
    const struct {
        std::string url, shown;
    } cases[] = {
        {"ftp:bob:S3CRETPW@10.0.0.1:/f", "ftp:bob:***@10.0.0.1:/f"},
        {"ftp://bob:S3CRETPW", "ftp://bob:***"},
        {"bob:S3CRETPW@10.0.0.1:/f", "bob:***@10.0.0.1:/f"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const result text = run({"--sysroot", dir.string(), "-v", "url", c.url});
        EXPECT_EQ(text.status, 1);
        EXPECT_NE(text.err.find("vynconfig: " + c.shown + ": "), std::string::npos) << text.err;
        const result json = run({"--sysroot", dir.string(), "--json", "url", c.url});
        EXPECT_EQ(json.status, 1);
        EXPECT_STREQ(cJSON_GetStringValue(json_doc{json.out}.at({"input"})), c.shown.c_str());
        for (const result *r : {&text, &json})
            EXPECT_EQ((r->out + r->err).find("S3CRETPW"), std::string::npos) << r->out << r->err;
    }
}


} // namespace
