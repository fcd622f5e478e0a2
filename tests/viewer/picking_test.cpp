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

TEST(PickingTest, WideAndTurnedViewsShowTheCellsTheirGeometryPlaces)
{
    // 400 pixels tall, 45 degrees: at the eye's distance of 40 a pixel spans 0.083 units either
    // way, so a cell's 4 units span about 48 pixels. 640 wide, the grid keeps its squares in the
    // middle, x 199 to 441; a view that stretched it to the width would put x 215 in column 1
    // (which this puts in column 0) and x 180 on the grid. Turned 180 degrees, row 4 and
    // column 4 come first from the top left; from the side, row 0 is nearest and column 3 lies
    // left of the middle one.
    struct Case
    {
        const char* view;
        int width, height;
        float rotX, rotZ;
        HeightGrid heights;
        int x, y;
        std::optional<int> cell;
    };
    HeightGrid tallBehind = Filled(5);
    tallBehind[CellIndex(4, 2)] = 19;
    for (const Case& c : std::vector<Case>{
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 320, 200, 12},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 223, 103, 0},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 417, 103, 4},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 223, 297, 20},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 417, 297, 24},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 215, 200, 10},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 180, 200, std::nullopt},
             {"wide, from above", 640, 400, 0.0f, 0.0f, Filled(9), 320, 60, std::nullopt},
             {"turned, from above", 400, 400, 0.0f, 180.0f, Filled(9), 200, 200, 12},
             {"turned, from above", 400, 400, 0.0f, 180.0f, Filled(9), 115, 115, 24},
             {"turned, from above", 400, 400, 0.0f, 180.0f, Filled(9), 285, 115, 20},
             {"turned, from above", 400, 400, 0.0f, 180.0f, Filled(9), 115, 285, 4},
             {"turned, from above", 400, 400, 0.0f, 180.0f, Filled(9), 285, 285, 0},
             {"turned, from the side", 400, 400, -90.0f, 180.0f, Filled(5), 200, 300, 2},
             {"turned, from the side", 400, 400, -90.0f, 180.0f, Filled(5), 120, 300, 3},
             {"turned, from the side", 400, 400, -90.0f, 180.0f, Filled(5), 200, 120, std::nullopt},
             {"turned, from the side", 400, 400, -90.0f, 180.0f, tallBehind, 200, 300, 2},
             {"turned, from the side", 400, 400, -90.0f, 180.0f, tallBehind, 200, 120, 22}})
        EXPECT_EQ(CellAtPixel(c.heights, c.rotX, c.rotZ, c.width, c.height, c.x, c.y), c.cell)
            << c.view << " at " << c.x << "," << c.y;
}
