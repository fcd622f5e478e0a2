// How often the view draws for slider input through the X server: once for a key press, along
// a thumb drag; a burst of queued keys, and presets and orbit steps while keys wait, are in
// slider_redraw_x11_test.cpp.
#include <gtest/gtest.h>

#include "tests/editor/slider_redraw_fixture.h"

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
