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
// Callers: passwords.cpp, hashes.cpp and bgp_match.cpp.
#pragma once

#include "foundation/json.hpp"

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

} // namespace vyn::values

// In a deserialize: the "type" member as type_var and the member key as
// text_var (lines as above; key_name names key's member in its check line).
#define VYN_VALUE_TYPED_OR_FAIL(object, key, key_name, type_var, text_var, failure)               \
    VYN_JSON_NAMED_TEXT_OR_FAIL(object, "type", "type_json", type_var, failure);                  \
    VYN_JSON_NAMED_TEXT_OR_FAIL(object, key, key_name, text_var, failure)
