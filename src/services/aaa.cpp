// AAA method lists: five lists, each generated from one description (its
// method keywords, its capacity and the names its lines use). Callers: the AAA
// daemon and the command shell, through vynconfig/services/aaa.h.
#include "vynconfig/services/aaa.h"

#include "foundation/check.hpp"
#include "foundation/json.hpp"
#include "foundation/keywords.hpp"
#include "foundation/log.hpp"

#include <algorithm>
#include <cstring>

namespace {

namespace kw = vyn::kw;
namespace json = vyn::json;

// What a list is made of. words reads and prints one method; object names
// the list in the reader's type line, many is the reader's capacity line.
template <class Table>
struct list_desc {
    // This is a reference, so the word table must outlive the description. Both are constexpr
    // objects at namespace scope here, which satisfies that.
    const Table &words;
    const char *object;
    const char *many;
    // False makes is_valid accept the list without looking for repeated methods.
    bool repeats_matter;
};
// Lets a description be written as list_desc name{...}: the table's type depends on its rows and
// would be awkward to spell out for each list.
template <class Table>
list_desc(const Table &, const char *, const char *, bool) -> list_desc<Table>;

// Builds the rules the five method tables share, so that they differ only in their rows and two
// messages. The word message formats text (%s), the code message a number (%d). The word message
// is taken as an array reference, so a plain pointer does not fit.
template <std::size_t N>
constexpr kw::rules method_rules(const char (&word_message)[N], const char *code_message)
{
    return {.unknown_word = kw::on_unknown_word::fail_store,
            .marker = 0,
            .word_message = word_message,
            .code_message = code_message};
}

constexpr kw::row<uint32_t> auth_login_rows[] = {{0, kw::none}, {1, "local"}, {2, "radius"}, {3, "tacacs"}, {4, "ldap"}};
constexpr auto auth_login_words = kw::table<auth_login_rows, 128>(method_rules("unknown AAA authentication login method: '%s'", "unknown AAA authentication login method: '%d'"));
constexpr list_desc auth_login{auth_login_words, "aaa_login_methods", "many AAA login methods", true};

constexpr kw::row<uint32_t> auth_enable_rows[] = {{0, kw::none}, {1, "enable"}, {2, "radius"}, {3, "tacacs"}, {4, "ldap"}};
constexpr auto auth_enable_words = kw::table<auth_enable_rows, 128>(method_rules("unknown AAA authentication enable method: '%s'", "unknown AAA authentication enable method: '%d'"));
constexpr list_desc auth_enable{auth_enable_words, "aaa_enable_methods", "many AAA enable methods", true};

constexpr kw::row<uint32_t> acnt_login_rows[] = {{0, kw::none}, {1, "radius"}, {2, "tacacs"}};
constexpr auto acnt_login_words = kw::table<acnt_login_rows, 128>(method_rules("unknown AAA accounting login method: '%s'", "unknown AAA accounting login method: '%d'"));
constexpr list_desc acnt_login{acnt_login_words, "aaa_login_methods", "many AAA login methods", true};

constexpr kw::row<uint32_t> acnt_commands_rows[] = {{0, kw::none}, {1, "tacacs"}};
constexpr auto acnt_commands_words = kw::table<acnt_commands_rows, 128>(method_rules("unknown AAA accounting commands method: '%s'", "unknown AAA accounting commands method: '%d'"));
constexpr list_desc acnt_commands{acnt_commands_words, "aaa_commands_methods", "many AAA commands methods", false};

constexpr kw::row<uint32_t> authorization_rows[] = {{0, kw::none}, {1, "local"}, {2, "tacacs"}};
constexpr auto authorization_words = kw::table<authorization_rows, 128>(method_rules("unknown AAA authorization method: '%s'", "unknown AAA authorization method: '%d'"));
constexpr list_desc authorization{authorization_words, "aaa_authorization_methods",
                                  "many AAA authorization methods", true};

// The functions below take the array by reference through this alias, so N is deduced from the
// record's own member and capacity is never passed by hand.
template <std::size_t N>
using methods_t = uint32_t[N];

// The methods before the first 0.
template <std::size_t N>
std::size_t used(const methods_t<N> &m)
{
    // std::find gives m + N when there is no 0, so a full list counts as N. For {2, 3, 0, 1} the
    // result is 2: the 1 behind the gap is not part of the list.
    return static_cast<std::size_t>(std::find(m, m + N, 0u) - m);
}

template <std::size_t N>
int is_default(const methods_t<N> &m)
{
    // Looks at each slot instead of stopping at the first 0. A list {0, 2} therefore has no used
    // methods and yet is not default.
    return std::all_of(m, m + N, [](uint32_t c) { return c == 0; }) ? 1 : 0;
}

template <class D, std::size_t N>
int is_valid(const D &d, const methods_t<N> &m)
{
    if (!d.repeats_matter)
        return 1;
    // Codes are not looked up in the word table here; for a list where repeats matter, the test is
    // only whether a used method occurs twice.
    const std::size_t n = used(m);
    // Each method is compared with the later ones only, which covers each pair once. For {2, 3, 2}
    // the first round finds the second 2 and the answer is 0. The search ends at n, so the zeros
    // of the tail never count as repeats.
    for (std::size_t i = 0; i < n; ++i)
        if (std::find(m + i + 1, m + n, m[i]) != m + n)
            return 0;
    return 1;
}

template <class D, std::size_t N>
int stringize(const D &d, const methods_t<N> &m, char *str, size_t size, const char *func)
{
    // Must come before the terminator is written below, since a buffer of size 0 has no room even
    // for that.
    if (vyn::check::compare<vyn::check::op::eq>(size, 0u, "size", func, __LINE__))
        return -1;
    // An empty list never enters the loop, so this is what makes its result an empty string.
    str[0] = '\0';
    // The write position moves along while str and size keep describing the whole buffer; each
    // call gets all three and continues where the last one stopped.
    char *end = str;
    for (std::size_t i = 0; i < used(m); ++i) {
        const char *method = d.words.keyword_of(m[i]);
        if (vyn::check::null(method, "method", func, __LINE__))
            return -1;
        // A space follows each word, the last one included: login codes {2, 1} give "radius local
        // ".
        end = VYNconfig_snprintf(str, size, end, "%s ", method);
        // A null position means the append failed. It has to stop the loop, as the next round
        // would write from it. Words already appended stay in str, so callers should use the text
        // only when the result is 0.
        if (vyn::check::null(end, "end", func, __LINE__))
            return -1;
    }
    return 0;
}

template <class D, std::size_t N>
int serialize(const D &d, cJSON *parent, const methods_t<N> &m, const char *func)
{
    // Each method becomes a member with the keyword as its key and a fresh object as its value, so
    // the order of the members carries the order of the methods. Login codes {2, 1} give "radius"
    // first, then "local". After a failure the members added so far remain in parent.
    for (std::size_t i = 0; i < used(m); ++i) {
        const char *method_str = d.words.keyword_of(m[i]);
        if (vyn::check::null(method_str, "method_str", func, __LINE__))
            return -1;
        // The smart pointer owns the new object until it is handed over, so a return before that
        // point frees it.
        json::unique_json method_json = json::make_object();
        if (vyn::check::null(method_json.get(), "method_json", func, __LINE__))
            return -1;
        // The move passes ownership on; method_json must not be used after it.
        if (!json::add_item(parent, method_str, std::move(method_json)))
            return -1;
    }
    return 0;
}

// Reads into a scratch list and stores it whole, so a refused object
// leaves the caller's list as it was.
template <class D, std::size_t N>
int deserialize(const D &d, const cJSON *object, methods_t<N> &out, const char *func)
{
    if (!json::is_object(object)) {
        VYN_ERROR_AS(func, "Bad json type, json type = %d", json::type_of(object));
        return -1;
    }
    // Starts as all zeros, so slots that are not filled already hold the end mark that used() and
    // is_default() look for.
    uint32_t read[N] = {};
    std::size_t n = 0;
    // Members are taken in document order, and that becomes the order of the methods. A repeated
    // method is not refused here; that is left to is_valid.
    for (const cJSON *m = json::first_member(object); m != nullptr; m = json::next_member(m)) {
        // The value must be an object, but its contents are not read: the key alone names the
        // method.
        if (!json::is_object(m)) {
            VYN_DEBUG_AS(func, "unknown subelement type in '%s' object(%d)", d.object, json::type_of(m));
            return -1;
        }
        // Tested before the parse writes to read[n], so the index stays below N. Exactly N members
        // are accepted, and one more refuses the whole object.
        if (n == N) {
            VYN_DEBUG_AS(func, "%s", d.many);
            return -1;
        }
        if (kw::parse(d.words, json::key_of(m), &read[n], func, __LINE__) != 0)
            return -1;
        ++n;
    }
    // All N slots are copied, not just the n that were read, so a shorter list leaves no methods
    // behind from a longer one stored earlier.
    std::copy(read, read + N, out);
    return 0;
}

template <std::size_t N>
int cmp(const methods_t<N> &a, const methods_t<N> &b)
{
    // Here a is a reference to the array, so sizeof covers all N slots, including any behind the
    // first 0. The order is that of the bytes in memory, which depends on the host's byte order;
    // rely on it for equality and a repeatable order, not for numeric rank.
    const int rc = std::memcmp(a, b, sizeof a);
    // memcmp promises only a sign, so the result is reduced to -1, 0 or 1: an rc of 37 gives 1 - 0
    // = 1.
    return (rc > 0) - (rc < 0);
}

} // namespace

