/*
 * libVYNconfig typed values: IPv4 addresses with a wildcard mask and MAC
 * addresses with a wildcard mask, as access lists and MAC filters keep
 * them. The MAC form is a thin layer over the platform network library's
 * MAC wildcard record (<vynconfig/platform/network.h>). <vynconfig/values.h> includes this
 * header.
 */
#ifndef VYNCONFIG_VALUES_WILDCARDS_H
#define VYNCONFIG_VALUES_WILDCARDS_H

#include "vynconfig/values.h"

#include <vynconfig/platform/network.h>

#include <stddef.h>

VYN_BEGIN_DECLS

/* ---- IP address wildcards -------------------------------------------------
 * The address and the wildcard as dotted-decimal values, then a byte that
 * is 1 once both were parsed: 9 bytes, alignment 1. */
typedef struct ip_address_wildcard {
    dot_decimal address;
    dot_decimal wildcard;
    unsigned char is_parsed;
} ip_address_wildcard;

/* Both parts 0.0.0.0, the flag 0. 0, or 1 for NULL. */
VYN_API int VYNconfig_init_ip_address_wildcard(ip_address_wildcard *ip);

/* Reads both dotted-decimal texts and sets the flag. 0, or 1 (ip
 * untouched) for NULL (check lines "address", "wildcard", "ip") or a text
 * that is not a dotted-decimal value. */
VYN_API int VYNconfig_ip_address_wildcard_parse(const char *address, const char *wildcard,
                                                ip_address_wildcard *ip);

/* Prints both parts (VYN_DOT_DECIMAL_STRLEN bytes each are enough).
 * 0, or 1 for NULL, a size of 0 (check lines "addr_size",
 * "wildcard_size") or a part that does not fit. */
VYN_API int VYNconfig_ip_address_wildcard_stringize(const ip_address_wildcard *ip, char *address,
                                                    size_t addr_size, char *wildcard, size_t wildcard_size);

/* The flag; 1 for NULL. */
VYN_API int VYNconfig_ip_address_wildcard_is_valid(const ip_address_wildcard *ip);

/* 1 when flags, addresses and wildcards are all equal, else 0; -1 for NULL
 * (check lines "left", "right"). */
VYN_API int VYNconfig_ip_address_wildcard_is_eq(const ip_address_wildcard *left,
                                                const ip_address_wildcard *right);

/* 1 when address and wildcard are both 0.0.0.0, else 0; 0 for NULL. */
VYN_API int VYNconfig_ip_address_wildcard_is_any(const ip_address_wildcard *ip);

/* ---- MAC address wildcards ------------------------------------------------
 * The platform's MAC wildcard record, then a byte that is 1 once the
 * record was created or parsed: 13 bytes, alignment 1. Each function checks
 * its pointers and hands over to network_mac_address_wildcard_<same name>
 * (compare to _cmp); results 0 for success and 1 for failure unless said. */
typedef struct mac_address_wildcard {
    network_mac_address_wildcard value;
    unsigned char is_set;
} mac_address_wildcard;

/* Address and wildcard all zero, the flag 0. 0, or 1. */
VYN_API int VYNconfig_mac_address_init_wildcard(mac_address_wildcard *mac);

/* From an address and a wildcard; sets the flag. 0, or 1. */
VYN_API int VYNconfig_mac_address_wildcard_create(const network_mac_address *address,
                                                  const network_mac_address *wildcard,
                                                  mac_address_wildcard *mac);

/* Reads "address wildcard" or an address alone (wildcard all zero); sets
 * the flag. 0, or 1 (mac untouched). */
VYN_API int VYNconfig_mac_address_wildcard_parse(const char *address_wildcard, mac_address_wildcard *mac);

/* Prints "address wildcard" (NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE bytes
 * are enough). 0, or 1. */
VYN_API int VYNconfig_mac_address_wildcard_stringize(const mac_address_wildcard *mac, char *address_wildcard,
                                                     size_t size);

/* Prints the two parts into two buffers (NETWORK_MAC_ADDRESS_TEXT_SIZE
 * bytes each are enough). 0, or 1. */
VYN_API int VYNconfig_mac_address_wildcard_stringize_separate(const mac_address_wildcard *mac, char *address,
                                                              size_t address_size, char *wildcard_str,
                                                              size_t wildcard_size);

/* Prints one part. 0, or 1. */
VYN_API int VYNconfig_mac_address_wildcard_stringize_address(const mac_address_wildcard *mac, char *address,
                                                             size_t size);
VYN_API int VYNconfig_mac_address_wildcard_stringize_wildcard(const mac_address_wildcard *mac,
                                                              char *wildcard_str, size_t size);

/* 0 while the flag is clear, else the platform's answer (1); 1 for NULL. */
VYN_API int VYNconfig_mac_address_wildcard_is_valid(const mac_address_wildcard *mac);

/* 1 when the wildcard ignores every bit, else 0; 0 for NULL. */
VYN_API int VYNconfig_mac_address_wildcard_is_any(const mac_address_wildcard *mac);

/* Orders by address, then wildcard: negative, 0 or positive. -1 for NULL
 * (check lines "l_mac", "r_mac"). */
VYN_API int VYNconfig_mac_address_wildcard_compare(const mac_address_wildcard *l_mac,
                                                   const mac_address_wildcard *r_mac);

VYN_END_DECLS

#endif
