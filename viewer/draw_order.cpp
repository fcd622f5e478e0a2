#include "viewer/draw_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "viewer/column_geometry.h"
#include "viewer/projection.h"

namespace
{
constexpr float HALF_CELL = CELL_SIZE / 2.0f;
} // namespace

std::array<int, CELL_COUNT> NearestCellsFirst(float rotX, float rotZ)
{
    // The eye in scene units: the view's tilt and spin undone on the point EYE_DISTANCE in front
    // of it. All columns stand on one base below the eye, so the nearer a cell lies across the
    // ground, the more of the others it can hide.
    const double tilt = rotX * DEGREES_TO_RADIANS;
    const double spin = rotZ * DEGREES_TO_RADIANS;
    const double towards = EYE_DISTANCE * std::sin(tilt);
    const double eyeX = towards * std::sin(spin);
    const double eyeY = towards * std::cos(spin);

    std::array<double, CELL_COUNT> distance{};
    for (int cell = 0; cell < CELL_COUNT; ++cell)
    {
        const Vec3 corner = ColumnOffset(cell / GRID_SIZE, cell % GRID_SIZE);
        const double dx = corner.x + HALF_CELL - eyeX;
        const double dy = corner.y + HALF_CELL - eyeY;
        distance[cell] = dx * dx + dy * dy;
    }
    std::array<int, CELL_COUNT> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return distance[a] < distance[b]; });
    return order;
}
