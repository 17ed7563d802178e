// Settings written as short phrases: OSPF summaries, IKE subnet names and
// IKE access profile names.
#include "vynconfig/keywords.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"
#include "keywords/words.hpp"
#include "network.h"

#include <cstddef>
#include <cstring>

namespace vyn::keywords {
namespace {

// A prefix is stored in ike_subnet_name as plain bytes and filled by memcpy of sizeof prefix, so
// the two sizes must be equal or the copy would run into the protocol text or leave a tail unset.
static_assert(sizeof(network_ip_prefix) == sizeof(ike_subnet_name::prefix));
static_assert(alignof(network_ip_prefix) == 1);
// The record's layout is fixed to the byte: a field that moves or grows stops the build here
// instead of shifting what users of the record read.
static_assert(offsetof(ike_subnet_name, local) == 32 && offsetof(ike_subnet_name, prefix) == 33);
static_assert(offsetof(ike_subnet_name, protocol) == 73 && offsetof(ike_subnet_name, port) == 84);
static_assert(offsetof(ike_subnet_name, any) == 88 && offsetof(ike_subnet_name, dynamic) == 92);
static_assert(sizeof(ike_subnet_name) == 96);

constexpr uint32_t ip_protocol_tcp = 6;
constexpr uint32_t ip_protocol_udp = 17;
// Ports are read as 0 to 65535, which leaves -1 free to mean that the phrase gave no port.
constexpr int32_t max_port = 65535;
// The function the subnet name lines name.
constexpr const char *subnet_fn = "VYNconfig_ike_subnet_name_parse";

// The protocol word: the number the IP protocol reader gives, TCP or UDP
// when a port follows, rewritten as its canonical name.
bool read_protocol(std::string_view word, bool with_port, ike_subnet_name &out)
{
    // The word is a view into the phrase, so it is copied to get the terminated string that the
    // protocol reader takes.
    char text[VYN_IKE_SUBNET_PROTOCOL_SIZE];
    if (!copy_word(word, text)) {
        VYN_ERROR_AS(subnet_fn, "wrong name format!");
        return false;
    }
    const uint32_t protocol = VYNconfig_parse_ip_protocol(text);
    // With a port, only 6 and 17 pass.
    if (with_port && protocol != ip_protocol_tcp && protocol != ip_protocol_udp) {
        VYN_ERROR_AS(subnet_fn, "wrong protocol for port (%x)", protocol);
        return false;
    }
    // Without a port, every protocol the reader recognises is accepted, so only its "none" value
    // has to be refused.
    if (!with_port && protocol == VYN_IP_PROTOCOL_NONE) {
        VYN_ERROR_AS(subnet_fn, "wrong protocol");
        return false;
    }
    if (VYNconfig_stringize_ip_protocol(protocol, out.protocol, sizeof out.protocol) != 0) {
        VYN_ERROR_AS(subnet_fn, "VYNconfig_stringize_ip_protocol failed");
        return false;
    }
    return true;
}

// The address word: "any", "dynamic" or a prefix.
bool read_address(std::string_view word, ike_subnet_name &out)
{
    // The two keywords set a flag and leave the prefix as clear() made it, so the flags have to be
    // looked at before the prefix.
    if (word == "any") {
        out.any = 1;
        return true;
    }
    if (word == "dynamic") {
        out.dynamic = 1;
        return true;
    }
    char text[NETWORK_IP_PREFIX_TEXT_SIZE];
    network_ip_prefix prefix;
    // The order matters: text holds a complete string only once copy_word has succeeded. A failure
    // of either step leaves out.prefix as it was.
    if (!copy_word(word, text) || network_ip_parse_prefix(text, &prefix) != 0) {
        VYN_ERROR_AS(subnet_fn, "network_ip_parse_prefix failed!");
        return false;
    }
    std::memcpy(out.prefix, &prefix, sizeof prefix);
    return true;
}

// Gives the state of a phrase without its optional words: empty texts, no flags set, an
// initialised prefix and port -1.
void clear(ike_subnet_name &name)
{
    std::memset(&name, 0, sizeof name);
    // The empty prefix comes from the network library's own initialiser, so nothing here assumes
    // that it is all zero bytes.
    network_ip_prefix prefix;
    network_ip_prefix_init(&prefix);
    std::memcpy(name.prefix, &prefix, sizeof prefix);
    name.port = -1;
}

// Three to five words: name, side, address, then protocol and port.
bool read_subnet_name(const char *str, ike_subnet_name &out)
{
    const words<5> w(str);
    const bool has_port = w.count == 5;
    if (w.count < 3 || !copy_word(w.word[0], out.name) ||
        (has_port && !vyn::num::read_in(w.word[4], out.port, 0, max_port))) {
        VYN_ERROR_AS(subnet_fn, "wrong name format!");
        return false;
    }
    if (w.count >= 4 && !read_protocol(w.word[3], has_port, out))
        return false;
    // Any side other than "l" or "r" is refused and never taken as remote; "l" stores 1 and "r"
    // stores 0.
    if (w.word[1] != "l" && w.word[1] != "r") {
        VYN_ERROR_AS(subnet_fn, "wrong name format!");
        return false;
    }
    out.local = w.word[1] == "l" ? 1 : 0;
    return read_address(w.word[2], out);
}

// The word at `index` of str into name (32 bytes), for the access profile
// readers.
int copy_profile_word(const char *str, std::size_t index, char *name, const char *caller)
{
    const words<2> w(str);
    // Index 0 needs one word and index 1 needs two, so a phrase of one word yields a user but no
    // profile.
    if (w.count <= index) {
        VYN_ERROR_AS(caller, "sscanf failed\n");
        return -1;
    }
    // The word goes through a local buffer, so a word of more than 31 characters fails without
    // touching the caller's name.
    char field[32];
    if (!copy_word(w.word[index], field)) {
        VYN_ERROR_AS(caller, "word too long");
        return -1;
    }
    std::memcpy(name, field, std::strlen(field) + 1);
    return 0;
}

} // namespace
} // namespace vyn::keywords

