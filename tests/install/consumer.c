/* A daemon's use of the installed library: one name read and printed. */
#include <vynconfig.h>

#include <stdio.h>

int main(void)
{
    iface_desc d;
    char name[48];

    if (VYNconfig_iface_parse_desc_try("gi1/0/3", &d) != 0)
        return 1;
    if (VYNconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0)
        return 2;
    puts(name);
    return 0;
}
