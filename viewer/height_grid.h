// The 5 x 5 height grid's dimensions and indexing, shared by the viewer, the editor and the file
// format.
#pragma once

#include <array>

constexpr int GRID_SIZE = 5;
constexpr int HEIGHT_LEVELS = 20;
constexpr int CELL_COUNT = GRID_SIZE * GRID_SIZE;

using HeightGrid = std::array<unsigned char, CELL_COUNT>;

constexpr int CellIndex(int row, int column)
{
    return row * GRID_SIZE + column;
}
