/* Uses the library from plain C: exits 0 when what it gets is right. */
#include <vynconfig.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The program calls the library from C and compares each result with a literal. main works through
   numbered groups of checks and returns a group's own number at the first mismatch, so the exit
   status tells which group failed. typed_values numbers its checks separately, and main turns a
   failure there into 15. Later steps read buffers that earlier ones filled, such as the hex text
   and the descriptor list, so the order of the groups matters. */
typedef VYN_BF_DECLARE(timeslots, 12) timeslots;

/* Typed values from C: a range list walked, a bandwidth sized, a counter
 * action read through its accessors, a next hop printed; the records have
 * their sizes. 0 when all is right. */
static int typed_values(void)
{
    char list[] = "1-3,7";
    uint32_range_iterator it;
    uint32_t sum = 0;
    bandwidth b;
    action_int ai;
    route_nexthop nh;
    char rule[12];

    /* The ranges end at 3 and 7, which gives the sum of 10. The text is compared again afterwards
       because the walk must leave it as it was. */
    for (VYNconfig_uint32_range_it_begin(&it, list); !VYNconfig_uint32_range_it_is_end(&it);
         VYNconfig_uint32_range_it_next(&it))
        sum += VYNconfig_uint32_range_it_get(&it)->last;
    if (sum != 10 || strcmp(list, "1-3,7") != 0)
        return 1;
    if (VYNconfig_bandwidth_parse("10M", &b) != 0 || VYNconfig_bandwidth_to_int(&b) != 10000)
        return 2;
    if (VYNconfig_action_int_parse("decrement 5", &ai) != 0 || action_int_get_action(&ai) != ACTION_INT_DECREMENT ||
        action_int_get_amount(&ai) != 5)
        return 3;
    VYNconfig_init_route_nexthop(&nh);
    nh.type = VYNconfig_route_nexthop_type_parse("wan");
    if (VYNconfig_route_via_nexthop_parse("-3", &nh) != 0 ||
        VYNconfig_route_nexthop_wlb_rule_stringize(&nh, rule, sizeof rule) != 0 || strcmp(rule, "-3") != 0)
        return 4;
    /* The iterator's size depends on the pointer width, the other records' sizes do not. */
    if (sizeof(ip_source) != 40 || sizeof(route_nexthop) != 56 || sizeof(action_int) != 12 ||
        sizeof(dhcp_server_option_data) != 548 || sizeof it != (sizeof(void *) == 8 ? 48 : 40))
        return 5;
    return 0;
}

