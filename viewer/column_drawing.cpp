// Drawing one column of the view in immediate mode.
#include "viewer/column_geometry.h"
#include "viewer/plain_gl.h"
#include "viewer/projection.h"
#include "viewer/scene.h"

namespace
{
template <std::size_t N> void EmitVertices(const std::array<ColumnVertex, N>& vertices, float top)
{
    for (const ColumnVertex& vertex : vertices)
        glVertex3f(vertex.x, vertex.y, LevelZ(vertex.level, top));
}
} // namespace

void DrawColumn(unsigned char height, int row, int column, float rotX, float rotZ,
                const ColumnLook& look)
{
    const float top = ColumnTop(height);

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -EYE_DISTANCE);
    glRotatef(rotX, 1.0f, 0.0f, 0.0f);
    glRotatef(rotZ, 0.0f, 0.0f, 1.0f);
    const Vec3 offset = ColumnOffset(row, column);
    glTranslatef(offset.x, offset.y, offset.z);

    // Each colour is given inside its glBegin: a colour set between primitives makes Mesa
    // revalidate its state for the next draw, which cost more than rasterising the faces.
    const bool wide = look.outlineWidth != 1.0f;
    if (wide)
        glLineWidth(look.outlineWidth);
    glBegin(GL_LINES);
    glColor3f(look.outline.red, look.outline.green, look.outline.blue);
    EmitVertices(OUTLINE_VERTICES, top);
    glEnd();
    if (wide)
        glLineWidth(1.0f);

    glBegin(GL_QUADS);
    glColor3f(look.faces.red, look.faces.green, look.faces.blue);
    EmitVertices(FACE_VERTICES, top);
    glEnd();
}
