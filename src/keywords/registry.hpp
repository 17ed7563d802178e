// The keyword registry: every keyword table of the settings under its
// setting's name, with the setting's exported parser and stringizer.
//
// The registry is data over the tables' headers and the library's exported
// functions only, so it can be linked beside the library: the row-walking
// tests, the fuzz target and the command-line tool link it
// (vyn_keywords_registry) and reach the parsers and stringizers through the
// library's public API. It adds no exported name.
#pragma once

#include "foundation/keywords.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace vyn::keywords {

// How a setting's parser gives its result.
enum class parser_shape : std::uint8_t {
    none,    // no parser: printed only
    stores,  // int f(const char *, uint32_t *): result code, the code stored
    returns, // int f(const char *): the code itself (its failure value in `failure`)
};

struct setting {
    kw::registry_entry table; // the setting's name, rules and rows
    parser_shape shape;
    int (*parse)(const char *, uint32_t *); // shape stores
    int (*parse_code)(const char *);        // shape returns
    const char *(*stringize)(int32_t);      // null: read only
    int failure;                            // what parse_code returns for an unknown word
    bool rows_from_plugin;                  // the rows are the category plugin's, not listed here
};

// Every setting, ordered by name.
std::span<const setting> settings();

// The setting of that name, or null.
const setting *find_setting(std::string_view name);

// The row that reads as word, or false; by a walk of the rows, as a check
// beside the tables' own lookups.
bool readable_row(const setting &s, std::string_view word, kw::row_view &found);

// The rows that code prints from (none: the code is unknown), and whether
// the first of them is read under the same spelling.
struct printing {
    std::size_t rows = 0;
    bool read_alike = true;
};
printing printable_rows(const setting &s, long long code);

} // namespace vyn::keywords
