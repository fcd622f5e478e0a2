/*
 * Each turn is a small rule saying which old cell a new cell takes, and Rearranged applies it to
 * the whole grid.
 */
#include "editor/grid_turns.h"

#include <utility>

namespace
{
constexpr int LAST = GRID_SIZE - 1;

// Each new cell (row, column) takes the old cell (row, column) `from` names.
using Cell = std::pair<int, int>;

template <typename From> HeightGrid Rearranged(const HeightGrid& grid, From from)
{
    // A separate result, because writing into the source would overwrite cells still to be read.
    HeightGrid result{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const auto [oldRow, oldColumn] = from(row, column);
            result[CellIndex(row, column)] = grid[CellIndex(oldRow, oldColumn)];
        }
    return result;
}
} // namespace

HeightGrid FlipLeftToRight(const HeightGrid& grid)
{
    return Rearranged(grid, [](int row, int column) { return Cell{row, LAST - column}; });
}

HeightGrid FlipTopToBottom(const HeightGrid& grid)
{
    return Rearranged(grid, [](int row, int column) { return Cell{LAST - row, column}; });
}

HeightGrid RotateClockwise(const HeightGrid& grid)
{
    // New (0, 0) takes old (LAST, 0), so the bottom left corner moves to the top left.
    return Rearranged(grid, [](int row, int column) { return Cell{LAST - column, row}; });
}

HeightGrid RotateAnticlockwise(const HeightGrid& grid)
{
    // The inverse: new (0, 0) takes old (0, LAST), the top right corner.
    return Rearranged(grid, [](int row, int column) { return Cell{column, LAST - row}; });
}
