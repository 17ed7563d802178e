// Alias splitters of dynamic OpenVPN and PPP interfaces: writes stay inside
// the sizes given, and what a split gives back is the alias's own words.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <string>
#include <string_view>

namespace {

// Within its buffer, terminated.
bool terminated(const std::vector<char> &b)
{
    return std::memchr(b.data(), '\0', b.size()) != nullptr;
}

// The alias as the splitters read it: at most 255 characters, leading blanks
// skipped.
std::string_view seen(const std::string &alias)
{
    std::string_view a{alias};
    a = a.substr(0, 255);
    const std::size_t start = a.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : a.substr(start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t s1 = vyn::fuzz::take_byte(data, size) % 40, s2 = vyn::fuzz::take_byte(data, size) % 40,
                      s3 = vyn::fuzz::take_byte(data, size) % 40, s4 = vyn::fuzz::take_byte(data, size) % 4;
    const std::string alias = vyn::fuzz::text(data, size);
    const std::string_view words = seen(alias);

    auto type = vyn::fuzz::exact_buffer(s1), name = vyn::fuzz::exact_buffer(s2),
         tunnel = vyn::fuzz::exact_buffer(s3);
    if (VYNconfig_ovpn_ifalias_parse(alias.c_str(), type.data(), s1, name.data(), s2, tunnel.data(), s3) == 0) {
        VYN_FUZZ_ASSERT(terminated(type) && terminated(name) && terminated(tunnel));
        // type, "@" and name (or the type alone), then a blank and the tunnel
        std::string back = type.data();
        if (words.substr(0, words.find(' ')).find('@') != std::string_view::npos)
            back += std::string("@") + name.data();
        else
            VYN_FUZZ_ASSERT(name[0] == '\0');
        if (words.find(' ') != std::string_view::npos)
            back += std::string(" ") + tunnel.data();
        VYN_FUZZ_ASSERT(back == words);
    }

    auto user = vyn::fuzz::exact_buffer(s3), flag = vyn::fuzz::exact_buffer(s4);
    uint32_t id = 0;
    if (VYNconfig_ppp_ifalias_parse(alias.c_str(), type.data(), s1, name.data(), s2, user.data(), s3, &id,
                                    flag.data(), s4) == 0) {
        VYN_FUZZ_ASSERT(terminated(type) && terminated(name) && terminated(user) && terminated(flag));
        VYN_FUZZ_ASSERT(flag[0] != '\0' && words.substr(0, std::strlen(flag.data())) == flag.data());
        VYN_FUZZ_ASSERT(words.find(type.data()) != std::string_view::npos);
        VYN_FUZZ_ASSERT(std::to_string(id).size() <= words.size());
    }
    return 0;
}
