// Reading a file location into the path record: the protocol, then the URL
// form (pieces split by ":/", "@", ":", "%" and "#") or the short form of
// the router's own storage.
//
// The debug lines trace every piece as it is found; the pieces that can
// hold the password (the text, its token, the left token, the credentials,
// a host typed without "@") are traced masked (paths/mask.hpp), and the
// password itself never is. A clear password is stored enciphered in its
// full-length form. Callers: the command shell's copy and load commands, the
// daemons that store locations and the tool's url, through vynconfig/paths.h.
#include "vynconfig/paths.h"

#include "vynconfig/interfaces/display.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "paths/record.hpp"
#include "paths/split.hpp"

#include "network.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

using namespace vyn::paths;
using sv = std::string_view;

// Cuts a location text into pieces and stores them in the path record. VYNconfig_path_parse finds
// the delimiter, looks up the protocol word and writes its code into the record first, because the
// later steps choose the member to fill by that code. "://" leads through parse_url to parse_left
// and parse_location, a lone ":" through parse_short to parse_location. The pieces are views into
// the caller's text and are copied into fixed fields after a length check. Pieces missing from the
// text are not reset, so run VYNconfig_path_init on the record beforehand.
constexpr std::size_t text_max = VYN_PATH_TEXT_MAX;
constexpr std::size_t field_max = VYN_PATH_FIELD_SIZE - 1;
constexpr std::size_t iface_max = VYN_IFACE_DISPLAY_NAME_SIZE - 1;
constexpr std::size_t password_max = VYN_PASSWORD_STORED_MAX;
constexpr std::size_t clear_password_max = VYN_PASSWORD_PLAIN_MAX;
// 2 * 72 = 144. Length alone tells a stored password from a clear one, so the two ranges must not
// overlap.
constexpr std::size_t stored_password_len = 2 * VYN_PASSWORD_PLAIN_MAX;

// The "%.*s" precision has to be an int, and a size_t passed there would be undefined behaviour.
int len_of(sv s)
{
    return static_cast<int>(s.size());
}

// Help texts by protocol code.
constexpr const char *help_texts[] = {
    nullptr,
    "FTP URL syntax:  'ftp://[user[:password]@]HOST[%interface(for ipv6 link-local only)][#port]:/FILE'",
    "SFTP URL syntax: 'sftp://[user[:password]@]HOST[%interface(for ipv6 link-local only)][#port]:/FILE'",
    "SCP URL syntax:  'scp://[user:password@]HOST[%interface(for ipv6 link-local only)][#port]:/FILE'",
    "TFTP URL syntax: 'tftp://HOST[%interface(for ipv6 link-local only)][#port]:/FILE'",
    "MAIL URL syntax: 'mail://USER@DOMAIN:/THEME'",
    "error",
    "error",
    "error",
    "error",
    "error",
};

// Code 0 has a null entry, which "%s" must not receive, and a code past the table would read
// beyond it; both are turned away before the lookup.
void print_help(std::uint32_t protocol)
{
    if (protocol == 0 || protocol >= std::size(help_texts)) {
        VYN_DEBUG("unsupported protocol '%d'", static_cast<int>(protocol));
        VYN_DEBUG("can't print error");
        return;
    }
    VYN_DEBUG("%s", help_texts[protocol]);
}

// Scratch for the password text, cleared when it goes out of scope.
struct password_text {
    // One byte more than the longest password parse_auth lets through, for the NUL.
    char text[password_max + 1] = {};
    password_text() = default;
    password_text(const password_text &) = delete;
    password_text &operator=(const password_text &) = delete;
    // explicit_bzero is used because a compiler may drop a plain memset on an object that is about
    // to end. As a destructor it runs on each return path of parse_password.
    ~password_text() { explicit_bzero(text, sizeof text); }
};

