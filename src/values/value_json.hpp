// The JSON value pattern of the typed values, on the shared JSON helpers
// (foundation/json.hpp), which the bit sets use too.
//
// A typed value is written into an object the caller owns, in its text
// form, in one of two shapes:
//   - one member under a name the caller gives (dotted-decimal ids, bit
//     sets): json::add_text and VYN_JSON_TEXT_OR_FAIL as they are;
//   - a "type" member holding the type word beside one member holding the
//     value text (passwords, hashes, match forms):
//
//       return vyn::values::add_typed(object, type_word, "password", text);
//
//       VYN_VALUE_TYPED_OR_FAIL(object, "password", "pass_json", type_word, text, -1);
//       // here: const char *type_word, *text
//
// Both members go in or neither does; readers find them by name in any
// order, check that each is a string (the "Bad json type, json type = %d"
// line otherwise) and hand the texts to the value's own parsers. A missing
// member gives the check line that names it ("PTR_IS_NULL: type_json").
// typed_record, serialize_typed and deserialize_typed make the whole
// serialize and deserialize of a record of this shape, and
// VYN_TYPED_RECORD_JSON their exported pair. Callers:
// passwords.cpp, hashes.cpp and bgp_match.cpp.
#pragma once

#include "foundation/json.hpp"

#include <cstdint>
#include <string_view>

namespace vyn::values {

// 0 when "type" = type_word and key = text were both added; -1 (object
// unchanged) when memory runs out.
inline int add_typed(cJSON *object, std::string_view type_word, const char *key, std::string_view text) noexcept
{
    return json::add_texts(object, {{"type", type_word}, {key, text}}) ? 0 : -1;
}

// The string member key of object for an operation whose lines name func
// (shared steps that cannot expand the macro below in the operation): null
// after the check line naming name (missing) or the "Bad json type" line.
inline const char *member_text(const cJSON *object, const char *key, const char *name, const char *func,
                               int line) noexcept
{
    const cJSON *item = json::member(object, key);
    if (check::null(item, name, func, line))
        return nullptr;
    if (!json::is_text(item)) {
        VYN_ERROR_AS(func, "Bad json type, json type = %d", json::type_of(item));
        return nullptr;
    }
    const char *text = json::text_of(item);
    if (text == nullptr)
        VYN_ERROR_AS(func, "cJSON_GetStringValue failed");
    return text;
}

// A record stored as its type word beside its text (passwords, hashes):
// the exported functions that read, print and check it, the member that
// holds its text and the name its refusal line gives it. type_parse gives
// 0 for a word that names no type.
template <class Record>
struct typed_record {
    const char *key;
    const char *name;
    int (*type_parse)(const char *word);
    const char *(*type_stringize)(const Record *r);
    int (*parse)(const char *text, int stored, Record *r);
    int (*is_valid)(const Record *r);
    const char *(*text)(const Record &r);
};

// The serialize of such a record: its type word and text into object; -1
// (object unchanged) when the record is not valid or memory runs out.
template <class Record>
int serialize_typed(cJSON *object, const Record &r, const typed_record<Record> &kind) noexcept
{
    if (kind.is_valid(&r) != 1)
        return -1;
    return add_typed(object, kind.type_stringize(&r), kind.key, kind.text(r));
}

// The rest of its deserialize, after VYN_VALUE_TYPED_OR_FAIL: the record
// that the type word and the stored text make, put in *out only when it
// is valid; the line that says it is not names func.
template <class Record>
int deserialize_typed(const char *type_word, const char *text, Record *out, const typed_record<Record> &kind,
                      const char *func) noexcept
{
    Record r{};
    r.type = static_cast<std::uint32_t>(kind.type_parse(type_word));
    if (r.type == 0 || kind.parse(text, 1, &r) != 0)
        return -1;
    if (kind.is_valid(&r) != 1) {
        VYN_ERROR_AS(func, "%s is not valid", kind.name);
        return -1;
    }
    *out = r;
    return 0;
}

} // namespace vyn::values

// The exported VYNconfig_serialize_<name> and VYNconfig_deserialize_<name>
// of a typed record: the argument checks (arg names the record in their
// lines), then serialize_typed and deserialize_typed with kind; key_name
// names the text's member in its check line.
#define VYN_TYPED_RECORD_JSON(name, Record, arg, kind, key_name)                                  \
    extern "C" int VYNconfig_serialize_##name(cJSON *object, const Record *arg)                   \
    {                                                                                             \
        if (PTR_IS_NULL(object) || PTR_IS_NULL(arg))                                              \
            return -1;                                                                            \
        return ::vyn::values::serialize_typed(object, *arg, kind);                                \
    }                                                                                             \
    extern "C" int VYNconfig_deserialize_##name(const cJSON *object, Record *arg)                 \
    {                                                                                             \
        if (PTR_IS_NULL(object) || PTR_IS_NULL(arg))                                              \
            return -1;                                                                            \
        VYN_VALUE_TYPED_OR_FAIL(object, (kind).key, key_name, type_word, text, -1);               \
        return ::vyn::values::deserialize_typed(type_word, text, arg, kind, __func__);            \
    }

// In a deserialize: the "type" member as type_var and the member key as
// text_var (lines as above; key_name names key's member in its check line).
#define VYN_VALUE_TYPED_OR_FAIL(object, key, key_name, type_var, text_var, failure)               \
    VYN_JSON_NAMED_TEXT_OR_FAIL(object, "type", "type_json", type_var, failure);                  \
    VYN_JSON_NAMED_TEXT_OR_FAIL(object, key, key_name, text_var, failure)
