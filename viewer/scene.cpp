#include "viewer/scene.h"

#include "viewer/draw_order.h"
#include "viewer/plain_gl.h"
#include "viewer/projection.h"

SceneColour OpaqueColour(unsigned char red, unsigned char green, unsigned char blue)
{
    return {static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
            static_cast<float>(blue / 255.0), 1.0f};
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

void SetSceneProjection(int viewportWidth, int viewportHeight, double aspect)
{
    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FIELD_OF_VIEW, aspect, NEAR_PLANE, FAR_PLANE);
}

void ClearScene(const SceneColour& background)
{
    glClearColor(background.red, background.green, background.blue, background.alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
