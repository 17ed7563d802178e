// vynconfig url: a file location as the library reads it: the record's
// fields (a password only as "***"), its validity, the text it prints back
// (the password there in its enciphered form) and its local file-system
// name, where it has one.
#include "command.hpp"
#include "names.hpp"

#include "paths/mask.hpp"

#include <vynconfig.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vyn::tool {
namespace {

using field_list = std::vector<std::pair<const char *, std::string>>;

// The text as the tool shows it: the place of a password typed in it as
// "***", the library's own masking.
std::string shown(const std::string &text)
{
    // Local sink for the masking routine, which is handed o and writes its output through put; the
    // pieces are appended in the order they arrive and make up the returned string.
    struct out {
        std::string s;
        void put(std::string_view piece) { s.append(piece); }
    } o;
    vyn::paths::mask_credentials(text, vyn::paths::piece::url, o);
    return o.s;
}

// Gives the display name of an interface, or an empty string when the descriptor is not valid or
// cannot be printed. Callers treat the empty string as "no interface", so neither case is an error
// here.
std::string iface_name(const iface_desc &d)
{
    char name[VYN_IFACE_DISPLAY_NAME_SIZE];
    if (VYNconfig_iface_desc_is_valid(d) != 1 || VYNconfig_iface_stringize_desc(&d, 1, name, sizeof name) != 0)
        return {};
    return name;
}

// Puts the port together from its high and low byte: bytes 1, 0, 31, 144 give 31 * 256 + 144 =
// 8080. An unset port gives an empty string rather than "0", so that the text output leaves the
// line out.
std::string port_text(const path_port &p)
{
    // The network library's port: is_set, reserved, number (big-endian).
    return p.bytes[0] != 0 ? std::to_string(p.bytes[2] << 8 | p.bytes[3]) : std::string{};
}

// A template, so that the tftp member and path_server can share it; it needs host, iface, port,
// path and file. The list copies the values but keeps field names as bare pointers, so names must
// be string literals or otherwise outlive the list.
template <class Member>
void add_server(field_list &f, const Member &m)
{
    f.emplace_back("host", m.host);
    f.emplace_back("interface", iface_name(m.iface));
    f.emplace_back("port", port_text(m.port));
    f.emplace_back("path", m.path);
    f.emplace_back("file", m.file);
}

void add_credentials(field_list &f, const path_server &s)
{
    f.emplace_back("user", s.user);
    // Only whether a valid password is present gets into the list, never its text, so neither
    // output form can print it from here.
    f.emplace_back("password", VYNconfig_password_is_valid(&s.password) == 1 ? "***" : "");
    add_server(f, s);
}

// A null name means that the member has no name field at all, as for flash and tmpsys; the entry
// is then not added, which differs from adding an empty one.
void add_location(field_list &f, const char *name, const char *path, const char *file)
{
    if (name != nullptr)
        f.emplace_back("name", name);
    f.emplace_back("path", path);
    f.emplace_back("file", file);
}

// The fields of the record's member, in record order; empty ones are left
// out when shown.
field_list fields_of(const path_record &r)
{
    field_list f{{"protocol", VYNconfig_path_stringize_protocol(r.protocol)}};
    auto storage = [&f](const path_storage &l) {
        f.emplace_back("kind", std::to_string(l.kind));
        add_location(f, nullptr, l.path, l.file);
    };
    // The protocol decides which member of the record is read. A protocol without a case here
    // yields a list with the protocol field alone; a new one needs its own case to show more.
    switch (r.protocol) {
    case VYN_PATH_PROTOCOL_FTP: add_credentials(f, r.ftp); break;
    case VYN_PATH_PROTOCOL_SFTP: add_credentials(f, r.sftp); break;
    case VYN_PATH_PROTOCOL_SCP: add_credentials(f, r.scp); break;
    case VYN_PATH_PROTOCOL_TFTP: add_server(f, r.tftp); break;
    case VYN_PATH_PROTOCOL_FLASH: storage(r.flash); break;
    case VYN_PATH_PROTOCOL_TMPSYS: storage(r.tmpsys); break;
    case VYN_PATH_PROTOCOL_USB: add_location(f, r.usb.name, r.usb.path, r.usb.file); break;
    case VYN_PATH_PROTOCOL_MMC: add_location(f, r.mmc.name, r.mmc.path, r.mmc.file); break;
    case VYN_PATH_PROTOCOL_HDD: add_location(f, r.hdd.name, r.hdd.path, r.hdd.file); break;
    default: break;
    }
    return f;
}

// Result of reading one location. The flags build on each other: valid is set only after parsed,
// and local_refused only for a valid record. An empty text or local means there is none to show.
struct reading {
    path_record record;
    bool parsed = false;
    bool valid = false;
    bool local_refused = false; // its local name would leave the mount point
    std::string text, local;
};

reading read_location(const std::string &input)
{
    reading r;
    // The record has no initialiser of its own in the struct, so it is set up here before the
    // parser fills it. When parsing fails the reading goes back with its flags false and its texts
    // empty.
    VYNconfig_path_init(&r.record);
    if (VYNconfig_path_parse(input.c_str(), &r.record) != 0)
        return r;
    r.parsed = true;
    r.valid = VYNconfig_path_is_valid(&r.record) == 1;
    char text[2 * VYN_PATH_TEXT_MAX];
    // A valid record that cannot be printed back just leaves the text empty; that alone does not
    // refuse the location.
    if (r.valid && VYNconfig_path_stringize(&r.record, text, sizeof text) == 0)
        r.text = text;
    const std::uint32_t p = r.record.protocol;
    // Flash locations have a local name only when their kind is the data one, while usb, mmc and
    // hdd qualify whatever their fields. Tmpsys and the network protocols are never converted, so
    // a missing local name there is no refusal.
    const bool has_local = (p == VYN_PATH_PROTOCOL_FLASH && r.record.flash.kind == VYN_PATH_FLASH_KIND_DATA) ||
                           p == VYN_PATH_PROTOCOL_USB || p == VYN_PATH_PROTOCOL_MMC || p == VYN_PATH_PROTOCOL_HDD;
    char local[1024];
    if (r.valid && has_local) {
        if (VYNconfig_path_to_fs_path(&r.record, local, sizeof local) == 0)
            r.local = local;
        else
            r.local_refused = true;
    }
    return r;
}

constexpr const char *refusal = "not a file location such as ftp://user@host:/dir/file, usb://stick:/file or "
                                "flash:data/file";
constexpr const char *incomplete = "incomplete: an scp location needs a user and a password";
constexpr const char *outside = "its local name climbs above its mount point";

// The reason a location is refused, or null.
const char *reason_of(const reading &r)
{
    // The order matters: an unparsed reading has valid false as well, so testing valid first would
    // call plain nonsense "incomplete".
    if (!r.parsed)
        return refusal;
    if (!r.valid)
        return incomplete;
    return r.local_refused ? outside : nullptr;
}

void print_text(const reading &r)
{
    // Expects a parsed reading, which answer() checks before calling. Empty fields are skipped,
    // but the "valid" line is printed in either case.
    for (const auto &[name, value] : fields_of(r.record))
        if (!value.empty())
            std::printf("%-12s %s\n", name, value.c_str());
    std::printf("%-12s %s\n", "valid", r.valid ? "yes" : "no");
    if (!r.text.empty())
        std::printf("%-12s %s\n", "text", r.text.c_str());
    if (!r.local.empty())
        std::printf("%-12s %s\n", "local", r.local.c_str());
}

// One location's object: the document, or with list one of its results.
void print_document(const std::string &input, const reading &r, cJSON *list)
{
    json_ptr doc{cJSON_CreateObject()};
    // The input goes out masked, since a password typed in the location would otherwise be echoed
    // in the document.
    cJSON_AddStringToObject(doc.get(), "input", shown(input).c_str());
    cJSON_AddItemToObject(doc.get(), "error", json_text(reason_of(r)));
    // The fields of the location's protocol, null where it has none.
    if (r.parsed)
        for (const auto &[name, value] : fields_of(r.record))
            cJSON_AddItemToObject(doc.get(), name, json_text(value));
    cJSON_AddBoolToObject(doc.get(), "valid", r.parsed && r.valid);
    cJSON_AddItemToObject(doc.get(), "text", json_text(r.text));
    cJSON_AddItemToObject(doc.get(), "local", json_text(r.local));
    // With a list, release() hands the object over and doc must not be used afterwards; without
    // one, doc still owns it and frees it after printing.
    if (list != nullptr)
        add_result(list, doc.release());
    else
        print_json(doc.get());
}

class url_command final : public command {
public:
    const char *name() const override { return "url"; }
    const char *summary() const override
    {
        return "A file location (ftp, sftp, scp, tftp, usb, mmc, hdd URL; flash or tmpsys path) as the library "
               "reads it";
    }
    void define(CLI::App &sub) override
    {
        sub.add_option("TEXT", text_, "File location, e.g. \"tftp://10.0.0.1#69:/fw.bin\" or \"flash:data/a.txt\"; - reads one per line")
            ->required();
        sub.footer("Prints the location's fields (a password as ***), whether it is complete, the text it prints "
                   "back to (a password enciphered) and its local file-system name.");
    }
    status run(const options &opts) override
    {
        // With "-" the same answer() runs once per input line and gets the list for its results; a
        // single argument passes null and so prints a document of its own.
        if (text_ == "-")
            return each_line(opts, "locations", [&](const std::string &input, cJSON *list) {
                return answer(input, opts, list);
            });
        if (!is_text(text_))
            return status::refused;
        return answer(text_, opts, nullptr);
    }

private:
    // Reports a refusal first and then still shows what was read: with --json a document carrying
    // the error, otherwise the fields if the text parsed. An incomplete location therefore prints
    // its fields and "valid no" beside the reason, and the status is refused.
    status answer(const std::string &input, const options &opts, cJSON *list) const
    {
        const reading r = read_location(input);
        const char *reason = reason_of(r);
        if (reason != nullptr)
            refuse(shown(input), reason);
        if (opts.json)
            print_document(input, r, list);
        else if (r.parsed)
            print_text(r);
        return reason == nullptr ? status::ok : status::refused;
    }


    std::string text_;
};

} // namespace

std::unique_ptr<command> make_url_command()
{
    return std::make_unique<url_command>();
}

} // namespace vyn::tool