// A password of at most 72 characters is clear and is enciphered; one of
// exactly 144 is a stored (enciphered) value and is kept.
bool parse_password(sv pass, password &out)
{
    // parse_auth has already refused an empty password and one above password_max, so the text and
    // its NUL fit the scratch.
    password_text scratch;
    copy_field(scratch.text, pass);
    int enciphered = 0;
    // The exact length is tested before the upper limit, since 144 is also above 72 and would be
    // refused there. A text of 10 characters goes on as clear, 144 as stored, and 100 ends in the
    // error.
    if (pass.size() == stored_password_len) {
        enciphered = 1;
    } else if (pass.size() > clear_password_max) {
        VYN_ERROR("can't parse password - invalid length");
        return false;
    }
    // The type is written before the password is accepted, so a refusal leaves it changed;
    // parse_url then puts the whole record back to its initial state.
    out.type = VYN_PASSWORD_TYPE_ASCII_TEXT;
    if (VYNconfig_password_parse_full_len(scratch.text, enciphered, &out) != 0) {
        VYN_DEBUG("can't parse password");
        return false;
    }
    return true;
}

// "user" or "user:password".
bool parse_auth(sv auth, path_server &server)
{
    sv user = auth;
    sv pass;
    // Tells "user" from "user:password", and makes sure that the split below finds its ":" before
    // the result is dereferenced.
    const bool has_password = auth.find(':') != sv::npos;
    if (has_password) {
        // The first ":" ends the user, so a password may contain colons: "bob:a:b" gives user
        // "bob" and password "a:b". A user name can't contain one.
        const halves h = *split(auth, ":", at::first);
        user = h.left;
        pass = h.right;
    }
    const int token_user_len = len_of(user);
    VYN_DEBUG("user_ptr '%.*s'", token_user_len, user.data());
    if (IS_LE(token_user_len, 0) || IS_MT(token_user_len, field_max))
        return false;
    if (has_password) {
        const int token_pass_len = len_of(pass);
        // "bob:" is refused here; an empty password is not taken for a missing one.
        if (IS_LE(token_pass_len, 0) || IS_MT(token_pass_len, password_max))
            return false;
        if (!parse_password(pass, server.password))
            return false;
    }
    copy_field(server.user, user);
    return true;
}

// The port text: digits at its start (what follows them is ignored), 1 to
// 65535. After an interface a port of 0 is refused without a line.
bool parse_port(sv text, bool after_iface, path_port &out)
{
    std::uint64_t value = 0;
    sv digits = text;
    // With no digits at the start the value counts as 0, which is below the range and is refused
    // in both modes.
    if (!vyn::num::read_prefix(digits, value))
        value = 0;
    // The number stays wide until the range test. 65537 is refused as it is, whereas a cast to 16
    // bits would have made it port 1.
    const auto port = static_cast<long long>(value);
    VYN_DEBUG("port '%lld'", port);
    if (after_iface && port == 0)
        return false;
    if (OUT_OF_RANGE(port, 1, 65535))
        return false;
    network_ip_port p;
    network_ip_port_init(&p);
    network_ip_port_set(&p, static_cast<int>(port));
    set_port(out, p);
    return true;
}

// "interface" or "interface#port", after the "%".
bool parse_iface(sv rest, iface_desc &iface, path_port &port)
{
    sv name = rest;
    sv port_text;
    const bool has_port = rest.find('#') != sv::npos;
    if (has_port) {
        // The last "#" starts the port: "eth1#8080" gives the name "eth1" and the port text
        // "8080".
        const halves h = *split(rest, "#", at::last);
        name = h.left;
        port_text = h.right;
    }
    const int token_iface_len = len_of(name);
    VYN_DEBUG("token_iface_ptr '%.*s', token_iface_len '%d'", token_iface_len, name.data(), token_iface_len);
    // The name and its NUL must fit iface_name. An empty name is not stopped here but goes on to
    // VYNconfig_iface_parse_desc.
    if (IS_ME(token_iface_len, VYN_IFACE_DISPLAY_NAME_SIZE))
        return false;
    // The view has no NUL after the name, only the rest of the location, so the descriptor parser
    // gets a terminated copy.
    char iface_name[iface_max + 1];
    copy_field(iface_name, name);
    VYN_DEBUG("iface '%s'", iface_name);
    if (has_port) {
        const int token_port_len = len_of(port_text);
        VYN_DEBUG("ptr_token_port '%.*s', token_port_len '%d'", token_port_len, port_text.data(), token_port_len);
        if (IS_LE(token_port_len, 0) || IS_ME(token_port_len, 12))
            return false;
    }
    // Parsed into a local first: the caller's interface and port change only once both pieces are
    // accepted.
    iface_desc desc = iface_desc_make(IFACE_TYPE_UNSET);
    if (VYNconfig_iface_parse_desc(iface_name, &desc) != 0) {
        if (has_port)
            VYN_DEBUG("can't parse desc, iface '%s'", iface_name);
        else
            VYN_DEBUG("can't parse desc, token '%s'", iface_name);
        return false;
    }
    if (has_port && !parse_port(port_text, true, port))
        return false;
    iface = desc;
    return true;
}

