/*
 * Draws the grid of columns into whatever GL context is current and reads the result back as a
 * picture. The functions share only GL's own state: InitSceneState and SetSceneProjection have to
 * run before the first frame, the latter again whenever the size changes. A frame is then cleared,
 * framed if wanted, and filled with columns, nearest first, and ReadScenePixels has to come before
 * the buffers are swapped.
 */
#include "viewer/scene.h"

#include <array>
#include <cstddef>

#include "viewer/draw_order.h"
#include "viewer/plain_gl.h"
#include "viewer/projection.h"

SceneColour OpaqueColour(unsigned char red, unsigned char green, unsigned char blue)
{
    const Rgb rgb = RgbFromBytes(red, green, blue);
    return {rgb.red, rgb.green, rgb.blue, 1.0f};
}

void InitSceneState()
{
    // Every primitive has one colour. Flat shading takes it as it is; smooth shading would
    // interpolate it across the face, perspective-corrected, and round some pixels of 0.7
    // up instead of down.
    glShadeModel(GL_FLAT);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // The eye never goes below the columns' base, so a face turned away from it always lies
    // behind the column's own front faces: skipping it saves much of the rasteriser's work.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
}

void SetSceneProjection(const SceneSize& size)
{
    const ViewportSize viewport = PhysicalViewport(size.width, size.height, size.scaleFactor);
    glViewport(0, 0, viewport.width, viewport.height);
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix, so without the reset each resize would pile a
    // projection onto the last.
    glLoadIdentity();
    // CellAtPixel works from the same angle, ratio and planes without GL: a change here has to be
    // matched there, or the pointer picks the wrong column.
    gluPerspective(FIELD_OF_VIEW, AspectRatio(size.width, size.height), NEAR_PLANE, FAR_PLANE);
}

void ClearScene(const SceneColour& background)
{
    glClearColor(background.red, background.green, background.blue, background.alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawFocusFrame(const SceneSize& size, int frameWidth, const SceneColour& colour)
{
    const ViewportSize viewport = PhysicalViewport(size.width, size.height, size.scaleFactor);
    // At a scale factor of 1.5, a frame 2 logical pixels wide is 3 physical ones.
    const int edge = PhysicalViewport(frameWidth, frameWidth, size.scaleFactor).width;
    // Each side is x, y, width and height from GL's bottom left corner: bottom, top, left, right.
    const std::array<std::array<int, 4>, 4> sides{
        {{0, 0, viewport.width, edge},
         {0, viewport.height - edge, viewport.width, edge},
         {0, 0, edge, viewport.height},
         {viewport.width - edge, 0, edge, viewport.height}}};
    glClearColor(colour.red, colour.green, colour.blue, colour.alpha);
    // glClear ignores the viewport but keeps to the scissor box. Left enabled, the test would
    // confine the next ClearScene to the last strip.
    glEnable(GL_SCISSOR_TEST);
    for (const auto& side : sides)
    {
        glScissor(side[0], side[1], side[2], side[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

ColumnLook PlainLook(int row, int column)
{
    return {{0.0f, 0.0f, 0.0f}, 1.0f, ColumnColour(row, column)};
}

void DrawGridColumns(const HeightGrid& heights, float rotX, float rotZ, const CellLooks& looks)
{
    glMatrixMode(GL_MODELVIEW);
    for (const int cell : NearestCellsFirst(rotX, rotZ))
    {
        const int row = cell / GRID_SIZE;
        const int column = cell % GRID_SIZE;
        // An empty std::function throws when called, so `looks` is tested first.
        DrawColumn(heights[cell], row, column, rotX, rotZ,
                   looks ? looks(cell) : PlainLook(row, column));
    }
}

void DrawGridScene(const HeightGrid& heights, float rotX, float rotZ, const SceneColour& background,
                   const CellLooks& looks)
{
    ClearScene(background);
    DrawGridColumns(heights, rotX, rotZ, looks);
}

std::optional<ScenePixels> ReadScenePixels(const SceneSize& size)
{
    const ViewportSize viewport = PhysicalViewport(size.width, size.height, size.scaleFactor);
    if (viewport.width <= 0 || viewport.height <= 0)
        return std::nullopt;
    // Widened before multiplying, so that the byte counts are not worked out in int.
    const auto width = static_cast<std::size_t>(viewport.width);
    const auto height = static_cast<std::size_t>(viewport.height);
    std::vector<unsigned char> rgba(width * height * 4);
    // The buffer drawn into: a window's back buffer, which the screen does not show yet, or an
    // off-screen context's own.
    GLint drawn = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawn);
    glReadBuffer(static_cast<GLenum>(drawn));
    // Rows follow each other without padding, as the index arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR)
        return std::nullopt;

    ScenePixels pixels{viewport.width, viewport.height,
                       std::vector<unsigned char>(width * height * 3),
                       std::vector<unsigned char>(width * height)};
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
        {
            // In a picture 4 wide and 3 high, x = 1 in the top row is read from GL's row 2, at
            // byte (2 * 4 + 1) * 4 = 36.
            const std::size_t from = ((height - 1 - y) * width + x) * 4;
            const std::size_t to = y * width + x;
            pixels.rgb[to * 3] = rgba[from];
            pixels.rgb[to * 3 + 1] = rgba[from + 1];
            pixels.rgb[to * 3 + 2] = rgba[from + 2];
            pixels.alpha[to] = rgba[from + 3];
        }
    return pixels;
}
