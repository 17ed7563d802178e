#!/bin/sh
# Doxygen input filter; the header itself is unchanged. The headers document
# each declaration with the plain C comment above it, and a run of related
# functions with one comment above the run:
#  - the header's opening comment documents the file;
#  - a comment above two or more exported functions in a row (no blank line),
#    or above two or more macros in a row, documents each of them: the run
#    becomes a member group, whose first member's comment
#    DISTRIBUTE_GROUP_DOC hands to the others;
#  - a comment above a run of macros with a record right below them (its
#    sizes, say) documents the record too;
#  - a plain comment at the start of a line documents the declaration below
#    it, one after a declaration on its line that declaration.
awk '
function member(line) { return line ~ /^VYN_API / || line ~ /^#define / }
function flush(   n, i, group) {
    n = 0
    for (i = 1; i <= ndecl; i++) if (member(decl[i])) n++
    group = n >= 2 && member(decl[1])
    if (group) print "/** @{ */"
    if (ncomment) print comment
    for (i = 1; i <= ndecl; i++) print decl[i]
    if (group) print "/** @} */"
    ncomment = 0; ndecl = 0; comment = ""
}
incomment { comment = comment "\n" $0; if ($0 ~ /\*\//) incomment = 0; next }
/^[ \t]*\/\*/ && !/^[ \t]*\/\*.*\*\/[ \t]*[^ \t]/ {
    flush(); comment = $0; ncomment = 1; if ($0 !~ /\*\//) incomment = 1; next
}
ncomment && /^#define / && (ndecl == 0 || decl[1] ~ /^#define /) { decl[++ndecl] = $0; next }
ncomment && ndecl && decl[1] ~ /^#define / && /^(typedef|struct|union)/ { held = comment; flush(); print held; print; next }
ncomment && /^[^ \t#}]/ && !/^(typedef|struct|enum|union)/ { decl[++ndecl] = $0; next }
ncomment && ndecl && /^[ \t]+[^ \t]/ { decl[++ndecl] = $0; next }
{ flush(); print }
END { flush() }
' "$1" | sed -e '1s|^/\*|/** @file |' \
             -e '2,$s|^\([[:space:]]*\)/\*\([^*]\)|\1/**\2|' -e '2,$s|^\([[:space:]]*\)/\*$|\1/**|' \
             -e 's|\([;,{]\)\([[:space:]]*\)/\*\*\{0,1\}\([^*<]\)|\1\2/**<\3|'
