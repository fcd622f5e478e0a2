// In which order the view draws its cells: pure arithmetic, no GL context needed.
#pragma once

#include <array>

#include "viewer/height_grid.h"

// The 25 cell indices, nearest to the eye first (ties in row-major order). The depth test then
// rejects most hidden fragments before they are shaded; the picture does not depend on the order.
std::array<int, CELL_COUNT> NearestCellsFirst(float rotX, float rotZ);
