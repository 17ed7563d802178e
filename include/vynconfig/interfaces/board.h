/*
 * libVYNconfig interfaces: the board port maps and the switch daemon maps.
 * vynconfig/interfaces.h includes every interfaces header.
 */
#ifndef VYNCONFIG_INTERFACES_BOARD_H
#define VYNCONFIG_INTERFACES_BOARD_H

#include "vynconfig/interfaces/types.h"
#include "vynconfig/values/ranges.h"

#include <stddef.h>
#include <stdint.h>

VYN_BEGIN_DECLS

/* ---- Board port maps --------------------------------------------------------
 * What the board this process runs on has in ports. The plan is built from
 * the factory settings on the first call of any function below and kept for
 * the life of the process; when it cannot be built (unknown board family,
 * unreadable factory settings) every call logs "Failed interfaces map init"
 * and returns its empty value (0, NULL or the counts left unfilled).
 * Everything returned by pointer is owned by the library and lives as long
 * as the process; the caller frees nothing.
 *
 * Port positions: the ports of a unit in the order gigabit, 10G, 25G, 40G,
 * 50G, 100G, oob, host ports, each kind numbered from 1 within itself; the
 * position of a port is its per-unit port index plus 1 (a board with 4
 * gigabit and 2 10G ports has its 10G ports at positions 5 and 6). */

/* Number of port maxima: gigabit, 10G, 25G, 40G, 50G, 100G, oob, host
 * ports, serial lines, in this order. */
#define VYN_BOARD_PORT_KINDS 9

/* Copies the nine maxima into ports_max[0..8]. 0, or -1 (ports_max left
 * untouched) for a NULL pointer or a plan that cannot be built. */
VYN_API int VYNinterfaces_ports_max_get(uint32_t *ports_max);

/* Sum of the maxima except host ports; 0 when the plan cannot be built. */
VYN_API uint32_t VYNinterfaces_ports_max_count_get(void);

/* 1 for a gigabit port (type 0) whose number is one of the board's
 * combination (copper or fibre) ports, else 0; 0 for NULL. */
VYN_API int VYNinterfaces_port_is_combo(const iface_desc *desc);

/* Number of combination ports of the board; 0 when it cannot be told. */
VYN_API uint32_t VYNinterfaces_combo_ports_count(void);

/* 1 for a fibre port: a 10G, 25G, 40G, 50G or 100G port (types 1-5) with a
 * number within the board's count of that kind, or a gigabit port that is a
 * combination or fibre-only port; else 0; 0 for NULL. */
VYN_API int VYNinterfaces_port_is_fiber(const iface_desc *desc);

/* Number of fibre ports of the board family; 0 when it cannot be told. */
VYN_API uint32_t VYNinterfaces_fiber_ports_count(void);

/* Stores at *ranges the fibre ports of the board as ranges of port
 * positions (see above), ascending and not touching each other, and
 * returns their number. 0 with *ranges = NULL when the board has none or
 * the plan cannot be built; 0 for a NULL ranges (nothing stored). */
VYN_API size_t VYNinterfaces_fiber_ports_map(const uint32_range **ranges);

/* The kernel interfaces that are internal to the board and never shown as
 * router interfaces, sorted with strcmp (ready for bsearch). Stores their
 * number at *count and returns the array; NULL (count untouched) for a NULL
 * count or a plan that cannot be built. */
VYN_API const char *const *VYNinterfaces_skiplist_get(size_t *count);

/* One port of the board's interface map. */
typedef struct VYNinterfaces_map_entry {
    iface_desc desc;  /* the port, numbered as on unit 1 */
    int32_t ifindex;  /* kernel interface index where the ports are kernel
                         interfaces found at start (family 41), else 0 */
} VYNinterfaces_map_entry;

/* The interface map entry of port index port_idx (0..67, the stack's port
 * index space; each unit holds 17 places): the entry at position
 * port_idx % 17 + 1. NULL when port_idx is out of range (check line), the
 * unit's ports end before that place, or the plan cannot be built. */
VYN_API const VYNinterfaces_map_entry *VYNinterfaces_map_get_by_idx(int port_idx);

/* ---- Switch daemon maps ------------------------------------------------------
 * Boards of families 25 to 29 carry a switch; its daemon takes its port
 * tables from here. Each table getter returns the board's array, and its
 * _size_get twin the number of entries; other boards get NULL and 0. Switch
 * port numbers are below 512 and never 0. The descriptors are numbered as
 * on unit 1 (the service port has unit 0). */

/* Every port on the switch: the Ethernet ports, the host ports and the
 * service port. */
