// What the path tests share: a password key in a system root of the
// program's own, the fixture that fails a test whose captured lines show a
// clear password, and the record's fields as one comparable text.
#pragma once

#include "capture.hpp"
#include "scratch_dir.hpp"

#include <vynconfig/interfaces.h>
#include <vynconfig/paths.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace paths_test {

// Every password in these tests contains this mark, so that a line showing
// any of them is found.
inline constexpr const char *secret_mark = "Zq9";

class key_root : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_.path() + "/etc/vyn");
        std::string key;
        for (int i = 0; i < 48; ++i)
            key += static_cast<char>(i * 29 + 3);
        std::ofstream(dir_.path() + "/etc/vyn/password.key", std::ios::binary) << key;
        ::setenv("VYN_SYSROOT", dir_.c_str(), 1);
    }

private:
    vyn::test::scratch_dir dir_;
};

// Every flag on (debug lines included); at the end no line may show a
// password (the secret mark) or the password's hex digits.
class paths : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const auto &line : log.lines()) {
            EXPECT_EQ(line.text.find(secret_mark), std::string::npos) << "a line shows a password: " << line.text;
            EXPECT_EQ(line.text.find("5A7139"), std::string::npos) << "a line shows a password: " << line.text;
        }
    }

    // Normalised texts of the lines, all channels.
    std::vector<std::string> lines() const { return log.texts(); }
    bool logged(const std::string &text) const
    {
        for (const auto &l : log.texts())
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    vyn::test::log_capture log;
};

inline path_record initial()
{
    path_record r;
    VYNconfig_path_init(&r);
    return r;
}

inline bool same(const path_record &a, const path_record &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::string short_name(const iface_desc &d)
{
    if (VYNconfig_iface_desc_is_valid(d) != 1)
        return "";
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    return VYNconfig_iface_stringize_desc(&d, 1, name, sizeof name) == 0 ? name : "?";
}

inline std::string port_text(const path_port &p)
{
    // bytes: is_set, reserved, number (most significant byte first)
    return p.bytes[0] ? std::to_string(p.bytes[2] << 8 | p.bytes[3]) : "";
}

// The meaningful fields of the current member, "field=value" joined by
// blanks (empty fields left out); a password as "password=type/length of
// its stored value".
inline std::string fields(const path_record &r)
{
    std::string out = VYNconfig_path_stringize_protocol(r.protocol);
    auto add = [&out](const char *name, const std::string &value) {
        if (!value.empty())
            out += std::string(" ") + name + "=" + value;
    };
    auto server = [&](const auto &m) {
        add("host", m.host);
        add("iface", short_name(m.iface));
        add("port", port_text(m.port));
        add("path", m.path);
        add("file", m.file);
    };
    auto credentials = [&](const path_server &s) {
        add("user", s.user);
        if (s.password.type != 0 || s.password.encrypted_key[0] != '\0')
            add("password", std::to_string(s.password.type) + "/" + std::to_string(std::strlen(s.password.encrypted_key)));
        server(s);
    };
    auto storage = [&](const path_storage &l) {
        add("kind", std::to_string(l.kind));
        add("path", l.path);
        add("file", l.file);
    };
    auto medium = [&](const path_medium &m) {
        add("name", m.name);
        add("path", m.path);
        add("file", m.file);
    };
    switch (r.protocol) {
    case VYN_PATH_PROTOCOL_FTP: credentials(r.ftp); break;
    case VYN_PATH_PROTOCOL_SFTP: credentials(r.sftp); break;
    case VYN_PATH_PROTOCOL_SCP: credentials(r.scp); break;
    case VYN_PATH_PROTOCOL_TFTP: server(r.tftp); break;
    case VYN_PATH_PROTOCOL_FLASH: storage(r.flash); break;
    case VYN_PATH_PROTOCOL_TMPSYS: storage(r.tmpsys); break;
    case VYN_PATH_PROTOCOL_USB: medium(r.usb); break;
    case VYN_PATH_PROTOCOL_MMC: medium(r.mmc); break;
    case VYN_PATH_PROTOCOL_HDD: medium(r.hdd); break;
    default: break;
    }
    return out;
}

} // namespace paths_test
