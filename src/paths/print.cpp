// The path record's protocol names and tests, its validity, its text form
// and its file name.
//
// The text form is the syntax the parser reads; a password appears only in
// its stored (enciphered) form. Callers: the same as parse.cpp's, through
// vynconfig/paths.h.
#include "vynconfig/paths.h"

#include "vynconfig/interfaces/display.h"

#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "paths/record.hpp"

#include "network.h"

#include <cstdint>
#include <cstring>

namespace {

using namespace vyn::paths;

// Fields are tested only once unterminated() has found each one terminated.
bool present(const char *field)
{
    return field[0] != '\0';
}

bool server_valid(const path_server &s, bool password_required)
{
    if (unterminated(s) || !present(s.host) || !present(s.path) || !present(s.file))
        return false;
    const bool password_set = VYNconfig_password_is_valid(&s.password) == 1;
    if (password_required)
        return present(s.user) && password_set;
    return present(s.user) || !password_set;
}

template <class Member>
bool location_valid(const Member &m)
{
    return !unterminated(m) && present(m.path) && present(m.file);
}

// Protocol codes without a case, an unset one included, give 0. Later code relies on this: a
// record that passed has one of the protocols listed here.
int member_valid(const path_record &path)
{
    switch (path.protocol) {
    case VYN_PATH_PROTOCOL_FTP: return VYNconfig_path_ftp_is_valid(path.ftp);
    case VYN_PATH_PROTOCOL_SFTP: return VYNconfig_path_sftp_is_valid(path.sftp);
    case VYN_PATH_PROTOCOL_SCP: return VYNconfig_path_scp_is_valid(path.scp);
    case VYN_PATH_PROTOCOL_TFTP: return VYNconfig_path_tftp_is_valid(path.tftp);
    case VYN_PATH_PROTOCOL_MAIL: return VYNconfig_path_mail_is_valid(path.mail);
    case VYN_PATH_PROTOCOL_FLASH: return VYNconfig_path_flash_is_valid(path.flash);
    case VYN_PATH_PROTOCOL_TMPSYS: return VYNconfig_path_tmpsys_is_valid(path.tmpsys);
    case VYN_PATH_PROTOCOL_USB: return VYNconfig_path_usb_is_valid(path.usb);
    case VYN_PATH_PROTOCOL_MMC: return VYNconfig_path_mmc_is_valid(path.mmc);
    case VYN_PATH_PROTOCOL_HDD: return VYNconfig_path_hdd_is_valid(path.hdd);
    default: return 0;
    }
}

const char *keyword(std::uint32_t protocol)
{
    return protocol_table.keyword_of(protocol);
}

// The checks every member printer repeats: size, the record, the member
// (with its own line, where it has one) and the protocol.
bool printable(const path_record *path, std::uint32_t code, std::size_t size, const char *member_line)
{
    if (IS_LE(size, 0U))
        return false;
    if (VYNconfig_path_is_valid(path) != 1) {
        invalid_path_lines(*path, __func__);
        return false;
    }
    if (member_valid(*path) != 1) {
        if (member_line != nullptr)
            VYN_ERROR("%s", member_line);
        return false;
    }
    return !IS_NE(path->protocol, code);
}

// "%" and the interface's short display name, "#" and the port, or empty
// texts (iface_name: 48 bytes, port_text: 11 bytes).
template <class Member>
bool optional_pieces(const Member &m, char *iface_name, char *port_text)
{
    // Both texts start empty and stay so when the piece is unset; the callers test the first
    // character to decide whether "%" or "#" is printed.
    iface_name[0] = '\0';
    port_text[0] = '\0';
    if (VYNconfig_iface_desc_is_valid(m.iface) == 1 &&
        VYNconfig_iface_stringize_desc(&m.iface, 1, iface_name, VYN_IFACE_DISPLAY_NAME_SIZE) != 0) {
        VYN_ERROR("can't stringize desc");
        return false;
    }
    const network_ip_port port = port_of(m.port);
    if (network_ip_port_is_valid(&port) == 1) {
        // The largest port, 65535, takes five digits and a NUL, well within the 11 bytes.
        char *end_port = VYNconfig_snprintf(port_text, 11, port_text, "%d", network_ip_port_get(&port));
        if (PTR_IS_NULL(end_port))
            return false;
    }
    return true;
}

// Prints ftp, sftp and scp, which share one member type; code picks the keyword and line is the
// error text for a bad member.
int print_server(const path_record *path, std::uint32_t code, char *str, std::size_t size, const char *line)
{
    if (!printable(path, code, size, line))
        return -1;
    const path_server &s = *server_of(*path);
    char iface_name[VYN_IFACE_DISPLAY_NAME_SIZE];
    char port_text[11];
    if (!optional_pieces(s, iface_name, port_text))
        return -1;
    const bool user = present(s.user);
    // The stored value, cut to the full-length form's 144 characters.
    char stored[2 * VYN_PASSWORD_PLAIN_MAX + 1] = {};
    // The password depends on the user, so ":" is never printed without a name before it.
    const bool pass = user && VYNconfig_password_is_valid(&s.password) == 1;
    // strnlen keeps the copy to 144 characters, even if the key has no NUL among them. The buffer
    // has 145 zeroed bytes, so the last one still ends the text.
    if (pass)
        std::memcpy(stored, s.password.encrypted_key, strnlen(s.password.encrypted_key, sizeof stored - 1));
    char *end = VYNconfig_snprintf(str, size, str, "%s://%s%s%s%s%s%s%s%s%s:%s%s", keyword(code), s.user,
                                   pass ? ":" : "", stored, user ? "@" : "", s.host, iface_name[0] ? "%" : "",
                                   iface_name, port_text[0] ? "#" : "", port_text, s.path, s.file);
    return PTR_IS_NULL(end) ? -1 : 0;
}

int print_tftp(const path_record *path, char *str, std::size_t size)
{
    if (!printable(path, VYN_PATH_PROTOCOL_TFTP, size, "path tftp is invalid"))
        return -1;
    const path_tftp &t = path->tftp;
    char iface_name[VYN_IFACE_DISPLAY_NAME_SIZE];
    char port_text[11];
    if (!optional_pieces(t, iface_name, port_text))
        return -1;
    char *end = VYNconfig_snprintf(str, size, str, "%s://%s%s%s%s%s:%s%s", keyword(VYN_PATH_PROTOCOL_TFTP), t.host,
                                   iface_name[0] ? "%" : "", iface_name, port_text[0] ? "#" : "", port_text, t.path,
                                   t.file);
    return PTR_IS_NULL(end) ? -1 : 0;
}

// The format supplies the "/" itself, because a theme, unlike a path field, has none of its own.
// An empty theme is valid and leaves the text ending in ":/".
int print_mail(const path_record *path, char *str, std::size_t size)
{
    if (!printable(path, VYN_PATH_PROTOCOL_MAIL, size, "path mail is invalid"))
        return -1;
    const path_mail &m = path->mail;
    char *end = VYNconfig_snprintf(str, size, str, "%s://%s@%s:/%s", keyword(VYN_PATH_PROTOCOL_MAIL), m.user,
                                   m.domain, m.theme);
    return PTR_IS_NULL(end) ? -1 : 0;
}

// The area word of a storage kind, or null.
const char *area_word(std::uint32_t protocol, std::uint32_t kind)
{
    // Kinds are numbered per protocol, so a kind is compared only together with its protocol.
    if (protocol == VYN_PATH_PROTOCOL_FLASH && kind == VYN_PATH_FLASH_KIND_DATA)
        return "data";
    if ((protocol == VYN_PATH_PROTOCOL_FLASH && kind == VYN_PATH_FLASH_KIND_SYSLOG) ||
        (protocol == VYN_PATH_PROTOCOL_TMPSYS && kind == VYN_PATH_TMPSYS_KIND_SYSLOG))
        return "syslog";
    return nullptr;
}

// Writes the short form with a lone ":": area "data", path "/d/" and file "f" give
// "flash:data/d/f". The validity test asks only for a kind other than 0, so a kind without a word
// is caught here.
int print_storage(const path_record *path, std::uint32_t code, char *str, std::size_t size)
{
    if (!printable(path, code, size, nullptr))
        return -1;
    const path_storage &l = *storage_of(*path);
    const char *area = area_word(code, l.kind);
    if (area == nullptr) {
        VYN_ERROR_LINE("invalid kind: %d", static_cast<int>(l.kind));
        return -1;
    }
    char *end = VYNconfig_snprintf(str, size, str, "%s:%s%s%s", keyword(code), area, l.path, l.file);
    return PTR_IS_NULL(end) ? -1 : 0;
}

int print_medium(const path_record *path, std::uint32_t code, char *str, std::size_t size)
{
    if (!printable(path, code, size, nullptr))
        return -1;
    const path_medium &m = *medium_of(*path);
    char *end = VYNconfig_snprintf(str, size, str, "%s://%s:%s%s", keyword(code), m.name, m.path, m.file);
    return PTR_IS_NULL(end) ? -1 : 0;
}

} // namespace

