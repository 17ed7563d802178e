#!/usr/bin/env bash
# The library's footprint on the target, from its cross-built file: what
# every process that loads it holds as its own copy (.data.rel.ro, the
# tables the loader relocates), what runs when it is loaded (.init_array:
# only the C runtime's own frame_dummy may be there) and the size of the
# stripped file. Prints the three figures with their budgets and fails when
# one is exceeded.
#   scripts/mips-footprint.sh build/mips/src/libVYNconfig.so
set -euo pipefail
lib=$1
tools=${VYN_MIPS_TOOLS:-mips-linux-gnu-}
relro_budget=8192
stripped_budget=614400

section_size() {
  "${tools}size" -A "$lib" | awk -v s="$1" '$1 == s { print $2; found = 1 } END { if (!found) print 0 }'
}

relro=$(section_size .data.rel.ro)
relocs=$("${tools}readelf" -rW "$lib" | grep -c 'R_MIPS_REL32' || true)

# The functions .init_array names: its words (big-endian, in the dump's four
# word columns) resolved through the symbol table.
init_words=$("${tools}readelf" -x .init_array "$lib" 2>/dev/null | grep '^  0x' | cut -c 14-48 | tr -s ' ' '\n' |
  grep -x '[0-9a-f]\{8\}' || true)
symbols=$("${tools}nm" "$lib")
init_names=""
for w in $init_words; do
  name=$(awk -v a="$w" 'tolower($1) == a && $2 ~ /^[tT]$/ && !found { print $3; found = 1 }' <<<"$symbols")
  init_names+="${name:-0x$w} "
done
load_time=$(tr ' ' '\n' <<<"$init_names" | grep -v -x -e frame_dummy -e '' || true)

stripped_file=$(mktemp)
trap 'rm -f "$stripped_file"' EXIT
"${tools}strip" -o "$stripped_file" "$lib"
stripped=$(stat -c %s "$stripped_file")

status=0
echo "footprint: .data.rel.ro $relro bytes ($relocs R_MIPS_REL32 relocations), budget $relro_budget"
if [ "$relro" -gt "$relro_budget" ]; then
  echo "footprint: .data.rel.ro is over its budget" >&2
  status=1
fi
echo "footprint: .init_array ${init_names:-empty}(only frame_dummy allowed)"
if [ -n "$load_time" ]; then
  echo "footprint: code runs when the library is loaded: $(tr '\n' ' ' <<<"$load_time")" >&2
  status=1
fi
echo "footprint: stripped $stripped bytes, budget $stripped_budget"
if [ "$stripped" -gt "$stripped_budget" ]; then
  echo "footprint: the stripped library is over its budget" >&2
  status=1
fi
exit $status
