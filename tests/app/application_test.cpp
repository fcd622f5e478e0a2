/*
 * Runs the application's start with an empty command line and checks that a visible main window
 * with a drawing viewer results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "viewer/viewer.h"

TEST(Startup, OnInitShowsTheMainWindowAsTopWindow)
{
    SetCommandLine({});
    wxTevunApp& app = wxGetApp();
    // The qualified call skips virtual dispatch, so this class's own OnInit runs.
    ASSERT_TRUE(app.wxTevunApp::OnInit());

    auto* frame = dynamic_cast<wxTevunFrame*>(app.GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(WaitForNewFrame(frame->GetViewer(), 0));
    CloseWindow(frame);
    app.SetTopWindow(nullptr);
}
