#include <wx/display.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "tests/support/gui_test.h"
#include "tests/support/opengl.h"
#include "viewer/viewer.h"

namespace
{
// A viewer on its own in a plain frame, as the main window holds it but without the rest.
class ViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame =
            new wxFrame(nullptr, wxID_ANY, "viewer test", wxDefaultPosition, wxSize(400, 300));
        m_viewer =
            new wxTevunViewer(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, -1), 0, "Viewer");
        m_viewer->SetBackgroundColour(m_frame->GetBackgroundColour());
    }

    void ShowAndPaint()
    {
        // Without a window manager the window under the pointer is the active one, and its one
        // control, the view, would take the focus and show its frame.
        // The simulator moves in physical pixels, and waits until the X server has done it.
        const double scale = wxDisplay().GetScaleFactor();
        wxUIActionSimulator().MouseMove(static_cast<long>(wxGetDisplaySize().x * scale) - 1,
                                        static_cast<long>(wxGetDisplaySize().y * scale) - 1);
        ASSERT_TRUE(ShowAndSettle(m_frame, m_viewer));
        // MSW hands a shown frame's focus to its first control, here the view; the frame takes
        // it back, as the editor's first slider holds it there.
        if (wxWindow::FindFocus() == m_viewer)
        {
            const unsigned long before = m_viewer->GetFramesDrawn();
            m_frame->SetFocus();
            ASSERT_TRUE(WaitForNewFrame(m_viewer, before));
        }
        ASSERT_NE(wxWindow::FindFocus(), m_viewer);
    }

    void TearDown() override { CloseWindow(m_frame); }

    // The viewport covers the client area in physical pixels, under the view's perspective.
    void ExpectViewportAndPerspectiveFitTheClient(const wxString& when) const
    {
        const wxSize client = m_viewer->GetClientSize();
        const double scale = m_viewer->GetContentScaleFactor();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0) << when;
        EXPECT_EQ(viewport[1], 0) << when;
        EXPECT_EQ(viewport[2], static_cast<int>(client.x * scale)) << when;
        EXPECT_EQ(viewport[3], static_cast<int>(client.y * scale)) << when;

        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        GLfloat actual[16] = {};
        glGetFloatv(GL_PROJECTION_MATRIX, actual);

        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        const float aspect =
            static_cast<float>(client.x) / static_cast<float>(client.y > 0 ? client.y : 1);
        gluPerspective(45.0, aspect, 0.1f, 100.0);
        GLfloat expected[16] = {};
        glGetFloatv(GL_PROJECTION_MATRIX, expected);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(mode));
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_TRUE(std::isfinite(actual[i]));
            EXPECT_FLOAT_EQ(actual[i], expected[i]) << "element " << i << " " << when;
        }
    }

    wxFrame* m_frame = nullptr;
    wxTevunViewer* m_viewer = nullptr;
};
} // namespace

TEST_F(ViewerTest, NewViewerHoldsNineEverywhereSeenFromAbove)
{
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            EXPECT_EQ(m_viewer->GetHeight(row, column), 9);
    EXPECT_EQ(m_viewer->GetRotX(), 0.0f);
    EXPECT_EQ(m_viewer->GetRotZ(), 0.0f);
    EXPECT_EQ(m_viewer->GetLastMouse(), wxPoint(-1, -1));
    // Not on screen yet, so the render inside the constructor could not draw.
    EXPECT_EQ(m_viewer->GetFramesDrawn(), 0u);
}

TEST_F(ViewerTest, SetHeightStoresAnyByteWithoutRedrawing)
{
    ShowAndPaint();
    const unsigned long frames = m_viewer->GetFramesDrawn();
    struct Case
    {
        int row, column;
        unsigned char height;
    };
    const std::array<Case, 5> cases{{{0, 0, 0}, {0, 4, 19}, {2, 3, 7}, {4, 0, 20}, {4, 4, 255}}};
    for (const Case& c : cases)
    {
        m_viewer->SetHeight(c.row, c.column, c.height);
        EXPECT_EQ(m_viewer->GetHeight(c.row, c.column), c.height);
    }
    EXPECT_EQ(m_viewer->GetHeight(1, 1), 9) << "other cells are untouched";
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames);
}

