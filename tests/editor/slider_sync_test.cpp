#include <wx/slider.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/support/main_window_test.h"

namespace
{
const std::array<wxEventType, 9> SCROLL_TYPES{
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};

bool IsScrollType(wxEventType type)
{
    return std::find(SCROLL_TYPES.begin(), SCROLL_TYPES.end(), type) != SCROLL_TYPES.end();
}

// Sits in front of the frame's own handlers and counts the scroll events that get there.
class ScrollCounter : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (IsScrollType(event.GetEventType()))
            ++count;
        return wxEvtHandler::ProcessEvent(event);
    }

    int count = 0;
};

class SliderSyncTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        m_frame->PushEventHandler(&m_counter);
        m_pushed = true;
    }

    void TearDown() override
    {
        if (m_pushed)
            m_frame->PopEventHandler();
        MainWindowTest::TearDown();
    }

    wxSlider* Slider(int k) const { return m_frame->GetSlider(k / GRID_SIZE, k % GRID_SIZE); }

    // A move is drawn at once when no other input waits. Under wine the queue always holds
    // something, so the frame comes as soon as the queue is empty.
    unsigned long FramesOnceDrawn() const
    {
#ifdef __WXMSW__
        EXPECT_TRUE(WaitUntilIdle());
#endif
        return m_viewer->GetFramesDrawn();
    }

    // What a user's move does: the slider takes the new position, then reports it.
    void MoveSlider(int k, int value, wxEventType type)
    {
        wxSlider* slider = Slider(k);
        slider->SetValue(value);
        wxScrollEvent event(type, slider->GetId(), value, wxHORIZONTAL);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }

    ScrollCounter m_counter;
    bool m_pushed = false;
};

} // namespace

TEST_F(SliderSyncTest, EveryScrollTypeFromEverySliderCopiesItIntoItsCellAndRedrawsOnce)
{
    ASSERT_EQ(SlidersOf(m_frame), GridOf(m_frame)) << "sliders start at the grid's heights";
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        const wxEventType type = SCROLL_TYPES[k % SCROLL_TYPES.size()];
        SCOPED_TRACE("slider " + std::to_string(k) + ", scroll type " + std::to_string(type));
        const int value = (k * 7 + 3) % HEIGHT_LEVELS;
        HeightGrid expected = GridOf(m_frame);
        const bool moves = expected[k] != value; // one of the moves lands where the cell was
        expected[k] = static_cast<unsigned char>(value);
        const int scrolls = m_counter.count;
        const unsigned long frames = m_viewer->GetFramesDrawn();

        MoveSlider(k, value, type);

        EXPECT_EQ(m_counter.count, scrolls + 1) << "the event reached the frame";
        EXPECT_EQ(m_viewer->GetHeight(k / GRID_SIZE, k % GRID_SIZE), value);
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(expected))
            << "only the cell of slider k changed";
        EXPECT_EQ(FramesOnceDrawn(), frames + (moves ? 1 : 0))
            << "redrawn at once, exactly once, when the grid changed";
    }
    static_assert(static_cast<std::size_t>(CELL_COUNT) >
                      2 * std::tuple_size_v<decltype(SCROLL_TYPES)>,
                  "each of the nine types is sent at least twice, from different sliders");
}

TEST_F(SliderSyncTest, MovingOneSliderSetsTheWholeGridToTheSliders)
{
    for (int k = 0; k < CELL_COUNT; ++k)
        Slider(k)->SetValue((k * 3) % HEIGHT_LEVELS);
    // The grid goes its own way, as after a file that was rejected part-way.
    m_viewer->SetHeight(0, 0, 17);
    m_viewer->SetHeight(2, 3, 1);
    m_viewer->SetHeight(4, 4, 19);
    m_viewer->SetHeight(3, 0, 25); // not even a slider position
    ASSERT_NE(ShowGrid(GridOf(m_frame)), ShowGrid(SlidersOf(m_frame)));

    const unsigned long frames = m_viewer->GetFramesDrawn();
    MoveSlider(12, 5, wxEVT_SCROLL_THUMBTRACK);

    HeightGrid expected{};
    for (int k = 0; k < CELL_COUNT; ++k)
        expected[k] = static_cast<unsigned char>((k * 3) % HEIGHT_LEVELS);
    expected[12] = 5;
    ExpectShows(m_frame, expected);
    EXPECT_EQ(FramesOnceDrawn(), frames + 1);
}

