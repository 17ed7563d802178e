// IP sources: an address, a dotted-decimal identifier, an interface or a
// name, with their text and JSON forms. The interface form reads and
// prints display names, so this code sits above the interfaces. Callers: the
// daemons that take a source address or interface, through
// vynconfig/values_iface/sources.h.
#include "vynconfig/values_iface/sources.h"

#include "foundation/check.hpp"
#include "foundation/json.hpp"
#include "foundation/log.hpp"

#include <cstring>
#include <string_view>

// Checks, compares, prints and reads an IP source, whose type says which member of value counts.
// Printing refuses a source that is not valid, and the JSON writer builds on it, storing an object
// with a numeric "type" and a text "value". The JSON reader goes the other way: it checks the type
// number first, then has read_value parse the text as that type into a local source. A caller's
// source is replaced by the result only once the whole of it has been read.
static_assert(sizeof(ip_source) == 40 && offsetof(ip_source, value) == 4);

namespace {

std::size_t name_length(const ip_source &src)
{
    // The search stops at the end of the field, so a name without a NUL gives the full field size,
    // which is_valid takes as a refusal.
    return strnlen(src.value.name, sizeof src.value.name);
}

bool is_valid(const ip_source &src)
{
    switch (src.type) {
    case IP_SOURCE_TYPE_ADDRESS:
        // Comparing with 1 turns any other answer of the library, an error code included, into
        // false.
        return network_ip_address_is_valid(&src.value.address) == 1;
    case IP_SOURCE_TYPE_DOT_DECIMAL:
        return VYNconfig_dot_decimal_is_valid_router_id(&src.value.id) == 1;
    case IP_SOURCE_TYPE_IFACE:
        return VYNconfig_iface_desc_is_valid(src.value.iface) == 1;
    case IP_SOURCE_TYPE_NAME: {
        const std::size_t len = name_length(src);
        return len != 0 && len < sizeof src.value.name;
    }
    // A source of type IP_SOURCE_TYPE_NONE ends here too, so a cleared source is not valid and
    // cannot be printed or serialized.
    default:
        return false;
    }
}

bool values_eq(const ip_source &l, const ip_source &r)
{
    switch (l.type) {
    case IP_SOURCE_TYPE_ADDRESS: {
        const bool lv = network_ip_address_is_valid(&l.value.address) == 1;
        const bool rv = network_ip_address_is_valid(&r.value.address) == 1;
        // Two addresses that are both not valid count as equal whatever their bytes; in the other
        // cases the library decides.
        return (!lv && !rv) || network_ip_address_eq(&l.value.address, &r.value.address) == 1;
    }
    case IP_SOURCE_TYPE_DOT_DECIMAL:
        return VYNconfig_dot_decimal_cmp(&l.value.id, &r.value.id) == 0;
    case IP_SOURCE_TYPE_IFACE:
        return VYNconfig_iface_desc_cmp(&l.value.iface, &r.value.iface) == 0;
    case IP_SOURCE_TYPE_NAME:
        // The comparison ends at the NUL, so leftover bytes behind a short name do not matter, and
        // the size keeps it inside the field when there is no NUL.
        return std::strncmp(l.value.name, r.value.name, sizeof l.value.name) == 0;
    case IP_SOURCE_TYPE_NONE:
        return true;
    default: // no known type: nothing to compare by
        return false;
    }
}

// Reads text as a value of type into a cleared src; false (logged) when it
// does not read.
bool read_value(std::uint32_t type, const char *text, ip_source &src)
{
    // The type is stored before the text is read, so src is half filled after a failure. Callers
    // should pass a local source and drop it on false.
    src.type = type;
    switch (type) {
    case IP_SOURCE_TYPE_ADDRESS:
        if (network_ip_parse_address(text, &src.value.address) == 0)
            return true;
        // The line names the exported function, since this helper does the reading on its behalf.
        VYN_ERROR_AS("VYNconfig_deserialize_ip_source", "network_ip_parse_address failed");
        return false;
    case IP_SOURCE_TYPE_DOT_DECIMAL:
        if (VYNconfig_dot_decimal_parse(text, &src.value.id) == 0)
            return true;
        VYN_ERROR_AS("VYNconfig_deserialize_ip_source", "VYNconfig_dot_decimal_parse failed");
        return false;
    case IP_SOURCE_TYPE_IFACE:
        if (VYNconfig_iface_parse_desc(text, &src.value.iface) == 0)
            return true;
        VYN_ERROR_AS("VYNconfig_deserialize_ip_source", "VYNconfig_iface_parse_desc failed");
        return false;
    case IP_SOURCE_TYPE_NAME: {
        const std::size_t len = std::strlen(text);
        if (len != 0 && len < sizeof src.value.name) {
            // No NUL is copied; the name is terminated because src was cleared beforehand and len
            // is below the field size.
            std::memcpy(src.value.name, text, len);
            return true;
        }
        VYN_ERROR_AS("VYNconfig_deserialize_ip_source", "invalid name");
        return false;
    }
    default:
        VYN_ERROR_AS("VYNconfig_deserialize_ip_source", "invalid type");
        return false;
    }
}

} // namespace

