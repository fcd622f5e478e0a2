// The view draws the picture it always drew, though it skips hidden faces and draws the cells
// nearest to the eye first: a reference drawing with the plain geometry and state, every face in
// row-major order and no culling, is compared with the view's own, pixel by pixel, in one context.
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/main_frame.h"
#include "tests/support/grids.h"
#include "tests/support/gui_test.h"
#include "tests/support/opengl.h"
#include "viewer/column_geometry.h"
#include "viewer/scene.h"
#include "viewer/viewer.h"

namespace
{
const wxSize LARGE_FRAME(1920, 1080);
constexpr unsigned long OUTLINE = 0x000000;

// A column's vertices as the plain drawing lists them: x, y and a level, 0 at the base, 1 at
// the top face, 2 just above it.
struct PlainVertex
{
    float x, y;
    int level;
};

// Two segments, or one quad, a line.
// clang-format off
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
// clang-format on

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
    const SceneColour clear = OpaqueColour(background.Red(), background.Green(), background.Blue());
    glClearColor(clear.red, clear.green, clear.blue, clear.alpha);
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

unsigned long Rgb24(const unsigned char* pixel)
{
    return (static_cast<unsigned long>(pixel[0]) << 16) |
           (static_cast<unsigned long>(pixel[1]) << 8) | pixel[2];
}

struct Comparison
{
    long differing = 0;       // pixels not byte for byte the same
    long awayFromOutline = 0; // of those, pixels where neither picture shows the outline
    long outlineLost = 0;     // outline pixels of the plain picture that the view does not show
    long outlineRuns = 0;     // lost outline pixels next to another lost one: a segment going
    long coloursLost = 0;     // colours of the plain picture that the view shows nowhere
};

Comparison Compare(const wxImage& view, const wxImage& plain)
{
    Comparison result;
    const int width = view.GetWidth();
    const int height = view.GetHeight();
    std::vector<bool> viewColours(1UL << 24);
    std::vector<bool> plainColours(1UL << 24);
    std::vector<bool> lost(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < lost.size(); ++i)
    {
        const unsigned long shown = Rgb24(view.GetData() + 3 * i);
        const unsigned long drawn = Rgb24(plain.GetData() + 3 * i);
        viewColours[shown] = true;
        plainColours[drawn] = true;
        if (shown == drawn)
            continue;
        ++result.differing;
        result.awayFromOutline += shown != OUTLINE && drawn != OUTLINE ? 1 : 0;
        lost[i] = drawn == OUTLINE;
        result.outlineLost += lost[i] ? 1 : 0;
    }
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
        {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const bool besideAnother = lost[i - 1] || lost[i + 1] || lost[i - width] ||
                                       lost[i + width] || lost[i - width - 1] ||
                                       lost[i - width + 1] || lost[i + width - 1] ||
                                       lost[i + width + 1];
            result.outlineRuns += lost[i] && besideAnother ? 1 : 0;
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

// cppcheck does not see the members read through GetParam().
struct Grid
{
    const char* name;   // cppcheck-suppress unusedStructMember
    HeightGrid heights; // cppcheck-suppress unusedStructMember
};

class RenderIdentityTest : public ::testing::TestWithParam<Grid>
{
};
} // namespace

// Culling hidden faces can let the outline win a pixel that a face turned away from the eye used
// to cover, where the outline runs along a column's edge, and lose one the other way; nothing
// else may change. The bound: at most 0.1 % of the view's pixels, every one of them where the
// outline meets a face, no two lost outline pixels side by side, every colour still shown.
TEST_P(RenderIdentityTest, ViewMatchesThePlainDrawingInEveryPose)
{
    // Larger than the test screen is fine: the view draws and reads back its whole back buffer.
    wxTevunFrame* frame = OpenMainWindow();
    frame->SetSize(LARGE_FRAME);
    wxTevunViewer* viewer = frame->GetViewer();
    // The panes are laid out after the frame takes its size: until the view keeps its own size
    // from one paint cycle to the next.
    wxSize viewSize;
    WaitUntil(
        [&]
        {
            const wxSize now = viewer->GetClientSize();
            const bool settled = frame->GetSize() == LARGE_FRAME && now == viewSize;
            viewSize = now;
            WaitForPaintCycle(frame);
            return settled;
        });
    ASSERT_EQ(frame->GetSize(), LARGE_FRAME);
    const HeightGrid& heights = GetParam().heights;
    for (int k = 0; k < CELL_COUNT; ++k)
        viewer->SetHeight(k / GRID_SIZE, k % GRID_SIZE, heights[k]);

    const std::array<float, 6> tilts{0.0f, -10.0f, -30.0f, -45.0f, -60.0f, -90.0f};
    const std::array<float, 4> spins{0.0f, 12.5f, 45.0f, 170.0f};
    long total = 0;
    long lost = 0;
    long worst = 0;
    long pixels = 0;
    for (const float tilt : tilts)
        for (const float spin : spins)
        {
            SCOPED_TRACE("tilt " + std::to_string(tilt) + ", spin " + std::to_string(spin));
            TurnTo(viewer, tilt, spin);
            ASSERT_EQ(viewer->GetRotX(), tilt);
            ASSERT_EQ(viewer->GetRotZ(), spin);

            const wxImage view = viewer->DrawToImage();
            ASSERT_TRUE(view.IsOk());
            const wxImage plain = DrawPlainly(*viewer, view.GetSize());
            const Comparison difference = Compare(view, plain);
            pixels = static_cast<long>(view.GetWidth()) * view.GetHeight();

            EXPECT_LE(difference.differing * 1000, pixels) << "at most 0.1 % of the pixels";
            EXPECT_EQ(difference.awayFromOutline, 0) << "changed pixels away from the outline";
            EXPECT_EQ(difference.outlineRuns, 0) << "lost outline pixels side by side";
            EXPECT_EQ(difference.coloursLost, 0) << "colours the view no longer shows";
            total += difference.differing;
            lost += difference.outlineLost;
            worst = std::max(worst, difference.differing);
        }
    std::printf("%s: %zu pictures of %ld pixels; %ld pixels differ in all (%ld of them outline "
                "lost), at most %ld in one\n",
                GetParam().name, tilts.size() * spins.size(), pixels, total, lost, worst);
    CloseWindow(frame);
}

INSTANTIATE_TEST_SUITE_P(Grids, RenderIdentityTest,
                         ::testing::Values(Grid{"mixed", Mixed()}, Grid{"all 0", Filled(0)},
                                           Grid{"all 19", Filled(HEIGHT_LEVELS - 1)}),
                         [](const ::testing::TestParamInfo<Grid>& info)
                         {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