using namespace vyn::keywords;

// Each stage has its own result: -1 for a null argument, -2 for the area, -3 for the prefix text
// and -4 for a prefix that is not a subnet. Both outputs are written only after all the checks
// pass.
extern "C" int VYNconfig_routing_ospf_summary_parse(const char *str, dot_decimal *area, network_ip_prefix *summary)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(area) || PTR_IS_NULL(summary))
        return -1;
    const words<2> w(str);
    char area_text[16];
    dot_decimal area_value;
    if (!copy_word(w.word[0], area_text) || VYNconfig_dot_decimal_parse(area_text, &area_value) != 0) {
        VYN_DEBUG("VYNconfig_dot_decimal_parse failed");
        return -2;
    }
    char prefix_text[NETWORK_IP_PREFIX_TEXT_SIZE];
    network_ip_prefix prefix;
    network_ip_prefix_init(&prefix);
    if (!copy_word(w.word[1], prefix_text) || network_ip_parse_prefix(prefix_text, &prefix) != 0) {
        VYN_DEBUG("network_ip_parse_prefix failed");
        return -3;
    }
    if (network_ip_prefix_is_subnet(&prefix) == 0) {
        VYN_DEBUG("incoming prefix is not subnet");
        return -4;
    }
    *area = area_value;
    *summary = prefix;
    return 0;
}

extern "C" int VYNconfig_ike_subnet_name_parse(const char *str, ike_subnet_name *data)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(data))
        return -1;
    // The caller's record is cleared before reading, so a bad phrase leaves it cleared, with
    // neither its old values nor half of the new ones; the reading itself works on the copy.
    clear(*data);
    ike_subnet_name parsed = *data;
    if (!read_subnet_name(str, parsed))
        return -1;
    *data = parsed;
    return 0;
}

extern "C" int VYNconfig_ike_access_profile_name_parse(const char *str, char *name)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(name))
        return -1;
    // The profile is the second word. Passing __func__ makes the log line name this reader and not
    // the shared helper.
    return copy_profile_word(str, 1, name, __func__);
}

extern "C" int VYNconfig_ike_access_profile_user_parse(const char *str, char *name)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(name))
        return -1;
    return copy_profile_word(str, 0, name, __func__);
}
