/* The network address API from plain C. */
#include "network.h"

#include <string.h>

/* Exercises the address, prefix, port, wildcard and list calls from plain C, stopping at the first
   failed step and returning its own number from 1 to 5, or 0 when all pass. */
int network_used_from_c(void);

int network_used_from_c(void)
{
    network_ip_address address;
    network_ip_prefix prefix;
    network_ip_port port;
    network_mac_address_wildcard wildcard;
    network_ip_address_list_it it;
    char text[NETWORK_IP_ADDRESS_TEXT_SIZE];
    int count = 0;

    if (network_ip_parse_address("FE80::1%eth0", &address) != 0 ||
        network_ip_stringize_address(&address, text, sizeof text) != 0 || strcmp(text, "fe80::1%eth0") != 0)
        return 1;
    if (network_ip_prefix_init(&prefix) != 0 || network_ip_parse_prefix("10.0.0.0/8", &prefix) != 0 ||
        network_ip_prefix_is_subnet(&prefix) != 1)
        return 2;
    /* A port that was only initialised must report itself as not valid; it holds a number only
       after the set succeeds. */
    if (network_ip_port_init(&port) != 0 || network_ip_port_is_valid(&port) != 0 ||
        network_ip_port_set(&port, 69) != 0 || network_ip_port_get(&port) != 69)
        return 3;
    if (network_mac_address_wildcard_parse("0000.0000.0001 0000.0000.00ff", &wildcard) != 0)
        return 4;
    for (network_ip_address_list_it_begin(&it, "10.0.0.1, 10.0.0.2"); !network_ip_address_list_it_is_end(&it);
         network_ip_address_list_it_next(&it))
        ++count;
    return count == 2 ? 0 : 5;
}
