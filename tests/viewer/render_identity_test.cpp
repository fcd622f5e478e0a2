// The view draws the picture it always drew, though it skips hidden faces and draws the cells
// nearest to the eye first: a reference drawing with the plain geometry and state, every face in
// row-major order and no culling, is compared with the view's own, pixel by pixel, in one context.
#include <wx/frame.h>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "viewer/column_geometry.h"
#include "viewer/viewer.h"

namespace
{
const wxSize LARGE_FRAME(1920, 1080);

// A column's vertices as the plain drawing lists them: x, y and a level, 0 at the base, 1 at
// the top face, 2 just above it.
struct PlainVertex
{
    float x, y;
    int level;
};

constexpr std::array<PlainVertex, 16> PLAIN_OUTLINE{{
    {0.09f, 0.09f, 2}, {0.09f, 3.91f, 2}, {0.09f, 3.91f, 2}, {3.91f, 3.91f, 2},
    {3.91f, 3.91f, 2}, {3.91f, 0.09f, 2}, {3.91f, 0.09f, 2}, {0.09f, 0.09f, 2},
    {0.09f, 0.09f, 0}, {0.09f, 0.09f, 1}, {0.09f, 3.91f, 0}, {0.09f, 3.91f, 1},
    {3.91f, 0.09f, 0}, {3.91f, 0.09f, 1}, {3.91f, 3.91f, 0}, {3.91f, 3.91f, 1},
}};

// Faces 2 and 3 counter-clockwise seen from outside, faces 1, 4 and 5 clockwise.
constexpr std::array<PlainVertex, 20> PLAIN_FACES{{
    {0.1f, 0.1f, 0}, {0.1f, 3.9f, 0}, {0.1f, 3.9f, 1}, {0.1f, 0.1f, 1},
    {0.1f, 0.1f, 0}, {3.9f, 0.1f, 0}, {3.9f, 0.1f, 1}, {0.1f, 0.1f, 1},
    {3.9f, 0.1f, 0}, {3.9f, 3.9f, 0}, {3.9f, 3.9f, 1}, {3.9f, 0.1f, 1},
    {0.1f, 3.9f, 0}, {3.9f, 3.9f, 0}, {3.9f, 3.9f, 1}, {0.1f, 3.9f, 1},
    {0.1f, 0.1f, 1}, {0.1f, 3.9f, 1}, {3.9f, 3.9f, 1}, {3.9f, 0.1f, 1},
}};

template <std::size_t N> void EmitPlain(const std::array<PlainVertex, N>& vertices, float top)
{
    const std::array<float, 3> z{-20.0f, top, 0.01f + top};
    for (const PlainVertex& vertex : vertices)
        glVertex3f(vertex.x, vertex.y, z[vertex.level]);
}

// The whole scene in the viewer's context, which its last draw left current: same projection,
// same clear colour, nothing culled, row by row. Returns it as the view's read-back would.
wxImage DrawPlainly(const wxTevunViewer& viewer, const wxSize& size)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const wxColour background = viewer.GetBackgroundColour();
    glClearColor(static_cast<float>(background.Red() / 255.0),
                 static_cast<float>(background.Green() / 255.0),
                 static_cast<float>(background.Blue() / 255.0), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const float top = static_cast<float>(viewer.GetHeight(row, column) + 1) - 20.0f;
            glLoadIdentity();
            glTranslatef(0.0f, 0.0f, -40.0f);
            glRotatef(viewer.GetRotX(), 1.0f, 0.0f, 0.0f);
            glRotatef(viewer.GetRotZ(), 0.0f, 0.0f, 1.0f);
            glTranslatef(static_cast<float>(column) * 4.0f - 10.0f,
                         static_cast<float>(4 - row) * 4.0f - 10.0f, 10.0f);
            glColor3f(0.0f, 0.0f, 0.0f);
            glBegin(GL_LINES);
            EmitPlain(PLAIN_OUTLINE, top);
            glEnd();
            const Rgb colour = ColumnColour(row, column);
            glColor3f(colour.red, colour.green, colour.blue);
            glBegin(GL_QUADS);
            EmitPlain(PLAIN_FACES, top);
            glEnd();
        }
    wxImage image(size.x, size.y, false);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    glPopMatrix();
    glPopAttrib();
    return image.Mirror(false);
}

// Turns the view with one left-button drag: 4 pixels across per degree of spin, 2 up per degree
// of tilt towards the side view.
void TurnTo(wxTevunViewer* viewer, float rotX, float rotZ)
{
    const wxPoint start(400, 400);
    const wxPoint end = start + wxPoint(static_cast<int>((rotZ - viewer->GetRotZ()) * 4),
                                        static_cast<int>((rotX - viewer->GetRotX()) * 2));
    SendMouse(viewer, wxEVT_LEFT_DOWN, start, true);
    SendMouse(viewer, wxEVT_MOTION, end, true);
    SendMouse(viewer, wxEVT_LEFT_UP, end, false);
}

