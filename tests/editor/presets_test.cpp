#include <wx/slider.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "tests/support/dialogs.h"
#include "tests/support/grids.h"
#include "tests/support/main_window_test.h"

namespace
{
constexpr unsigned SEED = 20240611;

// What the Random preset must give right after std::srand(SEED): one rand() per cell, row-major.
HeightGrid RandomFromSeed()
{
    std::srand(SEED);
    HeightGrid grid{};
    std::generate(grid.begin(), grid.end(),
                  [] { return static_cast<unsigned char>(std::rand() % 20); });
    return grid;
}

// The smallest rectangle holding every pixel of `colour`; empty when there is none.
wxRect ColourBox(const wxImage& image, const wxColour& colour)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (PixelIs(image, x, y, colour, 2))
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// The flat face colours of two cells, as the view paints them.
const wxColour TOP_LEFT_CELL(0, 178, 0);       // (0, 0)
const wxColour ROW1_COLUMN2_CELL(124, 89, 22); // (1, 2)

class PresetsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        m_toolBar = m_frame->GetToolBar();
    }

    // A click on a tool, as the toolkit reports it: a tool event from the toolbar, which
    // travels up to the frame.
    void ClickTool(int id) { m_toolBar->OnLeftClick(id, false); }

    void TurnTheView()
    {
        SendMouse(m_viewer, wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
        SendMouse(m_viewer, wxEVT_MOTION, wxPoint(140, 70), true);
        SendMouse(m_viewer, wxEVT_MOTION, wxPoint(180, 40), true);
        SendMouse(m_viewer, wxEVT_LEFT_UP, wxPoint(180, 40), false);
    }

    // Grid and sliders agreeing on something that no preset produces.
    void Scramble()
    {
        for (int k = 0; k < CELL_COUNT; ++k)
            m_viewer->SetHeight(k / GRID_SIZE, k % GRID_SIZE,
                                static_cast<unsigned char>((k * 3 + 1) % 20));
        m_frame->UpdateSliders();
    }

    // What the view draws now.
    wxImage Shown() { return CaptureView(m_viewer); }

    // Where a cell's colour shows, once it shows somewhere other than `before`.
    wxRect BoxOnceMoved(const wxColour& colour, const wxRect& before)
    {
        wxRect box;
        WaitUntil([&] { return (box = ColourBox(Shown(), colour)) != before; });
        return box;
    }

    wxToolBar* m_toolBar = nullptr;
};
} // namespace

TEST_F(PresetsTest, ToolClicksSetGridAndSlidersRedrawAndKeepTheView)
{
    TurnTheView();
    const float rotX = m_viewer->GetRotX();
    const float rotZ = m_viewer->GetRotZ();
    ASSERT_NE(rotX, 0.0f);
    ASSERT_NE(rotZ, 0.0f);

    struct Case
    {
        int toolId;
        const char* name;
        HeightGrid expected;
    };
    const std::array<Case, 4> cases{{{ID_MAX_HEIGHTS, "Max", Filled(19)},
                                     {ID_MID_HEIGHTS, "Mid", Filled(9)},
                                     {ID_MIN_HEIGHTS, "Min", Filled(0)},
                                     {ID_RANDOM_HEIGHTS, "Random", RandomFromSeed()}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scramble();
        for (int time = 1; time <= 2; ++time)
        {
            SCOPED_TRACE("application " + std::to_string(time));
            std::srand(SEED);
            const unsigned long frames = m_viewer->GetFramesDrawn();

            ClickTool(c.toolId);

            EXPECT_EQ(m_viewer->GetFramesDrawn(), frames + 1) << "redrawn once, at once";
            ExpectShows(m_frame, c.expected);
            EXPECT_EQ(m_viewer->GetRotX(), rotX);
            EXPECT_EQ(m_viewer->GetRotZ(), rotZ);
        }
    }
}

TEST_F(PresetsTest, RandomDrawsOnFromTheGeneratorWithoutReseeding)
{
    std::srand(SEED);
    std::array<HeightGrid, 2> expected{};
    for (HeightGrid& grid : expected)
        std::generate(grid.begin(), grid.end(),
                      [] { return static_cast<unsigned char>(std::rand() % 20); });

    std::srand(SEED);
    for (const HeightGrid& grid : expected)
    {
        ClickTool(ID_RANDOM_HEIGHTS);
        ExpectShows(m_frame, grid);
    }
}

TEST_F(PresetsTest, FileToolsOpenTheirDialogsAndLeaveTheGridAlone)
{
    Scramble();
    const HeightGrid before = GridOf(m_frame);
    const unsigned long frames = m_viewer->GetFramesDrawn();
    {
        wxTEST_DIALOG(ClickTool(wxID_OPEN), ExpectFileDialog("Open Height File", wxFD_OPEN, ""));
    }
    {
        wxTEST_DIALOG(ClickTool(wxID_SAVE), ExpectFileDialog("Save Height File", wxFD_SAVE, ""));
    }
    ExpectShows(m_frame, before);
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames);
}

