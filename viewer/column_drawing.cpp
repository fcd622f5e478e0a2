// Drawing one column of the view in immediate mode.
#include "viewer/viewer.h"

#include "viewer/column_geometry.h"
#include "viewer/opengl.h"

namespace
{
template <std::size_t N> void EmitVertices(const std::array<ColumnVertex, N>& vertices, float top)
{
    for (const ColumnVertex& vertex : vertices)
        glVertex3f(vertex.x, vertex.y, LevelZ(vertex.level, top));
}
} // namespace

void wxTevunViewer::DrawColumn(int row, int column)
{
    const float top = ColumnTop(GetHeight(row, column));

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -40.0f);
    glRotatef(m_rotX, 1.0f, 0.0f, 0.0f);
    glRotatef(m_rotZ, 0.0f, 0.0f, 1.0f);
    const Vec3 offset = ColumnOffset(row, column);
    glTranslatef(offset.x, offset.y, offset.z);

    glColor3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    EmitVertices(OUTLINE_VERTICES, top);
    glEnd();

    const Rgb colour = ColumnColour(row, column);
    glColor3f(colour.red, colour.green, colour.blue);
    glBegin(GL_QUADS);
    EmitVertices(FACE_VERTICES, top);
    glEnd();
}
