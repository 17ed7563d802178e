/* A range walk written as a daemon writes it, against the public headers:
 * each of its is_end, get and next is a call of the library's function
 * (counted through the linker's --wrap), none compiled into the program. */
#include <vynconfig/interfaces.h>

#include <stdio.h>

int __real_VYNconfig_iface_it_next(iface_iterator *it);
int __real_VYNconfig_iface_it_is_end(const iface_iterator *it);
iface_desc *__real_VYNconfig_iface_it_get(iface_iterator *it);

static unsigned next_calls, end_calls, get_calls;

int __wrap_VYNconfig_iface_it_next(iface_iterator *it)
{
    ++next_calls;
    return __real_VYNconfig_iface_it_next(it);
}

int __wrap_VYNconfig_iface_it_is_end(const iface_iterator *it)
{
    ++end_calls;
    return __real_VYNconfig_iface_it_is_end(it);
}

iface_desc *__wrap_VYNconfig_iface_it_get(iface_iterator *it)
{
    ++get_calls;
    return __real_VYNconfig_iface_it_get(it);
}

int main(void)
{
    char range[] = "vlan 1-10,loopback 2-3";
    iface_iterator it;
    unsigned sum = 0;
    for (VYNconfig_iface_it_begin(&it, range); !VYNconfig_iface_it_is_end(&it); VYNconfig_iface_it_next(&it))
        sum += iface_desc_get_vid(VYNconfig_iface_it_get(&it)) + iface_desc_get_number(VYNconfig_iface_it_get(&it));
    /* 12 descriptors: vids 1-10 (number 0), loopbacks 2 and 3 (vid none) */
    if (sum != 55 + 2 * IFACE_VID_NONE + 5 || next_calls != 12 || end_calls != 13 || get_calls != 24) {
        printf("c_walk_calls: sum %u, %u nexts, %u is_ends, %u gets\n", sum, next_calls, end_calls, get_calls);
        return 1;
    }
    puts("c_walk_calls: ok");
    return 0;
}
