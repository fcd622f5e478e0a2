/*
 * Pure arithmetic that turns a cell's row, column and height into scene positions and colours.
 */
#include "viewer/column_geometry.h"

#include "viewer/height_grid.h"

Rgb RgbFromBytes(unsigned char red, unsigned char green, unsigned char blue)
{
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
            static_cast<float>(blue) / 255.0f};
}

float ColumnTop(unsigned char height)
{
    return static_cast<float>(height + 1) + COLUMN_BASE;
}

float LevelZ(ColumnLevel level, float top)
{
    switch (level)
    {
    case ColumnLevel::Base:
        return COLUMN_BASE;
    case ColumnLevel::Top:
        return top;
    case ColumnLevel::Raised:
        return OUTLINE_LIFT + top;
    }
    return top;
}

// Gives the cell's low x and y corner, not its centre: rows count downwards while y grows upwards,
// so row 0 lands at y = 4 * 4 - 10 = 6 and row 4 at -10.
Vec3 ColumnOffset(int row, int column)
{
    return {static_cast<float>(column) * CELL_SIZE - GRID_HALF_WIDTH,
            static_cast<float>(GRID_SIZE - 1 - row) * CELL_SIZE - GRID_HALF_WIDTH, GRID_LIFT};
}

Rgb ColumnColour(int row, int column)
{
    float s = 0.25f * static_cast<float>(row + column);
    // Past 1 the value folds back as 2 - s: row + column = 6 gives 1.5, which becomes 0.5.
    if (s >= 1.0f)
        s = static_cast<float>(static_cast<double>(s) + -2.0 * (static_cast<double>(s) - 1.0));
    return {0.65f * s, (0.25f * static_cast<float>(GRID_SIZE - 1 - column)) * 0.7f,
            (static_cast<float>(row) * (static_cast<float>(column) * 0.0625f)) * 0.7f};
}
