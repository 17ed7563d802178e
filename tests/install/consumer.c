/* A daemon's use of the installed library: a name read and printed, a VLAN
 * set stored in a cJSON tree of the daemon's own, and the reason of a parse
 * that fails read back through VYNconfig_last_error. */
#include <vynconfig.h>

#include <cjson/cJSON.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    iface_desc d;
    char name[48];
    bf_vlans vlans;
    cJSON *config;
    char *text;

    if (VYNconfig_iface_parse_desc_try("gi1/0/3", &d) != 0)
        return 1;
    if (VYNconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0)
        return 2;
    puts(name);

    config = cJSON_CreateObject();
    if (config == NULL || VYNconfig_bf_vlans_parse_refattr("vlan 7,1-5,3", &vlans.base) != 0 ||
        VYNconfig_bf_vlans_serialize(config, "vlans", &vlans.base) != 0)
        return 3;
    cJSON_AddStringToObject(config, "interface", name);
    text = cJSON_PrintUnformatted(config);
    if (text == NULL)
        return 4;
    puts(text);
    cJSON_free(text);
    cJSON_Delete(config);

    VYNconfig_last_error_clear();
    if (VYNconfig_iface_parse_desc("gx1/0/3", &d) == 0)
        return 5;
    if (strlen(VYNconfig_last_error()) == 0)
        return 6;
    printf("refused: %s\n", VYNconfig_last_error());
    return 0;
}
