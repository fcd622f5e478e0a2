// Flips and quarter turns, against the rules written with rows and columns counted from 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/grid_turns.h"
#include "tests/support/grids.h"

namespace
{
// Every cell different, so that a cell taken from the wrong place shows.
HeightGrid Numbered()
{
    HeightGrid grid{};
    // The cells run from 0 to 24, so each value fits in an unsigned char and equals its own index.
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        grid[cell] = static_cast<unsigned char>(cell);
    return grid;
}

unsigned char At(const HeightGrid& grid, int row, int column) // both from 1
{
    // Cells lie row by row: (2, 3) is 1 * 5 + 2 = index 7. Nothing checks the range, so both
    // numbers must stay within 1 to 5.
    return grid[(row - 1) * GRID_SIZE + (column - 1)];
}

// Pairs a function under test with its rule. The rule runs backwards, from new cell to old, so a
// walk over the new grid checks every cell once.
struct Turn
{
    const char* name;
    std::function<HeightGrid(const HeightGrid&)> turn;
    // The old cell the new (r, c) comes from, counted from 1.
    std::function<std::pair<int, int>(int, int)> from;
};
} // namespace

TEST(GridTurnsTest, EachNewCellComesFromItsOldPlace)
{
    // The 6 is GRID_SIZE + 1 for a grid of five and mirrors 1 to 5. Clockwise, the new (1, 5)
    // comes from (6 - 5, 1) = (1, 1).
    const std::vector<Turn> turns{
        {"flip left to right", FlipLeftToRight, [](int r, int c) { return std::pair(r, 6 - c); }},
        {"flip top to bottom", FlipTopToBottom, [](int r, int c) { return std::pair(6 - r, c); }},
        {"rotate clockwise", RotateClockwise, [](int r, int c) { return std::pair(6 - c, r); }},
        {"rotate anticlockwise", RotateAnticlockwise,
         [](int r, int c) { return std::pair(c, 6 - r); }}};
    for (const HeightGrid& old : {Numbered(), MIXED_GRID})
        for (const Turn& t : turns)
        {
            const HeightGrid turned = t.turn(old);
            for (int r = 1; r <= GRID_SIZE; ++r)
                for (int c = 1; c <= GRID_SIZE; ++c)
                {
                    const auto [oldR, oldC] = t.from(r, c);
                    EXPECT_EQ(At(turned, r, c), At(old, oldR, oldC))
                        << t.name << " at (" << r << ", " << c << ")";
                }
        }
}

TEST(GridTurnsTest, ClockwiseMovesTheTopLeftCornerToTheTopRight)
{
    const HeightGrid turned = RotateClockwise(Numbered());
    EXPECT_EQ(At(turned, 1, 5), 0) << "the old top-left cell";
    // Numbered() holds 4 at (1, 5), which is index 0 * 5 + 4.
    EXPECT_EQ(At(turned, 5, 5), 4) << "the old top-right cell";
}

TEST(GridTurnsTest, UndoneByTheirOpposites)
{
    const HeightGrid grid = MIXED_GRID;
    EXPECT_EQ(FlipLeftToRight(FlipLeftToRight(grid)), grid);
    EXPECT_EQ(FlipTopToBottom(FlipTopToBottom(grid)), grid);
    EXPECT_EQ(RotateAnticlockwise(RotateClockwise(grid)), grid);
    EXPECT_EQ(RotateClockwise(RotateClockwise(RotateClockwise(RotateClockwise(grid)))), grid);
    // Two quarter turns make a half turn, which takes (r, c) to (6 - r, 6 - c), as both flips do
    // together.
    EXPECT_EQ(RotateClockwise(RotateClockwise(grid)), FlipTopToBottom(FlipLeftToRight(grid)));
}