TEST_F(PresetsTest, ViewShowsTheNewHeights)
{
    // Seen from straight above, a taller column comes nearer: its top is drawn larger and
    // further out from the centre.
    ASSERT_EQ(m_frame->GetSize(), wxSize(800, 680));
    const wxRect mid = ColourBox(Shown(), TOP_LEFT_CELL);
    ClickTool(ID_MIN_HEIGHTS);
    const wxRect low = BoxOnceMoved(TOP_LEFT_CELL, mid);
    ClickTool(ID_MAX_HEIGHTS);
    const wxRect high = BoxOnceMoved(TOP_LEFT_CELL, low);

    ASSERT_FALSE(mid.IsEmpty());
    ASSERT_FALSE(low.IsEmpty());
    ASSERT_FALSE(high.IsEmpty());
    EXPECT_LT(low.width, mid.width);
    EXPECT_GT(high.width, low.width * 13 / 10);
    EXPECT_GT(high.height, low.height * 13 / 10);
    EXPECT_LT(high.x, low.x);
    EXPECT_LT(high.y, low.y);
}

namespace
{
// Real pointer and keyboard through the X server. The pointer is global, so these tests must
// not run alongside another test on the same display.
class RealInputTest : public PresetsTest
{
protected:
    // The tool's button on screen. The toolkit offers no rectangle for a tool, so ask the native
    // toolbar, whose items stand in the order the tools were added.
    wxRect ToolOnScreen(int id) const
    {
        const int pos = m_toolBar->GetToolPos(id);
#ifdef __WXMSW__
        RECT item{};
        EXPECT_TRUE(::SendMessage(static_cast<HWND>(m_toolBar->GetHandle()), TB_GETITEMRECT,
                                  static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(&item)));
        return {m_toolBar->ClientToScreen(wxPoint(item.left, item.top)),
                wxSize(item.right - item.left, item.bottom - item.top)};
#else
        auto* box = static_cast<GtkWidget*>(m_toolBar->GetHandle());
        GtkWidget* bar = GTK_IS_TOOLBAR(box) ? box : gtk_bin_get_child(GTK_BIN(box));
        GtkWidget* item = GTK_WIDGET(gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), pos));
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(item, box, 0, 0, &x, &y);
        // Make sure it is the right button: GTK's tool button carries the tool's label.
        EXPECT_TRUE(GTK_IS_TOOL_BUTTON(item));
        const gchar* label = gtk_tool_button_get_label(GTK_TOOL_BUTTON(item));
        EXPECT_EQ(wxString::FromUTF8(label ? label : ""), m_toolBar->FindById(id)->GetLabel());
        return {
            m_toolBar->ClientToScreen(wxPoint(x, y)),
            wxSize(gtk_widget_get_allocated_width(item), gtk_widget_get_allocated_height(item))};
#endif
    }

    // Somewhere on screen away from the tools and the view, so that no tooltip or hover
    // highlight shows in a capture.
    void ParkPointer()
    {
        ASSERT_TRUE(
            MovePointer(m_input, m_frame->GetScreenRect().GetBottomLeft() + wxPoint(5, -5)));
    }

    wxUIActionSimulator m_input;
};
} // namespace

