/* The firmware's network address library: IP addresses, prefixes, address
 * ranges, ports, port ranges, address-and-port pairs, MAC addresses and MAC
 * wildcards, read from text, printed back, compared and tested.
 *
 * Records are plain, caller-owned and made of bytes only, so their layout is
 * the same on every target, whatever its byte order or word size (the address
 * list iterator, which holds a pointer, is the one exception; it is never
 * stored). Multi-byte numbers inside records are kept most significant byte
 * first (network order). A record that a function writes is normalised:
 * reserved bytes and unused bytes are zero, so two records holding the same
 * value are equal byte for byte and `_cmp` orders them by value.
 *
 * Results: 0 for success and -1 for failure; predicates return 1 or 0 (0 for
 * a null argument); `_cmp` returns a negative number, 0 or a positive number
 * (a null record sorts before every record, two nulls are equal).
 * Parsers read the whole NUL-terminated text, no blanks around it unless a
 * form says so, and leave the output record untouched on failure.
 * Printers write a NUL-terminated text into the caller's buffer of `size`
 * bytes; a text that does not fit, or a record that is not valid, is a
 * failure and leaves the buffer untouched. Nothing here allocates, keeps
 * state, or writes any log line.
 */
#ifndef VYN_NETWORK_H
#define VYN_NETWORK_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- IP addresses ------------------------------------------------------ */

/* Values of network_ip_address.family. */
#define NETWORK_IP_FAMILY_NONE 0
#define NETWORK_IP_FAMILY_IPV4 4
#define NETWORK_IP_FAMILY_IPV6 6

/* Room for an interface name of at most 15 characters and its NUL. */
#define NETWORK_IP_ZONE_SIZE 16

/* Printed sizes, NUL included. NETWORK_IP_ADDRESS_TEXT_SIZE holds every
 * address without a zone and every fe80::/64 address with any zone;
 * NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE holds every address. */
#define NETWORK_IP_ADDRESS_TEXT_SIZE 46
#define NETWORK_IP_ADDRESS_ZONED_TEXT_SIZE 56

/* An IPv4 or IPv6 address: 36 bytes.
 *   offset 0   family: NETWORK_IP_FAMILY_NONE (no address), _IPV4 or _IPV6
 *   offset 1   reserved, zero
 *   offset 4   addr: the address in network order; IPv4 uses addr[0..3] and
 *              the other 12 bytes are zero
 *   offset 20  zone: IPv6 addresses of link-local scope (fe80::/10 and the
 *              interface- and link-local multicast scopes) may name the
 *              link they belong to, as in fe80::1%eth0: 1 to 15 characters,
 *              NUL-terminated, the rest zero. All zero when there is none.
 * The all-zero record is "no address" and is what network_ip_address_init
 * gives. */
typedef struct network_ip_address {
    unsigned char family;
    unsigned char reserved[3];
    unsigned char addr[16];
    char zone[NETWORK_IP_ZONE_SIZE];
} network_ip_address;

/* Clears the record to "no address". 0, or -1 for null. */
int network_ip_address_init(network_ip_address *address);

/* Builds an address from its bytes in network order (4 bytes for IPv4, 16
 * for IPv6), without a zone. 0, or -1 for null arguments or another family. */
int network_ip_address_set(network_ip_address *address, int family, const unsigned char *bytes);

/* Reads an address: IPv4 as four decimal numbers 0-255 joined by "." (no
 * leading zeros: 010.0.0.1 is refused), IPv6 in any of its text forms
 * (groups of 1-4 hexadecimal digits, one "::" at most, an IPv4 tail), an
 * IPv6 address of link-local scope optionally followed by "%" and a zone
 * (1-15 printable characters, none of "%/:,[]", not "." or ".."). 0 on
 * success; -1 for null arguments or a text that is not such an address. */
int network_ip_parse_address(const char *text, network_ip_address *address);

/* Prints an address in its canonical form: IPv4 dotted decimal; IPv6 with
 * lower-case digits, no leading zeros, the longest (first of equal) run of
 * two or more zero groups written "::", and ::ffff:a.b.c.d / ::a.b.c.d for
 * the IPv4-mapped and IPv4-compatible ranges; the zone after "%". */
int network_ip_stringize_address(const network_ip_address *address, char *text, size_t size);

/* 1 when the record holds a normalised IPv4 or IPv6 address, else 0. */
int network_ip_address_is_valid(const network_ip_address *address);

/* 1 when the record is a valid address of that family, else 0. */
int network_ip_address_is_ipv4(const network_ip_address *address);
int network_ip_address_is_ipv6(const network_ip_address *address);

/* 1 when the record is a valid IPv6 address of link-local scope, the ones
 * that may carry a zone; else 0. */
int network_ip_address_is_link_local(const network_ip_address *address);