TEST_F(ViewerTest, FixedPresetsFillTheGridAndRedrawOnce)
{
    ShowAndPaint();
    struct Case
    {
        std::function<void(wxTevunViewer&)> preset;
        unsigned char height;
    };
    const std::array<Case, 4> cases{{{[](wxTevunViewer& v) { v.SetMaxHeights(); }, 19},
                                     {[](wxTevunViewer& v) { v.SetMinHeights(); }, 0},
                                     {[](wxTevunViewer& v) { v.SetMidHeights(); }, 9},
                                     {[](wxTevunViewer& v) { v.SetMaxHeights(); }, 19}}};
    for (const Case& c : cases)
    {
        m_viewer->SetHeight(2, 2, 3);
        const unsigned long frames = m_viewer->GetFramesDrawn();
        c.preset(*m_viewer);
        EXPECT_EQ(m_viewer->GetFramesDrawn(), frames + 1);
        for (int row = 0; row < GRID_SIZE; ++row)
            for (int column = 0; column < GRID_SIZE; ++column)
                EXPECT_EQ(m_viewer->GetHeight(row, column), c.height);
    }
}

TEST_F(ViewerTest, RandomizeFillsCellsRowMajorFromConsecutiveRandNumbers)
{
    ShowAndPaint();
    std::srand(4242);
    std::array<int, CELL_COUNT> expected{};
    for (int& value : expected)
        value = std::rand() % 20;

    std::srand(4242);
    const unsigned long frames = m_viewer->GetFramesDrawn();
    m_viewer->RandomizeHeights();
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames + 1);
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            EXPECT_EQ(m_viewer->GetHeight(row, column), expected[row * GRID_SIZE + column])
                << "cell " << row << "," << column;
}

TEST_F(ViewerTest, ContextHasADepthBuffer)
{
    ShowAndPaint();
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(ViewerTest, ClearsToTheBackgroundColourOutsideTheGrid)
{
    ShowAndPaint();
    m_viewer->SetMinHeights();
    const wxImage shown = CaptureView(m_viewer);
    const wxColour background = m_viewer->GetBackgroundColour();
    const int w = shown.GetWidth();
    const int h = shown.GetHeight();
    for (const wxPoint& p :
         {wxPoint(1, 1), wxPoint(w - 2, 1), wxPoint(1, h - 2), wxPoint(w - 2, h - 2)})
        EXPECT_TRUE(PixelIs(shown, p.x, p.y, background)) << "pixel " << p.x << "," << p.y;
}

TEST_F(ViewerTest, BackgroundColourIsFetchedAtEveryRender)
{
    ShowAndPaint();
    m_viewer->SetBackgroundColour(wxColour(200, 40, 90));
    m_viewer->Render();
    EXPECT_TRUE(PixelIs(CaptureView(m_viewer), 1, 1, wxColour(200, 40, 90)));
}

TEST_F(ViewerTest, SizeSetsViewportAndPerspectiveWithoutDrawing)
{
    ShowAndPaint();
    for (const wxSize& size : {wxSize(300, 200), wxSize(123, 457), wxSize(150, 0)})
    {
        const unsigned long frames = m_viewer->GetFramesDrawn();
        m_viewer->SetSize(size);
        wxSizeEvent resize(size, m_viewer->GetId());
        resize.SetEventObject(m_viewer);
        m_viewer->ProcessWindowEvent(resize);
        EXPECT_EQ(m_viewer->GetFramesDrawn(), frames) << "a resize by itself does not draw";

        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_PROJECTION);
        ExpectViewportAndPerspectiveFitTheClient(wxString::Format("at %dx%d", size.x, size.y));
    }
}

TEST_F(ViewerTest, FirstFrameSetsViewportAndPerspectiveWithoutASizeEvent)
{
    // Every size event swallowed before the view's own handler, as on a port that sends none
    // once the window is shown.
    m_viewer->Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    ShowAndPaint();
    ExpectViewportAndPerspectiveFitTheClient("after the first frame");

    m_viewer->SetMaxHeights();
    const wxImage drawn = m_viewer->DrawToImage();
    ASSERT_TRUE(drawn.IsOk());
    EXPECT_TRUE(PixelIs(drawn, drawn.GetWidth() / 2, drawn.GetHeight() / 2, FaceColour(2, 2)))
        << "the middle column's top is in the middle of the view";
}

TEST_F(ViewerTest, EraseLeavesTheCanvasAndPaintRedrawsIt)
{
    ShowAndPaint();
    // wine shows no GL child window's frames on screen (tests/windows_screen_test.sh measures
    // that each time): the screen is read on GTK only.
#ifdef __WXGTK__
    // What the window shows, not what the view would draw: the erase must not wipe it.
    const wxImage before = CaptureWindow(m_viewer);
#endif
    const unsigned long frames = m_viewer->GetFramesDrawn();

    wxEraseEvent erase(m_viewer->GetId());
    erase.SetEventObject(m_viewer);
    m_viewer->ProcessWindowEvent(erase);
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames);
#ifdef __WXGTK__
    const wxImage after = CaptureWindow(m_viewer);
    EXPECT_TRUE(SameImage(before, after));
#endif

    m_viewer->Refresh();
    EXPECT_TRUE(WaitForNewFrame(m_viewer, frames));
}

