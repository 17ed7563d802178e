// Kernel-name parsing: whatever parses is a descriptor of a type that has a
// kernel name (pseudowires only recognised, with id and neighbour 0), and a
// descriptor the kernel-name printer names reads back from that name.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

// A system root with a small units map, so that port-channel names read too.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char root[] = "/tmp/vyn_ifname_fuzz.XXXXXX";
    if (::mkdtemp(root) == nullptr)
        return 0;
    const std::string dir = std::string(root) + "/var";
    ::mkdir(dir.c_str(), 0755);
    ::mkdir((dir + "/cache").c_str(), 0755);
    if (std::FILE *f = std::fopen((dir + "/cache/interfaces_units_map").c_str(), "w")) {
        std::fputs("po1 9 1 2\npo2 9 2 3\npo12 9 12 4\n", f);
        std::fclose(f);
    }
    ::setenv("VYN_SYSROOT", root, 1);
    ::setenv("VYN_UNIT_ID", "2", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string name = vyn::fuzz::text(data, size);
    iface_desc d;
    if (VYNconfig_ifname_parse_desc_try(name.c_str(), &d) != 0)
        return 0;

    VYN_FUZZ_ASSERT(d.type >= 0 && d.type < IFACE_TYPE_COUNT);
    VYN_FUZZ_ASSERT(d.type != IFACE_TYPE_HOST_PORT && d.type != IFACE_TYPE_HOST_CHANNEL &&
                    d.type != IFACE_TYPE_SERVICE_PORT && d.type != IFACE_TYPE_LT_L3VPN);
    if (VYNconfig_iface_desc_is_pw(&d) || VYNconfig_iface_desc_is_dypw(&d)) {
        VYN_FUZZ_ASSERT(iface_desc_get_pw_id(&d) == 0 && iface_desc_get_pw_neighbor(&d) == 0);
        return 0;
    }
    if (!VYNconfig_iface_desc_is_qinq(&d))
        VYN_FUZZ_ASSERT(d.innervid == IFACE_VID_NONE);

    // Serial lines and aux lines are read but have no kernel name of their
    // own, and a name past the kernel's 15 characters does not print (the
    // print is never longer than what was read: no leading zeros, nothing
    // else added). Every other name prints back and reads back the same.
    char printed[16];
    if (VYNconfig_iface_desc_to_ifname(&d, printed) != 0) {
        VYN_FUZZ_ASSERT(d.type == IFACE_TYPE_SERIAL || d.type == IFACE_TYPE_ACCESS_LINES_AUX || name.size() > 15);
        return 0;
    }
    VYN_FUZZ_ASSERT(std::strlen(printed) <= name.size());
    iface_desc back;
    VYN_FUZZ_ASSERT(VYNconfig_ifname_parse_desc_try(printed, &back) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_cmp(&back, &d) == 0);
    return 0;
}
