// Slider keys queued faster than the view draws: the keys are queued through the X server's test
// extension.
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <vector>

#include "editor/main_frame.h"
#include "tests/editor/slider_redraw_fixture.h"
#include "tests/support/input_burst.h"

TEST_F(SliderRedrawTest, QueuedKeyPressesDrawAFewFramesAndEndOnTheLastValues)
{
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
}

TEST_F(SliderRedrawTest, PresetAndOrbitStepDrawAtOnceWhileKeysWait)
{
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
}
