// BGP attribute lists: AS paths, communities and extended communities, read
// from and printed to their comma-separated texts.
//
// Every number is read whole and must fit its field; a list is built in a
// zeroed local record and copied out only when the whole text has been
// read, so records are zero past their count and compare as bytes. Callers:
// the routing daemon's configuration and the tool's value, through
// vynconfig/values/bgp.h.
#include "vynconfig/values/bgp.h"

#include "foundation/chars.hpp"
#include "foundation/check.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "foundation/writer.hpp"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// Converts three kinds of BGP attribute lists between text and fixed-size records of parallel
// arrays with a count. Each parser splits the text at commas and gives the pieces to a reader for
// one entry, which checks for room, reads the numbers and appends. Printers go the other way
// through a bounded writer and leave an empty text on failure. Comparison is on raw bytes, so it
// relies on unused entries being zero, which the init functions and parsers provide. The
// assertions here fix the layouts those bytes have.
static_assert(sizeof(bgp_as_path) == 44 && offsetof(bgp_as_path, count) == 40);
static_assert(sizeof(bgp_community) == 258 && offsetof(bgp_community, second) == 128 &&
              offsetof(bgp_community, count) == 256);
static_assert(sizeof(bgp_extcommunity) == 900 && offsetof(bgp_extcommunity, form) == 256 &&
              offsetof(bgp_extcommunity, value4) == 512 && offsetof(bgp_extcommunity, value2) == 768 &&
              offsetof(bgp_extcommunity, count) == 896);