// Uses the same table in which the parser looks up protocol words, so both directions change
// together.
extern "C" const char *VYNconfig_path_stringize_protocol(uint32_t protocol)
{
    return VYN_KW_STRINGIZE(protocol_table, protocol);
}

// Defines one C function for each protocol; the ## joins the name on, so "usb" makes
// VYNconfig_path_protocol_is_usb, which returns 1 or 0.
#define VYN_PATH_PROTOCOL_IS(name, code)                                                                    \
    extern "C" int VYNconfig_path_protocol_is_##name(uint32_t protocol) { return protocol == (code) ? 1 : 0; }
VYN_PATH_PROTOCOL_IS(ftp, VYN_PATH_PROTOCOL_FTP)
VYN_PATH_PROTOCOL_IS(sftp, VYN_PATH_PROTOCOL_SFTP)
VYN_PATH_PROTOCOL_IS(scp, VYN_PATH_PROTOCOL_SCP)
VYN_PATH_PROTOCOL_IS(tftp, VYN_PATH_PROTOCOL_TFTP)
VYN_PATH_PROTOCOL_IS(mail, VYN_PATH_PROTOCOL_MAIL)
VYN_PATH_PROTOCOL_IS(flash, VYN_PATH_PROTOCOL_FLASH)
VYN_PATH_PROTOCOL_IS(tmpsys, VYN_PATH_PROTOCOL_TMPSYS)
VYN_PATH_PROTOCOL_IS(usb, VYN_PATH_PROTOCOL_USB)
VYN_PATH_PROTOCOL_IS(mmc, VYN_PATH_PROTOCOL_MMC)
VYN_PATH_PROTOCOL_IS(hdd, VYN_PATH_PROTOCOL_HDD)
#undef VYN_PATH_PROTOCOL_IS

