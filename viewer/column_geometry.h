// The shape, place and colour of one column: pure functions, testable without a GL context.
#pragma once

#include <array>

struct Rgb
{
    float red;
    float green;
    float blue;
};

struct Vec3
{
    float x;
    float y;
    float z;
};

// Which height a vertex sits at: every column starts at the same base.
enum class ColumnLevel
{
    Base,  // local z = -20
    Top,   // the top face
    Raised // the outline's top square, just above the top face so it is not hidden by it
};

struct ColumnVertex
{
    float x;
    float y;
    ColumnLevel level;
};

constexpr float COLUMN_BASE = -20.0f;
constexpr float OUTLINE_LIFT = 0.01f;

// Outline as GL_LINES pairs: the top square, then the four vertical edges.
constexpr std::array<ColumnVertex, 16> OUTLINE_VERTICES{{
    {0.09f, 0.09f, ColumnLevel::Raised},
    {0.09f, 3.91f, ColumnLevel::Raised},
    {0.09f, 3.91f, ColumnLevel::Raised},
    {3.91f, 3.91f, ColumnLevel::Raised},
    {3.91f, 3.91f, ColumnLevel::Raised},
    {3.91f, 0.09f, ColumnLevel::Raised},
    {3.91f, 0.09f, ColumnLevel::Raised},
    {0.09f, 0.09f, ColumnLevel::Raised},
    {0.09f, 0.09f, ColumnLevel::Base},
    {0.09f, 0.09f, ColumnLevel::Top},
    {0.09f, 3.91f, ColumnLevel::Base},
    {0.09f, 3.91f, ColumnLevel::Top},
    {3.91f, 0.09f, ColumnLevel::Base},
    {3.91f, 0.09f, ColumnLevel::Top},
    {3.91f, 3.91f, ColumnLevel::Base},
    {3.91f, 3.91f, ColumnLevel::Top},
}};

// Faces as GL_QUADS: four sides, then the top; there is no bottom. Every face runs
// counter-clockwise seen from outside, so the view can cull the faces turned away from the eye.
// Where each face starts matters too: it decides which diagonal the quad is cut along, and with
// flat shading these starts keep the cut, and so every pixel, where it always was.
constexpr std::array<ColumnVertex, 20> FACE_VERTICES{{
    {0.1f, 0.1f, ColumnLevel::Top},  {0.1f, 3.9f, ColumnLevel::Top},
    {0.1f, 3.9f, ColumnLevel::Base}, {0.1f, 0.1f, ColumnLevel::Base},
    {3.9f, 0.1f, ColumnLevel::Base}, {3.9f, 0.1f, ColumnLevel::Top},
    {0.1f, 0.1f, ColumnLevel::Top},  {0.1f, 0.1f, ColumnLevel::Base},
    {3.9f, 3.9f, ColumnLevel::Base}, {3.9f, 3.9f, ColumnLevel::Top},
    {3.9f, 0.1f, ColumnLevel::Top},  {3.9f, 0.1f, ColumnLevel::Base},
    {0.1f, 3.9f, ColumnLevel::Top},  {3.9f, 3.9f, ColumnLevel::Top},
    {3.9f, 3.9f, ColumnLevel::Base}, {0.1f, 3.9f, ColumnLevel::Base},
    {3.9f, 0.1f, ColumnLevel::Top},  {3.9f, 3.9f, ColumnLevel::Top},
    {0.1f, 3.9f, ColumnLevel::Top},  {0.1f, 0.1f, ColumnLevel::Top},
}};

// Local z of a column's top face: height 0 is a one-unit slab, 19 reaches z = 0; never clamped.
float ColumnTop(unsigned char height);

// Local z of a vertex at `level` on a column whose top face is at `top`.
float LevelZ(ColumnLevel level, float top);

// Where the cell's local frame sits in the scene: row 0 at the top, column 0 at the left,
// the grid centred on the origin.
Vec3 ColumnOffset(int row, int column);

// Flat face colour of a cell; it depends on the cell's place only, never on its height.
Rgb ColumnColour(int row, int column);
