// The view in words, as a screen reader hears it: the angles' rounding and the rows' heights.
#include <gtest/gtest.h>

#include <vector>

#include "viewer/view_description.h"

TEST(ViewDescription, ReadsTheAnglesAsWholeDegreesAndEveryRow)
{
    HeightGrid heights{};
    heights.fill(9);
    heights[CellIndex(1, 0)] = 0;
    heights[CellIndex(1, 1)] = 19;
    EXPECT_EQ(DescribeView(heights, -30.0f, 45.0f),
              wxString::FromUTF8("Tilted 30°, turned 45°. Row 1: 9 9 9 9 9. Row 2: 0 19 9 9 9. "
                                 "Row 3: 9 9 9 9 9. Row 4: 9 9 9 9 9. Row 5: 9 9 9 9 9."));

    // Neighbouring cells differ here, so swapped rows and columns would show. The heights wrap
    // after 19: cells 20 to 24 hold 0 to 4, and row 5 reads like row 1.
    HeightGrid counting{};
    for (int k = 0; k < CELL_COUNT; ++k)
        counting[k] = static_cast<unsigned char>(k % HEIGHT_LEVELS);
    EXPECT_EQ(DescribeView(counting, -0.0f, -0.0f),
              wxString::FromUTF8("Tilted 0°, turned 0°. Row 1: 0 1 2 3 4. Row 2: 5 6 7 8 9. "
                                 "Row 3: 10 11 12 13 14. Row 4: 15 16 17 18 19. Row 5: 0 1 2 3 4."))
        << "rows from 1 to 5, columns from 1 to 5 within each, no minus zero";
}

TEST(ViewDescription, TiltIsTheTurnedSignRoundedHalfUp)
{
    struct Case
    {
        float rotX;
        int heard;
    };
    // The sign is turned before rounding: -10.5 becomes 10.5 and reads 11, whereas rounding half
    // up first would give -10 and read 10.
    const std::vector<Case> cases{{0.0f, 0},    {-0.0f, 0},    {-0.25f, 0},   {-0.5f, 1},
                                  {-10.5f, 11}, {-10.25f, 10}, {-10.75f, 11}, {-44.5f, 45},
                                  {-89.5f, 90}, {-90.0f, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(TiltedDegrees(c.rotX), c.heard) << "tilt " << c.rotX;
}

TEST(ViewDescription, TurnIsBroughtIntoOneTurnThenRoundedHalfUp)
{
    struct Case
    {
        float rotZ;
        int heard;
    };
    // Rounding comes after the wrap and can itself reach 360, which must read as 0: -0.5 wraps to
    // 359.5, rounds to 360 and is heard as 0, while -0.75 wraps to 359.25 and stays 359. Several
    // turns are taken off at once: -748.25 plus 1080 is 331.75, heard as 332. The tiny -1e-6 lands
    // on 360 after the wrap or the rounding, so it reads 0 too.
    const std::vector<Case> cases{
        {0.0f, 0},    {-0.0f, 0},     {-0.5f, 0},     {-0.75f, 359},   {-0.25f, 0},
        {359.5f, 0},  {359.25f, 359}, {360.0f, 0},    {10.5f, 11},     {45.0f, 45},
        {-5.0f, 355}, {-360.0f, 0},   {725.0f, 5},    {-748.25f, 332}, {751.75f, 32},
        {-1e-6f, 0},  {179.5f, 180},  {-180.5f, 180},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnedDegrees(c.rotZ), c.heard) << "spin " << c.rotZ;
}

TEST(ViewDescription, AColumnIsNamedByItsRowThenItsColumnFromOne)
{
    struct Case
    {
        int cell;
        unsigned char height;
        const char* name;
        const char* described;
    };
    // CellIndex counts from zero and the names from one, so (1, 2) is heard as (2, 3); unequal row
    // and column would expose a swap.
    const std::vector<Case> cases{{CellIndex(0, 0), 0, "Column (1, 1)", "Column (1, 1): 0"},
                                  {CellIndex(1, 2), 9, "Column (2, 3)", "Column (2, 3): 9"},
                                  {CellIndex(4, 3), 19, "Column (5, 4)", "Column (5, 4): 19"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(ColumnName(c.cell), c.name);
        EXPECT_EQ(DescribeColumn(c.cell, c.height), c.described);
    }
}
