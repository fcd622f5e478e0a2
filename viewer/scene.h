// The view's picture in plain OpenGL, for a current context of any kind: the editor's canvas
// and the off-screen export draw the very same scene.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "viewer/column_geometry.h"
#include "viewer/contrast.h"
#include "viewer/height_grid.h"

struct SceneColour
{
    float red;
    float green;
    float blue;
    float alpha;
};

// An opaque colour from 8-bit channels.
SceneColour OpaqueColour(unsigned char red, unsigned char green, unsigned char blue);

// The fixed state every frame relies on; once per context.
void InitSceneState();

// What the scene is drawn into: its size in logical pixels, as windows count them, and how many
// physical pixels, which GL counts, make one.
struct SceneSize
{
    int width;
    int height;
    double scaleFactor;
};

// The viewport over the whole size and the camera's projection for its shape.
void SetSceneProjection(const SceneSize& size);

// Clears colour and depth to `background` and an empty depth buffer.
void ClearScene(const SceneColour& background);

// A frame `frameWidth` logical pixels wide along the edges, cleared into the colour buffer alone:
// columns drawn after it cover it wherever they reach the edges, so that it never hides one.
void DrawFocusFrame(const SceneSize& size, int frameWidth, const SceneColour& colour);

// How one column is painted: its outline's colour and width in pixels, its faces' colour, and
// the edges beside the outline, each `edgeWidth` pixels wide on either side of it.
struct ColumnLook
{
    Rgb outline;
    float outlineWidth;
    Rgb faces;
    OutlineEdges edges{};
    float edgeWidth = 0.0f;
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

// A picture of what the scene has drawn, in physical pixels, its rows from the top as pictures
// run (GL's run from the bottom).
struct ScenePixels
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;   // three bytes a pixel
    std::vector<unsigned char> alpha; // one byte a pixel
};

// Reads back the buffer the scene draws into, before it is presented. Nothing when the size is
// empty or GL reports an error since it last did.
std::optional<ScenePixels> ReadScenePixels(const SceneSize& size);
