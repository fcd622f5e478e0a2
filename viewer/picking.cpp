#include "viewer/picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "viewer/column_geometry.h"
#include "viewer/projection.h"

namespace
{
struct Vector
{
    double x;
    double y;
    double z;
};

// The inverse of the view's tilt and spin: from the eye's frame back into the scene's.
Vector IntoScene(const Vector& v, double tilt, double spin)
{
    // Undo the tilt about X, then the spin about Z.
    const double y = v.y * std::cos(-tilt) - v.z * std::sin(-tilt);
    const double z = v.y * std::sin(-tilt) + v.z * std::cos(-tilt);
    return {v.x * std::cos(-spin) - y * std::sin(-spin),
            v.x * std::sin(-spin) + y * std::cos(-spin), z};
}

// Where the ray from `origin` along `direction` enters the box, in units of the direction's
// length; nothing when it misses.
std::optional<double> Entry(const Vector& origin, const Vector& direction, const Vector& low,
                            const Vector& high)
{
    double near = -std::numeric_limits<double>::infinity();
    double far = std::numeric_limits<double>::infinity();
    const std::array<std::array<double, 4>, 3> slabs{{{origin.x, direction.x, low.x, high.x},
                                                      {origin.y, direction.y, low.y, high.y},
                                                      {origin.z, direction.z, low.z, high.z}}};
    for (const auto& [start, step, from, to] : slabs)
    {
        if (step == 0.0)
        {
            if (start < from || start > to)
                return std::nullopt;
            continue;
        }
        const double a = (from - start) / step;
        const double b = (to - start) / step;
        near = std::max(near, std::min(a, b));
        far = std::min(far, std::max(a, b));
    }
    if (near > far)
        return std::nullopt;
    return near;
}
} // namespace

std::optional<int> CellAtPixel(const HeightGrid& heights, float rotX, float rotZ, int width,
                               int height, int x, int y)
{
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;

    // The pixel's centre in normalised device coordinates, y up as GL has it.
    const double ndcX = 2.0 * (x + 0.5) / width - 1.0;
    const double ndcY = 1.0 - 2.0 * (y + 0.5) / height;
    const double halfHeight = std::tan(FIELD_OF_VIEW / 2.0 * DEGREES_TO_RADIANS);
    // In the eye's frame the ray runs one unit forward (down -z) per unit of depth, so the ray's
    // parameter is the depth the near and far planes cut at.
    const Vector eyeDirection{ndcX * halfHeight * AspectRatio(width, height), ndcY * halfHeight,
                              -1.0};

    const double tilt = rotX * DEGREES_TO_RADIANS;
    const double spin = rotZ * DEGREES_TO_RADIANS;
    const Vector origin = IntoScene({0.0, 0.0, EYE_DISTANCE}, tilt, spin);
    const Vector direction = IntoScene(eyeDirection, tilt, spin);

    std::optional<int> nearest;
    double nearestDepth = FAR_PLANE;
    for (int cell = 0; cell < CELL_COUNT; ++cell)
    {
        const Vec3 offset = ColumnOffset(cell / GRID_SIZE, cell % GRID_SIZE);
        const float top = ColumnTop(heights[cell]);
        const Vector low{offset.x + OUTLINE_INSET, offset.y + OUTLINE_INSET,
                         offset.z + COLUMN_BASE};
        const Vector high{offset.x + OUTLINE_FAR, offset.y + OUTLINE_FAR,
                          offset.z + LevelZ(ColumnLevel::Raised, top)};
        const std::optional<double> depth = Entry(origin, direction, low, high);
        if (depth && *depth >= NEAR_PLANE && *depth <= nearestDepth)
        {
            nearest = cell;
            nearestDepth = *depth;
        }
    }
    return nearest;
}