TEST_F(SliderSyncTest, UpdateSlidersCopiesTheGridWithoutEchoOrRedraw)
{
    HeightGrid grid{};
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        grid[k] = static_cast<unsigned char>((k * 11 + 4) % HEIGHT_LEVELS);
        m_viewer->SetHeight(k / GRID_SIZE, k % GRID_SIZE, grid[k]);
    }
    const unsigned long frames = m_viewer->GetFramesDrawn();

    m_frame->UpdateSliders();
    // Render is synchronous, so a redraw by UpdateSliders would already show here. (The first
    // change of a slider's position also makes GTK repaint the window once, later on.)
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames) << "setting the sliders does not redraw";
    // Anything the toolkit would send later on has had its chance: a whole paint after this.
    ASSERT_TRUE(WaitForPaintCycle(m_frame));

    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(grid)) << "slider k shows cell (k / 5, k % 5)";
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(grid)) << "nothing was written back";
    EXPECT_EQ(m_counter.count, 0) << "setting the sliders sends no scroll event";

    // Again, now that the two agree: still nothing happens.
    const unsigned long settled = m_viewer->GetFramesDrawn();
    m_frame->UpdateSliders();
    ASSERT_TRUE(WaitForPaintCycle(m_frame));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(grid));
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(grid));
    EXPECT_EQ(m_counter.count, 0);
    EXPECT_EQ(m_viewer->GetFramesDrawn(), settled);
}

TEST_F(SliderSyncTest, AllTwentyFiveSlidersAreDrawnInTheirRows)
{
    wxWindow* panel = Slider(0)->GetParent();
    const wxColour background = panel->GetBackgroundColour();
    // Once painted, every slider's row holds something besides the panel's background.
    wxImage shown;
    const auto everySliderDrawn = [&]
    {
        shown = CaptureWindow(panel);
        for (int k = 0; k < CELL_COUNT; ++k)
        {
            const wxRect rect = Slider(k)->GetRect().Intersect(wxRect(shown.GetSize()));
            bool drawn = false;
            for (int y = rect.y; y <= rect.GetBottom() && !drawn; ++y)
                for (int x = rect.x; x <= rect.GetRight() && !drawn; ++x)
                    drawn = !PixelIs(shown, x, y, background, 8);
            if (!drawn)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(everySliderDrawn)) << "some slider was never drawn";
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        SCOPED_TRACE("slider " + std::to_string(k));
        const wxRect rect = Slider(k)->GetRect();
        ASSERT_EQ(rect.GetSize(), wxSize(120, 20));
        ASSERT_TRUE(wxRect(shown.GetSize()).Contains(rect)) << "the whole row fits in the panel";

        auto drawn = [&](int x, int y) { return !PixelIs(shown, x, y, background, 8); };
        // The trough: a row of drawn pixels across most of the slider's width.
        int widestRun = 0;
        for (int y = rect.y; y <= rect.GetBottom(); ++y)
            for (int x = rect.x, run = 0; x <= rect.GetRight(); ++x)
            {
                run = drawn(x, y) ? run + 1 : 0;
                widestRun = std::max(widestRun, run);
            }
        EXPECT_GE(widestRun, rect.width * 3 / 4) << "a trough across the slider";

        // The knob: the only place where the drawing is taller than the thin trough. At 9 of
        // 0..19 it sits near the middle.
        int knobLeft = -1;
        int knobRight = -1;
        for (int x = rect.x; x <= rect.GetRight(); ++x)
        {
            int tall = 0;
            for (int y = rect.y; y <= rect.GetBottom(); ++y)
                tall += drawn(x, y) ? 1 : 0;
            if (tall >= 10)
            {
                knobLeft = knobLeft < 0 ? x : knobLeft;
                knobRight = x;
            }
        }
        ASSERT_GE(knobLeft, 0) << "no knob drawn";
        EXPECT_GE(knobRight - knobLeft + 1, 8) << "knob width";
        const int knobCentre = (knobLeft + knobRight) / 2 - rect.x;
        EXPECT_GT(knobCentre, rect.width * 3 / 10);
        EXPECT_LT(knobCentre, rect.width * 7 / 10);
    }
}
