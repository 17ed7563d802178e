/*
 * Prompt templates: the command shell's prompt is a template text with tags
 * that the shell replaces when it prints the prompt. This header parses a
 * template into its tags and checks it.
 *
 * Tags, as written in a template:
 *   1 "%vg<n>%"   n 1..32, then an optional ".<precision>"
 *   2 "%v<n><text>%"  n 1..255, text up to 32 characters
 *   3 "%r%", 4 "%h%", 5 "%u%", 8 "%s%"
 *   6 "\n" (a backslash and the letter n: a new line)
 *   7 "%%" (a percent sign) or two backslashes (a backslash)
 * Between the percent sign and the letter a tag may carry "-" (left
 * alignment), a width 1..204 and "." with a precision (no sign, no leading
 * zero, not 0).
 */
#ifndef VYNCONFIG_SERVICES_PROMPT_H
#define VYNCONFIG_SERVICES_PROMPT_H

#include "vynconfig/foundation.h"

#include <stdint.h>

VYN_BEGIN_DECLS

enum {
    VYN_PROMPT_TAG_VG = 1,
    VYN_PROMPT_TAG_V = 2,
    VYN_PROMPT_TAG_R = 3,
    VYN_PROMPT_TAG_H = 4,
    VYN_PROMPT_TAG_U = 5,
    VYN_PROMPT_TAG_NEWLINE = 6,
    VYN_PROMPT_TAG_LITERAL = 7,
    VYN_PROMPT_TAG_S = 8
};

/* The longest prompt template, and the room for one piece's text. */
#define VYN_PROMPT_TEMPLATE_MAX 256
#define VYN_PROMPT_TEXT_SIZE 32

/* One tag of a template (60 bytes). */
typedef struct prompt_token {
    uint32_t tag;
    uint32_t number;    /* the number after "v" or "vg", else 0 */
    uint32_t precision; /* 0 when none was given */
    uint32_t width;     /* 0 when none was given */
    uint32_t length;    /* characters of the tag in the template */
    char text[VYN_PROMPT_TEXT_SIZE]; /* tag 2: its text, NUL-terminated unless 32 long */
    unsigned char left; /* 1 with "-" */
    uint32_t position;  /* offset of the tag in the template */
} prompt_token;

/* The parsed tags: count tokens read, followed (in the same block) by
 * capacity + 1 prompt_token records, of which the first count are filled
 * and the rest zero. */
typedef struct prompt_tokens {
    uint32_t count;
    uint32_t capacity; /* tags counted before parsing */
} prompt_tokens;

static inline prompt_token *prompt_tokens_at(prompt_tokens *list, uint32_t i)
{
    return (prompt_token *)(void *)(list + 1) + i;
}

/* Parses template into *list, allocated in one block that the caller
 * releases with free(). Returns 0, or:
 *   -1  NULL argument, allocation failure, a number that cannot be read
 *       (missing, too large for its field or outside the tag's range)
 *   -2  template longer than 256 characters
 *   -3  precision missing, zero, signed or with a leading zero; a width of
 *       0; a number followed by a sign or by "0"
 *   -4  the number after "v" or "vg" is 0
 *   -5  a letter after "%" that is not a tag
 *   -6  a backslash followed by anything but "n" or a backslash
 *   -7  the text of a "%v" tag longer than 32 characters
 *   -8  a tag not closed by "%"
 *   -9  "-" followed by a width of 0
 *   -10 a width of 205 or more
 * *list is stored on failures too, holding the tags read before the fault;
 * it is set to NULL (when list is not NULL) for -2, a NULL template and an
 * allocation failure. */
VYN_API int VYNconfig_prompt_parsing(const char *template_text, prompt_tokens **list);

/* 1 when template_text parses and holds a tag of that kind with that number
 * (0 for tags without a number); 0 when it parses and holds none; the
 * negative parse result when it does not parse; -1 for NULL or an invalid
 * tag. */
VYN_API int VYNconfig_prompt_token_exist(const char *template_text, uint32_t tag, uint32_t number);

/* 1 for tags 1..6 and 8, else 0. */
VYN_API int VYNconfig_prompt_tag_is_valid(uint32_t tag);

/* The tag's template text ("%vg", "%v", "%r", "%h", "%u", "\\n", "%s"); for
 * an invalid tag sets errno to EINVAL and returns "". Constant strings. */
VYN_API const char *VYNconfig_prompt_tag_stringize(uint32_t tag);

VYN_END_DECLS

#endif
