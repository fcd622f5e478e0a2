// The grids every solid mesh test builds, and the volume each must have.
#pragma once

#include <random>
#include <vector>

#include "tests/support/grids.h"

struct GridCase
{
    const char* name;
    HeightGrid heights;
};

inline HeightGrid RandomGrid(unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> level(0, HEIGHT_LEVELS - 1);
    HeightGrid grid{};
    for (auto& height : grid)
        height = static_cast<unsigned char>(level(engine));
    return grid;
}

inline const std::vector<GridCase> GRIDS{{"all 0", Filled(0)},
                                         {"all 19", Filled(19)},
                                         {"mixed", MIXED_GRID},
                                         {"random", RandomGrid(2718)},
                                         {"random again", RandomGrid(31415)}};

// Written out by hand, apart from the code: the plate, then 3.8 x 3.8 x (h + 1) per column.
inline double ExpectedVolume(const HeightGrid& heights)
{
    double volume = 400.0;
    for (const unsigned char height : heights)
        volume += 14.44 * (height + 1);
    return volume;
}
