/*
 * libVYNconfig typed values: the match operands of firewall and policy
 * rules: addresses, address-and-port pairs, ports, MAC addresses and access
 * addresses, each a small type and the data for it (platform network
 * records from <vynconfig/platform/network.h>, or an object-group name).
 *
 * Every operand has the same four functions, shown for the address operand:
 *   VYNconfig_match_address_str_data_type(word)  the type of a word, or 0
 *   VYNconfig_match_address_data_type_str(type)  the word of a type, or NULL
 *   VYNconfig_match_address_data_parse(str, m)   reads the data for the type
 *                                                already set in m
 *   VYNconfig_match_address_stringize_data(m, str, size)
 * Words are compared exactly. The parser reads the data with the platform's
 * parser of that record; a group name is 1 to 31 characters; "any" needs
 * no data (str may then be NULL). Parse and print return 0, or -1 (the
 * record, or the buffer, untouched) for an unknown type, data that does not
 * read, a text that does not fit, and NULL. The printer writes nothing but
 * the NUL for "any". <vynconfig/values.h> includes this header.
 */
#ifndef VYNCONFIG_VALUES_MATCH_H
#define VYNCONFIG_VALUES_MATCH_H

#include "vynconfig/foundation.h"

#include <vynconfig/platform/network.h>

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* Room for an object-group name and its NUL. */
#define VYN_MATCH_GROUP_NAME_SIZE 32

/* Room for every operand's data text with its NUL. */
#define VYN_MATCH_DATA_STRLEN NETWORK_IP_ADDRESS_RANGE_TEXT_SIZE

/* ---- Addresses: 1 "prefix", 2 "address-range", 3 "object-group", 4 "any".
 * An object group is "network NAME" or "domain-name NAME" (the kind byte
 * 1 or 2 and the name). 73 bytes, alignment 1. */
enum match_address_type {
    MATCH_ADDRESS_PREFIX = 1,
    MATCH_ADDRESS_ADDRESS_RANGE = 2,
    MATCH_ADDRESS_OBJECT_GROUP = 3,
    MATCH_ADDRESS_ANY = 4
};
/* The kind of an address object group. */
enum match_address_group_kind {
    MATCH_ADDRESS_GROUP_NETWORK = 1,
    MATCH_ADDRESS_GROUP_DOMAIN_NAME = 2
};
/* An address operand: its type (enum match_address_type) and its data. */
typedef struct match_address {
    uint8_t type;
    union {
        network_ip_prefix prefix;
        network_ip_address_range range;
        struct {
            uint8_t kind;
            char name[VYN_MATCH_GROUP_NAME_SIZE];
        } group;
    } data;
} match_address;

/* Each operand (match_address, match_address_port, match_port, match_mac,
 * access_addresses) has four functions over its type table, VYNconfig_<operand> then:
 *   _str_data_type: the type code of a type word; 0 for an unknown word or
 *     NULL.
 *   _data_type_str: the word of a type code (static, never free it); NULL
 *     for 0 or an unknown code.
 *   _data_parse: reads str as the data of the type already set in m->type
 *     ("any" reads nothing and str may be NULL). 0, with m's data cleared
 *     and then filled; -1 (m unchanged) for NULL, an unknown type or text
 *     that does not read (an object-group name is 1-31 characters).
 *   _stringize_data: writes the data of m as text into str of size bytes
 *     (empty for "any"). 0, or -1 for NULL, an unknown type, data that does
 *     not print or text that does not fit. */
VYN_API uint8_t VYNconfig_match_address_str_data_type(const char *word);
VYN_API const char *VYNconfig_match_address_data_type_str(uint8_t type);
VYN_API int VYNconfig_match_address_data_parse(const char *str, match_address *m);
VYN_API int VYNconfig_match_address_stringize_data(const match_address *m, char *str, size_t size);

/* ---- Addresses and ports: 1 "address-port", 2 "object-group", 3 "any".
 * 41 bytes, alignment 1. */
