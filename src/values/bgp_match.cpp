// Match forms of the BGP values (a list, or a regular expression), integer
// matches and route distinguishers.
//
// The four match forms differ only in their value: one traits record each
// (its type words, its value member and how the value is read and printed)
// drives one set of templates, so each exported function is a line. Callers:
// the routing daemon's configuration, through vynconfig/values/bgp.h.
#include "vynconfig/values/bgp.h"

#include "foundation/check.hpp"
#include "foundation/fields.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "foundation/writer.hpp"
#include "values/value_json.hpp"

#include <cstdint>
#include <cstring>

// Validates, compares and names BGP and integer matches, moves them to and from JSON, and clears
// and compares route distinguishers. A match is a type code and a union; the code decides whether
// the regular expression or the value counts. The exported functions check for null and call
// templates, which take what differs from a form specialization. Serializing validates, then
// writes text. Deserializing reads the type and then the value into a zeroed scratch record,
// validates it and copies it out last. Comparison works on raw bytes, so a record must be zeroed
// before it is filled.
static_assert(sizeof(match_bgp_as_path) == 260 && offsetof(match_bgp_as_path, u) == 4);
static_assert(sizeof(match_bgp_community) == 264 && offsetof(match_bgp_community, u) == 4);
static_assert(sizeof(match_bgp_extcommunity) == 904 && offsetof(match_bgp_extcommunity, u) == 4);
static_assert(sizeof(match_int) == 260 && offsetof(match_int, u) == 4);
static_assert(sizeof(route_distinguisher) == 8);

