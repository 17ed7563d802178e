/* A small client of libVYNconfig: shows the board it runs on and what the
 * library's text helpers make of a few inputs. */
#include <vynconfig.h>

#include "factory_settings.h"

#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    int major = 0, minor = 0;
    char line[128], *p = line;
    char hex[64];
    char text[32];
    int number = 0;
    const char *input = argc > 1 ? argv[1] : "vyn";

    /* The version is parsed only once the settings have been initialised; either failure ends the
       program before anything is printed. */
    if (factory_settings_init() != 0 || factory_settings_parse_hw_ver(&major, &minor) != 0) {
        fprintf(stderr, "vyndemo: the factory settings cannot be read\n");
        return 1;
    }
    /* Each call takes the position the one before returned, so the pieces join into one line in
       call order. A NULL at the end means the line is not printed. */
    p = VYNconfig_snprintf(line, sizeof line, p, "board %s", factory_settings_get_board_type_str());
    p = VYNconfig_snprintf(line, sizeof line, p, ", family %d", factory_settings_get_board_type_family());
    p = VYNconfig_snprintf(line, sizeof line, p, ", hardware %d.%d", major, minor);
    if (p == NULL)
        return 1;
    puts(line);

    if (ascii_to_hex(hex, input, sizeof hex) == 0)
        printf("'%s' as hex: %s\n", input, hex);
    if (hex_to_ascii(hex, text, sizeof text) == 0)
        printf("and back: %s\n", text);
    /* Text that is no number is an ordinary outcome here, so the exit status stays 0. */
    if (VYNconfig_str_to_int(input, strlen(input), 0, &number) == 0)
        printf("'%s' as a number: %d\n", input, number);
    else
        printf("'%s' is not a 32-bit number\n", input);
    return 0;
}