// Run a second time by CTest with GDK_SCALE=2: the cleared area must cover the whole canvas.
TEST_F(ViewerTest, ScaledScreenViewportCoversTheWholeCanvas)
{
    ShowAndPaint();
    const char* scaleVariable = std::getenv("GDK_SCALE");
    const double scale = m_viewer->GetContentScaleFactor();
    if (scaleVariable != nullptr)
    {
        EXPECT_EQ(scale, std::atof(scaleVariable));
    }

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const wxSize client = m_viewer->GetClientSize();
    EXPECT_EQ(viewport[2], static_cast<int>(client.x * scale));
    EXPECT_EQ(viewport[3], static_cast<int>(client.y * scale));

    // The grid is centred in the whole canvas: its middle column's top is in the middle.
    m_viewer->SetMaxHeights();
    const wxImage shown = CaptureView(m_viewer);
    EXPECT_TRUE(PixelIs(shown, shown.GetWidth() / 2, shown.GetHeight() / 2, FaceColour(2, 2)));
}

TEST_F(ViewerTest, DrawToImageReadsWhatRenderPresents)
{
    EXPECT_FALSE(m_viewer->DrawToImage().IsOk()) << "nothing can be drawn before the view shows";
    ShowAndPaint();
    m_viewer->SetHeight(1, 3, 19);
    m_viewer->SetHeight(4, 0, 0);

    const unsigned long frames = m_viewer->GetFramesDrawn();
    const wxImage drawn = m_viewer->DrawToImage(ViewMarks::AsOnScreen);
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames) << "reading back presents nothing";
    ASSERT_TRUE(drawn.IsOk());
    const wxColour background = m_viewer->GetBackgroundColour();
    EXPECT_TRUE(PixelIs(drawn, 0, 0, background, 1)) << "the top left corner is background";
#ifdef __WXGTK__
    // wine shows no GL child window's frames on screen (tests/windows_screen_test.sh measures
    // that each time): the screen is compared on GTK only.
    m_viewer->Render();
    const wxImage shown = CaptureWindow(m_viewer);
    ASSERT_EQ(drawn.GetSize(), shown.GetSize());
    long differing = 0;
    for (int y = 0; y < drawn.GetHeight(); ++y)
        for (int x = 0; x < drawn.GetWidth(); ++x)
            differing +=
                PixelIs(shown, x, y,
                        wxColour(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y)), 0)
                    ? 0
                    : 1;
    EXPECT_EQ(differing, 0) << "pixels that differ between the read-back and the screen";
#endif
}

// Narrow enough that the columns reach the left and right edges: the frame lies only where the
// background is, two pixels deep, and the exported picture has none of it.
TEST_F(ViewerTest, FocusFrameLiesAtTheEdgesUnderTheColumns)
{
    m_frame->SetClientSize(60, 300);
    ShowAndPaint();
    m_viewer->SetMaxHeights();
    const wxImage unfocused = CaptureView(m_viewer);
    // Without a window manager the X server's keyboard focus follows the pointer.
    wxUIActionSimulator input;
    ASSERT_TRUE(MovePointer(input, m_viewer->GetScreenRect().GetPosition() + wxPoint(30, 150)));
    m_viewer->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == m_viewer; }));
    ASSERT_TRUE(WaitUntilIdle());

    const wxImage framed = m_viewer->DrawToImage(ViewMarks::AsOnScreen);
    const wxImage exported = m_viewer->DrawToImage();
    ASSERT_TRUE(framed.IsOk());
    ASSERT_EQ(framed.GetSize(), unfocused.GetSize());
    EXPECT_TRUE(SameImage(exported, unfocused)) << "no frame in an exported picture";

    const wxColour background = m_viewer->GetBackgroundColour();
    const wxColour focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    ASSERT_NE(focus, background);
    const int w = framed.GetWidth();
    const int h = framed.GetHeight();
    long columnsAtTheEdge = 0;
    long framePixels = 0;
    long wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const bool wasBackground = PixelIs(unfocused, x, y, background, 0);
            const wxColour before(unfocused.GetRed(x, y), unfocused.GetGreen(x, y),
                                  unfocused.GetBlue(x, y));
            const wxColour& expected = edge && wasBackground ? focus : before;
            wrong += PixelIs(framed, x, y, expected, 0) ? 0 : 1;
            columnsAtTheEdge += edge && !wasBackground ? 1 : 0;
            framePixels += edge && wasBackground ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0) << "pixels that are not the frame where the background was, or changed";
    EXPECT_GT(columnsAtTheEdge, 0) << "columns reach the edges here";
    EXPECT_GT(framePixels, 2 * w) << "the frame runs along the top and the bottom";
}
