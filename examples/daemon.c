/*
 * A service daemon's use of libVYNconfig, as a starting point: an interface
 * name read and printed in each of its forms, a range of interfaces
 * walked, a VLAN list normalised and tested, a file location read and
 * printed back, and the reason of a refusal taken from the error record.
 *
 * Build it against the installed -dev package:
 *
 *   cc -o vyn-example daemon.c $(pkg-config --cflags --libs vynconfig)
 *
 * or with CMake: find_package(VYNconfig REQUIRED) and
 * target_link_libraries(vyn-example PRIVATE VYNconfig::VYNconfig).
 *
 * Every call checks its arguments and writes into the caller's buffers,
 * bounded by the sizes given; the error record is the calling thread's.
 */
#include <vynconfig.h>

#include <stdio.h>
#include <string.h>

/* Why the last library call failed, when the library keeps a record: the
 * bare reason where it has one, else the first line it logged. */
static const char *reason(void)
{
#if defined(VYNCONFIG_HAS_LAST_ERROR_REASON)
    if (VYNconfig_last_error_reason()[0] != '\0')
        return VYNconfig_last_error_reason();
#endif
#if defined(VYNCONFIG_HAS_LAST_ERROR)
    return VYNconfig_last_error();
#else
    return "see the system log";
#endif
}

static void clear_reason(void)
{
#ifdef VYNCONFIG_HAS_LAST_ERROR
    VYNconfig_last_error_clear();
#endif
}

/* One interface in each of its forms: long and short display names, kernel
 * name and ifindex. */
static int show_interface(const char *text)
{
    iface_desc desc;
    char long_name[48], short_name[48], ifname[VYN_IFNAME_SIZE];
    uint32_t ifindex = 0;

    clear_reason();
    if (VYNconfig_iface_parse_desc(text, &desc) != 0) {
        printf("%s: refused: %s\n", text, reason());
        return -1;
    }
    if (VYNconfig_iface_stringize_desc(&desc, 0, long_name, sizeof long_name) != 0 ||
        VYNconfig_iface_stringize_desc(&desc, 1, short_name, sizeof short_name) != 0 ||
        VYNconfig_iface_desc_to_ifname(&desc, ifname) != 0 || VYNconfig_iface_desc_to_ifindex(&desc, &ifindex) != 0)
        return -1;
    printf("%s: %s, %s, kernel %s, ifindex %u\n", text, long_name, short_name, ifname, (unsigned)ifindex);
    return 0;
}

/* The kernel names of the interfaces of a range text. The iterator cuts
 * its text up in place, so it walks a copy. */
static int walk_range(const char *range)
{
    char text[128];
    iface_iterator it;
    int rc;

    if (strlen(range) >= sizeof text)
        return -1;
    strcpy(text, range);
    printf("%s:", range);
    for (rc = VYNconfig_iface_it_begin(&it, text); rc == 0; rc = VYNconfig_iface_it_next(&it)) {
        char ifname[VYN_IFNAME_SIZE];
        if (VYNconfig_iface_desc_to_ifname(VYNconfig_iface_it_get(&it), ifname) == 0)
            printf(" %s", ifname);
    }
    printf("\n");
    return rc < 0 ? -1 : 0; /* 1: the end of the text */
}

/* A VLAN list normalised, counted and tested. The set printer returns 1 on
 * success (its parse_refattr twin 0). */
static int vlan_list(const char *text)
{
    bf_vlans vlans;
    char list[64];

    if (VYNconfig_bf_vlans_parse_refattr(text, &vlans.base) != 0 ||
        VYNconfig_bf_vlan_stringize(&vlans.base, list, sizeof list, 0) != 1)
        return -1;
    printf("%s: %s (%d VLANs, VLAN 4 %s)\n", text, list, VYNconfig_bf_vlan_count(&vlans.base),
           VYNconfig_bf_vlan_is_set_VID(&vlans.base, 4) ? "in" : "out");
    return 0;
}

/* A file location read, and printed back as the library writes it. */
static int file_location(const char *text)
{
    path_record path;
    char back[512], local[512];

    VYNconfig_path_init(&path);
    if (VYNconfig_path_parse(text, &path) != 0 || !VYNconfig_path_is_valid(&path) ||
        VYNconfig_path_stringize(&path, back, sizeof back) != 0)
        return -1;
    printf("%s: %s, file %s", text, VYNconfig_path_stringize_protocol(path.protocol), VYNconfig_path_get_file(&path));
    if (VYNconfig_path_to_fs_path(&path, local, sizeof local) == 0)
        printf(", local %s", local);
    printf(", text %s\n", back);
    return 0;
}

int main(void)
{
    int failed = 0;

#ifdef VYNCONFIG_VERSION_STRING
    printf("libVYNconfig %s\n", VYNCONFIG_VERSION_STRING);
#endif
    failed |= show_interface("gi1/0/3");
    failed |= show_interface("gigabitethernet 1/0/1.100");
    failed |= walk_range("gi1/0/1-3,po2");
    failed |= vlan_list("vlan 7,1-5,3");
    failed |= file_location("usb://stick:/backup/cfg.txt");
    /* A name the library refuses, and why. */
    if (show_interface("gx1/0/3") == 0)
        failed = 1;
    return failed ? 1 : 0;
}
