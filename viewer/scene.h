// The view's picture in plain OpenGL, for a current context of any kind: the editor's canvas
// and the off-screen export draw the very same scene.
#pragma once

#include <functional>

#include "viewer/column_geometry.h"
#include "viewer/height_grid.h"

struct SceneColour
{
    float red;
    float green;
    float blue;
    float alpha;
};

// An opaque colour from 8-bit channels, converted as the view always has.
SceneColour OpaqueColour(unsigned char red, unsigned char green, unsigned char blue);

// The fixed state every frame relies on; once per context.
void InitSceneState();

// The viewport in physical pixels; the aspect ratio from the size in logical ones.
void SetSceneProjection(int viewportWidth, int viewportHeight, double aspect);

// Clears colour and depth to `background` and an empty depth buffer.
void ClearScene(const SceneColour& background);

// How one column is painted: its outline's colour and width in pixels, its faces' colour.
struct ColumnLook
{
    Rgb outline;
    float outlineWidth;
    Rgb faces;
};

// The look each cell (by index) is drawn with.
using CellLooks = std::function<ColumnLook(int cell)>;

// The view's own look of a cell: a black outline one pixel wide and the cell's face colour.
ColumnLook PlainLook(int row, int column);

// The grid's columns turned by the view's tilt and spin, nearest first, over what is drawn;
// every cell in its plain look unless `looks` says otherwise.
void DrawGridColumns(const HeightGrid& heights, float rotX, float rotZ,
                     const CellLooks& looks = nullptr);

// Clears to `background` and draws the grid's columns turned by the view's tilt and spin.
void DrawGridScene(const HeightGrid& heights, float rotX, float rotZ, const SceneColour& background,
                   const CellLooks& looks = nullptr);

// One column with its outline, in the modelview the tilt and spin give.
void DrawColumn(unsigned char height, int row, int column, float rotX, float rotZ,
                const ColumnLook& look);
