// The fixture of every test that needs the program's main window.
#pragma once

#include <gtest/gtest.h>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "viewer/viewer.h"

// Opens the real main window with no command-line arguments, shown and painted at its final
// size, and closes it afterwards. A test that needs arguments calls OpenMainWindow itself.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainWindow();
        m_viewer = m_frame->GetViewer();
        ASSERT_GT(m_viewer->GetFramesDrawn(), 0u) << "the main window never drew its first frame";
    }

    void TearDown() override
    {
        if (m_frame != nullptr)
            CloseWindow(m_frame);
    }

    wxTevunFrame* m_frame = nullptr;
    wxTevunViewer* m_viewer = nullptr;
};
