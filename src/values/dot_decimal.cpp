// Dotted-decimal identifiers: router ids, cluster ids, OSPF areas.
//
// A leaf of the typed values: it needs only the foundations, so the
// interfaces code can use it for pseudowire neighbour addresses. Callers: the
// daemons and the tool's value, through vynconfig/values.h.
#include "vynconfig/values.h"

#include "foundation/check.hpp"
#include "foundation/json.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstring>
#include <string_view>

static_assert(sizeof(dot_decimal) == 4 && alignof(dot_decimal) == 1, "4 bytes at any alignment");
static_assert(VYN_DOT_DECIMAL_STRLEN == INET_ADDRSTRLEN);

namespace {

bool is_zero(const dot_decimal &d)
{
    return std::all_of(std::begin(d.octets), std::end(d.octets), [](unsigned char o) { return o == 0; });
}

int is_valid_id(const dot_decimal &d)
{
    return is_zero(d) ? 0 : 1;
}

// Exactly four decimal numbers of at most 255 joined by dots, with no
// leading zeros, so that every value has one text.
bool read_octets(std::string_view text, dot_decimal &out)
{
    for (unsigned char &octet : out.octets) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if ((part.size() > 1 && part.front() == '0') || !vyn::num::read(part, octet))
            return false;
        const bool last = &octet == &out.octets[3];
        if (last != (dot == std::string_view::npos))
            return false;
        text.remove_prefix(last ? text.size() : dot + 1);
    }
    return true;
}

} // namespace

extern "C" int VYNconfig_init_dot_decimal(dot_decimal *data)
{
    if (PTR_IS_NULL(data))
        return -1;
    *data = dot_decimal{};
    return 0;
}

extern "C" int VYNconfig_dot_decimal_parse(const char *str, dot_decimal *data)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(data))
        return -1;
    // The record is written only once the whole text has been read.
    dot_decimal scratch{};
    if (!read_octets(str, scratch))
        return -1;
    *data = scratch;
    return 0;
}

extern "C" int VYNconfig_dot_decimal_stringize(const dot_decimal *data, char *str, size_t size)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(data))
        return -1;
    // inet_ntop takes a socklen_t; no text is longer than INET_ADDRSTRLEN.
    const auto room = static_cast<socklen_t>(std::min<size_t>(size, INET_ADDRSTRLEN));
    if (inet_ntop(AF_INET, data->octets, str, room) == nullptr) {
        const int error = errno;
        VYN_ERROR("inet_ntop failed, errno = %d(%s)", error, std::strerror(error));
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_dot_decimal_is_valid_router_id(const dot_decimal *data)
{
    if (PTR_IS_NULL(data))
        return 0;
    return is_valid_id(*data);
}

extern "C" int VYNconfig_dot_decimal_is_valid_rr_cluster_id(const dot_decimal *data)
{
    if (PTR_IS_NULL(data))
        return 0;
    return is_valid_id(*data);
}

extern "C" int VYNconfig_dot_decimal_cmp(const dot_decimal *left, const dot_decimal *right)
{
    if (PTR_IS_NULL(left) || PTR_IS_NULL(right))
        return -1;
    // Network byte order: byte order is numeric order.
    const int rc = std::memcmp(left->octets, right->octets, sizeof left->octets);
    return (rc > 0) - (rc < 0);
}

extern "C" int VYNconfig_serialize_dot_decimal(cJSON *object_json, const char *attr_name, const dot_decimal *data)
{
    if (PTR_IS_NULL(object_json) || PTR_IS_NULL(attr_name) || PTR_IS_NULL(data))
        return -1;
    char text[VYN_DOT_DECIMAL_STRLEN] = {};
    if (VYNconfig_dot_decimal_stringize(data, text, sizeof text) != 0) {
        VYN_ERROR("VYNconfig_dot_decimal_stringize failed");
        return -1;
    }
    return vyn::json::add_text(object_json, attr_name, text) ? 0 : -1;
}

extern "C" int VYNconfig_deserialize_dot_decimal(const cJSON *json, dot_decimal *data)
{
    if (PTR_IS_NULL(json) || PTR_IS_NULL(data))
        return -1;
    // NULL for an item that is not a string.
    const char *str = vyn::json::text_of(json);
    if (PTR_IS_NULL(str))
        return -1;
    return VYNconfig_dot_decimal_parse(str, data);
}