/* 1 when both records are valid and hold the same address and zone; 0
 * otherwise, also when either is not valid. */
int network_ip_address_eq(const network_ip_address *a, const network_ip_address *b);

/* Orders IPv4 before IPv6, then by address, then by zone. */
int network_ip_address_cmp(const network_ip_address *a, const network_ip_address *b);

/* ---- Prefixes ---------------------------------------------------------- */

/* Printed size of a prefix, NUL included. */
#define NETWORK_IP_PREFIX_TEXT_SIZE 50

/* An address and a prefix length: 40 bytes.
 *   offset 0   address, without a zone
 *   offset 36  length: 0-32 for IPv4, 0-128 for IPv6
 *   offset 37  reserved, zero */
typedef struct network_ip_prefix {
    network_ip_address address;
    unsigned char length;
    unsigned char reserved[3];
} network_ip_prefix;

/* Clears the record (no address, length 0; not valid). 0, or -1 for null. */
int network_ip_prefix_init(network_ip_prefix *prefix);

/* Builds a prefix from an address without a zone and a length that fits its
 * family. 0, or -1. */
int network_ip_prefix_set(network_ip_prefix *prefix, const network_ip_address *address, int length);

/* Reads "address/length" (length in decimal without leading zeros) or a
 * bare address, which gives the full length (/32 or /128). Zones are
 * refused. 0, or -1. */
int network_ip_parse_prefix(const char *text, network_ip_prefix *prefix);

/* Prints "address/length", the length always shown. 0, or -1. */
int network_ip_stringize_prefix(const network_ip_prefix *prefix, char *text, size_t size);

/* 1 when the address is valid without a zone and the length fits it. */
int network_ip_prefix_is_valid(const network_ip_prefix *prefix);

/* 1 when the prefix is valid and its address is the subnet address itself
 * (every bit after the first `length` bits zero): 10.0.0.0/8 is a subnet,
 * 10.0.0.1/8 is not. */
int network_ip_prefix_is_subnet(const network_ip_prefix *prefix);

/* 1 when the prefix is valid, the address valid and of the same family, and
 * the address's first `length` bits equal the prefix's (a zone is ignored). */
int network_ip_prefix_contains_address(const network_ip_prefix *prefix, const network_ip_address *address);

/* Equality of valid records; order by address, then length. */
int network_ip_prefix_eq(const network_ip_prefix *a, const network_ip_prefix *b);
int network_ip_prefix_cmp(const network_ip_prefix *a, const network_ip_prefix *b);

/* ---- Address ranges ---------------------------------------------------- */

/* Printed size of a range, NUL included. */
#define NETWORK_IP_ADDRESS_RANGE_TEXT_SIZE 92

/* First and last address, both included: 72 bytes (first at 0, last at 36).
 * Valid when both are valid, of the same family, without a zone, and first
 * is not above last. */
typedef struct network_ip_address_range {
    network_ip_address first;
    network_ip_address last;
} network_ip_address_range;

int network_ip_address_range_init(network_ip_address_range *range);

/* Reads "first-last" or a single address (first and last the same); no
 * blanks, no zones; a range whose first address is above its last, or whose
 * ends are of different families, is refused. 0, or -1. */
int network_ip_parse_address_range(const char *text, network_ip_address_range *range);

/* Prints "first-last", or the single address when both are the same. */
int network_ip_stringize_address_range(const network_ip_address_range *range, char *text, size_t size);

int network_ip_address_range_is_valid(const network_ip_address_range *range);

/* 1 when the range is valid and the valid address lies within it (a zone
 * of the address is ignored). */
int network_ip_address_range_contains_address(const network_ip_address_range *range,
                                              const network_ip_address *address);

/* Equality of valid records; order by first, then last. */
int network_ip_address_range_eq(const network_ip_address_range *a, const network_ip_address_range *b);
int network_ip_address_range_cmp(const network_ip_address_range *a, const network_ip_address_range *b);

/* ---- Ports and port ranges --------------------------------------------- */

/* Printed sizes, NUL included. */
#define NETWORK_IP_PORT_TEXT_SIZE 6
#define NETWORK_IP_PORT_RANGE_TEXT_SIZE 12

/* A TCP or UDP port, or none: 4 bytes.
 *   offset 0   is_set: 1 when number holds a port, 0 for none
 *   offset 1   reserved, zero
 *   offset 2   number: 0-65535, most significant byte first
 * network_ip_port_init gives "none", which network_ip_port_is_valid refuses. */
typedef struct network_ip_port {
    unsigned char is_set;
    unsigned char reserved;
    unsigned char number[2];
} network_ip_port;

/* Sets the record to "no port". 0, or -1 for null. */
int network_ip_port_init(network_ip_port *port);

