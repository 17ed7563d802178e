// The JSON value pattern on cJSON: a typed value is stored as one member of
// a parent object that the caller owns, under a key the caller names.
//
//   Writing: add_text / add_number / add_item add one member, or leave the
//   parent exactly as it was and give false (memory ran out); nothing to
//   free on either path.
//
//     return vyn::json::add_text(parent, ref_attr_name, "vlan ", text) ? 0 : -1;
//
//   Reading: VYN_JSON_TEXT_OR_FAIL / VYN_JSON_NUMBER_OR_FAIL, expanded in
//   the operation itself so that its lines name it:
//
//     VYN_JSON_TEXT_OR_FAIL(parent, ref_attr_name, text, -1);
//     // here: const char *text, the member's string
//
//   member missing:    check line "PTR_IS_NULL: item", return failure
//   not a string:      "Bad json type, json type = %d" (cJSON's type bits)
//   (a string without its text, which cJSON does not make: the line
//   "cJSON_GetStringValue failed")
//
// Library code builds and reads JSON only through this header: nothing else
// calls cJSON's functions, so ownership and failure rules live here once.
#pragma once

#include "foundation/check.hpp"
#include "foundation/log.hpp"

#include <cJSON.h>

#include <initializer_list>
#include <memory>
#include <string_view>

namespace vyn::json {

struct deleter {
    void operator()(cJSON *item) const noexcept { cJSON_Delete(item); }
};
// A tree (or item) that is deleted unless handed to a parent.
using unique_json = std::unique_ptr<cJSON, deleter>;

// New items; null when memory runs out.
unique_json make_object() noexcept;
unique_json make_array() noexcept;
unique_json make_text(std::string_view text) noexcept;
unique_json make_text(std::string_view prefix, std::string_view text) noexcept;
unique_json make_number(double value) noexcept;

// Adds a string member key = text (or prefix + text) to parent. False when
// memory runs out; parent is then unchanged.
bool add_text(cJSON *parent, const char *key, std::string_view text) noexcept;
bool add_text(cJSON *parent, const char *key, std::string_view prefix, std::string_view text) noexcept;
// Adds a number member. False when memory runs out; parent unchanged.
bool add_number(cJSON *parent, const char *key, double value) noexcept;
// Adds item as member key of parent (an object), or as the next element
// when key is null (an array). Takes item in every case: on failure (a null
// item, or memory ran out) it is deleted and parent is unchanged.
bool add_item(cJSON *parent, const char *key, unique_json item) noexcept;

// Several string members at once, all or none: the typed values that store
// a "type" word beside their text. False when memory runs out; parent is
// then unchanged.
struct text_member {
    const char *key;
    std::string_view text;
};
bool add_texts(cJSON *parent, std::initializer_list<text_member> members) noexcept;

// The member key of object, or null (also for a null object or key).
const cJSON *member(const cJSON *object, const char *key) noexcept;
// The item's text when it is a string, else null.
const char *text_of(const cJSON *item) noexcept;
bool is_text(const cJSON *item) noexcept;
bool is_number(const cJSON *item) noexcept;
// The item's number (valid when is_number).
double number_of(const cJSON *item) noexcept;
// cJSON's type bits of item, as "Bad json type" prints them.
int type_of(const cJSON *item) noexcept;
bool is_object(const cJSON *item) noexcept;

// The members of an object (or the elements of an array) in order:
//   for (const cJSON *m = first_member(object); m; m = next_member(m)) ... key_of(m)
// first_member is null for a null item or one without members.
const cJSON *first_member(const cJSON *object) noexcept;
const cJSON *next_member(const cJSON *item) noexcept;
// The name of an object's member (null for an array element).
const char *key_of(const cJSON *item) noexcept;

// Printing a tree: its compact text (nullptr when memory runs out), freed by
// the holder.
struct text_deleter {
    void operator()(char *text) const noexcept;
};
using unique_text = std::unique_ptr<char, text_deleter>;
unique_text print(const cJSON *item) noexcept;
// Reading a text into a tree; null on a malformed text or no memory.
unique_json read(const char *text) noexcept;

} // namespace vyn::json

// In an operation: the string member key of parent as const char *text_var,
// or one line and return failure (see above).
#define VYN_JSON_TEXT_OR_FAIL(parent, key, text_var, failure)                                     \
    VYN_JSON_NAMED_TEXT_OR_FAIL(parent, key, "item", text_var, failure)

// The same, with the check line of a missing member naming it as given
// ("PTR_IS_NULL: type_json"): for values whose lines name each member.
#define VYN_JSON_NAMED_TEXT_OR_FAIL(parent, key, name, text_var, failure)                         \
    const cJSON *const vyn_json_item_##text_var = ::vyn::json::member((parent), (key));           \
    if (::vyn::check::null(vyn_json_item_##text_var, (name), __func__, __LINE__))                 \
        return failure;                                                                           \
    if (!::vyn::json::is_text(vyn_json_item_##text_var)) {                                        \
        VYN_ERROR("Bad json type, json type = %d", ::vyn::json::type_of(vyn_json_item_##text_var)); \
        return failure;                                                                           \
    }                                                                                             \
    const char *const text_var = ::vyn::json::text_of(vyn_json_item_##text_var);                  \
    if (text_var == nullptr) {                                                                    \
        VYN_ERROR("cJSON_GetStringValue failed");                                                 \
        return failure;                                                                           \
    }

// In an operation: the number member key of parent as double number_var, or
// one line and return failure (missing: "PTR_IS_NULL: item"; another type:
// "Bad json type, json type = %d").
#define VYN_JSON_NUMBER_OR_FAIL(parent, key, number_var, failure)                                 \
    const cJSON *const vyn_json_item_##number_var = ::vyn::json::member((parent), (key));         \
    if (::vyn::check::null(vyn_json_item_##number_var, "item", __func__, __LINE__))               \
        return failure;                                                                           \
    if (!::vyn::json::is_number(vyn_json_item_##number_var)) {                                    \
        VYN_ERROR("Bad json type, json type = %d", ::vyn::json::type_of(vyn_json_item_##number_var)); \
        return failure;                                                                           \
    }                                                                                             \
    const double number_var = ::vyn::json::number_of(vyn_json_item_##number_var)