namespace {

inline constexpr vyn::kw::row<std::uint32_t> as_path_type_rows[] = {
    {VYN_MATCH_AS_PATH_PLAIN, "plain"}, {VYN_MATCH_AS_PATH_BEGIN, "begin"}, {VYN_MATCH_AS_PATH_END, "end"},
    {VYN_MATCH_AS_PATH_CONTAIN, "contain"}, {VYN_MATCH_AS_PATH_EMPTY, "empty"}, {VYN_MATCH_AS_PATH_REGEX, "regex"},
    {VYN_MATCH_AS_PATH_ANY, "any"},
};
inline constexpr auto as_path_types = vyn::kw::table<as_path_type_rows>();

inline constexpr vyn::kw::row<std::uint32_t> list_type_rows[] = {{VYN_MATCH_PLAIN, "plain"}, {VYN_MATCH_REGEX, "regex"}};
inline constexpr auto list_types = vyn::kw::table<list_type_rows>();

// Left undefined on purpose of the build: a record without a specialization does not compile. A
// specialization supplies the word table, the regex code, the JSON key, the print buffer size, and
// value_ok, print and parse.
template <class Match>
struct form;

template <>
struct form<match_bgp_as_path> {
    static constexpr const auto &types = as_path_types;
    static constexpr std::uint32_t regex = VYN_MATCH_AS_PATH_REGEX;
    static constexpr const char *key = "as-path";
    static constexpr std::size_t text_size = 128;
    // "empty" and "any" match without a path.
    static bool value_ok(const match_bgp_as_path &m)
    {
        return m.type == VYN_MATCH_AS_PATH_EMPTY || m.type == VYN_MATCH_AS_PATH_ANY ||
               VYNconfig_bgp_as_path_is_valid(&m.u.as_path) == 1;
    }
    static int print(const match_bgp_as_path &m, char *text, std::size_t size)
    {
        return VYNconfig_bgp_as_path_stringize(&m.u.as_path, text, size);
    }
    // Fills the union only; read_value has already stored the type.
    static int parse(const char *text, match_bgp_as_path &m) { return VYNconfig_bgp_as_path_parse(text, &m.u.as_path); }
};

template <>
struct form<match_bgp_community> {
    static constexpr const auto &types = list_types;
    static constexpr std::uint32_t regex = VYN_MATCH_REGEX;
    static constexpr const char *key = "community";
    static constexpr std::size_t text_size = 1024;
    // Only a result of 1 counts as valid, so a negative result refuses the record too.
    static bool value_ok(const match_bgp_community &m) { return VYNconfig_bgp_community_is_valid(&m.u.community) == 1; }
    static int print(const match_bgp_community &m, char *text, std::size_t size)
    {
        return VYNconfig_bgp_community_stringize(&m.u.community, text, size, 0);
    }
    static int parse(const char *text, match_bgp_community &m)
    {
        return VYNconfig_bgp_community_parse(text, &m.u.community);
    }
};

template <>
struct form<match_bgp_extcommunity> {
    static constexpr const auto &types = list_types;
    static constexpr std::uint32_t regex = VYN_MATCH_REGEX;
    static constexpr const char *key = "extcommunity";
    static constexpr std::size_t text_size = 2048;
    static bool value_ok(const match_bgp_extcommunity &m)
    {
        return VYNconfig_bgp_extcommunity_is_valid(&m.u.extcommunity) == 1;
    }
    static int print(const match_bgp_extcommunity &m, char *text, std::size_t size)
    {
        return VYNconfig_bgp_extcommunity_stringize(&m.u.extcommunity, text, size);
    }
    static int parse(const char *text, match_bgp_extcommunity &m)
    {
        return VYNconfig_bgp_extcommunity_parse(text, &m.u.extcommunity);
    }
};

template <>
struct form<match_int> {
    static constexpr const auto &types = list_types;
    static constexpr std::uint32_t regex = VYN_MATCH_REGEX;
    static constexpr const char *key = "value";
    // The largest 32-bit value, 4294967295, takes 10 digits and a terminator, so 16 bytes are
    // enough.
    static constexpr std::size_t text_size = 16;
    // Every integer is a legal value, so a plain integer match is valid by its type alone.
    static bool value_ok(const match_int &) { return true; }
    static int print(const match_int &m, char *text, std::size_t size)
    {
        vyn::text_writer out{text, size};
        out.put_dec(m.u.value);
        return out.ok() ? 0 : -1;
    }
    static int parse(const char *text, match_int &m)
    {
        if (vyn::num::read(text, m.u.value))
            return 0;
        // parse has no func argument, so the name of the exported caller is spelled out here and
        // must follow any renaming.
        VYN_ERROR_AS("VYNconfig_deserialize_match_int", "wrong format 32bit uinteger: '%s'", text);
        return -1;
    }
};

// Doubles as the answer for an unknown word: type_code returns it, and the range checks on the
// type then refuse it.
template <class M>
constexpr std::uint32_t type_count = static_cast<std::uint32_t>(form<M>::types.size());

template <class M>
int init(M *m)
{
    // Clears the whole union, not just one member, because cmp later looks at every byte.
    std::memset(m, 0, sizeof *m);
    return 0;
}

template <class M>
int is_valid(const M &m)
{
    using F = form<M>;
    if (m.type >= type_count<M>)
        return 0;
    if (m.type == F::regex) {
        const auto regex = vyn::field::text(m.u.regex);
        return regex && !regex->empty() ? 1 : 0;
    }
    return F::value_ok(m) ? 1 : 0;
}

// Never returns null: a code without a row gives "unknown". serialize validates first, so it does
// not write that word for a code out of range.
template <class M>
const char *type_word(const M &m)
{
    const char *word = form<M>::types.keyword_of(m.type);
    return word != nullptr ? word : "unknown";
}

template <class M>
int type_code(const char *word)
{
    const auto row = form<M>::types.find_word(word);
    return static_cast<int>(row != nullptr ? row->code : type_count<M>);
}

template <class M>
int serialize(cJSON *object, const M &m, const char *func)
{
    using F = form<M>;
    // Must precede the use of m.u.regex as a C string below, since it proves that the terminator
    // lies inside the array.
    if (is_valid(m) != 1) {
        VYN_ERROR_AS(func, "unknown match type");
        return -1;
    }
    if (m.type == F::regex)
        return vyn::values::add_typed(object, type_word(m), "regex", m.u.regex);
    // The value is printed before anything is added, so a failed print leaves the object as it
    // was. A plain integer match of 100 is handed on as "plain", "value" and the text "100".
    char text[F::text_size];
    if (F::print(m, text, sizeof text) != 0)
        return -1;
    return vyn::values::add_typed(object, type_word(m), F::key, text);
}

// The value of the record type_word names, read into out from its member.
template <class M>
bool read_value(const cJSON *object, const char *type_word, M &out, const char *func)
{
    using F = form<M>;
    // The type is stored first because it selects which member of the object is read. An unknown
    // word becomes type_count and is caught by the next check.
    out.type = static_cast<std::uint32_t>(type_code<M>(type_word));
    if (out.type >= type_count<M>) {
        VYN_ERROR_AS(func, "unknown match type");
        return false;
    }
    // "empty" and "any" take this branch too, so their path member must be present and must parse,
    // matching what serialize writes for them.
    if (out.type != F::regex) {
        const char *text = vyn::values::member_text(object, F::key, "value_json", func, __LINE__);
        return text != nullptr && F::parse(text, out) == 0;
    }
    const char *regex = vyn::values::member_text(object, "regex", "regex_json", func, __LINE__);
    if (regex == nullptr)
        return false;
    const std::size_t len = strnlen(regex, sizeof out.u.regex);
    // No terminator was found within the array's size, so the text would leave no room for its
    // own.
    if (len == sizeof out.u.regex) {
        VYN_ERROR_AS(func, "regex is too long");
        return false;
    }
    // The terminator is not copied. It comes from the zeroed record that deserialize passes in,
    // which also keeps the bytes after the text at zero for cmp.
    std::memcpy(out.u.regex, regex, len);
    return true;
}

// Works on a scratch record, so m keeps its old content whenever -1 is returned.
template <class M>
int deserialize(const cJSON *object, M *m, const char *func)
{
    const char *type_word = vyn::values::member_text(object, "type", "type_json", func, __LINE__);
    if (type_word == nullptr)
        return -1;
    M out;
    // memset clears padding and the longer union members as well, so two records read from the
    // same text are equal byte for byte.
    std::memset(&out, 0, sizeof out);
    if (!read_value(object, type_word, out, func))
        return -1;
    // Catches what read_value lets through, such as an empty regular expression.
    if (is_valid(out) != 1) {
        VYN_ERROR_AS(func, "unknown match type");
        return -1;
    }
    std::memcpy(m, &out, sizeof out);
    return 0;
}

// Compares every byte, including those of the union that the current type does not use. Zero means
// equal; the sign follows byte order, which for integers is not numeric order on a little-endian
// machine.
template <class M>
int cmp(const M *left, const M *right)
{
    return std::memcmp(left, right, sizeof *left);
}

} // namespace