namespace {

using vyn::num::read;
using vyn::num::read_prefix;

// Calls item(piece) for each ","-separated piece of text (none for an empty
// text); stops at the first piece for which it answers false.
template <class F>
bool each_item(std::string_view text, F item)
{
    if (text.empty())
        return true;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Empty pieces are passed on, not skipped: "1,,2" gives "1", "" and "2", and "1," ends
        // with an empty piece. Without a comma, find gives npos and substr takes all that is left.
        if (!item(text.substr(0, comma)))
            return false;
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// For "%.*s" with a view.
int shown(std::string_view s)
{
    return static_cast<int>(s.size());
}

// Takes c off the front of s.
bool take(std::string_view &s, char c)
{
    if (s.empty() || s.front() != c)
        return false;
    s.remove_prefix(1);
    return true;
}

// memcpy carries over padding bytes as well, which a plain assignment need not do; bytes_cmp looks
// at them too.
template <class Record>
int store(const Record &out, Record *record)
{
    std::memcpy(record, &out, sizeof out);
    return 0;
}

// Zeroes the entire record, padding included, so an initialised record compares equal to one
// parsed from an empty text.
template <class Record>
int clear(Record *record)
{
    if (record == nullptr)
        return -1;
    std::memset(record, 0, sizeof *record);
    return 0;
}

// Tells equal from different and gives a fixed order, but not a numeric one: on a little-endian
// host AS 256 is stored as 00 01 00 00 and sorts before AS 1, stored as 01 00 00 00. Bytes past
// the count take part.
template <class Record>
int bytes_cmp(const Record *left, const Record *right)
{
    return std::memcmp(left, right, sizeof *left);
}

// A finished printer: the text, or an empty one and -1 when it did not fit.
int finish(vyn::text_writer &out)
{
    if (out.ok())
        return 0;
    out.clear();
    return -1;
}

// ---- AS paths ------------------------------------------------------------------

constexpr const char *as_path_parse = "VYNconfig_bgp_as_path_parse";

bool read_as(std::string_view item, bgp_as_path &out)
{
    // Tested before the write, because count is the index of the next free entry. A list that
    // fills the array exactly is accepted; one more entry refuses the whole text.
    if (out.count == VYN_BGP_AS_PATH_MAX) {
        VYN_ERROR_AS(as_path_parse, "as-path overflow");
        return false;
    }
    std::uint32_t as = 0;
    // 0 is no AS number: the printer ends the path there.
    if (!read(item, as) || as == 0) {
        VYN_ERROR_AS(as_path_parse, "wrong format 32bit uinteger: '%.*s'", shown(item), item.data());
        return false;
    }
    out.as[out.count++] = as;
    return true;
}

// ---- Communities ---------------------------------------------------------------

constexpr std::uint32_t community_code(std::uint16_t first, std::uint16_t second)
{
    // Puts both halves in one key for the table of names: 65535 and 65281 give 0xFFFFFF01. The
    // cast comes first because a 16-bit value would be shifted as a signed int.
    return static_cast<std::uint32_t>(first) << 16 | second;
}

inline constexpr vyn::kw::row<std::uint32_t> well_known_rows[] = {
    {community_code(65535, 65281), "no-export"},
    {community_code(65535, 65282), "no-advertise"},
};
inline constexpr auto well_known = vyn::kw::table<well_known_rows>();

inline constexpr vyn::kw::row<int> action_rows[] = {
    {VYN_BGP_COMMUNITY_ACTION_SET, "set"},
    {VYN_BGP_COMMUNITY_ACTION_ADD, "add"},
    {VYN_BGP_COMMUNITY_ACTION_REMOVE, "remove"},
};
inline constexpr auto actions = vyn::kw::table<action_rows>({.unknown_code_text = ""});

constexpr const char *community_parse = "VYNconfig_bgp_community_parse";

std::optional<std::uint32_t> community_of(std::string_view item)
{
    if (const auto row = well_known.find_word(item))
        return row->code;
    std::uint16_t first = 0, second = 0;
    if (!read_prefix(item, first) || !take(item, ':') || !read(item, second))
        return std::nullopt;
    return community_code(first, second);
}

bool read_community(std::string_view item, bgp_community &out)
{
    if (out.count == VYN_BGP_COMMUNITY_MAX) {
        VYN_ERROR_AS(community_parse, "community overflow");
        return false;
    }
    const std::optional<std::uint32_t> c = community_of(item);
    if (!c) {
        VYN_ERROR_AS(community_parse, "wrong format 16bit uintegers: '%.*s'", shown(item), item.data());
        return false;
    }
    // Undoes community_code: 0xFFFFFF01 is stored as 65535 and 65281, so a name and its numbers
    // give the same record.
    out.first[out.count] = static_cast<std::uint16_t>(*c >> 16);
    out.second[out.count] = static_cast<std::uint16_t>(*c & 0xffff);
    ++out.count;
    return true;
}

// ---- Extended communities ------------------------------------------------------

constexpr const char *ext_parse = "VYNconfig_bgp_extcommunity_parse";
constexpr const char *ext_parse_kind = "VYNconfig_bgp_extcommunity_parse_kind";
constexpr const char *ext_parse_data = "VYNconfig_bgp_extcommunity_parse_data";

// One value in the parts the record stores. The form tells what they mean: with AS2_NN4 the AS is
// in value2 and the number in value4, with AS4_NN2 it is the other way round, and IP4_NN2 has the
// address in value4.
struct ext_value {
    std::uint32_t form;
    std::uint32_t value4;
    std::uint16_t value2;
};

// "rt:" or "ro:" (any letter, then "t" or "o") off the front of item.
std::optional<std::uint32_t> ext_kind(std::string_view &item)
{
    // The length is tested first, which makes the three index reads valid. The first letter is not
    // kept, so "xt:1:2" is read as a route target and prints as "rt:1:2".
    if (item.size() < 3 || !vyn::chars::is_alpha(item[0]) || (item[1] != 'o' && item[1] != 't') || item[2] != ':') {
        VYN_ERROR_AS(ext_parse_kind, "wrong format token: '%.*s'", shown(item), item.data());
        return std::nullopt;
    }
    const std::uint32_t kind = item[1] == 'o' ? VYN_BGP_EXTCOMMUNITY_ROUTE_ORIGIN : VYN_BGP_EXTCOMMUNITY_ROUTE_TARGET;
    item.remove_prefix(3);
    return kind;
}

std::optional<ext_value> ext_address_value(std::string_view s)
{
    std::uint8_t a = 0, b = 0, c = 0, d = 0;
    std::uint16_t n = 0;
    if (!read_prefix(s, a) || !take(s, '.') || !read_prefix(s, b) || !take(s, '.') || !read_prefix(s, c) ||
        !take(s, '.') || !read_prefix(s, d) || !take(s, ':') || !read(s, n))
        return std::nullopt;
    const std::uint32_t address = static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
                                  static_cast<std::uint32_t>(c) << 8 | d;
    return ext_value{VYN_BGP_EXTCOMMUNITY_IP4_NN2, address, n};
}

// A two-byte AS takes a 32-bit number; a larger AS a 16-bit one.
std::optional<ext_value> ext_as_value(std::string_view s)
{
    std::uint32_t as = 0;
    if (!read_prefix(s, as) || !take(s, ':'))
        return std::nullopt;
    // The size of the AS decides where things go: "65000:100000" becomes AS2_NN4 with value4
    // 100000 and value2 65000, and "70000:5" becomes AS4_NN2 with value4 70000 and value2 5.
    // "70000:100000" is refused, since two 32-bit numbers have no form.
    if (as <= UINT16_MAX) {
        std::uint32_t n = 0;
        if (!read(s, n))
            return std::nullopt;
        return ext_value{VYN_BGP_EXTCOMMUNITY_AS2_NN4, n, static_cast<std::uint16_t>(as)};
    }
    std::uint16_t n = 0;
    if (!read(s, n))
        return std::nullopt;
    return ext_value{VYN_BGP_EXTCOMMUNITY_AS4_NN2, as, n};
}

std::optional<ext_value> ext_data(std::string_view value)
{
    std::optional<ext_value> v =
        value.find('.') != std::string_view::npos ? ext_address_value(value) : ext_as_value(value);
    if (!v)
        VYN_ERROR_AS(ext_parse_data, "wrong format uintegers: '%.*s'", shown(value), value.data());
    return v;
}

bool read_extcommunity(std::string_view item, bgp_extcommunity &out)
{
    if (out.count == VYN_BGP_EXTCOMMUNITY_MAX) {
        VYN_ERROR_AS(ext_parse, "community overflow");
        return false;
    }
    const std::optional<std::uint32_t> kind = ext_kind(item);
    if (!kind) {
        // The part has already logged the offending text under its own name; this second line
        // names the part that failed.
        VYN_ERROR_AS(ext_parse, "VYNconfig_bgp_extcommunity_parse_kind error");
        return false;
    }
    const std::optional<ext_value> v = ext_data(item);
    if (!v) {
        VYN_ERROR_AS(ext_parse, "VYNconfig_bgp_extcommunity_parse_data error");
        return false;
    }
    // The entry is claimed only after both kind and value have been read, so a refused piece
    // leaves no half-filled entry behind.
    const std::size_t i = out.count++;
    out.kind[i] = *kind;
    out.form[i] = v->form;
    out.value4[i] = v->value4;
    out.value2[i] = v->value2;
    return true;
}

// One entry as kind ":" value; false (logged) for a kind or form it has not.
bool print_extcommunity(const bgp_extcommunity &list, std::size_t i, vyn::text_writer &out)
{
    const std::uint32_t kind = list.kind[i], v4 = list.value4[i];
    const std::uint16_t v2 = list.value2[i];
    if (kind != VYN_BGP_EXTCOMMUNITY_ROUTE_ORIGIN && kind != VYN_BGP_EXTCOMMUNITY_ROUTE_TARGET) {
        VYN_ERROR_AS("VYNconfig_bgp_extcommunity_stringize", "unsupported type of extended community: %d",
                     static_cast<int>(kind));
        return false;
    }
    // Already written when the form below turns out to be unknown; the caller must then clear the
    // writer, as the extended community printer does.
    out.put(kind == VYN_BGP_EXTCOMMUNITY_ROUTE_ORIGIN ? "ro:" : "rt:");
    switch (list.form[i]) {
    case VYN_BGP_EXTCOMMUNITY_AS2_NN4:
        // In this form the AS is the 16-bit value, so value2 is printed first; the AS4 form below
        // has it in value4 and prints that first.
        out.put_dec(v2);
        out.put(':');
        out.put_dec(v4);
        return true;
    case VYN_BGP_EXTCOMMUNITY_IP4_NN2:
        // Goes from the highest byte down: 0x0A000001 prints 10, 0, 0 and 1, with a dot after the
        // first three and the colon after the last, where shift is 0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.put_dec((v4 >> shift) & 0xffU);
            out.put(shift > 0 ? '.' : ':');
        }
        out.put_dec(v2);
        return true;
    case VYN_BGP_EXTCOMMUNITY_AS4_NN2:
        out.put_dec(v4);
        out.put(':');
        out.put_dec(v2);
        return true;
    default:
        VYN_ERROR_AS("VYNconfig_bgp_extcommunity_stringize", "unsupported type of extended community: %d",
                     static_cast<int>(list.form[i]));
        return false;
    }
}

} // namespace

