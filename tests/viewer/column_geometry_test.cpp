// The shape, place and colour of a column, without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "viewer/column_geometry.h"
#include "viewer/height_grid.h"

namespace
{
// Room for float rounding against written-out figures; colours of two cells are compared exactly.
constexpr float COLOUR_TOLERANCE = 1e-6f;
} // namespace

// Six cells are checked against fixed figures, then the whole grid against the formulas, and each
// cell against all the cells.
TEST(ColumnGeometry, ColourDependsOnTheCellAsTheTableSays)
{
    struct Case
    {
        int row, column;
        float red, green, blue;
    };
    // Cell 3,1 by the formulas below: the sum 4 gives the full red 0.65, green is 0.7 * 0.25 * 3 =
    // 0.525 and blue 0.7 * 3 * 1 / 16 = 0.13125.
    const std::array<Case, 6> cases{{{0, 0, 0.0f, 0.7f, 0.0f},
                                     {0, 4, 0.65f, 0.0f, 0.0f},
                                     {4, 0, 0.65f, 0.7f, 0.0f},
                                     {4, 4, 0.0f, 0.0f, 0.7f},
                                     {2, 2, 0.65f, 0.35f, 0.175f},
                                     {3, 1, 0.65f, 0.525f, 0.13125f}}};
    for (const Case& c : cases)
    {
        const Rgb colour = ColumnColour(c.row, c.column);
        EXPECT_NEAR(colour.red, c.red, COLOUR_TOLERANCE) << "cell " << c.row << "," << c.column;
        EXPECT_NEAR(colour.green, c.green, COLOUR_TOLERANCE) << "cell " << c.row << "," << c.column;
        EXPECT_NEAR(colour.blue, c.blue, COLOUR_TOLERANCE) << "cell " << c.row << "," << c.column;
    }

    // Red rises and falls along the anti-diagonals, green falls across the columns, blue grows
    // with row times column; every cell is told apart by its colour.
    const std::array<float, 9> triangle{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    // The sum of row and column runs from 0 to 8, hence nine entries, with the peak at 4.
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const Rgb a = ColumnColour(row, column);
            EXPECT_NEAR(a.red, 0.65f * triangle[row + column], COLOUR_TOLERANCE);
            EXPECT_NEAR(a.green, 0.7f * 0.25f * (4 - column), COLOUR_TOLERANCE);
            EXPECT_NEAR(a.blue, 0.7f * row * column / 16.0f, COLOUR_TOLERANCE);
            for (int row2 = 0; row2 < GRID_SIZE; ++row2)
                for (int column2 = 0; column2 < GRID_SIZE; ++column2)
                {
                    const Rgb b = ColumnColour(row2, column2);
                    if (row + column == row2 + column2)
                    {
                        // Exact equality, as red may depend on nothing but the sum.
                        EXPECT_EQ(a.red, b.red)
                            << row << "," << column << " vs " << row2 << "," << column2;
                    }
                    if (column == column2)
                    {
                        EXPECT_EQ(a.green, b.green) << row << " vs " << row2 << " in " << column;
                    }
                    // Green settles the column and blue then the row, except in column 0, where
                    // blue stays 0 and red tells the rows apart, rising by 0.1625 a row.
                    const bool same = a.red == b.red && a.green == b.green && a.blue == b.blue;
                    EXPECT_EQ(same, row == row2 && column == column2)
                        << row << "," << column << " vs " << row2 << "," << column2;
                }
        }
}

TEST(ColumnGeometry, TopFollowsTheHeightUnclampedAndTheOutlineSitsJustAboveIt)
{
    struct Case
    {
        unsigned char height;
        float top;
    };
    // Each top is the height less 19, so a column of height 0 still rises 1 above the base at -20.
    const std::array<Case, 4> cases{{{0, -19.0f}, {9, -10.0f}, {19, 0.0f}, {40, 21.0f}}};
    for (const Case& c : cases)
    {
        const float top = ColumnTop(c.height);
        // Widened to int, as an unsigned char would be printed as a character.
        EXPECT_EQ(top, c.top) << "height " << int{c.height};
        EXPECT_EQ(LevelZ(ColumnLevel::Base, top), -20.0f);
        EXPECT_EQ(LevelZ(ColumnLevel::Top, top), top);
        EXPECT_EQ(LevelZ(ColumnLevel::Raised, top), 0.01f + top);
    }
    // The largest height an unsigned char holds: 255 - 19 = 236, with no upper limit applied.
    EXPECT_EQ(ColumnTop(255), 236.0f);
}

TEST(ColumnGeometry, GridIsCentredWithRowZeroAtTopAndColumnZeroAtLeft)
{
    constexpr float CELL = 4.0f;
    // Started beyond the grid on the wrong side, so that the first cell replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const Vec3 offset = ColumnOffset(row, column);
            EXPECT_EQ(offset.x, column * CELL - 10.0f);
            // Rows count downwards while y grows upwards: row 0 starts at 4 * 4 - 10 = 6 and ends
            // at 10, and row 4 starts at -10.
            EXPECT_EQ(offset.y, (4 - row) * CELL - 10.0f);
            // The base level of -20 plus this offset of 10 puts the base at -10.
            EXPECT_EQ(offset.z, 10.0f) << "every base at z = -10";
            // An offset is the cell's lower left corner, so the right and top edges lie one CELL
            // further.
            left = std::min(left, offset.x);
            right = std::max(right, offset.x + CELL);
            bottom = std::min(bottom, offset.y);
            top = std::max(top, offset.y + CELL);
        }
    // Whole numbers this small are exact in a float, so the extents need no tolerance.
    EXPECT_EQ(left, -10.0f);
    EXPECT_EQ(right, 10.0f);
    EXPECT_EQ(bottom, -10.0f);
    EXPECT_EQ(top, 10.0f);
    EXPECT_EQ(ColumnOffset(0, 0).x, left) << "column 0 at the left";
    EXPECT_EQ(ColumnOffset(0, 0).y + CELL, top) << "row 0 at the top";
    EXPECT_EQ(ColumnOffset(4, 4).x + CELL, right);
    EXPECT_EQ(ColumnOffset(4, 4).y, bottom);
}
