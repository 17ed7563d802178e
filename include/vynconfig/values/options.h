/*
 * libVYNconfig typed values: the data of a DHCP server option and the type
 * of an NTP remote. <vynconfig/values.h> includes this header.
 */
#ifndef VYNCONFIG_VALUES_OPTIONS_H
#define VYNCONFIG_VALUES_OPTIONS_H

#include "vynconfig/foundation.h"

#include <vynconfig/platform/network.h>

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- DHCP server option data ----------------------------------------------
 * A 32-bit type, then up to 15 addresses or a text of up to 513
 * characters, then a 16-bit count (addresses, or the text's length) most
 * significant byte first: 548 bytes. */
enum dhcp_server_option_data_type {
    DHCP_SERVER_OPTION_DATA_IP_ADDRESS = 1, /* "ip-address" */
    DHCP_SERVER_OPTION_DATA_ASCII_TEXT = 2, /* "ascii-text" */
    DHCP_SERVER_OPTION_DATA_HEX_BYTES = 3   /* "hex-bytes" */
};

/* The most addresses, and the longest text, an option's data holds. */
#define VYN_DHCP_OPTION_ADDRESSES_MAX 15
#define VYN_DHCP_OPTION_TEXT_MAX 513

/* A DHCP option's data: its type (enum dhcp_server_option_data_type), the
 * addresses or the text, and the address count (16 bits, most significant
 * byte first). */
typedef struct dhcp_server_option_data {
    uint32_t type;
    union {
        network_ip_address addresses[VYN_DHCP_OPTION_ADDRESSES_MAX];
        char text[VYN_DHCP_OPTION_TEXT_MAX + 1];
    } data;
    unsigned char count[2];
    unsigned char reserved[2];
} dhcp_server_option_data;

static inline uint16_t dhcp_server_option_data_get_count(const dhcp_server_option_data *d)
{
    return (uint16_t)(d->count[0] << 8 | d->count[1]);
}

/* Clears the record (type 0, no data). 0, or -1 for NULL. */
VYN_API int VYNconfig_dhcp_server_option_data_init(dhcp_server_option_data *d);

/* The type of a word, or 0 for another word (and NULL). */
VYN_API uint32_t VYNconfig_dhcp_server_option_data_type_parse(const char *word);

/* The word of a type, or "invalid". */
VYN_API const char *VYNconfig_dhcp_server_option_data_type_stringize(uint32_t type);

/* Reads data as type_word says: "ip-address" a list of addresses (comma
 * and/or blank separated, as the platform's address-list iterator reads
 * it) of which the first 15 are kept; "ascii-text" the text, first decoded
 * from hexadecimal (lh_hex_to_str) when hex is nonzero; "hex-bytes" the
 * text as is. Returns 0, or -1 with d untouched: "invalid option data type
 * %d" for another word, an empty or malformed list, or a text longer than
 * 513 characters (or not hexadecimal when hex is set). */
VYN_API int VYNconfig_dhcp_server_option_data_parse(dhcp_server_option_data *d, const char *type_word,
                                                   const char *data, int hex);

/* Prints "<type word> " and the addresses joined by "," or the text into
 * str (size bytes). 0, or -1 (str then holds the empty text when size is
 * not 0) for NULL, an unset type, empty data or a text that does not fit. */
VYN_API int VYNconfig_dhcp_server_option_data_stringize(const dhcp_server_option_data *d, char *str,
                                                       size_t size);

/* 0 when type, count and the data they cover are equal, else nonzero;
 * -1 for NULL. */
VYN_API int VYNconfig_dhcp_server_option_data_cmp(const dhcp_server_option_data *a,
                                                 const dhcp_server_option_data *b);

/* ---- NTP remotes ----------------------------------------------------------- */

enum ntp_remote_peer_type {
    NTP_REMOTE_PEER_SERVER = 1,
    NTP_REMOTE_PEER_POOL = 2,
    NTP_REMOTE_PEER_PEER = 3
};

/* 1 when text begins with "server", 2 with "pool", 3 with "peer", else 0
 * (also for NULL). */
VYN_API uint32_t VYNconfig_ntp_remote_peer_parse_type(const char *text);

/* "server", "pool", "peer", or "invalid". */
VYN_API const char *VYNconfig_ntp_remote_peer_stringize_type(uint32_t type);

VYN_END_DECLS

#endif
