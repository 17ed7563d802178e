/*
 * libVYNconfig interfaces: alias-named interfaces, counters and kernel queries.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_QUERIES_H
#define VYNCONFIG_INTERFACES_QUERIES_H

#include "vynconfig/interfaces/types.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Alias-named interfaces, counters and kernel queries --------------------
 * Queries of the running system read files under /sys, /proc, /dev and
 * /var. An interface name or VRF name must be one path component (no "/",
 * not "." or ".."); any other name is treated like a missing file. */

/* Reads the alias of the kernel interface ifname (its first line, without
 * the newline, cut to buff_size - 1 characters) into buff. Returns 0, or 1
 * when an argument is NULL, buff_size is 0, the alias cannot be read or is
 * empty (buff then holds the empty text, or is untouched for a bad
 * argument). */
VYN_API int VYNconfig_class_net_ifalias_get(const char *ifname, char *buff, size_t buff_size);

/* The kernel's counters of one interface, in the order of the files under
 * /sys/class/net/<ifname>/statistics/ that they are read from. */
#define VYN_IFACE_STATISTICS_COUNT 23
typedef struct iface_statistics {
    uint32_t rx_packets;
    uint32_t tx_packets;
    uint32_t rx_bytes;
    uint32_t tx_bytes;
    uint32_t rx_errors;
    uint32_t tx_errors;
    uint32_t rx_dropped;
    uint32_t tx_dropped;
    uint32_t multicast;
    uint32_t collisions;
    uint32_t rx_length_errors;
    uint32_t rx_over_errors;
    uint32_t rx_crc_errors;
    uint32_t rx_frame_errors;
    uint32_t rx_fifo_errors;
    uint32_t rx_missed_errors;
    uint32_t tx_aborted_errors;
    uint32_t tx_carrier_errors;
    uint32_t tx_fifo_errors;
    uint32_t tx_heartbeat_errors;
    uint32_t tx_window_errors;
    uint32_t rx_compressed;
    uint32_t tx_compressed;
    uint32_t reserved; /* cleared */
} iface_statistics;

/* Clears *stats and reads every counter of ifname into it. A counter that
 * cannot be read (missing file, not a number, more than 32 bits) stays 0
 * and is logged; the others are still read. Returns 0, or 1 for a NULL
 * argument. */
VYN_API int VYNconfig_class_net_statistics_get(const char *ifname, iface_statistics *stats);

/* The configuration of one physical port, as far as this library reads it. */
#define IFACE_CHANNEL_GROUP_NONE 61
typedef struct iface_port_config {
    int32_t channel_group; /* 1-60, or IFACE_CHANNEL_GROUP_NONE */
} iface_port_config;

/* The configuration root: per port index (0-67, see
 * VYNconfig_iface_desc_to_port) the port's configuration, NULL when none is
 * allocated. */
#define IFACE_CONFIG_PORTS 68
typedef struct iface_config_root {
    const iface_port_config *ports[IFACE_CONFIG_PORTS];
} iface_config_root;

/* Size of the reason text of VYNconfig_interface_is_in_port_channel. */
#define IFACE_PORT_CHANNEL_MSG_SIZE 768

/* 1 when the physical port desc (types 0-7) belongs to a port-channel in
 * root, or has no configuration there; the reason then goes into msg
 * (IFACE_PORT_CHANNEL_MSG_SIZE bytes) when msg is not NULL. 0 otherwise,
 * also for NULL arguments. */
VYN_API int VYNconfig_interface_is_in_port_channel(const iface_config_root *root, const iface_desc *desc,
                                                   char *msg);

/* 1 when interfaces of desc's type may join a bridge: Ethernet ports except
 * oob, port-channels, their sub-interfaces and QinQ interfaces, tunnel
 * sub-interfaces, L2TPv3 and GRE tunnels; else 0 (also for NULL). */
VYN_API int VYNconfig_iface_desc_is_legal_bridge_interface(const iface_desc *desc);

/* 1 when interfaces of desc's type may carry secondary addresses (logical
 * tunnels, VTIs, IPv4-in-IPv4 and GRE tunnels, loopbacks, sub-interfaces,
 * QinQ interfaces, port-channels and bridges); else 0 (also for NULL). */
