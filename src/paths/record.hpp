// What the path pieces share: the protocol table, the members by protocol,
// field copies and the masked form of a traced piece. Callers: parse.cpp,
// print.cpp and local.cpp.
#pragma once

#include "vynconfig/paths.h"

#include "foundation/fields.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/writer.hpp"
#include "paths/mask.hpp"
#include "paths/split.hpp"

#include "network.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace vyn::paths {

static_assert(sizeof(network_ip_port) == sizeof(path_port) && alignof(network_ip_port) == 1);

// The record's layout, the same on 32- and 64-bit hosts (no pointers, no
// member wider than 4 bytes).
static_assert(sizeof(iface_desc) == 9 && sizeof(password) == 296);
static_assert(sizeof(path_server) == 824 && offsetof(path_server, host) == 128 && offsetof(path_server, path) == 256 &&
              offsetof(path_server, file) == 384 && offsetof(path_server, iface) == 512 &&
              offsetof(path_server, port) == 521 && offsetof(path_server, password) == 528);
static_assert(sizeof(path_tftp) == 397 && offsetof(path_tftp, iface) == 384 && offsetof(path_tftp, port) == 393);
static_assert(sizeof(path_mail) == 384 && offsetof(path_mail, domain) == 128 && offsetof(path_mail, theme) == 256);
static_assert(sizeof(path_storage) == 260 && offsetof(path_storage, path) == 4 && offsetof(path_storage, file) == 132);
static_assert(sizeof(path_medium) == 320 && offsetof(path_medium, path) == 64 && offsetof(path_medium, file) == 192);
static_assert(sizeof(path_record) == 4740 && alignof(path_record) == 4);
static_assert(offsetof(path_record, ftp) == 4 && offsetof(path_record, sftp) == 828 &&
              offsetof(path_record, scp) == 1652 && offsetof(path_record, tftp) == 2476 &&
              offsetof(path_record, mail) == 2873 && offsetof(path_record, flash) == 3260 &&
              offsetof(path_record, tmpsys) == 3520 && offsetof(path_record, usb) == 3780 &&
              offsetof(path_record, mmc) == 4100 && offsetof(path_record, hdd) == 4420);

inline constexpr kw::row<std::uint32_t> protocol_rows[] = {
    {VYN_PATH_PROTOCOL_FTP, "ftp"},       {VYN_PATH_PROTOCOL_SFTP, "sftp"},
    {VYN_PATH_PROTOCOL_SCP, "scp"},       {VYN_PATH_PROTOCOL_TFTP, "tftp"},
    {VYN_PATH_PROTOCOL_MAIL, "mail"},     {VYN_PATH_PROTOCOL_FLASH, "flash"},
    {VYN_PATH_PROTOCOL_TMPSYS, "tmpsys"}, {VYN_PATH_PROTOCOL_USB, "usb"},
    {VYN_PATH_PROTOCOL_MMC, "mmc"},       {VYN_PATH_PROTOCOL_HDD, "hdd"},
};
inline constexpr auto protocol_table = kw::table<protocol_rows>(kw::rules{.unknown_code_text = "invalid"});

// The server member of ftp, sftp and scp, else null.
template <class Record>
constexpr auto *server_of(Record &path) noexcept
{
    using member = std::conditional_t<std::is_const_v<Record>, const path_server, path_server>;
    switch (path.protocol) {
    case VYN_PATH_PROTOCOL_FTP: return static_cast<member *>(&path.ftp);
    case VYN_PATH_PROTOCOL_SFTP: return static_cast<member *>(&path.sftp);
    case VYN_PATH_PROTOCOL_SCP: return static_cast<member *>(&path.scp);
    default: return static_cast<member *>(nullptr);
    }
}

// The medium member of usb, mmc and hdd, else null.
template <class Record>
constexpr auto *medium_of(Record &path) noexcept
{
    using member = std::conditional_t<std::is_const_v<Record>, const path_medium, path_medium>;
    switch (path.protocol) {
    case VYN_PATH_PROTOCOL_USB: return static_cast<member *>(&path.usb);
    case VYN_PATH_PROTOCOL_MMC: return static_cast<member *>(&path.mmc);
    case VYN_PATH_PROTOCOL_HDD: return static_cast<member *>(&path.hdd);
    default: return static_cast<member *>(nullptr);
    }
}

// The storage member of flash and tmpsys, else null.
template <class Record>
constexpr auto *storage_of(Record &path) noexcept
{
    using member = std::conditional_t<std::is_const_v<Record>, const path_storage, path_storage>;
    switch (path.protocol) {
    case VYN_PATH_PROTOCOL_FLASH: return static_cast<member *>(&path.flash);
    case VYN_PATH_PROTOCOL_TMPSYS: return static_cast<member *>(&path.tmpsys);
    default: return static_cast<member *>(nullptr);
    }
}

