// Mirroring and quarter turns of the whole grid: pure, no window needed.
#pragma once

#include "viewer/height_grid.h"

// Seen as in the first view, row 0 at the top and column 0 at the left.
HeightGrid FlipLeftToRight(const HeightGrid& grid);
HeightGrid FlipTopToBottom(const HeightGrid& grid);
HeightGrid RotateClockwise(const HeightGrid& grid);
HeightGrid RotateAnticlockwise(const HeightGrid& grid);
