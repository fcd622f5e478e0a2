// The grids and height-file texts the suites share; no window needed.
#pragma once

#include <string>

#include "viewer/height_grid.h"

// Every height from 0 to 19 appears, one and two digits alike; the first two differ from the
// initial 9.
constexpr HeightGrid MIXED_GRID = {0,  7,  14, 1,  8,  15, 2,  9, 16, 3,  10, 17, 4,
                                   11, 18, 5,  12, 19, 6,  13, 0, 7,  14, 1,  8};

inline HeightGrid Filled(unsigned char height)
{
    HeightGrid grid{};
    grid.fill(height);
    return grid;
}

// The text of a height file as the program saves it, spelled out independently of the program.
inline std::string HeightText(const HeightGrid& grid, const std::string& end = "\r\n")
{
    std::string text;
    for (const unsigned char height : grid)
        text += std::to_string(height) + end;
    return text;
}