int main(void)
{
    timeslots ts = VYN_BF_INIT(12);
    char bits[8];
    char text[32];
    char *p = text;
    char hex[16];
    int n = 0;
    unsigned char bytes[4];
    dot_decimal id;
    char id_text[VYN_DOT_DECIMAL_STRLEN];
    iface_desc port = iface_desc_make(IFACE_TYPE_PORT_GIG_QINQ);
    iface_value value;
    char ifname[VYN_IFNAME_SIZE];
    char range[] = "vlan 7-8, loopback 2";
    char range_again[sizeof "vlan 7-8,lo2"];
    iface_iterator it;
    iface_desc batch[2];
    /* Raw storage for a list of three descriptors behind 4 leading bytes. The walk below must not
       store a fourth. */
    unsigned char list_bytes[4 + 3 * sizeof(iface_desc)];
    iface_desc_list *list = (iface_desc_list *)(void *)list_bytes;
    uint32_t walked = 0;
    aaa_auth_login_methods login = {{2, 1, 0, 0}};
    prompt_tokens *tokens = NULL;

    /* Each call returns where the next piece goes: "gi" and "1/0/3" make 7 characters, so p ends
       at text + 7. */
    p = VYNconfig_snprintf(text, sizeof text, p, "%s", "gi");
    p = VYNconfig_snprintf(text, sizeof text, p, "%d/%d/%d", 1, 0, 3);
    if (p == NULL || strcmp(text, "gi1/0/3") != 0 || p != text + 7)
        return 1;
    if (VYNconfig_str_to_int("-42", 3, 10, &n) != 0 || n != -42)
        return 2;
    if (ascii_to_hex(hex, "ok", sizeof hex) != 0 || strcmp(hex, "0x6f6b") != 0)
        return 3;
    if (asciihex_to_binary(hex, bytes, sizeof bytes) != 2 || bytes[0] != 'o')
        return 4;
    if (VYNconfig_dot_decimal_parse("10.0.0.1", &id) != 0 || id.octets[0] != 10 || id.octets[3] != 1)
        return 5;
    if (VYNconfig_dot_decimal_stringize(&id, id_text, sizeof id_text) != 0 || strcmp(id_text, "10.0.0.1") != 0)
        return 6;
    if (VYNconfig_bf_base_set_bit(&ts.base, 0) != 0 || VYNconfig_bf_base_set_bit(&ts.base, 9) != 0)
        return 7;
    /* Bit 9 is bit 1 of byte 1, hence 0x02. With bit 0 in byte 0 the hex text is "01" followed by
       "02". */
    if (ts.field.bytes[1] != 0x02 || VYNconfig_bf_base_stringize(&ts.base, bits, sizeof bits) != 0 ||
        strcmp(bits, "0102") != 0 || sizeof ts != 4)
        return 8;
    iface_desc_set_number(&port, 5);
    iface_desc_set_vid(&port, 100);
    iface_desc_set_innervid(&port, 200);
    /* The VLAN ids are written in hex: 100 is 64 and 200 is c8. */
    if (VYNconfig_iface_desc_to_ifname(&port, ifname) != 0 || strcmp(ifname, "gi1_5.64.c8") != 0 ||
        VYNconfig_ifname_is_valid(ifname) != 1)
        return 9;
    memset(&value, 0, sizeof value);
    iface_value_set_type(&value, 102);
    iface_value_set_index(&value, 4);
    /* The name counts from one, so index 4 gives vti5. */
    if (VYNconfig_iface_to_ifname(&value, ifname) != ifname || strcmp(ifname, "vti5") != 0 || sizeof value != 18)
        return 10;
    /* Yields vlan 7, vlan 8 and loopback 2. The bound on walked keeps the store inside list_bytes. */
    for (VYNconfig_iface_it_begin(&it, range); !VYNconfig_iface_it_is_end(&it); VYNconfig_iface_it_next(&it))
        if (walked < 3)
            iface_desc_list_descs(list)[walked++] = *VYNconfig_iface_it_get(&it);
    iface_desc_list_set_count(list, walked);
    if (walked != 3 || sizeof it != (sizeof(void *) == 8 ? 48 : 44) ||
        VYNconfig_iface_desc_range_stringize(list, 1, 1, text, sizeof text) != 0 ||
        strcmp(text, "vlan 7-8, lo2") != 0)
        return 11;
    /* Fits exactly, as sizeof the literal counts its terminator. */
    strcpy(range_again, "vlan 7-8,lo2");
    /* Three descriptors in batches of two come as 2, 1 and 0. The second batch overwrites batch[0]
       with the loopback. */
    if (VYNconfig_iface_it_begin(&it, range_again) != 0 || VYNconfig_iface_it_next_n(&it, batch, 2) != 2 ||
        iface_desc_get_vid(&batch[1]) != 8 || VYNconfig_iface_it_next_n(&it, batch, 2) != 1 ||
        iface_desc_get_number(&batch[0]) != 2 || VYNconfig_iface_it_next_n(&it, batch, 2) != 0)
        return 16;
    if (VYNconfig_access_command_mode_parse("config-bgp") != 19 || sizeof access_command[0] != 132 ||
        strcmp(access_command[19].view_name, "config-bgp-view") != 0)
        return 12;
    if (VYNconfig_aaa_auth_login_methods_stringize(&login, text, sizeof text) != 0 ||
        strcmp(text, "radius local ") != 0)
        return 13;
    if (VYNconfig_prompt_parsing("%h%>", &tokens) != 0 || tokens->count != 1 ||
        prompt_tokens_at(tokens, 0)->tag != VYN_PROMPT_TAG_H)
        return 14;
    /* The caller owns the token list and releases it with free. */
    free(tokens);
    if (typed_values() != 0)
        return 15;
    puts("c_consumer: ok");
    return 0;
}
