// Splitting the kernel interface aliases of the interfaces created per
// connection (dynamic OpenVPN and PPP). Callers: the alias display names
// (display/display_alias.cpp) and the daemons that made the interfaces,
// through vynconfig/interfaces/display.h.
#include "vynconfig/interfaces.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include <cstring>
#include <initializer_list>
#include <string_view>

namespace {

// The alias as the splitters see it: at most 255 characters.
constexpr std::size_t alias_room = 256;

class alias_copy {
public:
    explicit alias_copy(const char *alias)
    {
        const std::size_t n = strnlen(alias, alias_room - 1);
        std::memcpy(buf_, alias, n);
        rest_ = {buf_, n};
    }
    // The next blank-separated word (leading blanks skipped), or an empty
    // view when none is left; the rest starts after the blank that ends it.
    std::string_view word()
    {
        const std::size_t start = rest_.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            rest_ = {};
            return {};
        }
        rest_.remove_prefix(start);
        const std::size_t end = rest_.find(' ');
        const std::string_view w = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return w;
    }
    std::string_view rest() const { return rest_; }

private:
    char buf_[alias_room];
    std::string_view rest_;
};

// Splits at the first '@': before and after (empty when there is none).
std::pair<std::string_view, std::string_view> at_split(std::string_view s)
{
    const std::size_t at = s.find('@');
    if (at == std::string_view::npos)
        return {s, {}};
    return {s.substr(0, at), s.substr(at + 1)};
}

// One piece of an alias and the caller buffer it goes to.
struct piece {
    char *buffer;
    size_t size;
    std::string_view text;
};

// Writes the piece; null when it does not fit (VYNconfig_snprintf says so).
char *put(const piece &p)
{
    return VYNconfig_snprintf(p.buffer, p.size, p.buffer, "%.*s", static_cast<int>(p.text.size()), p.text.data());
}

} // namespace

extern "C" int VYNconfig_ovpn_ifalias_parse(const char *ifalias, char *ovpn_type, size_t ovpn_type_size,
                                            char *ovpn_name, size_t ovpn_name_size, char *server_tunnel,
                                            size_t server_tunnel_size)
try {
    if (PTR_IS_NULL(ifalias) || PTR_IS_NULL(ovpn_type) || IS_LE(ovpn_type_size, 0u) || PTR_IS_NULL(ovpn_name) ||
        IS_LE(ovpn_name_size, 0u) || PTR_IS_NULL(server_tunnel) || IS_LE(server_tunnel_size, 0u))
        return 1;
    alias_copy alias{ifalias};
    const std::string_view first = alias.word();
    const char *token = first.empty() ? nullptr : first.data();
    if (PTR_IS_NULL(token))
        return 1;
    const auto [type, name] = at_split(first);
    for (const piece &p : {piece{ovpn_type, ovpn_type_size, type}, piece{ovpn_name, ovpn_name_size, name},
                           piece{server_tunnel, server_tunnel_size, alias.rest()}}) {
        char *ptr = put(p);
        if (PTR_IS_NULL(ptr))
            return 1;
    }
    return 0;
}
VYN_ENTRY_CATCH(1)

extern "C" int VYNconfig_ppp_ifalias_parse(const char *ifalias, char *ppp_type, size_t ppp_type_size,
                                           char *ppp_name, size_t ppp_name_size, char *user_name,
                                           size_t user_name_size, uint32_t *user_id, char *ppp_flag,
                                           size_t ppp_flag_size)
try {
    if (PTR_IS_NULL(ifalias) || PTR_IS_NULL(ppp_type) || IS_LE(ppp_type_size, 0u) || PTR_IS_NULL(ppp_name) ||
        IS_LE(ppp_name_size, 0u) || PTR_IS_NULL(user_name) || IS_LE(user_name_size, 0u) || PTR_IS_NULL(user_id) ||
        PTR_IS_NULL(ppp_flag) || IS_LE(ppp_flag_size, 0u))
        return 1;
    alias_copy alias{ifalias};
    const std::string_view flag = alias.word();
    const std::string_view type_name = alias.word();
    const std::string_view user_part = alias.rest();
    const char *token = flag.empty() || type_name.empty() || user_part.empty() ? nullptr : flag.data();
    if (PTR_IS_NULL(token))
        return 1;
    const auto [type, name] = at_split(type_name);
    auto [user, id] = at_split(user_part);
    if (id.empty()) {
        id = user;
        user = flag == "S" ? std::string_view{"--"} : std::string_view{};
    }
    // The id is read from its own terminated copy.
    char id_text[alias_room];
    std::memcpy(id_text, id.data(), id.size());
    id_text[id.size()] = '\0';
    long value = 0;
    if (id.empty() || VYNconfig_str_to_lint(id_text, id.size(), 10, &value) != 0 || value < 0) {
        VYN_SYSLOG("user ID '%s' is wrong", id_text);
        return 1;
    }
    for (const piece &p : {piece{ppp_flag, ppp_flag_size, flag}, piece{ppp_type, ppp_type_size, type},
                           piece{ppp_name, ppp_name_size, name}, piece{user_name, user_name_size, user}}) {
        char *ptr = put(p);
        if (PTR_IS_NULL(ptr))
            return 1;
    }
    *user_id = static_cast<uint32_t>(value);
    return 0;
}
VYN_ENTRY_CATCH(1)
