// The keyboard layout, which only the X server lets a test switch, with its own tool (setxkbmap).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/grid_turns.h"
#include "tests/editor/shaping_fixture.h"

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