// host ["%" interface] ["#" port]: the fields are those of the server or
// tftp member.
template <class Member>
bool parse_addr(sv addr, Member &m)
{
    sv host = addr;
    sv rest;
    char split_at = '\0';
    if (addr.find('%') != sv::npos)
        split_at = '%';
    else if (addr.find('#') != sv::npos)
        split_at = '#';
    if (split_at != '\0') {
        const halves h = *split(addr, sv(&split_at, 1), at::last);
        host = h.left;
        rest = h.right;
    }
    const int token_host_len = len_of(host);
    VYN_DEBUG("token_host_ptr '%s', token_host_len '%d'", shown(host, piece::url_rest).c_str(), token_host_len);
    if (IS_LE(token_host_len, 0) || IS_MT(token_host_len, field_max))
        return false;
    if (split_at == '%' && !parse_iface(rest, m.iface, m.port))
        return false;
    if (split_at == '#') {
        const int token_right_len = len_of(rest);
        VYN_DEBUG("ptr_token_right '%.*s', token_right_len '%d'", token_right_len, rest.data(), token_right_len);
        if (IS_LE(token_right_len, 0) || IS_MT(token_right_len, 12) || !parse_port(rest, false, m.port))
            return false;
    }
    copy_field(m.host, host);
    VYN_DEBUG("host_ptr '%s'", shown(host, piece::url_rest).c_str());
    return true;
}

// credentials "@" address.
bool parse_addr_auth(sv left, path_server &server)
{
    const halves h = *split(left, "@", at::last);
    const int token_auth_len = len_of(h.left);
    const int token_addr_len = len_of(h.right);
    if (IS_LE(token_auth_len, 0) || IS_MT(token_auth_len, text_max) || IS_LE(token_addr_len, 0) ||
        IS_MT(token_addr_len, text_max))
        return false;
    VYN_DEBUG("token_auth '%s'", shown(h.left, piece::credentials).c_str());
    VYN_DEBUG("token_addr '%.*s'", token_addr_len, h.right.data());
    if (!parse_addr(h.right, server)) {
        VYN_DEBUG("can't parse addr, token_addr '%.*s'", token_addr_len, h.right.data());
        return false;
    }
    if (!parse_auth(h.left, server)) {
        VYN_DEBUG("can't parse auth, token_auth '%s'", shown(h.left, piece::credentials).c_str());
        return false;
    }
    return true;
}

bool parse_left(sv left, path_record &path)
{
    if (path_server *server = server_of(path))
        return left.find('@') != sv::npos ? parse_addr_auth(left, *server) : parse_addr(left, *server);
    if (path.protocol == VYN_PATH_PROTOCOL_TFTP)
        return parse_addr(left, path.tftp);
    if (path_medium *medium = medium_of(path)) {
        const std::size_t len = left.size();
        // The added 1 is the NUL. The lower bound is kept by parse_url_pieces, which refuses an
        // empty left token.
        if (IS_MT(len + 1, sizeof medium->name))
            return false;
        copy_field(medium->name, left);
        return true;
    }
    VYN_DEBUG("unsupported protocol '%d'", static_cast<int>(path.protocol));
    return false;
}

