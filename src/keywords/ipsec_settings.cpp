// The exported parsers and stringizers of the IPsec and IKE settings.
#include "vynconfig/keywords.h"

#include "foundation/check.hpp"
#include "foundation/log.hpp"
#include "keywords/tables/ipsec.hpp"

#include <cstddef>
#include <climits>
#include <cstring>

using namespace vyn::keywords::tables;

// Gives C callers the words for IPsec and IKE setting codes, the codes for words, and key sizes in
// bits. The parsers and stringizers hand their arguments to keyword tables in
// keywords/tables/ipsec.hpp, so a word, code or message is changed there and not here. Key sizes
// come either from arrays indexed by algorithm code or from measuring the key text itself. No
// function here keeps state of its own, so no call has to precede another.
extern "C" const char *VYNconfig_ipsec_vpn_ike_establish_criteria_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_establish_criteria, code);
}

extern "C" const char *VYNconfig_ike_policy_mode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_policy_mode, code);
}

extern "C" const char *VYNconfig_ike_policy_authentication_method_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_authentication_method, code);
}

extern "C" const char *VYNconfig_ike_policy_authentication_mode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_authentication_mode, code);
}

extern "C" const char *VYNconfig_ike_proposal_dh_group_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_dh_group, code);
}

extern "C" const char *VYNconfig_ike_dead_peer_detection_action_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_dpd_action, code);
}

extern "C" const char *VYNconfig_ike_gateway_version_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_gateway_version, code);
}

extern "C" int ike_gateway_id_type_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(ike_gateway_id_type, str, data);
}

extern "C" const char *ike_gateway_id_type_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ike_gateway_id_type, code);
}

extern "C" int VYNconfig_ipsec_vpn_mode_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(ipsec_vpn_mode, str, data);
}

extern "C" const char *VYNconfig_ipsec_vpn_mode_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ipsec_vpn_mode, code);
}

extern "C" int VYNconfig_ipsec_protocol_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(ipsec_protocol, str, data);
}

extern "C" const char *VYNconfig_ipsec_protocol_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ipsec_protocol, code);
}

extern "C" int VYNconfig_ipsec_authentication_algorithm_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(ipsec_authentication_algorithm, str, data);
}

extern "C" const char *VYNconfig_ipsec_authentication_algorithm_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ipsec_authentication_algorithm, code);
}

extern "C" int VYNconfig_ipsec_encryption_algorithm_parse(const char *str, uint32_t *data)
{
    return VYN_KW_PARSE(ipsec_encryption_algorithm, str, data);
}

extern "C" const char *VYNconfig_ipsec_encryption_algorithm_stringize(int32_t code)
{
    return VYN_KW_STRINGIZE(ipsec_encryption_algorithm, code);
}

// The IKE stringizers that are the IPsec ones.
extern "C" const char *VYNconfig_ike_gateway_mode_stringize(int32_t code)
{
    return VYNconfig_ipsec_vpn_mode_stringize(code);
}

// IKE proposals share the code numbering of the IPsec algorithms, so code 6 prints "sha2-256" for
// both; a change to that table shows in both settings.
extern "C" const char *VYNconfig_ike_proposal_authentication_algorithm_stringize(int32_t code)
{
    return VYNconfig_ipsec_authentication_algorithm_stringize(code);
}

extern "C" const char *VYNconfig_ike_proposal_encryption_algorithm_stringize(int32_t code)
{
    return VYNconfig_ipsec_encryption_algorithm_stringize(code);
}

// ---- Key sizes -------------------------------------------------------------

namespace {

// N is deduced from the array, so the upper bound follows the table when entries are added. The
// caller's name is passed in because __func__ taken here would read key_bits.
template <std::size_t N>
int key_bits(const int (&bits)[N], int32_t code, int32_t first, const char *caller)
{
    // The lower bound goes first, so only a non-negative code is cast to size_t. With 9 entries
    // and first = 1, codes 1 to 8 pass, while 0 and 9 give -1.
    if (code < first || static_cast<std::size_t>(code) >= N) {
        VYN_ERROR_AS(caller, "Unknown algorithm: %d", code);
        return -1;
    }
    return bits[code];
}

} // namespace

extern "C" int VYNconfig_get_auth_algo_key_size_in_bits(int32_t code)
{
    // Starts at 1 because code 0 is "none": it is refused with -1 instead of returning the 0 held
    // in its slot.
    return key_bits(auth_key_bits, code, 1, __func__);
}

extern "C" int VYNconfig_get_enc_algo_key_size_in_bits(int32_t code)
{
    // Starts at 0 because code 0 is des, 64 bits. Code 35 ("null") returns 0, which is a size and
    // not a failure; failure is -1.
    return key_bits(enc_key_bits, code, 0, __func__);
}

// Plain text counts 8 bits a character and hex text 4 bits a digit, so "abcd" measures 32 or 16.
// Null, empty and overlong input give -1.
extern "C" int VYNconfig_measure_key_size_in_bits(const char *str, int is_hex)
{
    if (PTR_IS_NULL(str))
        return -1;
    const std::size_t length = std::strlen(str);
    // Bits are counted in an int: a key too long for that is refused, not
    // wrapped into a wrong size.
    if (length == 0 || IS_MT(length, static_cast<std::size_t>(INT_MAX / 8)))
        return -1;
    if (is_hex == 0)
        return static_cast<int>(length * 8);
    // At least one digit must follow the prefix, so a bare "0x" is measured as two characters, not
    // as zero bits.
    const bool prefixed = length >= 3 && str[0] == '0' && str[1] == 'x';
    // The prefix is two characters already counted at 4 bits each, hence 8: "0x1f" gives 16 - 8 =
    // 8.
    return static_cast<int>(length * 4) - (prefixed ? 8 : 0);
}