extern "C" int VYNconfig_init_ip_source(ip_source *src)
{
    if (PTR_IS_NULL(src))
        return -1;
    *src = ip_source{};
    return 0;
}

extern "C" uint32_t VYNconfig_ip_source_get_type(const ip_source *src)
{
    return src != nullptr ? src->type : 0;
}

extern "C" int VYNconfig_ip_source_is_valid(const ip_source *src)
{
    return src != nullptr && is_valid(*src) ? 1 : 0;
}

extern "C" int VYNconfig_ip_source_is_valid_update_source(const ip_source *src)
{
    // The validity test comes first because it also answers for null; the type is read only after
    // it gave 1.
    return VYNconfig_ip_source_is_valid(src) == 1 &&
                   (src->type == IP_SOURCE_TYPE_ADDRESS || src->type == IP_SOURCE_TYPE_IFACE ||
                    src->type == IP_SOURCE_TYPE_NAME)
               ? 1
               : 0;
}

extern "C" int VYNconfig_ip_source_is_valid_router_id(const ip_source *src)
{
    return VYNconfig_ip_source_is_valid(src) == 1 &&
                   (src->type == IP_SOURCE_TYPE_DOT_DECIMAL || src->type == IP_SOURCE_TYPE_IFACE)
               ? 1
               : 0;
}

extern "C" int VYNconfig_ip_source_eq(const ip_source *l, const ip_source *r)
{
    if (PTR_IS_NULL(l) || PTR_IS_NULL(r))
        return 0;
    // Types are compared first, which lets values_eq choose the member by the left type alone.
    return l->type == r->type && values_eq(*l, *r) ? 1 : 0;
}

extern "C" int VYNconfig_ip_source_is_default(const ip_source *src)
{
    const ip_source fresh{};
    // A source of type IP_SOURCE_TYPE_NONE is compared by type alone, so leftover bytes in its
    // value do not matter. Null gives 0 without a check line.
    return src != nullptr && VYNconfig_ip_source_eq(src, &fresh) == 1 ? 1 : 0;
}