// The file location: the directory part up to its last "/", then the file.
bool parse_location(sv right_token, path_record &path)
{
    const int right_token_len = len_of(right_token);
    if (IS_LE(right_token_len, 0))
        return false;
    // location_of points these at the path and file arrays of the member in use, so the copies
    // below write straight into the record.
    location_fields<field> fields{};
    if (!location_of(path, fields)) {
        if (path.protocol == VYN_PATH_PROTOCOL_NONE)
            VYN_DEBUG("invalid protocol, left token '%.*s'", right_token_len, right_token.data());
        else
            VYN_DEBUG("unsupported protocol '%d'", static_cast<int>(path.protocol));
        return false;
    }
    VYN_DEBUG("right_token '%.*s'", right_token_len, right_token.data());
    // A final "/" would leave no file name. With this refusal the file part has at least one
    // character.
    if (right_token.ends_with('/')) {
        VYN_DEBUG("path can't end with symbol '/', path '%.*s'", right_token_len, right_token.data());
        return false;
    }
    const std::size_t slash = right_token.rfind('/');
    if (slash == sv::npos) {
        VYN_DEBUG("can't find in path symbol '/', path '%.*s'", right_token_len, right_token.data());
        return false;
    }
    // The directory keeps its last "/", and the printers rely on that to join path and file with
    // nothing between them. "/a/b/f.txt" gives "/a/b/" and "f.txt"; "/f" gives "/" and "f".
    const sv dir = right_token.substr(0, slash + 1);
    const sv file = right_token.substr(slash + 1);
    const int path_len = len_of(dir);
    const int filename_len = len_of(file);
    VYN_DEBUG("path_ptr '%.*s', path_len '%d'", path_len, dir.data(), path_len);
    VYN_DEBUG("file_ptr '%.*s', filename_len '%d'", filename_len, file.data(), filename_len);
    if (IS_MT(path_len, field_max))
        return false;
    if (filename_len > static_cast<int>(field_max)) {
        VYN_ERROR("filename too long");
        return false;
    }
    // Both lengths are checked before the first copy, so the record never gets a new directory
    // with an old file name.
    copy_field(*fields.path, dir);
    copy_field(*fields.file, file);
    return true;
}

// protocol "://" left ":/" right.
bool parse_url_pieces(sv token, path_record &path)
{
    VYN_DEBUG("token '%s'", shown(token, piece::url_rest).c_str());
    const auto h = split(token, ":/", at::last);
    if (!h) {
        VYN_DEBUG("error regexec");
        return false;
    }
    const sv left = h->left;
    const sv right{h->right.data() - 1, h->right.size() + 1}; // from the "/" of ":/"
    const int token_left_len = len_of(left);
    const int token_right_len = len_of(right);
    if (IS_LE(token_left_len, 0) || IS_MT(token_left_len, text_max) || IS_LE(token_right_len, 0) ||
        IS_MT(token_right_len, text_max))
        return false;
    VYN_DEBUG("token_left '%s'", shown(left, piece::url_rest).c_str());
    VYN_DEBUG("token_right '%.*s'", token_right_len, right.data());
    if (!parse_left(left, path)) {
        VYN_DEBUG("can't parse left token '%s'", shown(left, piece::url_rest).c_str());
        return false;
    }
    if (!parse_location(right, path)) {
        VYN_DEBUG("can't parse right token '%.*s'", token_right_len, right.data());
        return false;
    }
    return true;
}

// A failed URL leaves the initial record.
bool parse_url(sv token, path_record &path)
{
    if (parse_url_pieces(token, path))
        return true;
    // The help text is chosen by the protocol, so it must be printed before the init wipes that
    // code.
    print_help(path.protocol);
    VYNconfig_path_init(&path);
    return false;
}

// The area word at the token's start: its kind, or 0.
std::uint32_t kind_of(std::uint32_t protocol, sv token)
{
    // Only the start of the token is compared, so "data/f" and "data1/f" both give the data area.
    // For tmpsys "data" is unknown and gives 0.
    if (protocol == VYN_PATH_PROTOCOL_FLASH) {
        if (token.starts_with("data"))
            return VYN_PATH_FLASH_KIND_DATA;
        if (token.starts_with("syslog"))
            return VYN_PATH_FLASH_KIND_SYSLOG;
        return 0;
    }
    return token.starts_with("syslog") ? VYN_PATH_TMPSYS_KIND_SYSLOG : 0;
}