TEST_F(RealInputTest, ClickOnMaxToolRaisesEveryColumn)
{
    ClickTool(ID_MIN_HEIGHTS);
    ParkPointer();
    const wxRect low = ColourBox(Shown(), TOP_LEFT_CELL);
    const unsigned long frames = m_viewer->GetFramesDrawn();

    const wxRect tool = ToolOnScreen(ID_MAX_HEIGHTS);
    ASSERT_TRUE(MovePointer(m_input, tool.GetPosition() + tool.GetSize() / 2));
    m_input.MouseClick();
    ASSERT_TRUE(WaitUntil([&] { return GridOf(m_frame) == Filled(19); }));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(Filled(19)));
    EXPECT_GT(m_viewer->GetFramesDrawn(), frames);

    ParkPointer();
    const wxRect high = BoxOnceMoved(TOP_LEFT_CELL, low);
    ASSERT_FALSE(low.IsEmpty());
    EXPECT_GT(high.width, low.width * 13 / 10) << "the columns came nearer";
}

TEST_F(RealInputTest, DraggingAndKeyingASliderMovesItsColumn)
{
    ClickTool(ID_MIN_HEIGHTS);
    ParkPointer();
    const wxImage before = Shown();
    const wxRect low = ColourBox(before, ROW1_COLUMN2_CELL);
    const unsigned long frames = m_viewer->GetFramesDrawn();

    // Slider 7 stands at 0, so its knob is at the left end of the trough.
    wxSlider* slider = m_frame->GetSlider(1, 2);
    const wxRect track = slider->GetScreenRect();
#ifdef __WXMSW__
    const wxPoint knob = KnobOnScreen(slider);
#else
    const wxPoint knob(track.x + 12, track.y + track.height / 2);
#endif
    ASSERT_TRUE(MovePointer(m_input, knob));
    ASSERT_TRUE(PressLeft(m_input));
    for (int x = knob.x; x <= track.GetRight() + 20; x += 10)
        ASSERT_TRUE(MovePointer(m_input, wxPoint(x, knob.y)));
    ASSERT_TRUE(ReleaseLeft(m_input));
    ASSERT_TRUE(WaitUntil([&] { return slider->GetValue() == 19; }));

    HeightGrid expected = Filled(0);
    expected[7] = 19;
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == expected; }));
    ExpectShows(m_frame, expected);
    EXPECT_GT(m_viewer->GetFramesDrawn(), frames + 1) << "redrawn along the drag";

    ParkPointer();
    const wxRect high = BoxOnceMoved(ROW1_COLUMN2_CELL, low);
    const wxImage after = Shown();
    ASSERT_FALSE(low.IsEmpty());
    EXPECT_GT(high.width, low.width * 13 / 10) << "column (1, 2) came nearer";
    EXPECT_EQ(ColourBox(after, TOP_LEFT_CELL), ColourBox(before, TOP_LEFT_CELL))
        << "column (0, 0) stayed as it was";

    // The slider has the focus from the click; keys go where the pointer is.
    ASSERT_TRUE(MovePointer(m_input, track.GetPosition() + track.GetSize() / 2));
    m_input.Char(WXK_LEFT);
    m_input.Char(WXK_LEFT);
    ASSERT_TRUE(WaitUntil([&] { return slider->GetValue() == 17; }));
    expected[7] = 17;
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == expected; }));
    ExpectShows(m_frame, expected);
}
