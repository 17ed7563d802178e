// File locations read from text: a text that parses gives a record whose
// fields end within their sizes and whose other members are untouched;
// when the record is valid (scp without credentials is not), it prints to
// a text that parses to the same record, and its local name, where it has
// one, stays under its mount point. The hand-written splits give what
// regexec gives for their expressions; the masked form of any text, read
// as any piece, replaces at most one run by "***". The password key is a scratch
// system root's.
#include "fuzz_input.hpp"

#include "paths/mask.hpp"
#include "paths/split.hpp"

#include <vynconfig/paths.h>

#include <regex.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {
char root[] = "/tmp/vyn_fuzz_root.XXXXXX";

struct split_expr {
    const char *delim, *pattern;
    vyn::paths::at where;
    regex_t re;
};
split_expr exprs[] = {
    {":/", "(.*):/(.*)", vyn::paths::at::last, {}}, {"@", "(.*)@(.*)", vyn::paths::at::last, {}},
    {"%", "(.*)%(.*)", vyn::paths::at::last, {}},   {"#", "(.*)#(.*)", vyn::paths::at::last, {}},
    {":", "([^:]*):(.*)", vyn::paths::at::first, {}},
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (mkdtemp(root) == nullptr)
        __builtin_trap();
    setenv("VYN_SYSROOT", root, 1);
    for (auto &e : exprs)
        VYN_FUZZ_ASSERT(regcomp(&e.re, e.pattern, REG_EXTENDED | REG_NEWLINE) == 0);
    std::atexit([] {
        for (auto &e : exprs)
            regfree(&e.re);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    return 0;
}

namespace {

void splits_agree(const std::string &text)
{
    for (auto &e : exprs) {
        regmatch_t m[3];
        const auto mine = vyn::paths::split(text, e.delim, e.where);
        const bool matched = regexec(&e.re, text.c_str(), 3, m, 0) == 0;
        VYN_FUZZ_ASSERT(mine.has_value() == matched);
        if (!matched)
            continue;
        VYN_FUZZ_ASSERT(mine->left.data() == text.data() + m[1].rm_so && mine->left.size() == size_t(m[1].rm_eo - m[1].rm_so));
        VYN_FUZZ_ASSERT(mine->right.data() == text.data() + m[2].rm_so && mine->right.size() == size_t(m[2].rm_eo - m[2].rm_so));
    }
}

void masks_stay_in_the_text(const std::string &text)
{
    using vyn::paths::piece;
    for (const piece where : {piece::url, piece::url_rest, piece::short_rest, piece::credentials}) {
        struct {
            std::string s;
            void put(std::string_view p) { s.append(p); }
        } out;
        vyn::paths::mask_credentials(text, where, out);
        if (out.s == text)
            continue;
        // out is a head of the text, "***" for at least one character, then
        // a tail of the text: some split of it within the common head and
        // tail (the text may hold "***" itself) has the stars between.
        const std::string &o = out.s;
        VYN_FUZZ_ASSERT(o.size() >= 3 && o.size() <= text.size() + 2);
        std::size_t head = 0, tail = 0;
        while (head < o.size() && head < text.size() && o[head] == text[head])
            ++head;
        while (tail < o.size() && tail < text.size() && o[o.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        bool found = false;
        for (std::size_t b = o.size() - 3 > tail ? o.size() - 3 - tail : 0; !found && b <= head && b + 3 <= o.size();
             ++b)
            found = o.compare(b, 3, "***") == 0 && text.size() - (o.size() - 3 - b) > b;
        VYN_FUZZ_ASSERT(found);
    }
}

template <std::size_t N>
void terminated(const char (&field)[N])
{
    VYN_FUZZ_ASSERT(strnlen(field, N) < N);
}

// Every text field of the record ends within its field.
void within_fields(const path_record &r)
{
    for (const path_server *s : {&r.ftp, &r.sftp, &r.scp}) {
        terminated(s->user), terminated(s->host), terminated(s->path), terminated(s->file);
        terminated(s->password.encrypted_key);
    }
    terminated(r.tftp.host), terminated(r.tftp.path), terminated(r.tftp.file);
    for (const path_storage *l : {&r.flash, &r.tmpsys})
        terminated(l->path), terminated(l->file);
    for (const path_medium *m : {&r.usb, &r.mmc, &r.hdd})
        terminated(m->name), terminated(m->path), terminated(m->file);
}

// Only the member of the protocol differs from the initial record.
void others_untouched(const path_record &r)
{
    path_record blank;
    VYNconfig_path_init(&blank);
    path_record masked = r;
    const std::uint32_t p = r.protocol;
    if (p == VYN_PATH_PROTOCOL_FTP) masked.ftp = blank.ftp;
    if (p == VYN_PATH_PROTOCOL_SFTP) masked.sftp = blank.sftp;
    if (p == VYN_PATH_PROTOCOL_SCP) masked.scp = blank.scp;
    if (p == VYN_PATH_PROTOCOL_TFTP) masked.tftp = blank.tftp;
    if (p == VYN_PATH_PROTOCOL_FLASH) masked.flash = blank.flash;
    if (p == VYN_PATH_PROTOCOL_TMPSYS) masked.tmpsys = blank.tmpsys;
    if (p == VYN_PATH_PROTOCOL_USB) masked.usb = blank.usb;
    if (p == VYN_PATH_PROTOCOL_MMC) masked.mmc = blank.mmc;
    if (p == VYN_PATH_PROTOCOL_HDD) masked.hdd = blank.hdd;
    masked.protocol = 0;
    VYN_FUZZ_ASSERT(std::memcmp(&masked, &blank, sizeof blank) == 0);
}

// The local name, read lexically, stays under the mount point.
void stays_under_mount_point(const path_record &r)
{
    char name[1024];
    if (VYNconfig_path_to_fs_path(&r, name, sizeof name) != 0)
        return;
    const std::filesystem::path mount = r.protocol == VYN_PATH_PROTOCOL_FLASH ? "/mnt/net_fs/mnt/data/data"
                                        : r.protocol == VYN_PATH_PROTOCOL_USB ? "/media/usb"
                                        : r.protocol == VYN_PATH_PROTOCOL_MMC ? "/media/mmc"
                                                                              : "/media/hdd";
    const std::string normal = std::filesystem::path(name).lexically_normal().string();
    const std::string prefix = mount.string();
    VYN_FUZZ_ASSERT(normal.compare(0, prefix.size(), prefix) == 0 &&
                    (normal.size() == prefix.size() || normal[prefix.size()] == '/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    splits_agree(text);
    masks_stay_in_the_text(text);
    path_record r;
    VYNconfig_path_init(&r);
    if (VYNconfig_path_parse(text.c_str(), &r) != 0)
        return 0;
    within_fields(r);
    others_untouched(r);
    // Only scp needs what the grammar leaves optional (its credentials).
    if (VYNconfig_path_is_valid(&r) != 1) {
        VYN_FUZZ_ASSERT(r.protocol == VYN_PATH_PROTOCOL_SCP);
        return 0;
    }
    char printed[2048];
    VYN_FUZZ_ASSERT(VYNconfig_path_stringize(&r, printed, sizeof printed) == 0);
    path_record again;
    VYNconfig_path_init(&again);
    VYN_FUZZ_ASSERT(VYNconfig_path_parse(printed, &again) == 0);
    VYN_FUZZ_ASSERT(std::memcmp(&r, &again, sizeof r) == 0);
    stays_under_mount_point(r);
    return 0;
}
