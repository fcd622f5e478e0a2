// Which column the view shows at a pixel: the view's own projection and geometry, as plain
// arithmetic, so that neither a GL context nor a window is needed to ask.
#pragma once

#include <optional>

#include "viewer/height_grid.h"

// The cell (row x 5 + column) whose column, outline included, covers the centre of pixel
// (x, y) of a view `width` x `height` pixels turned by the tilt `rotX` and spin `rotZ`, the
// one nearest the eye where several do; nothing over the background or outside the view.
// Pixels count from the top left, as the toolkit's pointer positions do.
std::optional<int> CellAtPixel(const HeightGrid& heights, float rotX, float rotZ, int width,
                               int height, int x, int y);
