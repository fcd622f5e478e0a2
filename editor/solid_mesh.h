// The grid as one printable solid: the columns standing on a base plate, in millimetres.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "viewer/column_geometry.h"
#include "viewer/height_grid.h"

constexpr float PLATE_SIDE = 20.0f;
constexpr float PLATE_THICKNESS = 1.0f;

// Which colour a triangle carries: the plate's, or that of the column in cell `cell`.
constexpr int PLATE_MATERIAL = -1;

struct MeshTriangle
{
    std::array<std::uint32_t, 3> corners; // counter-clockwise seen from outside
    Vec3 normal;                          // unit, outward
    int material;                         // PLATE_MATERIAL or a cell index
};

struct SolidMesh
{
    std::vector<Vec3> vertices; // each point once, so shared corners are the very same bits
    std::vector<MeshTriangle> triangles;
};

// The plate spans x and y from 0 to 20 with its underside at z = 0; a column of height h stands
// on it up to z = h + 2, row 1 at the largest y, column 1 at the smallest x. The plate's top has
// a hole where each column stands, so the surface is closed and encloses the union.
SolidMesh BuildSolid(const HeightGrid& heights);
