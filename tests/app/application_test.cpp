#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "viewer/viewer.h"

TEST(Startup, OnInitShowsTheMainWindowAsTopWindow)
{
    SetCommandLine({});
    wxTevunApp& app = wxGetApp();
    ASSERT_TRUE(app.wxTevunApp::OnInit());

    auto* frame = dynamic_cast<wxTevunFrame*>(app.GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(WaitForNewFrame(frame->GetViewer(), 0));
    CloseWindow(frame);
    app.SetTopWindow(nullptr);
}

TEST(Startup, MainWindowHasTitleSizeAndStatusText)
{
    wxTevunFrame* frame = OpenMainWindow();
    EXPECT_EQ(frame->GetTitle(), "Tevun Editor");
    EXPECT_EQ(frame->GetSize(), wxSize(800, 680));
    EXPECT_EQ(frame->GetName(), "frame");
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "TevunEdit 1.0 by Quillmore");
    CloseWindow(frame);
}

TEST(Startup, SplitterHoldsSliderPanelLeftAndViewerRight)
{
    wxTevunFrame* frame = OpenMainWindow();
    auto* splitter = dynamic_cast<wxSplitterWindow*>(frame->FindWindow("splitter"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow1()->GetName(), "panel");
    EXPECT_EQ(splitter->GetWindow2(), frame->GetViewer());
    EXPECT_EQ(frame->GetViewer()->GetName(), "Viewer");
    // The whole slider column shows: the sash sits no further left than the panel's width.
    EXPECT_GE(splitter->GetSashPosition(), splitter->GetWindow1()->GetMinSize().x);
    CloseWindow(frame);
}

TEST(Startup, TwentyFiveLabelledSlidersInGridOrder)
{
    wxTevunFrame* frame = OpenMainWindow();
    wxWindow* panel = frame->FindWindow("panel");
    ASSERT_NE(panel, nullptr);
    auto* sizer = dynamic_cast<wxFlexGridSizer*>(panel->GetSizer());
    ASSERT_NE(sizer, nullptr);
    EXPECT_EQ(sizer->GetCols(), 2);
    ASSERT_EQ(sizer->GetItemCount(), 50u);

    const wxSizerItemList& items = sizer->GetChildren();
    auto item = items.begin();
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        const int row = k / GRID_SIZE;
        const int column = k % GRID_SIZE;
        auto* label = dynamic_cast<wxStaticText*>((*item++)->GetWindow());
        auto* slider = dynamic_cast<wxSlider*>((*item++)->GetWindow());
        ASSERT_NE(label, nullptr);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(label->GetLabel(), wxString::Format("Column (%d, %d): ", row + 1, column + 1));
        EXPECT_EQ(slider, frame->GetSlider(row, column));
        EXPECT_EQ(slider->GetMin(), 0);
        EXPECT_EQ(slider->GetMax(), 19);
        EXPECT_EQ(slider->GetValue(), 9) << "slider " << k << " shows the initial grid";
        EXPECT_EQ(slider->GetSize(), wxSize(120, 20));
    }
    CloseWindow(frame);
}

TEST(Startup, EverySliderShowsWithinTheWindow)
{
    wxTevunFrame* frame = OpenMainWindow();
    const wxRect client(wxPoint(0, 0), frame->GetClientSize());
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            wxSlider* slider = frame->GetSlider(row, column);
            const wxRect onFrame(frame->ScreenToClient(slider->GetScreenPosition()),
                                 slider->GetSize());
            EXPECT_TRUE(client.Contains(onFrame)) << "slider " << row << "," << column;
        }
    CloseWindow(frame);
}
