// The main window as it opens: title, size, status text, and the layout of sliders and view.
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>

#include "tests/support/main_window_test.h"

namespace
{
class MainFrameTest : public MainWindowTest
{
};
} // namespace

TEST_F(MainFrameTest, MainWindowHasTitleSizeAndStatusText)
{
    EXPECT_EQ(m_frame->GetTitle(), "Tevun Editor");
    EXPECT_EQ(m_frame->GetSize(), wxSize(800, 680));
    EXPECT_EQ(m_frame->GetName(), "frame");
    ASSERT_NE(m_frame->GetStatusBar(), nullptr);
    EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "TevunEdit 1.0 by Quillmore");
}

TEST_F(MainFrameTest, SplitterHoldsSliderPanelLeftAndViewerRight)
{
    auto* splitter = dynamic_cast<wxSplitterWindow*>(m_frame->FindWindow("splitter"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow1()->GetName(), "panel");
    EXPECT_EQ(splitter->GetWindow2(), m_frame->GetViewer());
    EXPECT_EQ(m_frame->GetViewer()->GetName(), "Viewer");
    // The whole slider column shows: the sash sits no further left than the panel's width.
    EXPECT_GE(splitter->GetSashPosition(), splitter->GetWindow1()->GetMinSize().x);
}

TEST_F(MainFrameTest, TwentyFiveLabelledSlidersInGridOrder)
{
    wxWindow* panel = m_frame->FindWindow("panel");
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
        EXPECT_EQ(slider, m_frame->GetSlider(row, column));
        EXPECT_EQ(slider->GetMin(), 0);
        EXPECT_EQ(slider->GetMax(), 19);
        EXPECT_EQ(slider->GetValue(), 9) << "slider " << k << " shows the initial grid";
        EXPECT_EQ(slider->GetSize(), wxSize(120, 20));
    }
}

TEST_F(MainFrameTest, EverySliderShowsWithinTheWindow)
{
    const wxRect client(wxPoint(0, 0), m_frame->GetClientSize());
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            wxSlider* slider = m_frame->GetSlider(row, column);
            const wxRect onFrame(m_frame->ScreenToClient(slider->GetScreenPosition()),
                                 slider->GetSize());
            EXPECT_TRUE(client.Contains(onFrame)) << "slider " << row << "," << column;
        }
}

// The Random tool draws on from a generator the window seeded with the time it was built at.
TEST(MainFrameSeed, ConstructorSeedsTheGeneratorWithTheCurrentTime)
{
    std::srand(12345); // a seed the clock never shows: only a reseed gets away from it
    const std::time_t before = std::time(nullptr);
    wxTevunFrame* frame = OpenMainWindow();
    const std::time_t after = std::time(nullptr);
    std::array<int, 8> drawn{};
    for (int& value : drawn)
        value = std::rand();
    CloseWindow(frame);

    // The construction may straddle a change of second: any second it took is the seed.
    bool matched = false;
    for (std::time_t seconds = before; seconds <= after && !matched; ++seconds)
    {
        std::srand(static_cast<unsigned>(seconds));
        matched =
            std::all_of(drawn.begin(), drawn.end(), [](int value) { return value == std::rand(); });
    }
    EXPECT_TRUE(matched) << "rand() after the window opened does not follow srand(time) for any "
                         << "second from " << before << " to " << after;
}
