// The order the view draws its cells in: nearest to the eye first, every cell once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "viewer/draw_order.h"

TEST(DrawOrder, NearestCellFirstFarthestLastForEveryPose)
{
    struct Case
    {
        float rotX, rotZ;
        int first, last; // cell indices, row * 5 + column
    };
    // From above the eye is over the middle cell (the corners tie, the last of them comes
    // last); from the side at no spin it sees row 4 first, spun half a turn row 0; tilted and
    // spun 45 degrees it looks across the diagonal from cell (4, 0) to cell (0, 4).
    const std::array<Case, 4> cases{{{0.0f, 0.0f, 12, 24},
                                     {-90.0f, 0.0f, 22, 4},
                                     {-90.0f, 180.0f, 2, 24},
                                     {-45.0f, 45.0f, 20, 4}}};
    for (const Case& c : cases)
    {
        const std::array<int, CELL_COUNT> order = NearestCellsFirst(c.rotX, c.rotZ);
        EXPECT_EQ(order.front(), c.first) << "tilt " << c.rotX << ", spin " << c.rotZ;
        EXPECT_EQ(order.back(), c.last) << "tilt " << c.rotX << ", spin " << c.rotZ;
        std::array<int, CELL_COUNT> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::array<int, CELL_COUNT> all{};
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all) << "every cell exactly once";
    }
}