// The directory and file fields of the current member (every protocol but
// mail and 0); F is field or const field.
using field = char[VYN_PATH_FIELD_SIZE];
template <class F>
struct location_fields {
    F *path;
    F *file;
};
template <class Record, class F = std::conditional_t<std::is_const_v<Record>, const field, field>>
bool location_of(Record &path, location_fields<F> &out) noexcept
{
    auto take = [&out](auto *m) {
        out = {&m->path, &m->file};
        return true;
    };
    if (auto *s = server_of(path))
        return take(s);
    if (auto *m = medium_of(path))
        return take(m);
    if (auto *l = storage_of(path))
        return take(l);
    if (path.protocol == VYN_PATH_PROTOCOL_TFTP)
        return take(&path.tftp);
    return false;
}

// The text fields of each member, in record order.
struct text_field {
    const char *name;
    const char *text;
    std::size_t size;
};
#define VYN_TEXT_FIELD(m, f) text_field{#f, (m).f, sizeof (m).f}
inline std::array<text_field, 4> text_fields(const path_server &s) noexcept
{
    return {VYN_TEXT_FIELD(s, user), VYN_TEXT_FIELD(s, host), VYN_TEXT_FIELD(s, path), VYN_TEXT_FIELD(s, file)};
}
inline std::array<text_field, 3> text_fields(const path_tftp &t) noexcept
{
    return {VYN_TEXT_FIELD(t, host), VYN_TEXT_FIELD(t, path), VYN_TEXT_FIELD(t, file)};
}
inline std::array<text_field, 3> text_fields(const path_mail &m) noexcept
{
    return {VYN_TEXT_FIELD(m, user), VYN_TEXT_FIELD(m, domain), VYN_TEXT_FIELD(m, theme)};
}
inline std::array<text_field, 2> text_fields(const path_storage &l) noexcept
{
    return {VYN_TEXT_FIELD(l, path), VYN_TEXT_FIELD(l, file)};
}
inline std::array<text_field, 3> text_fields(const path_medium &m) noexcept
{
    return {VYN_TEXT_FIELD(m, name), VYN_TEXT_FIELD(m, path), VYN_TEXT_FIELD(m, file)};
}
#undef VYN_TEXT_FIELD

// The member's first text field that fills its whole size without a
// terminator, or nothing: such a member is not valid, so that no reader
// runs past a field.
template <class Member>
std::optional<text_field> unterminated(const Member &m) noexcept
{
    for (const text_field &f : text_fields(m))
        if (!vyn::field::text(f.text, f.size))
            return f;
    return std::nullopt;
}

// The same for the record's current member (nothing for an unknown
// protocol, which is not valid anyway).
inline std::optional<text_field> unterminated(const path_record &path) noexcept
{
    if (const auto *s = server_of(path))
        return unterminated(*s);
    if (const auto *m = medium_of(path))
        return unterminated(*m);
    if (const auto *l = storage_of(path))
        return unterminated(*l);
    if (path.protocol == VYN_PATH_PROTOCOL_TFTP)
        return unterminated(path.tftp);
    if (path.protocol == VYN_PATH_PROTOCOL_MAIL)
        return unterminated(path.mail);
    return std::nullopt;
}

// The lines of a record that is not valid, under func: the field without a
// terminator, when that is why, then "path is invalid".
inline void invalid_path_lines(const path_record &path, const char *func) noexcept
{
    if (const auto f = unterminated(path))
        VYN_ERROR_AS(func, "the %s field of the %s location fills its %zu bytes without a terminator", f->name,
                     protocol_table.keyword_of(path.protocol), f->size);
    VYN_ERROR_AS(func, "path is invalid");
}

// Copies a piece that is known to fit into a field.
template <std::size_t N>
void copy_field(char (&field)[N], std::string_view piece) noexcept
{
    const std::size_t n = piece.size() < N ? piece.size() : N - 1;
    std::memcpy(field, piece.data(), n);
    field[n] = '\0';
}

inline network_ip_port port_of(const path_port &p) noexcept
{
    network_ip_port out;
    std::memcpy(&out, &p, sizeof out);
    return out;
}
inline void set_port(path_port &p, const network_ip_port &value) noexcept
{
    std::memcpy(&p, &value, sizeof p);
}

// A traced piece as a log line may show it: its password's place, if any,
// as "***" (mask.hpp).
class shown {
public:
    shown(std::string_view text, piece where) noexcept
    {
        text_writer w(buf_, sizeof buf_);
        mask_credentials(text, where, w);
    }
    const char *c_str() const noexcept { return buf_; }

private:
    char buf_[VYN_PATH_TEXT_MAX + 8];
};

} // namespace vyn::paths