// ---- AS paths ------------------------------------------------------------------

extern "C" int VYNconfig_bgp_as_path_parse(const char *text, bgp_as_path *path)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(path))
        return -1;
    // The caller's record is written only by store, so a refused text leaves it as it was. An
    // empty text succeeds with a count of 0, a list the validity test then answers with 0.
    bgp_as_path out;
    std::memset(&out, 0, sizeof out);
    if (!each_item(text, [&out](std::string_view item) { return read_as(item, out); }))
        return -1;
    return store(out, path);
}

extern "C" int VYNconfig_bgp_as_path_stringize(const bgp_as_path *path, char *str, size_t size)
{
    // The count comes from the caller, so it is checked before it bounds the loop; a larger one
    // would read past the array.
    if (PTR_IS_NULL(path) || PTR_IS_NULL(str) || IS_MT(path->count, VYN_BGP_AS_PATH_MAX))
        return -1;
    vyn::text_writer out{str, size};
    // A zero AS ends the output early even when the count goes further: a count of 3 with 10, 0,
    // 20 prints "10".
    for (std::size_t i = 0; i < path->count && path->as[i] != 0; ++i) {
        if (i > 0)
            out.put(',');
        out.put_dec(path->as[i]);
    }
    return finish(out);
}

extern "C" int VYNconfig_init_bgp_as_path(bgp_as_path *path)
{
    return PTR_IS_NULL(path) ? -1 : clear(path);
}