typedef struct VYNinterfaces_switchd_port {
    uint32_t sp_num;  /* switch port number */
    iface_desc desc;
} VYNinterfaces_switchd_port;

/* Switch port to the chip's physical port, for every entry of the ports map. */
typedef struct VYNinterfaces_switchd_mapping {
    uint32_t sp_num;
    uint32_t phy_port;
} VYNinterfaces_switchd_mapping;

/* Lane order and polarity of the 10G and 40G ports: tx_lanes and rx_lanes
 * hold the chip lane of logical lane n in bits 4n..4n+3; bit n of
 * polarity inverts transmit lane n, bit n + 8 receive lane n. */
typedef struct VYNinterfaces_switchd_swap {
    uint32_t sp_num;
    uint32_t tx_lanes;
    uint32_t rx_lanes;
    uint32_t polarity;
} VYNinterfaces_switchd_swap;

/* First serdes lane and lane count of every Ethernet port. */
typedef struct VYNinterfaces_switchd_serdes {
    uint32_t sp_num;
    uint32_t serdes;
    uint32_t lanes;
} VYNinterfaces_switchd_serdes;

/* LED processor and LED index of every Ethernet port. */
typedef struct VYNinterfaces_switchd_led {
    uint32_t sp_num;
    uint32_t led_proc;
    uint32_t led_idx;
} VYNinterfaces_switchd_led;

/* Transceiver cage of every port that has one: the combination ports, the
 * 10G ports and the 40G ports. The index counts within the gigabit ports
 * and within the 10G ports from 0 (a 10G port's cage is its index plus the
 * number of combination ports); a 40G port's index is its cage. */
typedef struct VYNinterfaces_switchd_tcv {
    uint32_t tcv_idx;
    iface_desc desc;
} VYNinterfaces_switchd_tcv;

/* This board's tables, each getter beside its _size_get twin (the entry
 * count): NULL and 0 on a board without a switch. */
VYN_API const VYNinterfaces_switchd_port *VYNinterfaces_switchd_ports_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_map_size_get(void);
VYN_API const VYNinterfaces_switchd_mapping *VYNinterfaces_switchd_ports_mapping_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_mapping_size_get(void);
VYN_API const VYNinterfaces_switchd_swap *VYNinterfaces_switchd_ports_swap_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_swap_map_size_get(void);
VYN_API const VYNinterfaces_switchd_serdes *VYNinterfaces_switchd_ports_serdes_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_serdes_map_size_get(void);
VYN_API const VYNinterfaces_switchd_led *VYNinterfaces_switchd_ports_led_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_led_map_size_get(void);
VYN_API const VYNinterfaces_switchd_tcv *VYNinterfaces_switchd_ports_tcv_map_get(void);
VYN_API size_t VYNinterfaces_switchd_ports_tcv_map_size_get(void);

/* Switch port number of the service port; 0 (and "can't find portnum for
 * service-port") when the board's ports map has none. */
VYN_API uint32_t VYNinterfaces_switchd_sp_num_get(void);

/* The tables of one switch-based family. */
typedef struct VYNinterfaces_switchd_tables {
    int family;
    const VYNinterfaces_switchd_port *ports;
    size_t ports_size;
    const VYNinterfaces_switchd_mapping *mapping;
    size_t mapping_size;
    const VYNinterfaces_switchd_swap *swap_map;
    size_t swap_map_size;
    const VYNinterfaces_switchd_serdes *serdes_map;
    size_t serdes_map_size;
    const VYNinterfaces_switchd_led *led_map;
    size_t led_map_size;
    const VYNinterfaces_switchd_tcv *tcv_map;
    size_t tcv_map_size;
} VYNinterfaces_switchd_tables;

/* What the switch daemon takes from the library: the tables of every
 * switch-based family, and the functions that answer for this board. */
typedef struct VYNinterfaces_switchd_board {
    const VYNinterfaces_switchd_tables *families; /* one per switch-based family */
    size_t families_count;                        /* the rows of families */
    /* The tables of this board; NULL for a board without a switch. */
    const VYNinterfaces_switchd_tables *(*tables_get)(void);
    /* VYNinterfaces_switchd_sp_num_get. */
    uint32_t (*sp_num_get)(void);
    /* VYNinterfaces_map_get_by_idx. */
    const VYNinterfaces_map_entry *(*map_get_by_idx)(int port_idx);
    /* VYNinterfaces_ports_max_get. */
    int (*ports_max_get)(uint32_t *ports_max);
} VYNinterfaces_switchd_board;

/* The switch daemon's entry into the library. */
VYN_API extern const VYNinterfaces_switchd_board switchd_board;

VYN_END_DECLS

#endif
