// Per-family board data.
#include "interfaces/board_data.hpp"

#include <array>

namespace vyn::ifc::board {
namespace {

// Looks up how many ports of each kind a board family has. Each row joins up to four families to
// one set of maxima, and family_maxima hands the request to find_maxima, which walks the rows in
// order and copies out the first match. A family without a row gives nullopt, so the caller can
// tell it from a board whose counts are 0.
struct maxima_row {
    std::array<int, 4> families; // unused places -1
    maxima max; // gigabit, 10G, 25G, 40G, 50G, 100G, oob, host ports, serial
};

// clang-format off
constexpr maxima_row maxima_rows[] = {
    {{0, 5, 6, 8},       { 6,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{1, 3, 19, -1},         { 8,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{2, 4, -1, -1},             { 9,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{7, -1, -1, -1},                {10,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{9, -1, -1, -1},                { 3,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{10, 16, -1, -1},           { 4,  0,  0,  0, 0, 0, 0, 0, 0}},
    {{11, -1, -1, -1},               {12,  0,  0,  0, 0, 0, 0, 0, 3}},
    {{12, 14, -1, -1},           { 4,  2,  0,  0, 0, 0, 0, 0, 0}},
    {{13, -1, -1, -1},               {14,  2,  0,  0, 0, 0, 0, 0, 3}},
    {{22, -1, -1, -1},               {24,  2,  0,  0, 0, 0, 0, 2, 0}},
    {{25, -1, -1, -1},               {16,  8,  0,  0, 0, 0, 0, 1, 0}},
    {{26, 27, -1, -1},           { 8,  4,  0,  0, 0, 0, 0, 1, 0}},
    {{28, -1, -1, -1},               { 8,  4,  0,  2, 0, 0, 0, 1, 0}},
    {{29, -1, -1, -1},               { 4,  8,  0,  0, 0, 0, 0, 5, 0}},
    {{30, -1, -1, -1},               { 8,  8,  0,  0, 0, 0, 0, 0, 0}},
    {{31, 34, -1, -1},           { 8,  4,  0,  0, 0, 0, 0, 0, 0}},
    {{32, 35, -1, -1},           { 0,  0, 12,  0, 0, 0, 0, 0, 0}},
    {{33, -1, -1, -1},               { 0,  8,  4,  0, 0, 0, 1, 0, 0}},
    {{36, 37, 39, 40},   { 8,  0,  4,  0, 0, 0, 0, 0, 0}},
    {{38, -1, -1, -1},               { 0,  0,  4,  0, 0, 4, 1, 0, 0}},
    {{41, -1, -1, -1},               {24, 24,  0, 24, 0, 0, 0, 0, 0}},
    {{42, 43, 44, -1},       { 4,  2,  0,  0, 0, 0, 0, 0, 0}},
};
// clang-format on

constexpr std::optional<maxima> find_maxima(int family)
{
    // The first match wins, so a family belongs in one row only. The test f >= 0 passes over the
    // -1 fillers, which would otherwise match a family of -1; family 19 is found in the third
    // place of the second row.
    for (const maxima_row &row : maxima_rows)
        for (int f : row.families)
            if (f >= 0 && f == family)
                return row.max;
    return std::nullopt;
}

} // namespace

std::optional<maxima> family_maxima(int family)
{
    return find_maxima(family);
}

} // namespace vyn::ifc::board