/* Stores the port number 0-65535. 0, or -1 for null or another number
 * (the record is then untouched). */
int network_ip_port_set(network_ip_port *port, int number);

/* The port number 0-65535, or -1 when the record is null or not valid. */
int network_ip_port_get(const network_ip_port *port);

/* 1 when the record holds a port. */
int network_ip_port_is_valid(const network_ip_port *port);

/* Reads a decimal port 0-65535 of at most five digits, no sign. 0, or -1. */
int network_ip_parse_port(const char *text, network_ip_port *port);

/* Prints the port in decimal. 0, or -1. */
int network_ip_stringize_port(const network_ip_port *port, char *text, size_t size);

/* Equality of valid records; order: "no port" first, then by number. */
int network_ip_port_eq(const network_ip_port *a, const network_ip_port *b);
int network_ip_port_cmp(const network_ip_port *a, const network_ip_port *b);

/* First and last port, both included: 8 bytes (first at 0, last at 4).
 * Valid when both are ports and first is not above last. */
typedef struct network_ip_port_range {
    network_ip_port first;
    network_ip_port last;
} network_ip_port_range;

/* Both ends "no port" (not valid). 0, or -1 for null. */
int network_ip_port_range_init(network_ip_port_range *range);

/* Builds [first, last] from two numbers 0-65535, first not above last. */
int network_ip_port_range_set(network_ip_port_range *range, int first, int last);

/* Reads "first-last" or a single port (first and last the same). */
int network_ip_parse_port_range(const char *text, network_ip_port_range *range);

/* Prints "first-last", or the single port when both are the same. */
int network_ip_stringize_port_range(const network_ip_port_range *range, char *text, size_t size);

int network_ip_port_range_is_valid(const network_ip_port_range *range);

/* 1 when the range is valid and first <= number <= last. */
int network_ip_port_range_contains(const network_ip_port_range *range, int number);

int network_ip_port_range_eq(const network_ip_port_range *a, const network_ip_port_range *b);
int network_ip_port_range_cmp(const network_ip_port_range *a, const network_ip_port_range *b);

/* ---- Address and port -------------------------------------------------- */

/* Printed size, NUL included: "[" zoned IPv6 address "]:" port. */
#define NETWORK_IP_ADDRESS_PORT_TEXT_SIZE 64

/* An address and an optional port: 40 bytes (address at 0, port at 36).
 * Valid when the address is valid and the port is a port or "no port". */
typedef struct network_ip_address_port {
    network_ip_address address;
    network_ip_port port;
} network_ip_address_port;

/* No address, no port (not valid). 0, or -1 for null. */
int network_ip_address_port_init(network_ip_address_port *address_port);

/* Reads an address as network_ip_parse_address does, with or without a
 * port: 192.0.2.1, 192.0.2.1:80, 2001:db8::1, [2001:db8::1],
 * [2001:db8::1]:80, [fe80::1%eth0]:80. An IPv6 address with a port must be
 * in brackets; an IPv4 address never is. 0, or -1. */
int network_ip_parse_address_port(const char *text, network_ip_address_port *address_port);

/* Prints the forms above: IPv4 "a.b.c.d" or "a.b.c.d:port"; IPv6 bare
 * without a port and "[address]:port" with one. 0, or -1. */
int network_ip_stringize_address_port(const network_ip_address_port *address_port, char *text, size_t size);

int network_ip_address_port_is_valid(const network_ip_address_port *address_port);

/* Equality of valid records; order by address, then port. */
int network_ip_address_port_eq(const network_ip_address_port *a, const network_ip_address_port *b);
int network_ip_address_port_cmp(const network_ip_address_port *a, const network_ip_address_port *b);

/* ---- Lists of addresses ------------------------------------------------ */

/* Walks a text of addresses (each as network_ip_parse_address reads it)
 * separated by a comma, blanks, or a comma with blanks around it; blanks
 * before the first and after the last are allowed. An empty item (",,", a
 * leading or trailing comma) or an item that is not an address ends the
 * walk as an error. The iterator points into the caller's text, which must
 * stay unchanged while the iterator is used; it needs no cleanup.
 *
 *   network_ip_address_list_it it;
 *   for (network_ip_address_list_it_begin(&it, text);
 *        !network_ip_address_list_it_is_end(&it);
 *        network_ip_address_list_it_next(&it))
 *       network_ip_address_list_it_get(&it, &address);
 *   if (network_ip_address_list_it_is_error(&it)) ...
 *
 * Its fields are the iterator's own. */
typedef struct network_ip_address_list_it {
    const char *rest;           /* the text after the current item */
    network_ip_address current; /* the current item */
    int state;                  /* 0 at an item, 1 at the end, -1 at an error */
} network_ip_address_list_it;