extern "C" int VYNconfig_bgp_as_path_is_valid(const bgp_as_path *path)
{
    // Looks only at the pointer and the count, not at the entries, and an empty path is not valid.
    return path != nullptr && path->count > 0 && path->count <= VYN_BGP_AS_PATH_MAX ? 1 : 0;
}

extern "C" int VYNconfig_bgp_as_path_cmp(const bgp_as_path *left, const bgp_as_path *right)
{
    // Only 0 means equal; the -1 for a null argument has the same sign as an ordinary "left sorts
    // first".
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    return bytes_cmp(left, right);
}

extern "C" int VYNconfig_bgp_as_path_get_count(const bgp_as_path *path)
{
    return PTR_IS_NULL(path) ? -1 : path->count;
}

// ---- Communities ---------------------------------------------------------------

extern "C" int VYNconfig_bgp_community_parse(const char *text, bgp_community *list)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(list))
        return -1;
    bgp_community out;
    std::memset(&out, 0, sizeof out);
    // The first refused piece ends the reading, and what was collected so far is dropped with the
    // local record.
    if (!each_item(text, [&out](std::string_view item) { return read_community(item, out); }))
        return -1;
    return store(out, list);
}

extern "C" int VYNconfig_bgp_community_stringize(const bgp_community *list, char *str, size_t size, int names)
{
    if (PTR_IS_NULL(list) || PTR_IS_NULL(str) || IS_MT(list->count, VYN_BGP_COMMUNITY_MAX))
        return -1;
    vyn::text_writer out{str, size};
    for (std::size_t i = 0; i < list->count; ++i) {
        if (i > 0)
            out.put(',');
        // With names set to 0 no lookup is made and 65535:65281 prints as numbers, else as
        // "no-export". A pair without a name falls through to its numbers, and the parser accepts
        // both spellings.
        const char *name = names != 0 ? well_known.keyword_of(community_code(list->first[i], list->second[i])) : nullptr;
        if (name != nullptr) {
            out.put(name);
            continue;
        }
        out.put_dec(list->first[i]);
        out.put(':');
        out.put_dec(list->second[i]);
    }
    return finish(out);
}

