#!/usr/bin/env bash
# The API documentation of the public headers, with Doxygen, in build/docs/html;
# its start page is docs/mainpage.md. The headers keep their plain C comments
# (docs/doxygen-filter.sh hands them to Doxygen). Any Doxygen warning fails
# the run: an exported function, record or macro without a comment, a
# broken reference.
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
if [ -s "$out/warnings.log" ]; then
  echo "docs: Doxygen warnings:" >&2
  cat "$out/warnings.log" >&2
  exit 1
fi
echo "docs: $out/html/index.html (everything documented, no warning)"
