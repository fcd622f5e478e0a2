// Judging a triangle soup as a solid, whichever file it came from: closed, consistently
// oriented, no degenerate or repeated triangles, its volume and its extents; and the volume the
// solid of a grid must enclose.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "viewer/column_geometry.h"
#include "viewer/height_grid.h"

using Triangle = std::array<Vec3, 3>;

struct SolidReport
{
    std::size_t triangles = 0;
    std::size_t openEdges = 0;    // directed edges without their reverse, or repeated
    std::size_t degenerate = 0;   // zero area
    std::size_t repeated = 0;     // the same three corners as another triangle
    std::size_t wrongNormals = 0; // not the unit normal the corners' order gives
    double volume = 0.0;          // signed: positive when the faces look outwards
    Vec3 low{};
    Vec3 high{};
};

// `normals` may be empty when the file gives none.
SolidReport JudgeSolid(const std::vector<Triangle>& triangles, const std::vector<Vec3>& normals);

// The triangles and normals of a binary STL, read field by field as little-endian; false when
// the sizes do not add up.
bool ReadBinaryStl(const std::string& bytes, std::vector<Triangle>& triangles,
                   std::vector<Vec3>& normals, std::string& header);

// The solid's plate as the mesh code sizes it plus 3.8 x 3.8 x (h + 1) for each column.
double SolidVolume(const HeightGrid& heights);
