#include "viewer/scene.h"

#include "viewer/draw_order.h"
#include "viewer/plain_gl.h"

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
    gluPerspective(45.0, aspect, 0.1f, 100.0);
}

void ClearScene(const SceneColour& background)
{
    glClearColor(background.red, background.green, background.blue, background.alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawGridColumns(const HeightGrid& heights, float rotX, float rotZ)
{
    glMatrixMode(GL_MODELVIEW);
    for (const int cell : NearestCellsFirst(rotX, rotZ))
        DrawColumn(heights[cell], cell / GRID_SIZE, cell % GRID_SIZE, rotX, rotZ);
}

void DrawGridScene(const HeightGrid& heights, float rotX, float rotZ, const SceneColour& background)
{
    ClearScene(background);
    DrawGridColumns(heights, rotX, rotZ);
}