VYN_API int VYNconfig_iface_desc_has_secondary_addresses(const iface_desc *desc);

/* IP protocol numbers. "Any protocol" is 0; VYN_IP_PROTOCOL_NONE is no
 * protocol (printed "---"). */
#define VYN_IP_PROTOCOL_NONE 0xffffffffu

/* Writes the name of protocol ("tcp"), "---" for VYN_IP_PROTOCOL_NONE, or
 * "0x%x" for a number without a name, into str. Returns 0, or -1 for a NULL
 * str, a size below 2 or a text that does not fit (logged; str then holds
 * what fits, terminated). */
VYN_API int VYNconfig_stringize_ip_protocol(uint32_t protocol, char *str, size_t size);

/* The protocol named by str, or else the number that the hexadecimal
 * digits at its start spell ("0x" optional: "11" is 17; no digits give 0).
 * VYN_IP_PROTOCOL_NONE for NULL, the empty text and numbers above 255. */
VYN_API uint32_t VYNconfig_parse_ip_protocol(const char *str);

/* 1 when the VRF name exists in the system (/var/vrfs/<name>), 0 when not,
 * -1 when name is NULL or its path is longer than 255 characters. */
VYN_API int VYNconfig_vrf_instance_is_exist_in_system(const char *name);

/* 1 when a word of /proc/modules begins with the non-empty name, else 0. */
VYN_API int VYNconfig_is_module_inserted(const char *name);

/* 1 when the flow device /dev/netflow exists and is a character device,
 * else 0; 0 for a NULL name (name is not otherwise used). */
VYN_API int VYNconfig_symbol_device_is_exist(const char *name);

/* The jumbo-frame switch of the switching driver (0 off, nonzero on), read
 * once and kept for the life of the process; -1 while it cannot be read. */
VYN_API int VYNconfig_jumbo_frames_enabled_in_system(void);

/* Lowers *mtu to 1500 when jumbo frames are off. Returns 0, or -1 (*mtu
 * unchanged) for NULL or when the switch cannot be read. */
VYN_API int VYNconfig_limit_mtu_if_jumbo_disabled(uint32_t *mtu);

/* The service port: type 42, number 1 (index 0); there is one. */
VYN_API int VYNconfig_iface_desc_is_service_port(const iface_desc *desc);
/* The service port's index (0), or -1. */
VYN_API int VYNconfig_iface_desc_to_service_port(const iface_desc *desc);
/* Service port idx (0): type 42, unit 0, slot 0, vid 4095, number idx + 1;
 * innervid is left as it is. Returns 0, or -1 with desc untouched. */
VYN_API int VYNconfig_iface_service_port_to_desc(int idx, iface_desc *desc);
/* This device's service port: type 42, unit 1, slot 0, vid and innervid
 * 4095, number 1. Returns 0, or -1 for NULL. */
VYN_API int VYNconfig_iface_local_service_port_to_desc(iface_desc *desc);

/* A BFD neighbour: its address and, unless it lives in the default network
 * namespace, the namespace's name. address holds the network library's
 * network_ip_address record (36 bytes, see vynconfig/platform/network.h). */
#define VYN_BFD_NETNS_SIZE 32
typedef struct bfd_neighbor_cfg {
    unsigned char address[36];
    char netns[VYN_BFD_NETNS_SIZE];
} bfd_neighbor_cfg;

/* Reads a BFD neighbour name, "<address> <namespace>" (address at most 45
 * characters, namespace at most 31), into cfg: the address always, the
 * namespace only when it is not the default one. Returns 0, or -1 (cfg
 * untouched) for NULL arguments or a name of another form. */
VYN_API int VYNconfig_bfd_neighbor_name_parse(const char *name, bfd_neighbor_cfg *cfg);

/* The transceiver index of the port desc in the board's transceiver map;
 * *is_ten becomes 1 for a 10G port (whose index counts after the
 * combination ports), else 0. Returns 0, or -1 (outputs untouched) for NULL
 * or a port without a transceiver. */
VYN_API int VYNconfig_get_sfp_idx_by_desc(const iface_desc *desc, uint32_t *sfp_idx, int *is_ten);

VYN_END_DECLS

#endif