/* Starts at the first item. 0 when at an item or at the end of a list
 * without items; -1 for null arguments or when the first item is malformed
 * (the iterator is then at its end, as an error, when it is not null). */
int network_ip_address_list_it_begin(network_ip_address_list_it *it, const char *list);

/* 1 when there is no current item (the end, an error, or a null iterator). */
int network_ip_address_list_it_is_end(const network_ip_address_list_it *it);

/* 1 when the walk stopped at a malformed item. */
int network_ip_address_list_it_is_error(const network_ip_address_list_it *it);

/* Copies the current item. 0, or -1 at the end or for null arguments. */
int network_ip_address_list_it_get(const network_ip_address_list_it *it, network_ip_address *address);

/* Moves to the next item. 0 when at an item or at the end; -1 when the next
 * item is malformed, at the end already, or for null. */
int network_ip_address_list_it_next(network_ip_address_list_it *it);

/* ---- MAC addresses and wildcards --------------------------------------- */

/* Printed sizes, NUL included. */
#define NETWORK_MAC_ADDRESS_TEXT_SIZE 18
#define NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE 36

/* A MAC address: 6 bytes in transmission order. Every value is an address. */
typedef struct network_mac_address {
    unsigned char bytes[6];
} network_mac_address;

/* Clears the address to 00:00:00:00:00:00. 0, or -1 for null. */
int network_mac_address_init(network_mac_address *mac);

/* Reads six bytes of two hexadecimal digits (either case) joined by ":" or
 * all by "-" (00:1a:2b:3c:4d:5e, 00-1A-2B-3C-4D-5E), or three groups of four
 * digits joined by "." (001a.2b3c.4d5e). 0, or -1. */
int network_mac_parse_address(const char *text, network_mac_address *mac);

/* Prints the lower-case ":" form. 0, or -1. */
int network_mac_stringize_address(const network_mac_address *mac, char *text, size_t size);

int network_mac_address_eq(const network_mac_address *a, const network_mac_address *b);
int network_mac_address_cmp(const network_mac_address *a, const network_mac_address *b);

/* An address and a wildcard: 12 bytes (address at 0, wildcard at 6). A bit
 * set in the wildcard is a bit the match ignores, so the wildcard
 * 00:00:00:00:00:00 matches the address alone and ff:ff:ff:ff:ff:ff matches
 * every address. The address is kept as given, bits under the wildcard
 * included. */
typedef struct network_mac_address_wildcard {
    network_mac_address address;
    network_mac_address wildcard;
} network_mac_address_wildcard;

/* Address and wildcard all zero (matches 00:00:00:00:00:00 alone). 0, or -1. */
int network_mac_address_wildcard_init(network_mac_address_wildcard *w);

/* Builds the record from an address and a wildcard. 0, or -1 for null. */
int network_mac_address_wildcard_create(const network_mac_address *address, const network_mac_address *wildcard,
                                        network_mac_address_wildcard *w);

/* Reads "address wildcard" (two MAC addresses separated by blanks) or an
 * address alone (wildcard all zero). 0, or -1. */
int network_mac_address_wildcard_parse(const char *text, network_mac_address_wildcard *w);

/* Reads the address and the wildcard from two texts. 0, or -1. */
int network_mac_address_wildcard_parse_separate(const char *address, const char *wildcard,
                                                network_mac_address_wildcard *w);

/* Prints "address wildcard" with one blank between. 0, or -1. */
int network_mac_address_wildcard_stringize(const network_mac_address_wildcard *w, char *text, size_t size);

/* Prints the two parts into two buffers; on failure neither is touched. */
int network_mac_address_wildcard_stringize_separate(const network_mac_address_wildcard *w, char *address,
                                                    size_t address_size, char *wildcard, size_t wildcard_size);

/* Prints one part. 0, or -1. */
int network_mac_address_wildcard_stringize_address(const network_mac_address_wildcard *w, char *text,
                                                   size_t size);
int network_mac_address_wildcard_stringize_wildcard(const network_mac_address_wildcard *w, char *text,
                                                    size_t size);

/* 1 for every record (each pair of values is a wildcard), 0 for null. */
int network_mac_address_wildcard_is_valid(const network_mac_address_wildcard *w);

/* 1 when the wildcard ignores every bit (ff:ff:ff:ff:ff:ff), else 0. */
int network_mac_address_wildcard_is_any(const network_mac_address_wildcard *w);

/* 1 when mac equals the address in every bit that the wildcard does not
 * ignore, else 0. */
int network_mac_address_wildcard_matches(const network_mac_address_wildcard *w, const network_mac_address *mac);

/* Order by address, then wildcard; 0 when both are the same. */
int network_mac_address_wildcard_cmp(const network_mac_address_wildcard *a, const network_mac_address_wildcard *b);

#ifdef __cplusplus
}
#endif

#endif
