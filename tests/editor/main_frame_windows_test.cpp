// What Windows needs of the main window for the GL view to reach the screen.
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>

#include <gtest/gtest.h>

#include "editor/height_file.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"

namespace
{
class MainFrameWindowsTest : public MainWindowTest
{
};
} // namespace

// A window that paints its children's area, or composites them itself (as a double-buffered
// window does), covers a GL view's frames on Windows: every window above the view clips it out.
TEST_F(MainFrameWindowsTest, NoWindowAboveTheViewPaintsOverIt)
{
    for (wxWindow* window = m_viewer->GetParent(); window != nullptr; window = window->GetParent())
    {
        const auto handle = static_cast<HWND>(window->GetHandle());
        SCOPED_TRACE(window->GetName().ToStdString());
        EXPECT_NE(GetWindowLongPtrW(handle, GWL_STYLE) & WS_CLIPCHILDREN, 0);
        EXPECT_EQ(GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_COMPOSITED, 0);
    }
}

// Every change of the window's size reaches the screen as a presented frame, at the new size.
TEST_F(MainFrameWindowsTest, AResizedViewPresentsAFrame)
{
    for (const wxSize& size : {wxSize(700, 500), wxSize(900, 700)})
    {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        const unsigned long frames = m_viewer->GetFramesDrawn();
        m_frame->SetSize(size);
        EXPECT_TRUE(WaitForNewFrame(m_viewer, frames));
        ASSERT_TRUE(WaitUntilIdle());
        const wxImage drawn = m_viewer->DrawToImage();
        EXPECT_EQ(drawn.GetSize(), m_viewer->GetClientSize());
    }
}

// Wine maps the Unix file system to a drive of its own; saving over a file there works as on any
// other drive.
TEST_F(MainFrameWindowsTest, SavesOverAFileOnWinesUnixDrive)
{
    const UnixDriveFolder folder;
    if (folder.Path().empty())
        GTEST_SKIP() << "only wine maps the Unix file system to a drive";
    const wxString path = folder.Path() + "\\heights.txt";
    WriteBytes(path, OLD_BYTES);
    m_viewer->SetMidHeights();

    m_frame->SaveHeights(path); // an error box would fail the test
    HeightGrid mid{};
    mid.fill(9);
    EXPECT_EQ(ReadBytes(path), FormatHeightFile(mid));
}

// Held by another program for longer than the save waits: the box, and the old file as it was.
TEST_F(MainFrameWindowsTest, SavingOverAFileAnotherProgramHoldsShowsTheErrorAndKeepsIt)
{
    const TempFolder folder;
    const wxString path = folder.Path("heights.txt");
    WriteBytes(path, OLD_BYTES);
    const HeldFile held(path, 10000);

    wxTEST_DIALOG(m_frame->SaveHeights(path), ExpectErrorBox("Error writing " + path + "."));
    EXPECT_EQ(ReadBytes(path), OLD_BYTES);
    EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"}) << "no temporary left";
}
#endif