extern "C" int VYNconfig_path_ftp_is_valid(path_server ftp)
{
    return server_valid(ftp, false) ? 1 : 0;
}
extern "C" int VYNconfig_path_sftp_is_valid(path_server sftp)
{
    return server_valid(sftp, false) ? 1 : 0;
}
extern "C" int VYNconfig_path_scp_is_valid(path_server scp)
{
    return server_valid(scp, true) ? 1 : 0;
}
extern "C" int VYNconfig_path_tftp_is_valid(path_tftp tftp)
{
    return present(tftp.host) && location_valid(tftp) ? 1 : 0;
}
extern "C" int VYNconfig_path_mail_is_valid(path_mail mail)
{
    return !unterminated(mail) && present(mail.user) && present(mail.domain) ? 1 : 0;
}
extern "C" int VYNconfig_path_flash_is_valid(path_storage flash)
{
    return flash.kind != 0 && location_valid(flash) ? 1 : 0;
}
extern "C" int VYNconfig_path_tmpsys_is_valid(path_storage tmpsys)
{
    return tmpsys.kind != 0 && location_valid(tmpsys) ? 1 : 0;
}
extern "C" int VYNconfig_path_usb_is_valid(path_medium usb)
{
    return present(usb.name) && location_valid(usb) ? 1 : 0;
}
extern "C" int VYNconfig_path_mmc_is_valid(path_medium mmc)
{
    return present(mmc.name) && location_valid(mmc) ? 1 : 0;
}
extern "C" int VYNconfig_path_hdd_is_valid(path_medium hdd)
{
    return present(hdd.name) && location_valid(hdd) ? 1 : 0;
}

// Null counts as invalid, so a caller can compare the result with 1 without a null test of its
// own.
extern "C" int VYNconfig_path_is_valid(const path_record *path)
{
    if (PTR_IS_NULL(path))
        return 0;
    return member_valid(*path);
}

extern "C" int VYNconfig_path_stringize(const path_record *path, char *str, size_t size)
{
    if (PTR_IS_NULL(path) || PTR_IS_NULL(str) || IS_LE(size, 0U))
        return -1;
    if (VYNconfig_path_is_valid(path) != 1) {
        invalid_path_lines(*path, __func__);
        return -1;
    }
    switch (path->protocol) {
    case VYN_PATH_PROTOCOL_FTP: return print_server(path, VYN_PATH_PROTOCOL_FTP, str, size, "path ftp is invalid");
    case VYN_PATH_PROTOCOL_SFTP: return print_server(path, VYN_PATH_PROTOCOL_SFTP, str, size, "path sftp is invalid");
    case VYN_PATH_PROTOCOL_SCP: return print_server(path, VYN_PATH_PROTOCOL_SCP, str, size, "path scp is invalid");
    case VYN_PATH_PROTOCOL_TFTP: return print_tftp(path, str, size);
    case VYN_PATH_PROTOCOL_MAIL: return print_mail(path, str, size);
    case VYN_PATH_PROTOCOL_FLASH:
    case VYN_PATH_PROTOCOL_TMPSYS: return print_storage(path, path->protocol, str, size);
    default: return print_medium(path, path->protocol, str, size);
    }
}

extern "C" const char *VYNconfig_path_get_file(const path_record *path)
{
    if (PTR_IS_NULL(path))
        return nullptr;
    if (VYNconfig_path_is_valid(path) != 1) {
        invalid_path_lines(*path, __func__);
        return nullptr;
    }
    location_fields<const field> fields{};
    if (!location_of(*path, fields)) {
        VYN_ERROR("protocol '%d' is unsupported", static_cast<int>(path->protocol));
        return nullptr;
    }
    return *fields.file;
}