// One set of exported functions per match form.
#define VYN_MATCH_FORM(M)                                                                          \
    extern "C" int VYNconfig_init_match_##M(match_##M *m)                                          \
    {                                                                                              \
        return PTR_IS_NULL(m) ? -1 : init(m);                                                      \
    }                                                                                              \
    extern "C" int VYNconfig_match_##M##_is_valid(const match_##M *m)                              \
    {                                                                                              \
        return m != nullptr ? is_valid(*m) : 0;                                                    \
    }                                                                                              \
    extern "C" int VYNconfig_match_##M##_cmp(const match_##M *left, const match_##M *right)        \
    {                                                                                              \
        return PTR_IS_NULL(left) || PTR_IS_NULL(right) ? -1 : cmp(left, right);                    \
    }                                                                                              \
    extern "C" const char *VYNconfig_match_##M##_type_stringize(const match_##M *m)                \
    {                                                                                              \
        return PTR_IS_NULL(m) ? nullptr : type_word(*m);                                           \
    }                                                                                              \
    extern "C" int VYNconfig_match_##M##_type_parse(const char *word)                              \
    {                                                                                              \
        return PTR_IS_NULL(word) ? static_cast<int>(type_count<match_##M>) : type_code<match_##M>(word); \
    }                                                                                              \
    extern "C" int VYNconfig_serialize_match_##M(cJSON *object, const match_##M *m)                \
    {                                                                                              \
        return PTR_IS_NULL(object) || PTR_IS_NULL(m) ? -1 : serialize(object, *m, __func__);       \
    }                                                                                              \
    extern "C" int VYNconfig_deserialize_match_##M(const cJSON *object, match_##M *m)              \
    {                                                                                              \
        return PTR_IS_NULL(object) || PTR_IS_NULL(m) ? -1 : deserialize(object, m, __func__);      \
    }

// Each line defines seven exported functions. A new form needs a specialization of form and a line
// here. __func__ expands inside the exported function, so log messages carry its name and not that
// of the template.
VYN_MATCH_FORM(bgp_as_path)
VYN_MATCH_FORM(bgp_community)
VYN_MATCH_FORM(bgp_extcommunity)
VYN_MATCH_FORM(int)

extern "C" int VYNconfig_init_route_distinguisher(route_distinguisher *rd)
{
    if (PTR_IS_NULL(rd))
        return -1;
    std::memset(rd, 0, sizeof *rd);
    return 0;
}

// Orders by the raw bytes from the first one on. A null argument gives -1, which a caller cannot
// tell from "left is smaller".
extern "C" int VYNconfig_route_distinguisher_cmp(const route_distinguisher *left, const route_distinguisher *right)
{
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    return std::memcmp(left->bytes, right->bytes, sizeof left->bytes);
}
