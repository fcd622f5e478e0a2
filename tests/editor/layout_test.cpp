#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <string>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_test.h"
#include "tests/support/skip.h"
#include "viewer/viewer.h"

namespace
{
// Real pointer input through the X server: the pointer is global, so these tests must not run
// alongside another test on the same display.
class LayoutTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_splitter = dynamic_cast<wxSplitterWindow*>(m_frame->GetViewer()->GetParent());
        ASSERT_NE(m_splitter, nullptr);
        m_panel = m_frame->GetSlider(0, 0)->GetParent();
    }

    // The middle of the sash, on screen.
    wxPoint Sash() const
    {
        const wxPoint origin = m_splitter->GetScreenPosition();
        return {origin.x + m_splitter->GetSashPosition() + m_splitter->GetSashSize() / 2,
                origin.y + m_splitter->GetClientSize().y / 2};
    }

    void DragSashTo(int screenX)
    {
        // Small steps with the toolkit's events let out between them: the splitter follows
        // only motion it sees while the button is held.
        const wxPoint from = Sash();
        MovePointer(m_input, from);
        PressLeft(m_input);
        const int step = screenX > from.x ? 20 : -20;
        for (int x = from.x; (step > 0 ? x < screenX : x > screenX); x += step)
        {
            m_input.MouseMove(wxPoint(x, from.y));
            Pump(15);
        }
        MovePointer(m_input, wxPoint(screenX, from.y));
        ReleaseLeft(m_input);
        WaitUntilIdle();
    }

    // Both panes are shown side by side, each at a usable width.
    void ExpectBothPanes(const std::string& after)
    {
        EXPECT_TRUE(m_splitter->IsSplit()) << after;
        EXPECT_TRUE(m_panel->IsShown()) << after;
        EXPECT_TRUE(m_frame->GetViewer()->IsShown()) << after;
        EXPECT_GE(m_panel->GetSize().x, m_panel->GetBestSize().x)
            << after << ": the sliders' column shows whole";
        EXPECT_GE(m_frame->GetViewer()->GetSize().x, 150) << after << ": the view is usable";
    }

    wxSplitterWindow* m_splitter = nullptr;
    wxWindow* m_panel = nullptr;
    wxUIActionSimulator m_input;
};
} // namespace

TEST_F(LayoutTest, TheSashCannotTakeAPaneAway)
{
    SKIP_ON_WINDOWS("under wine the simulated pointer does not drag the sash (a real one does)");
    const int start = m_splitter->GetSashPosition();
    ExpectBothPanes("at the start");

    DragSashTo(m_frame->GetScreenPosition().x + 1);
    ExpectBothPanes("a drag to the left edge");

    DragSashTo(m_frame->GetScreenRect().GetRight() - 1);
    EXPECT_GT(m_splitter->GetSashPosition(), start) << "the sash did follow the pointer";
    ExpectBothPanes("a drag to the right edge");

    MovePointer(m_input, Sash());
    m_input.MouseDblClick();
    WaitUntilIdle();
    ExpectBothPanes("a double click on the sash");
}

TEST_F(LayoutTest, EverySliderCanBeReachedAndMovedInASmallWindow)
{
    m_frame->SetSize(700, 500);
    WaitUntil([&] { return m_frame->GetSize().x == 700; });
    WaitUntilIdle();
    EXPECT_EQ(m_frame->GetSize().x, 700) << "the window does become narrower";

    // On screen, inside the window's client area and not under the status bar.
    const wxRect client(m_splitter->GetScreenPosition(), m_splitter->GetClientSize());
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        SCOPED_TRACE("slider " + std::to_string(k));
        wxSlider* slider = m_frame->GetSlider(k / GRID_SIZE, k % GRID_SIZE);
        const wxRect rect = slider->GetScreenRect();
        ASSERT_TRUE(client.Contains(rect)) << "the whole slider is in the window";

        // A click three quarters along the track moves it there.
        const int before = slider->GetValue();
        MovePointer(m_input, wxPoint(rect.x + rect.width * 3 / 4, rect.y + rect.height / 2));
        PressLeft(m_input);
        ReleaseLeft(m_input);
        EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() != before; }));
        EXPECT_EQ(GridOf(m_frame)[k], slider->GetValue());
    }
}

TEST_F(LayoutTest, TheSmallestWindowCutsNoSliderOff)
{
    // As a window manager's resize to 10 x 10 asks for: the window stops at its minimum.
    m_frame->SetSize(10, 10);
    WaitUntil([&] { return m_frame->GetSize().x < 700; });
    WaitUntilIdle();
    const wxRect panel(m_panel->GetScreenPosition(), m_panel->GetClientSize());
    const wxRect client(m_splitter->GetScreenPosition(), m_splitter->GetClientSize());
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        SCOPED_TRACE("slider " + std::to_string(k));
        const wxRect rect = m_frame->GetSlider(k / GRID_SIZE, k % GRID_SIZE)->GetScreenRect();
        EXPECT_TRUE(panel.Contains(rect)) << "the whole slider shows in its pane";
        EXPECT_TRUE(client.Contains(rect)) << "and in the window";
    }
    ExpectBothPanes("the smallest window");
}