// flash and tmpsys: area word, then the location from the first "/". A
// failure here leaves the record as it stands.
bool parse_short(const char *token, path_record &path)
{
    path_storage *storage = storage_of(path);
    if (storage == nullptr) {
        VYN_DEBUG_LINE("invalid protocol: %d", static_cast<int>(path.protocol));
        return false;
    }
    const char *root = std::strchr(token, '/');
    if (PTR_IS_NULL(root))
        return false;
    const int path_full_len = static_cast<int>(std::strlen(root));
    VYN_DEBUG("root '%s', path_full_len %d", root, path_full_len);
    if (IS_MT(path_full_len + 1, static_cast<int>(text_max)))
        return false;
    const std::uint32_t kind = kind_of(path.protocol, token);
    if (kind == 0) {
        VYN_DEBUG("invalid token: '%s'", shown(token, piece::short_rest).c_str());
        return false;
    }
    storage->kind = kind;
    if (!parse_location(root, path)) {
        VYN_DEBUG("can't parse right token '%s'", root);
        return false;
    }
    return true;
}

// Position of the delimiter's first character, and which of the two forms follows it.
struct delimiter {
    std::size_t at;
    bool url; // "://", else ":"
};

bool find_delimiter(sv str, delimiter &out)
{
    if (const std::size_t at = str.find("://"); at != sv::npos) {
        out = {at, true};
        return true;
    }
    if (const std::size_t at = str.find(':'); at != sv::npos) {
        out = {at, false};
        return true;
    }
    return false;
}

} // namespace

// Sets the record to "nothing given"; a null pointer is ignored. The memset has to come first, as
// it would wipe the unset ports, passwords and interfaces written after it.
extern "C" void VYNconfig_path_init(path_record *path)
{
    if (PTR_IS_NULL(path))
        return;
    std::memset(path, 0, sizeof *path);
    network_ip_port none;
    network_ip_port_init(&none);
    for (path_server *s : {&path->ftp, &path->sftp, &path->scp}) {
        set_port(s->port, none);
        VYNconfig_init_password(&s->password);
        s->iface = iface_desc_make(IFACE_TYPE_UNSET);
    }
    set_port(path->tftp.port, none);
    path->tftp.iface = iface_desc_make(IFACE_TYPE_UNSET);
}

extern "C" int VYNconfig_path_parse(const char *str, path_record *path)
try {
    if (PTR_IS_NULL(str) || PTR_IS_NULL(path) || IS_MT(strlen(str), text_max))
        return -1;
    const sv text{str};
    delimiter delim{};
    if (!find_delimiter(text, delim)) {
        VYN_ERROR("in the row '%s' delimiter '%s' is not found", str, "://");
        return -1;
    }
    const std::size_t token_at = delim.at + (delim.url ? 3 : 1);
    VYN_DEBUG("str '%s'", shown(text, piece::url).c_str());
    const sv protocol_str = text.substr(0, delim.at);
    const int protocol_len = len_of(protocol_str);
    VYN_DEBUG("protocol_str '%.*s', protocol_len '%d'", protocol_len, protocol_str.data(), protocol_len);
    if (IS_LE(protocol_len, 0) || IS_MT(protocol_len + 1, 16))
        return -1;
    const sv token = text.substr(token_at);
    const piece rest = delim.url ? piece::url_rest : piece::short_rest;
    const int token_len = len_of(token);
    VYN_DEBUG("token_str '%s', token_len '%d'", shown(token, rest).c_str(), token_len);
    if (IS_LE(token_len, 0) || IS_MT(token_len, static_cast<int>(text_max)))
        return -1;
    const auto row = protocol_table.find_word(protocol_str);
    if (row == nullptr) {
        VYN_ERROR("protocol '%.*s' is unsupported", protocol_len, protocol_str.data());
        return -1;
    }
    path->protocol = row->code;
    const bool parsed = delim.url ? parse_url(token, *path) : parse_short(str + token_at, *path);
    if (!parsed) {
        VYN_DEBUG("can't parse token '%s'", shown(token, rest).c_str());
        return -1;
    }
    return 0;
}
VYN_ENTRY_CATCH(-1)
