// The shape, place and colour of one column: pure functions, testable without a GL context.
#pragma once

#include <array>

#include "viewer/height_grid.h"

struct Rgb
{
    float red;
    float green;
    float blue;
};

// A colour from 8-bit channels: every colour given in bytes becomes floats here.
Rgb RgbFromBytes(unsigned char red, unsigned char green, unsigned char blue);

struct Vec3
{
    float x;
    float y;
    float z;
};

// Which height a vertex sits at: every column starts at the same base.
enum class ColumnLevel
{
    Base,  // local z = COLUMN_BASE
    Top,   // the top face
    Raised // the outline's top square, just above the top face so it is not hidden by it
};

struct ColumnVertex
{
    float x;
    float y;
    ColumnLevel level;
};

// A cell is CELL_SIZE units square; the grid is centred on the origin across the ground.
constexpr float CELL_SIZE = 4.0f;
constexpr float GRID_HALF_WIDTH = CELL_SIZE * static_cast<float>(GRID_SIZE) / 2.0f;
// Every column stands on local z = COLUMN_BASE and is lifted by GRID_LIFT in the scene, so that
// the tallest valid column is centred on the origin too.
constexpr float COLUMN_BASE = -20.0f;
constexpr float GRID_LIFT = 10.0f;
constexpr float OUTLINE_LIFT = 0.01f;
// Faces stand FACE_INSET in from the cell's edges, the outline OUTLINE_INSET: just outside them.
constexpr float FACE_INSET = 0.1f;
constexpr float FACE_FAR = CELL_SIZE - FACE_INSET;
constexpr float OUTLINE_INSET = 0.09f;
constexpr float OUTLINE_FAR = CELL_SIZE - OUTLINE_INSET;

// Outline as GL_LINES pairs: the top square, then the four vertical edges.
constexpr std::array<ColumnVertex, 16> OUTLINE_VERTICES{{
    {OUTLINE_INSET, OUTLINE_INSET, ColumnLevel::Raised},
    {OUTLINE_INSET, OUTLINE_FAR, ColumnLevel::Raised},
    {OUTLINE_INSET, OUTLINE_FAR, ColumnLevel::Raised},
    {OUTLINE_FAR, OUTLINE_FAR, ColumnLevel::Raised},
    {OUTLINE_FAR, OUTLINE_FAR, ColumnLevel::Raised},
    {OUTLINE_FAR, OUTLINE_INSET, ColumnLevel::Raised},
    {OUTLINE_FAR, OUTLINE_INSET, ColumnLevel::Raised},
    {OUTLINE_INSET, OUTLINE_INSET, ColumnLevel::Raised},
    {OUTLINE_INSET, OUTLINE_INSET, ColumnLevel::Base},
    {OUTLINE_INSET, OUTLINE_INSET, ColumnLevel::Top},
    {OUTLINE_INSET, OUTLINE_FAR, ColumnLevel::Base},
    {OUTLINE_INSET, OUTLINE_FAR, ColumnLevel::Top},
    {OUTLINE_FAR, OUTLINE_INSET, ColumnLevel::Base},
    {OUTLINE_FAR, OUTLINE_INSET, ColumnLevel::Top},
    {OUTLINE_FAR, OUTLINE_FAR, ColumnLevel::Base},
    {OUTLINE_FAR, OUTLINE_FAR, ColumnLevel::Top},
}};

// Faces as GL_QUADS: four sides, then the top; there is no bottom. Every face runs
// counter-clockwise seen from outside, so the view can cull the faces turned away from the eye.
// Where each face starts matters too: it decides which diagonal the quad is cut along, and with
// flat shading these starts keep the cut, and so every pixel, where it always was.
constexpr std::array<ColumnVertex, 20> FACE_VERTICES{{
    {FACE_INSET, FACE_INSET, ColumnLevel::Top}, {FACE_INSET, FACE_FAR, ColumnLevel::Top},
    {FACE_INSET, FACE_FAR, ColumnLevel::Base},  {FACE_INSET, FACE_INSET, ColumnLevel::Base},
    {FACE_FAR, FACE_INSET, ColumnLevel::Base},  {FACE_FAR, FACE_INSET, ColumnLevel::Top},
    {FACE_INSET, FACE_INSET, ColumnLevel::Top}, {FACE_INSET, FACE_INSET, ColumnLevel::Base},
    {FACE_FAR, FACE_FAR, ColumnLevel::Base},    {FACE_FAR, FACE_FAR, ColumnLevel::Top},
    {FACE_FAR, FACE_INSET, ColumnLevel::Top},   {FACE_FAR, FACE_INSET, ColumnLevel::Base},
    {FACE_INSET, FACE_FAR, ColumnLevel::Top},   {FACE_FAR, FACE_FAR, ColumnLevel::Top},
    {FACE_FAR, FACE_FAR, ColumnLevel::Base},    {FACE_INSET, FACE_FAR, ColumnLevel::Base},
    {FACE_FAR, FACE_INSET, ColumnLevel::Top},   {FACE_FAR, FACE_FAR, ColumnLevel::Top},
    {FACE_INSET, FACE_FAR, ColumnLevel::Top},   {FACE_INSET, FACE_INSET, ColumnLevel::Top},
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