// The exported operations of one list: prefix P, record T, description D.
#define VYN_AAA_METHOD_LIST(P, T, D)                                                               \
    extern "C" int P##methods_init(T *methods)                                                     \
    {                                                                                              \
        if (PTR_IS_NULL(methods))                                                                  \
            return -1;                                                                             \
        *methods = T{};                                                                            \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int P##methods_is_default(const T *methods)                                         \
    {                                                                                              \
        return PTR_IS_NULL(methods) ? -1 : is_default(methods->methods);                           \
    }                                                                                              \
    extern "C" int P##methods_is_valid(const T *methods)                                           \
    {                                                                                              \
        return PTR_IS_NULL(methods) ? -1 : is_valid(D, methods->methods);                          \
    }                                                                                              \
    extern "C" int P##method_parse(const char *str, uint32_t *data)                                \
    {                                                                                              \
        return VYN_KW_PARSE(D.words, str, data);                                                   \
    }                                                                                              \
    extern "C" const char *P##method_stringize(uint32_t code)                                      \
    {                                                                                              \
        return VYN_KW_STRINGIZE(D.words, code);                                                    \
    }                                                                                              \
    extern "C" int P##methods_stringize(const T *data, char *str, size_t size)                     \
    {                                                                                              \
        if (PTR_IS_NULL(data) || PTR_IS_NULL(str))                                                 \
            return -1;                                                                             \
        return stringize(D, data->methods, str, size, __func__);                                   \
    }                                                                                              \
    extern "C" int P##methods_serialize(cJSON *json, const T *data)                                \
    {                                                                                              \
        if (PTR_IS_NULL(json) || PTR_IS_NULL(data))                                                \
            return -1;                                                                             \
        return serialize(D, json, data->methods, __func__);                                        \
    }                                                                                              \
    extern "C" int P##methods_deserialize(const cJSON *json, T *data)                              \
    {                                                                                              \
        if (PTR_IS_NULL(json) || PTR_IS_NULL(data))                                                \
            return -1;                                                                             \
        return deserialize(D, json, data->methods, __func__);                                      \
    }

// The prefix ends in an underscore and is pasted in front of each name, giving for example
// VYNconfig_aaa_auth_login_methods_init. Because __func__ stands in the macro body, the log names
// that exported function and not the shared template. The yes-or-no operations also return -1 for
// a null record, so callers must compare with 1 and not just test for nonzero.
VYN_AAA_METHOD_LIST(VYNconfig_aaa_auth_login_, aaa_auth_login_methods, auth_login)
VYN_AAA_METHOD_LIST(VYNconfig_aaa_auth_enable_, aaa_auth_enable_methods, auth_enable)
VYN_AAA_METHOD_LIST(VYNconfig_aaa_acnt_login_, aaa_acnt_login_methods, acnt_login)
VYN_AAA_METHOD_LIST(VYNconfig_aaa_acnt_commands_, aaa_acnt_commands_methods, acnt_commands)
VYN_AAA_METHOD_LIST(VYNconfig_aaa_authorization_, aaa_authorization_methods, authorization)

extern "C" int VYNconfig_aaa_acnt_login_methods_cmp(const aaa_acnt_login_methods *a, const aaa_acnt_login_methods *b)
{
    // A null argument gives -1, the same value as "a sorts before b"; a caller that needs to tell
    // them apart must check its pointers first.
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    return cmp(a->methods, b->methods);
}

extern "C" int VYNconfig_aaa_acnt_commands_methods_cmp(const aaa_acnt_commands_methods *a,
                                                       const aaa_acnt_commands_methods *b)
{
    if (PTR_IS_NULL(a) || PTR_IS_NULL(b))
        return -1;
    return cmp(a->methods, b->methods);
}

namespace {

constexpr kw::row<uint32_t> radius_usage_rows[] = {
    {0, kw::none}, {1, "all"}, {2, "aaa"}, {3, "auth"}, {4, "acct"}, {5, "pptp"}, {6, "l2tp"},
};
constexpr auto radius_usage = kw::table<radius_usage_rows>();

constexpr kw::row<uint32_t> bras_usage_rows[] = {
    {1, "sessions auth"}, {2, "sessions acct"}, {3, "services auth"}, {4, "services acct"},
};
constexpr auto bras_usage = kw::table<bras_usage_rows>({.unknown_code_text = "invalid"});

} // namespace

extern "C" int VYNconfig_access_radius_server_usage_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(radius_usage, str, data);
}

extern "C" const char *VYNconfig_access_radius_server_usage_stringize(uint32_t code)
{
    return VYN_KW_STRINGIZE(radius_usage, code);
}

extern "C" const char *VYNinfo_bras_radius_server_usage_stringize(uint32_t code)
{
    return VYN_KW_STRINGIZE(bras_usage, code);
}