extern "C" int VYNconfig_ip_source_stringize(const ip_source *src, char *str, size_t size)
{
    if (PTR_IS_NULL(src) || PTR_IS_NULL(str))
        return -1;
    // The full size is demanded even for a short text. The cases below pass fixed sizes of their
    // own instead of size, so this test is what ties them to the caller's buffer.
    if (size < VYN_IP_SOURCE_STRLEN)
        return -1;
    if (!is_valid(*src)) {
        VYN_ERROR("invalid ip source");
        return -1;
    }
    switch (src->type) {
    case IP_SOURCE_TYPE_ADDRESS:
        if (network_ip_stringize_address(&src->value.address, str, NETWORK_IP_ADDRESS_TEXT_SIZE) == 0)
            return 0;
        VYN_ERROR("network_ip_stringize_address failed");
        return -1;
    case IP_SOURCE_TYPE_DOT_DECIMAL:
        if (VYNconfig_dot_decimal_stringize(&src->value.id, str, VYN_DOT_DECIMAL_STRLEN) == 0)
            return 0;
        VYN_ERROR("VYNconfig_dot_decimal_stringize failed");
        return -1;
    case IP_SOURCE_TYPE_IFACE:
        if (VYNconfig_iface_stringize_desc(&src->value.iface, 0, str, VYN_IFACE_DISPLAY_NAME_SIZE) == 0)
            return 0;
        VYN_ERROR("VYNconfig_iface_stringize_desc failed");
        return -1;
    default: { // a name, which is_valid found terminated within the field
        const std::size_t len = name_length(*src);
        std::memcpy(str, src->value.name, len);
        str[len] = '\0';
        return 0;
    }
    }
}

extern "C" char *VYNconfig_ip_stringize_source(char *str, const ip_source *src, size_t size)
{
    // Takes the buffer first and returns it, so the call can stand inside an expression; a refusal
    // gives null.
    return VYNconfig_ip_source_stringize(src, str, size) == 0 ? str : nullptr;
}

extern "C" int VYNconfig_serialize_ip_source(cJSON *parent, const char *attr, const ip_source *src)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(attr) || PTR_IS_NULL(src))
        return -1;
    char text[VYN_IP_SOURCE_STRLEN];
    // The text is made before any JSON, so a source that is not valid leaves parent untouched.
    if (VYNconfig_ip_source_stringize(src, text, sizeof text) != 0) {
        VYN_ERROR("VYNconfig_ip_source_stringize failed");
        return -1;
    }
    // The owning pointer frees the object on the early returns below.
    vyn::json::unique_json object = vyn::json::make_object();
    if (object == nullptr) {
        VYN_ERROR("cJSON_CreateObject failed");
        return -1;
    }
    if (!vyn::json::add_number(object.get(), "type", src->type)) {
        VYN_ERROR("cJSON_CreateNumber failed");
        return -1;
    }
    if (!vyn::json::add_text(object.get(), "value", text)) {
        VYN_ERROR("cJSON_CreateString failed");
        return -1;
    }
    // The object is attached last, so parent does not receive one that lacks its type or value.
    return vyn::json::add_item(parent, attr, std::move(object)) ? 0 : -1;
}

extern "C" int VYNconfig_deserialize_ip_source(const cJSON *object, ip_source *src)
{
    if (PTR_IS_NULL(object) || PTR_IS_NULL(src))
        return -1;
    // The caller's source is cleared at the start, so a later refusal leaves it empty, not with
    // its former value.
    if (VYNconfig_init_ip_source(src) != 0) {
        VYN_ERROR("VYNconfig_init_ip_source failed");
        return -1;
    }
    const cJSON *type_json = vyn::json::member(object, "type");
    if (type_json == nullptr) {
        VYN_ERROR("cJSON_GetObjectItem failed");
        return -1;
    }
    if (!vyn::json::is_number(type_json)) {
        VYN_ERROR("type_json is not number");
        return -1;
    }
    const char *value = vyn::json::text_of(vyn::json::member(object, "value"));
    if (value == nullptr) {
        VYN_ERROR("cJSON_GetStringValue failed");
        return -1;
    }
    // A type is a small whole number; anything else is no known type.
    const double number = vyn::json::number_of(type_json);
    // The range is tested before the cast, as converting a double that does not fit is undefined.
    // 3 gives 3, while 2.5 casts to 2, differs from it and becomes 0xffffffff, which read_value
    // refuses as an invalid type.
    const std::uint32_t type = number >= 1 && number <= 4 && number == static_cast<std::uint32_t>(number)
                                   ? static_cast<std::uint32_t>(number)
                                   : 0xffffffffU;
    ip_source read{};
    if (!read_value(type, value, read))
        return -1;
    *src = read;
    return 0;
}