enum match_address_port_type {
    MATCH_ADDRESS_PORT_ADDRESS_PORT = 1,
    MATCH_ADDRESS_PORT_OBJECT_GROUP = 2,
    MATCH_ADDRESS_PORT_ANY = 3
};
/* An address-and-port operand: its type and its data. */
typedef struct match_address_port {
    uint8_t type;
    union {
        network_ip_address_port address_port;
        char group[VYN_MATCH_GROUP_NAME_SIZE];
    } data;
} match_address_port;

/* The four operand functions (see match_address above) for match_address_port. */
VYN_API uint8_t VYNconfig_match_address_port_str_data_type(const char *word);
VYN_API const char *VYNconfig_match_address_port_data_type_str(uint8_t type);
VYN_API int VYNconfig_match_address_port_data_parse(const char *str, match_address_port *m);
VYN_API int VYNconfig_match_address_port_stringize_data(const match_address_port *m, char *str, size_t size);

/* ---- Ports: 1 "port-range", 2 "object-group", 3 "any". 33 bytes. */
enum match_port_type {
    MATCH_PORT_PORT_RANGE = 1,
    MATCH_PORT_OBJECT_GROUP = 2,
    MATCH_PORT_ANY = 3
};
/* A port operand: its type and its data. */
typedef struct match_port {
    uint8_t type;
    union {
        network_ip_port_range range;
        char group[VYN_MATCH_GROUP_NAME_SIZE];
    } data;
} match_port;

/* The four operand functions (see match_address above) for match_port. */
VYN_API uint8_t VYNconfig_match_port_str_data_type(const char *word);
VYN_API const char *VYNconfig_match_port_data_type_str(uint8_t type);
VYN_API int VYNconfig_match_port_data_parse(const char *str, match_port *m);
VYN_API int VYNconfig_match_port_stringize_data(const match_port *m, char *str, size_t size);

/* ---- MAC addresses: 1 "mac", 2 "object-group", 3 "any". 33 bytes. */
enum match_mac_type {
    MATCH_MAC_MAC = 1,
    MATCH_MAC_OBJECT_GROUP = 2,
    MATCH_MAC_ANY = 3
};
/* A MAC operand: its type and its data. */
typedef struct match_mac {
    uint8_t type;
    union {
        network_mac_address mac;
        char group[VYN_MATCH_GROUP_NAME_SIZE];
    } data;
} match_mac;

/* The four operand functions (see match_address above) for match_mac. */
VYN_API uint8_t VYNconfig_match_mac_str_data_type(const char *word);
VYN_API const char *VYNconfig_match_mac_data_type_str(uint8_t type);
VYN_API int VYNconfig_match_mac_data_parse(const char *str, match_mac *m);
VYN_API int VYNconfig_match_mac_stringize_data(const match_mac *m, char *str, size_t size);

/* ---- Access addresses: 1 "prefix", 2 "address-range", 3 "object-group",
 * 4 "any"; the group is a name alone. 73 bytes. */
enum access_addresses_type {
    ACCESS_ADDRESSES_PREFIX = 1,
    ACCESS_ADDRESSES_ADDRESS_RANGE = 2,
    ACCESS_ADDRESSES_OBJECT_GROUP = 3,
    ACCESS_ADDRESSES_ANY = 4
};
/* An access-addresses operand: its type and its data. */
typedef struct access_addresses {
    uint8_t type;
    union {
        network_ip_prefix prefix;
        network_ip_address_range range;
        char group[VYN_MATCH_GROUP_NAME_SIZE];
    } data;
} access_addresses;

/* The four operand functions (see match_address above) for access_addresses. */
VYN_API uint8_t VYNconfig_access_addresses_str_data_type(const char *word);
VYN_API const char *VYNconfig_access_addresses_data_type_str(uint8_t type);
VYN_API int VYNconfig_access_addresses_data_parse(const char *str, access_addresses *m);
VYN_API int VYNconfig_access_addresses_stringize_data(const access_addresses *m, char *str, size_t size);

VYN_END_DECLS

#endif
