// How often the view draws for slider input through the X server: once for a key press, a few
// times for a burst of them, along a thumb drag; presets and orbit steps at once whatever waits.
#include <wx/evtloop.h>
#include <wx/slider.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "tests/support/key_burst.h"
#include "viewer/viewer.h"

namespace
{
constexpr int ROW = 2;
constexpr int COLUMN = 2;
constexpr int CELL = CellIndex(ROW, COLUMN);

long DifferingPixels(const wxImage& a, const wxImage& b)
{
    long differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing +=
                PixelIs(b, x, y, wxColour(a.GetRed(x, y), a.GetGreen(x, y), a.GetBlue(x, y)), 0)
                    ? 0
                    : 1;
    return differing;
}

class SliderRedrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainWindow();
        m_viewer = m_frame->GetViewer();
        m_slider = m_frame->GetSlider(ROW, COLUMN);
        // Made after the frame, so that it gives the frame the X server's keyboard focus.
        m_input = std::make_unique<wxUIActionSimulator>();
    }

    void TearDown() override { CloseWindow(m_frame); }

    // Keys go to the focused slider once the pointer is over the window (no window manager).
    void FocusSlider()
    {
        m_slider->SetFocus();
        m_input->MouseMove(m_slider->GetScreenRect().GetPosition() + m_slider->GetSize() / 2);
        Pump(100);
    }

    unsigned long Frames() const { return m_viewer->GetFramesDrawn(); }

    // As in the running program, whose main loop is active: the toolkit can then tell the view
    // whether more input waits.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};

    wxTevunFrame* m_frame = nullptr;
    wxTevunViewer* m_viewer = nullptr;
    wxSlider* m_slider = nullptr;
    std::unique_ptr<wxUIActionSimulator> m_input;
};
} // namespace

TEST_F(SliderRedrawTest, OneKeyPressDrawsOnce)
{
    FocusSlider();
    const unsigned long frames = Frames();

    m_input->Char(WXK_RIGHT);

    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 10; }));
    Pump(100);
    EXPECT_EQ(m_viewer->GetHeight(ROW, COLUMN), 10);
    EXPECT_EQ(Frames(), frames + 1) << "the press sends two scroll events; one frame";
}

TEST_F(SliderRedrawTest, QueuedKeyPressesDrawAFewFramesAndEndOnTheLastValues)
{
    FocusSlider();
    std::vector<wxKeyCode> keys;
    for (int i = 0; i < 45; ++i)
        keys.insert(keys.end(), {WXK_RIGHT, WXK_LEFT});
    keys.insert(keys.end(), 10, WXK_RIGHT); // from 9 up to 19, where no earlier press went
    HeightGrid expected = GridOf(m_frame);
    expected[CELL] = 19;
    const unsigned long frames = Frames();

    ASSERT_TRUE(PressKeysAtOnce(keys));
    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 19; }));
    Pump(200);

    const unsigned long drawn = Frames() - frames;
    EXPECT_GE(drawn, 1U);
    EXPECT_LE(drawn, 5U) << "100 presses, each of which would have drawn twice";
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(expected));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(expected));
    // What the screen shows is the last grid's picture, not one from the middle of the burst.
    const wxImage shown = CaptureWindow(m_viewer);
    const wxImage last = m_viewer->DrawToImage();
    ASSERT_EQ(shown.GetSize(), last.GetSize());
    EXPECT_EQ(DifferingPixels(shown, last), 0);
}

TEST_F(SliderRedrawTest, DraggingTheThumbDrawsEveryStepOfTheDrag)
{
    m_viewer->SetMinHeights();
    m_frame->UpdateSliders();
    Pump();
    // At 0 the knob sits at the left end of the trough.
    const wxRect track = m_slider->GetScreenRect();
    const wxPoint knob(track.x + 12, track.y + track.height / 2);
    m_input->MouseMove(knob);
    Pump(100);
    m_input->MouseDown();
    Pump(50);

    int moved = 0;
    int drawn = 0;
    for (int x = knob.x + 10; x <= track.GetRight() + 20; x += 10)
    {
        const int value = m_slider->GetValue();
        const unsigned long frames = Frames();
        m_input->MouseMove(wxPoint(x, knob.y));
        Pump(20);
        if (m_slider->GetValue() != value)
        {
            ++moved;
            drawn += Frames() > frames ? 1 : 0;
            EXPECT_EQ(m_viewer->GetHeight(ROW, COLUMN), m_slider->GetValue());
        }
    }
    m_input->MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 19; }));

    EXPECT_GE(moved, 5) << "the thumb moved along the trough";
    EXPECT_EQ(drawn, moved) << "each step that moved the thumb was drawn before the next";
    EXPECT_EQ(m_viewer->GetHeight(ROW, COLUMN), 19);
}

TEST_F(SliderRedrawTest, PresetAndOrbitStepDrawAtOnceWhileKeysWait)
{
    FocusSlider();
    ASSERT_TRUE(PressKeysAtOnce({WXK_LEFT, WXK_LEFT, WXK_LEFT}));
    ASSERT_TRUE(wxTheApp->Pending()) << "the keys wait in the toolkit's queue";
    const unsigned long frames = Frames();

    m_frame->GetToolBar()->OnLeftClick(ID_MAX_HEIGHTS, false);
    EXPECT_EQ(Frames(), frames + 1) << "the preset drew at once";
    SendMouse(m_viewer, wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
    SendMouse(m_viewer, wxEVT_MOTION, wxPoint(140, 70), true);
    EXPECT_EQ(Frames(), frames + 3) << "press and orbit step drew at once";
    EXPECT_NE(m_viewer->GetRotZ(), 0.0f);
    SendMouse(m_viewer, wxEVT_LEFT_UP, wxPoint(140, 70), false);

    // Then the keys: three steps down from the preset's 19.
    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 16; }));
    Pump(100);
    HeightGrid expected{};
    expected.fill(19);
    expected[CELL] = 16;
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(expected));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(expected));
}
