// The JSON value pattern: the one place that calls cJSON. Callers: the typed
// values (values/value_json.hpp), the bit sets and the services, through
// json.hpp.
#include "foundation/json.hpp"

#include <cstdlib>
#include <cstring>

namespace vyn::json {
namespace {

// prefix + text as one NUL-terminated string item. cJSON copies the text, so
// the joined copy is scratch.
unique_json make_joined(std::string_view prefix, std::string_view text) noexcept
{
    // The lengths exclude the terminator, hence the extra byte in the allocation: "vlan " and "7"
    // give len 6, a 7-byte buffer and the NUL at index 6.
    const std::size_t len = prefix.size() + text.size();
    const std::unique_ptr<char[]> joined(new (std::nothrow) char[len + 1]);
    if (!joined)
        return nullptr;
    // An empty view may carry a null pointer, which memcpy must not get.
    if (!prefix.empty())
        std::memcpy(joined.get(), prefix.data(), prefix.size());
    if (!text.empty())
        std::memcpy(joined.get() + prefix.size(), text.data(), text.size());
    joined[len] = '\0';
    // cJSON reads up to the first NUL, so a view with a NUL inside it yields an item whose text
    // ends there.
    return unique_json{cJSON_CreateString(joined.get())};
}

} // namespace

unique_json make_object() noexcept { return unique_json{cJSON_CreateObject()}; }
unique_json make_array() noexcept { return unique_json{cJSON_CreateArray()}; }
unique_json make_text(std::string_view text) noexcept { return make_joined({}, text); }
unique_json make_text(std::string_view prefix, std::string_view text) noexcept
{
    return make_joined(prefix, text);
}
unique_json make_number(double value) noexcept { return unique_json{cJSON_CreateNumber(value)}; }

bool add_item(cJSON *parent, const char *key, unique_json item) noexcept
{
    // The item is held by value, so this early return deletes it when only the parent is null. A
    // failed make_ call arrives here as a null item, which is why the add_ functions pass its
    // result on unchecked.
    if (parent == nullptr || !item)
        return false;
    // cJSON takes the item only when it returns true.
    const bool added = key != nullptr ? cJSON_AddItemToObject(parent, key, item.get()) != 0
                                      : cJSON_AddItemToArray(parent, item.get()) != 0;
    // After a successful add the parent owns the item. Without the release, both the holder and
    // the parent's tree would delete it.
    if (added)
        (void)item.release();
    return added;
}

bool add_text(cJSON *parent, const char *key, std::string_view text) noexcept
{
    return add_item(parent, key, make_text(text));
}

bool add_text(cJSON *parent, const char *key, std::string_view prefix, std::string_view text) noexcept
{
    return add_item(parent, key, make_text(prefix, text));
}

bool add_number(cJSON *parent, const char *key, double value) noexcept
{
    return add_item(parent, key, make_number(value));
}

bool add_texts(cJSON *parent, std::initializer_list<text_member> members) noexcept
{
    if (parent == nullptr)
        return false;
    // Counts only members really added, so the undo loop never removes one the parent had before.
    // If the third of three fails, added is 2 and the last two children are detached and deleted,
    // newest first.
    std::size_t added = 0;
    for (const text_member &m : members) {
        if (!add_text(parent, m.key, m.text))
            break;
        ++added;
    }
    // An empty list also succeeds here, as 0 equals 0.
    if (added == members.size())
        return true;
    // Take back what this call added: the last members of parent (cJSON
    // keeps the last child as the first child's prev).
    for (; added > 0; --added)
        cJSON_Delete(cJSON_DetachItemViaPointer(parent, parent->child->prev));
    return false;
}

const cJSON *member(const cJSON *object, const char *key) noexcept
{
    if (object == nullptr || key == nullptr)
        return nullptr;
    // This cJSON lookup ignores case, so "Type" also finds "type"; among several matches the first
    // in order is returned.
    return cJSON_GetObjectItem(object, key);
}

const char *text_of(const cJSON *item) noexcept
{
    return cJSON_GetStringValue(item);
}

bool is_text(const cJSON *item) noexcept { return cJSON_IsString(item) != 0; }
bool is_number(const cJSON *item) noexcept { return cJSON_IsNumber(item) != 0; }
// Reads through item unchecked, so the caller must rule out null first, as the header's macros do.
double number_of(const cJSON *item) noexcept { return item->valuedouble; }
int type_of(const cJSON *item) noexcept { return item->type; }
bool is_object(const cJSON *item) noexcept { return cJSON_IsObject(item) != 0; }

const cJSON *first_member(const cJSON *object) noexcept
{
    return object != nullptr && (cJSON_IsObject(object) || cJSON_IsArray(object)) ? object->child : nullptr;
}
// Only prev wraps around in cJSON's child list; the last child's next is null, which ends the
// walk.
const cJSON *next_member(const cJSON *item) noexcept { return item != nullptr ? item->next : nullptr; }
const char *key_of(const cJSON *item) noexcept { return item != nullptr ? item->string : nullptr; }

// The text comes from cJSON's allocator, so it must go back through cJSON_free, not delete.
void text_deleter::operator()(char *text) const noexcept { cJSON_free(text); }

unique_text print(const cJSON *item) noexcept
{
    return unique_text{cJSON_PrintUnformatted(item)};
}

unique_json read(const char *text) noexcept
{
    return unique_json{text != nullptr ? cJSON_Parse(text) : nullptr};
}

} // namespace vyn::json