unsigned long Rgb24(const unsigned char* pixel)
{
    return (static_cast<unsigned long>(pixel[0]) << 16) |
           (static_cast<unsigned long>(pixel[1]) << 8) | pixel[2];
}

struct Comparison
{
    long differing = 0;    // pixels not byte for byte the same
    long notOutline = 0;   // of those, pixels the view does not show as outline
    long coloursLost = 0;  // colours of the plain picture that the view shows nowhere
};

Comparison Compare(const wxImage& view, const wxImage& plain)
{
    Comparison result;
    std::vector<bool> viewColours(1UL << 24);
    std::vector<bool> plainColours(1UL << 24);
    const long count = static_cast<long>(view.GetWidth()) * view.GetHeight();
    for (long i = 0; i < count; ++i)
    {
        const unsigned long shown = Rgb24(view.GetData() + 3 * i);
        const unsigned long drawn = Rgb24(plain.GetData() + 3 * i);
        viewColours[shown] = true;
        plainColours[drawn] = true;
        if (shown != drawn)
        {
            ++result.differing;
            result.notOutline += shown != 0 ? 1 : 0;
        }
    }
    for (std::size_t colour = 0; colour < plainColours.size(); ++colour)
        result.coloursLost += plainColours[colour] && !viewColours[colour] ? 1 : 0;
    return result;
}

HeightGrid Mixed()
{
    HeightGrid grid{};
    for (int k = 0; k < CELL_COUNT; ++k)
        grid[k] = static_cast<unsigned char>((k * 7 + 3) % HEIGHT_LEVELS);
    return grid;
}

HeightGrid Filled(unsigned char height)
{
    HeightGrid grid{};
    grid.fill(height);
    return grid;
}
} // namespace

// Culling hidden faces can let an outline win a pixel that a face turned away from the eye used
// to cover, where the outline runs along a column's edge; nothing else may change. The bound:
// at most 0.1 % of the view's pixels, every one of them outline, and every colour still shown.
TEST(RenderIdentityTest, ViewMatchesThePlainDrawingInEveryPose)
{
    // Larger than the test screen is fine: the view draws and reads back its whole back buffer.
    wxTevunFrame* frame = OpenMainWindow();
    frame->SetSize(LARGE_FRAME);
    Pump(300);
    wxTevunViewer* viewer = frame->GetViewer();
    ASSERT_EQ(frame->GetSize(), LARGE_FRAME);

    struct Pose
    {
        float rotX, rotZ;
    };
    const std::array<Pose, 15> poses{{{0, 0},
                                      {0, 45},
                                      {0, 170},
                                      {-10, 0},
                                      {-10, 45},
                                      {-10, 170},
                                      {-45, 0},
                                      {-45, 45},
                                      {-45, 170},
                                      {-60, 0},
                                      {-60, 45},
                                      {-60, 170},
                                      {-90, 0},
                                      {-90, 45},
                                      {-90, 170}}};
    const std::array<std::pair<const char*, HeightGrid>, 3> grids{
        {{"mixed", Mixed()}, {"all 0", Filled(0)}, {"all 19", Filled(HEIGHT_LEVELS - 1)}}};

    long total = 0;
    long worst = 0;
    long pixels = 0;
    for (const Pose& pose : poses)
    {
        TurnTo(viewer, pose.rotX, pose.rotZ);
        ASSERT_EQ(viewer->GetRotX(), pose.rotX);
        ASSERT_EQ(viewer->GetRotZ(), pose.rotZ);
        for (const auto& [name, grid] : grids)
        {
            SCOPED_TRACE(std::string(name) + ", tilt " + std::to_string(pose.rotX) + ", spin " +
                         std::to_string(pose.rotZ));
            for (int k = 0; k < CELL_COUNT; ++k)
                viewer->SetHeight(k / GRID_SIZE, k % GRID_SIZE, grid[k]);

            const wxImage view = viewer->DrawToImage();
            ASSERT_TRUE(view.IsOk());
            const wxImage plain = DrawPlainly(*viewer, view.GetSize());
            const Comparison difference = Compare(view, plain);
            pixels = static_cast<long>(view.GetWidth()) * view.GetHeight();

            EXPECT_LE(difference.differing * 1000, pixels) << "at most 0.1 % of the pixels";
            EXPECT_EQ(difference.notOutline, 0) << "a changed pixel is one the outline won";
            EXPECT_EQ(difference.coloursLost, 0) << "colours the view no longer shows";
            total += difference.differing;
            worst = std::max(worst, difference.differing);
        }
    }
    std::printf("%zu pictures of %ld pixels: %ld pixels differ in all, at most %ld in one\n",
                poses.size() * grids.size(), pixels, total, worst);
    CloseWindow(frame);
}

