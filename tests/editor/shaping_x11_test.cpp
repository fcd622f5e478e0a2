// The wheel and the keyboard layout, which only the X server lets a test drive: the wheel is
// turned through its test extension, and the layout is switched with its own tool (setxkbmap).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/grid_turns.h"
#include "tests/editor/shaping_fixture.h"
#include "tests/support/key_burst.h"

TEST_F(ShapingTest, WheelNotchesOnOneColumnAreOneUndoStep)
{
    const auto cellHeight = [&](int cell) { return GridOf(m_frame)[cell]; };
    ASSERT_TRUE(PointAt(12));
    ASSERT_TRUE(TurnWheelAtOnce(3));
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(12) == 12; }));
    ASSERT_TRUE(TurnWheelAtOnce(-1));
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(12) == 11; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(SlidersOf(m_frame)[12], 11) << "the slider follows";
    EXPECT_EQ(ToolTip(), "Column (3, 3): 11") << "the tooltip follows";
    EXPECT_TRUE(m_viewer->GetDescription().Contains("Row 3: 9 9 11 9 9."));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 1u);

    // Another column is another step; coming back to the first starts a third.
    ASSERT_TRUE(PointAt(13));
    ASSERT_TRUE(TurnWheelAtOnce(1));
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(13) == 10; }));
    ASSERT_TRUE(PointAt(12));
    ASSERT_TRUE(TurnWheelAtOnce(-2));
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(12) == 9; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 3u);

    // Notches that end where they began record nothing.
    ASSERT_TRUE(PointAt(6));
    ASSERT_TRUE(TurnWheelAtOnce(2));
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(6) == 11; }));
    ASSERT_TRUE(TurnWheelAtOnce(-2));
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(6) == 9; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 3u);

    m_input->Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(12) == 11; }));
    m_input->Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return cellHeight(13) == 9; }));
    m_input->Char('Z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == Filled(9); }));
}

TEST_F(ShapingTest, TheWheelDoesNothingOverTheBackgroundSidewaysOrBeyondTheRange)
{
    ASSERT_TRUE(MovePointer(*m_input, m_viewer->ClientToScreen(wxPoint(2, 2))));
    ASSERT_TRUE(TurnWheelAtOnce(2));
    ASSERT_TRUE(PointAt(12));
    ASSERT_TRUE(TurnWheelAtOnce(2, true));
    Pump(200);
    EXPECT_EQ(GridOf(m_frame), Filled(9));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 0u);

    // 50 notches on one column: the last state is drawn, clamped at 19, as one step; more at
    // the top change and record nothing.
    const unsigned long before = m_viewer->GetFramesDrawn();
    ASSERT_TRUE(TurnWheelAtOnce(50));
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame)[12] == 19; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_LT(m_viewer->GetFramesDrawn() - before, 50u) << "queued notches are drawn together";
    EXPECT_TRUE(SameImage(CaptureWindow(m_viewer), m_viewer->DrawToImage(FocusFrame::AsOnScreen)));
    ASSERT_TRUE(TurnWheelAtOnce(1));
    Pump(200);
    EXPECT_EQ(GridOf(m_frame)[12], 19);
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 1u);
}

TEST_F(ShapingTest, CtrlRTurnsOnAGermanKeyboardLayoutToo)
{
    if (std::system("setxkbmap -layout de 2>/dev/null") != 0)
        GTEST_SKIP() << "setxkbmap could not switch this X server to a German layout";
    const HeightGrid start = GridOf(m_frame);
    const std::string path = m_folder.Path("mixed.txt").ToStdString();
    WriteBytes(path, HeightText(MIXED_GRID));
    m_frame->LoadHeights(path);
    ASSERT_TRUE(ParkPointer(*m_input, m_frame));
    m_input->Char('R', wxMOD_CONTROL);
    const bool turned = WaitUntil([&] { return GridOf(m_frame) == RotateClockwise(MIXED_GRID); });
    EXPECT_EQ(std::system("setxkbmap -layout us 2>/dev/null"), 0);
    EXPECT_TRUE(turned);
    (void)start;
}
