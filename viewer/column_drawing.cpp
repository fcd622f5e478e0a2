// Drawing one column of the view in immediate mode.
#include <cstddef>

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

void DrawOutline(const Rgb& colour, float width, float top)
{
    const bool wide = width != 1.0f;
    if (wide)
        glLineWidth(width);
    glBegin(GL_LINES);
    glColor3f(colour.red, colour.green, colour.blue);
    EmitVertices(OUTLINE_VERTICES, top);
    glEnd();
    if (wide)
        glLineWidth(1.0f);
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
    // The edges as wider lines underneath, the outermost first. Their depth is written only after
    // the outline is drawn, so that the outline keeps every pixel it has without them; the faces
    // then cover no more of the edges than of the outline.
    const auto drawEdges = [&]
    {
        for (int k = look.edges.count; k > 0; --k)
            DrawOutline(look.edges.colours[static_cast<std::size_t>(k - 1)],
                        look.outlineWidth + 2.0f * static_cast<float>(k) * look.edgeWidth, top);
    };
    const bool edged = look.edges.count > 0;
    if (edged)
    {
        glDepthMask(GL_FALSE);
        drawEdges();
        glDepthMask(GL_TRUE);
    }
    DrawOutline(look.outline, look.outlineWidth, top);
    if (edged)
    {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawEdges();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    glBegin(GL_QUADS);
    glColor3f(look.faces.red, look.faces.green, look.faces.blue);
    EmitVertices(FACE_VERTICES, top);
    glEnd();
}