extern "C" int VYNconfig_init_bgp_community(bgp_community *list)
{
    return PTR_IS_NULL(list) ? -1 : clear(list);
}

extern "C" int VYNconfig_bgp_community_is_valid(const bgp_community *list)
{
    return list != nullptr && list->count > 0 && list->count <= VYN_BGP_COMMUNITY_MAX ? 1 : 0;
}

extern "C" int VYNconfig_bgp_community_cmp(const bgp_community *left, const bgp_community *right)
{
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    return bytes_cmp(left, right);
}

extern "C" int VYNconfig_bgp_community_get_count(const bgp_community *list)
{
    return PTR_IS_NULL(list) ? -1 : list->count;
}

extern "C" const char *VYNconfig_bgp_community_action_stringize(int action)
{
    return VYN_KW_STRINGIZE(actions, action);
}

// ---- Extended communities ------------------------------------------------------

extern "C" int VYNconfig_bgp_extcommunity_parse(const char *text, bgp_extcommunity *list)
{
    if (PTR_IS_NULL(text) || PTR_IS_NULL(list))
        return -1;
    VYN_DEBUG("Extcommunity token string: '%s'", text);
    bgp_extcommunity out;
    std::memset(&out, 0, sizeof out);
    // Entries of different forms may stand in one list, since each stores its own kind and form.
    if (!each_item(text, [&out](std::string_view item) { return read_extcommunity(item, out); }))
        return -1;
    return store(out, list);
}

extern "C" int VYNconfig_bgp_extcommunity_stringize(const bgp_extcommunity *list, char *str, size_t size)
{
    if (PTR_IS_NULL(list) || PTR_IS_NULL(str) || IS_MT(list->count, VYN_BGP_EXTCOMMUNITY_MAX))
        return -1;
    vyn::text_writer out{str, size};
    for (std::size_t i = 0; i < list->count; ++i) {
        if (i > 0)
            out.put(',');
        if (!print_extcommunity(*list, i, out)) {
            // Entries before the bad one are already in the buffer; clearing it keeps a partial
            // list from being taken for the whole.
            out.clear();
            return -1;
        }
    }
    return finish(out);
}

extern "C" int VYNconfig_init_bgp_extcommunity(bgp_extcommunity *list)
{
    return PTR_IS_NULL(list) ? -1 : clear(list);
}

extern "C" int VYNconfig_bgp_extcommunity_is_valid(const bgp_extcommunity *list)
{
    return list != nullptr && list->count > 0 && list->count <= VYN_BGP_EXTCOMMUNITY_MAX ? 1 : 0;
}

extern "C" int VYNconfig_bgp_extcommunity_cmp(const bgp_extcommunity *left, const bgp_extcommunity *right)
{
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    return bytes_cmp(left, right);
}

extern "C" int VYNconfig_bgp_extcommunity_get_count(const bgp_extcommunity *list)
{
    // The count is given as stored, without the range check the validity test makes; -1 stands
    // apart from a count, which is not negative in a list built here.
    return PTR_IS_NULL(list) ? -1 : list->count;
}

extern "C" const char *VYNconfig_bgp_extcommunity_action_stringize(int action)
{
    // Uses the same table as plain communities, so both print the same three words.
    return VYN_KW_STRINGIZE(actions, action);
}
