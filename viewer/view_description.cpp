/*
 * Puts the view's angles and heights into words, with rows and columns counted from 1 though cells
 * are indexed from 0.
 */
#include "viewer/view_description.h"

#include <cmath>

namespace
{
constexpr double FULL_TURN = 360.0;

// Halves go up below zero too: -2.5 gives -2, where std::lround would give -3.
int RoundHalfUp(double degrees)
{
    return static_cast<int>(std::floor(degrees + 0.5));
}
} // namespace

int TiltedDegrees(float rotX)
{
    // An int cannot be -0: a tilt of -0.0 reads 0.
    return RoundHalfUp(-static_cast<double>(rotX));
}

int TurnedDegrees(float rotZ)
{
    // fmod keeps the sign of its first argument: -30 stays -30 and becomes 330 below.
    double spin = std::fmod(static_cast<double>(rotZ), FULL_TURN);
    if (spin < 0)
        spin += FULL_TURN;
    const int degrees = RoundHalfUp(spin);
    // Rounding can reach a full turn again: 359.7 gives 360, read as 0.
    return degrees >= static_cast<int>(FULL_TURN) ? 0 : degrees;
}

wxString DescribeView(const HeightGrid& heights, float rotX, float rotZ)
{
    wxString text = wxString::Format(L"Tilted %d\u00b0, turned %d\u00b0.", TiltedDegrees(rotX),
                                     TurnedDegrees(rotZ));
    for (int row = 0; row < GRID_SIZE; ++row)
    {
        text << " Row " << row + 1 << ":";
        for (int column = 0; column < GRID_SIZE; ++column)
            text << " " << static_cast<int>(heights[CellIndex(row, column)]);
        text << ".";
    }
    return text;
}

wxString ColumnName(int cell)
{
    return wxString::Format("Column (%d, %d)", cell / GRID_SIZE + 1, cell % GRID_SIZE + 1);
}

wxString DescribeColumn(int cell, unsigned char height)
{
    return wxString::Format("%s: %d", ColumnName(cell), static_cast<int>(height));
}
