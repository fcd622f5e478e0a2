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
#include "tests/support/main_window_test.h"
#include "tests/support/skip.h"
#include "viewer/viewer.h"

namespace
{
constexpr int ROW = 2;
constexpr int COLUMN = 2;
constexpr int CELL = CellIndex(ROW, COLUMN);

class SliderRedrawTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_slider = m_frame->GetSlider(ROW, COLUMN);
        // Made after the frame, so that it gives the frame the X server's keyboard focus.
        m_input = std::make_unique<wxUIActionSimulator>();
    }

    // Keys go to the focused slider once the pointer is over the window (no window manager).
    bool FocusSlider()
    {
        m_slider->SetFocus();
        return MovePointer(*m_input,
                           m_slider->GetScreenRect().GetPosition() + m_slider->GetSize() / 2);
    }

    unsigned long Frames() const { return m_viewer->GetFramesDrawn(); }

    // As in the running program, whose main loop is active: the toolkit can then tell the view
    // whether more input waits.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};

    wxSlider* m_slider = nullptr;
    std::unique_ptr<wxUIActionSimulator> m_input;
};
} // namespace

TEST_F(SliderRedrawTest, OneKeyPressDrawsOnce)
{
    ASSERT_TRUE(FocusSlider());
    const unsigned long frames = Frames();

    m_input->Char(WXK_RIGHT);

    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 10; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(m_viewer->GetHeight(ROW, COLUMN), 10);
    EXPECT_EQ(Frames(), frames + 1) << "the press sends two scroll events; one frame";
}

TEST_F(SliderRedrawTest, QueuedKeyPressesDrawAFewFramesAndEndOnTheLastValues)
{
    SKIP_UNLESS_X11("the keys are queued through the X server's test extension");
#ifdef __WXGTK__
    ASSERT_TRUE(FocusSlider());
    std::vector<wxKeyCode> keys;
    for (int i = 0; i < 45; ++i)
        keys.insert(keys.end(), {WXK_RIGHT, WXK_LEFT});
    keys.insert(keys.end(), 10, WXK_RIGHT); // from 9 up to 19, where no earlier press went
    HeightGrid expected = GridOf(m_frame);
    expected[CELL] = 19;
    const unsigned long frames = Frames();

    ASSERT_TRUE(PressKeysAtOnce(keys));
    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 19; }));
    ASSERT_TRUE(WaitUntilIdle());

    const unsigned long drawn = Frames() - frames;
    EXPECT_GE(drawn, 1U);
    EXPECT_LE(drawn, 5U) << "100 presses, each of which would have drawn twice";
    ExpectShows(m_frame, expected);
    // What the screen shows is the last grid's picture, not one from the middle of the burst.
    const wxImage shown = CaptureWindow(m_viewer);
    const wxImage last = CaptureView(m_viewer);
    ASSERT_EQ(shown.GetSize(), last.GetSize());
    EXPECT_TRUE(SameImage(shown, last));
#endif
}

TEST_F(SliderRedrawTest, DraggingTheThumbDrawsEveryStepOfTheDrag)
{
    m_viewer->SetMinHeights();
    m_frame->UpdateSliders();
    ASSERT_TRUE(WaitUntilIdle());
    // At 0 the knob sits at the left end of the trough.
    const wxRect track = m_slider->GetScreenRect();
    const wxPoint knob(track.x + 12, track.y + track.height / 2);
    ASSERT_TRUE(MovePointer(*m_input, knob));
    ASSERT_TRUE(PressLeft(*m_input));

    int moved = 0;
    int drawn = 0;
    for (int x = knob.x + 10; x <= track.GetRight() + 20; x += 10)
    {
        const int value = m_slider->GetValue();
        const unsigned long frames = Frames();
        ASSERT_TRUE(MovePointer(*m_input, wxPoint(x, knob.y)));
        if (m_slider->GetValue() != value)
        {
            ++moved;
            drawn += Frames() > frames ? 1 : 0;
            EXPECT_EQ(m_viewer->GetHeight(ROW, COLUMN), m_slider->GetValue());
        }
    }
    ASSERT_TRUE(ReleaseLeft(*m_input));
    ASSERT_TRUE(WaitUntil([&] { return m_slider->GetValue() == 19; }));

    EXPECT_GE(moved, 5) << "the thumb moved along the trough";
    EXPECT_EQ(drawn, moved) << "each step that moved the thumb was drawn before the next";
    EXPECT_EQ(m_viewer->GetHeight(ROW, COLUMN), 19);
}

TEST_F(SliderRedrawTest, PresetAndOrbitStepDrawAtOnceWhileKeysWait)
{
    SKIP_UNLESS_X11("the keys are queued through the X server's test extension");
#ifdef __WXGTK__
    ASSERT_TRUE(FocusSlider());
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
    ASSERT_TRUE(WaitUntilIdle());
    HeightGrid expected{};
    expected.fill(19);
    expected[CELL] = 16;
    ExpectShows(m_frame, expected);
#endif
}
