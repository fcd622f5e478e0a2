// Which column a pixel shows, in poses whose answers can be told without drawing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/grids.h"
#include "viewer/picking.h"

TEST(PickingTest, FromAboveTheCornersAndTheMiddleAreWhereTheFirstViewShowsThem)
{
    // 400 x 400 from above: the grid's 20 units across, at the depth of the tops of height 9,
    // span about 200 pixels around the middle.
    const HeightGrid grid = Filled(9);
    struct Case
    {
        int x, y;
        std::optional<int> cell;
    };
    for (const Case& c : std::vector<Case>{{200, 200, 12},
                                           {115, 115, 0},
                                           {285, 115, 4},
                                           {115, 285, 20},
                                           {285, 285, 24},
                                           {5, 5, std::nullopt},
                                           {399, 200, std::nullopt}})
        EXPECT_EQ(CellAtPixel(grid, 0.0f, 0.0f, 400, 400, c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(PickingTest, TheGapBetweenColumnsShowsWhatLiesBeyond)
{
    // From above, the middle of the gap between cells 12 and 13 shows the background.
    const HeightGrid grid = Filled(0);
    int x = 200;
    while (CellAtPixel(grid, 0.0f, 0.0f, 400, 400, x, 200) == 12)
        ++x;
    EXPECT_EQ(CellAtPixel(grid, 0.0f, 0.0f, 400, 400, x, 200), std::nullopt);
    EXPECT_EQ(CellAtPixel(grid, 0.0f, 0.0f, 400, 400, x + 3, 200), 13);
}

TEST(PickingTest, FromTheSideTheNearestRowHidesTheOthers)
{
    // From the side, row 4 is nearest the eye; at equal heights it hides the rows behind it,
    // and a taller column behind shows above it.
    HeightGrid grid = Filled(5);
    EXPECT_EQ(CellAtPixel(grid, -90.0f, 0.0f, 400, 400, 200, 300), 22);
    EXPECT_EQ(CellAtPixel(grid, -90.0f, 0.0f, 400, 400, 200, 120), std::nullopt);
    grid[CellIndex(0, 2)] = 19;
    EXPECT_EQ(CellAtPixel(grid, -90.0f, 0.0f, 400, 400, 200, 300), 22);
    EXPECT_EQ(CellAtPixel(grid, -90.0f, 0.0f, 400, 400, 200, 120), 2);
}

TEST(PickingTest, NothingOutsideTheViewOrInAnEmptyOne)
{
    const HeightGrid grid = Filled(9);
    EXPECT_EQ(CellAtPixel(grid, 0.0f, 0.0f, 400, 400, -1, 200), std::nullopt);
    EXPECT_EQ(CellAtPixel(grid, 0.0f, 0.0f, 400, 400, 200, 400), std::nullopt);
    EXPECT_EQ(CellAtPixel(grid, 0.0f, 0.0f, 0, 0, 0, 0), std::nullopt);
}
