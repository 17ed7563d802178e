#!/usr/bin/env bash
# The API documentation of the public headers, with Doxygen, in build/docs/html.
# The headers keep their plain C comments (docs/doxygen-filter.sh hands them
# to Doxygen). An exported function without a comment fails the run; other
# undocumented items (record fields, macros) are counted, not fatal.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh doxygen
out=build/docs
rm -rf "$out"
mkdir -p "$out"
VYN_DOCS_OUT=$out doxygen docs/Doxyfile
undocumented=$(grep -E '\(function\) of file .* is not documented' "$out/warnings.log" || true)
if [ -n "$undocumented" ]; then
  echo "docs: exported functions without documentation:" >&2
  echo "$undocumented" >&2
  exit 1
fi
others=$(grep -c 'warning:' "$out/warnings.log" || true)
echo "docs: $out/html/index.html (every exported function documented; $others other warnings in $out/warnings.log)"
