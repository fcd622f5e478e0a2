// Shaping the design where it is seen, through real pointer, wheel and key input: the pointed
// column and its tooltip, the sliders that mark their columns, the wheel, flips and turns from
// their keys, and a picture imported as heights. A second keyboard layout, which goes through the
// X server, is in shaping_x11_test.cpp.
#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/slider.h>
#include <wx/stopwatch.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/grid_turns.h"
#include "tests/editor/shaping_fixture.h"
#include "tests/support/dialogs.h"
#include "tests/support/input_burst.h"
#include "viewer/column_geometry.h"
#include "viewer/contrast.h"

TEST_F(ShapingTest, ThePointedColumnIsOutlinedAndNamedWhereverTheViewIsTurned)
{
    EXPECT_EQ(m_viewer->GetPointedCell(), std::nullopt) << "nothing before the pointer moves";
    const wxImage unpointed = m_viewer->DrawToImage();

    ASSERT_TRUE(PointAt(12));
    EXPECT_EQ(ToolTip(), "Column (3, 3): 9");
    EXPECT_GT(OutlinedPixels(), 100) << "the pointed column's outline in the focus colour";
    EXPECT_TRUE(SameImage(m_viewer->DrawToImage(), unpointed)) << "exports never show it";
#ifdef __WXGTK__ // wine shows no GL child window's frames (tests/windows_screen_test.sh)
    EXPECT_TRUE(SameImage(CaptureWindow(m_viewer), m_viewer->DrawToImage(ViewMarks::AsOnScreen)))
        << "the screen shows it";
#endif

    ASSERT_TRUE(PointAt(0));
    EXPECT_EQ(ToolTip(), "Column (1, 1): 9");

    // Turned and tilted, the pointed column is still the one shown under the pointer.
    TurnTo(m_viewer, -60.0f, 30.0f);
    ASSERT_TRUE(PointAt(23));
    EXPECT_EQ(ToolTip(), "Column (5, 4): 9");

    // Over the background and off the view, nothing.
    ASSERT_TRUE(MovePointer(*m_input, m_viewer->ClientToScreen(wxPoint(2, 2))));
    EXPECT_TRUE(WaitUntil([&] { return !m_viewer->GetPointedCell(); }));
    EXPECT_TRUE(WaitUntilIdle());
    EXPECT_EQ(ToolTip(), "");
    ASSERT_TRUE(PointAt(23));
    ASSERT_TRUE(ParkPointer(*m_input, m_frame));
    EXPECT_TRUE(WaitUntil([&] { return !m_viewer->GetPointedCell(); }));
    EXPECT_EQ(OutlinedPixels(), 0);
}

// The theme's focus colour can be as bright as a column's faces (Adwaita's on column (5, 2)):
// the outline stands out by the edge beside it, on the screen alone.
TEST_F(ShapingTest, ThePointedOutlineIsEdgedWhereItMeetsThePicture)
{
    ASSERT_TRUE(PointAt(21));
    const wxImage shown = m_viewer->DrawToImage(ViewMarks::AsOnScreen);
    const wxImage exported = m_viewer->DrawToImage();
    const wxColour focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour background = m_viewer->GetBackgroundColour();
    const OutlineEdges edges =
        EdgesFor(RgbFromBytes(focus.Red(), focus.Green(), focus.Blue()), ColumnColour(4, 1),
                 RgbFromBytes(background.Red(), background.Green(), background.Blue()));
    std::vector<wxColour> edgeColours;
    for (int k = 0; k < edges.count; ++k)
    {
        const Rgb& edge = edges.colours[static_cast<std::size_t>(k)];
        edgeColours.emplace_back(static_cast<unsigned char>(edge.red * 255.0f),
                                 static_cast<unsigned char>(edge.green * 255.0f),
                                 static_cast<unsigned char>(edge.blue * 255.0f));
    }
    ASSERT_FALSE(edgeColours.empty());
    const auto isEdge = [&](int x, int y)
    {
        return std::any_of(edgeColours.begin(), edgeColours.end(),
                           [&](const wxColour& edge) { return PixelIs(shown, x, y, edge, 0); });
    };

    long outline = 0;   // focus-coloured pixels
    long edged = 0;     // edge-coloured pixels beside them that the export does not show
    long bare = 0;      // sides where the focus colour meets the picture with no edge between
    long elsewhere = 0; // pixels that changed and are neither
    for (int y = 4; y < shown.GetHeight() - 4; ++y) // the focus frame aside
        for (int x = 4; x < shown.GetWidth() - 4; ++x)
        {
            if (PixelIs(shown, x, y, focus, 0))
            {
                ++outline;
                for (const wxPoint& side :
                     {wxPoint(x - 1, y), wxPoint(x + 1, y), wxPoint(x, y - 1), wxPoint(x, y + 1)})
                    bare +=
                        PixelIs(shown, side.x, side.y, focus, 0) || isEdge(side.x, side.y) ? 0 : 1;
                continue;
            }
            if (PixelIs(exported, x, y,
                        wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)), 0))
                continue;
            if (isEdge(x, y))
                ++edged;
            else
                ++elsewhere;
        }
    std::printf("outline %ld, edge %ld, bare sides %ld, elsewhere %ld\n", outline, edged, bare,
                elsewhere);
    EXPECT_GT(outline, 100);
    EXPECT_GT(edged, outline / 2) << "an edge on either side of the outline";
    // Wide lines end square across themselves: a few pixels at the lines' ends go without.
    EXPECT_LE(bare * 50, outline) << "sides of the outline that meet the picture directly";
    EXPECT_EQ(elsewhere, 0) << "changed pixels that are neither the outline nor its edge";
}

TEST_F(ShapingTest, APointerRestingWhereTheWindowOpensChangesNoPicture)
{
    const wxRect slider = m_frame->GetSlider(2, 2)->GetScreenRect();
    const wxRect view = m_viewer->GetScreenRect();
    for (const wxPoint& resting :
         {slider.GetPosition() + slider.GetSize() / 2, view.GetPosition() + view.GetSize() / 2})
    {
        ASSERT_TRUE(MovePointer(*m_input, resting));
        CloseWindow(m_frame);
        m_frame = OpenMainWindow();
        m_viewer = m_frame->GetViewer();
        Pump(300);
        EXPECT_EQ(m_viewer->GetPointedCell(), std::nullopt);
        EXPECT_EQ(m_viewer->GetMarkedCell(), std::nullopt);
        EXPECT_EQ(OutlinedPixels(), 0);
    }
    // Once it moves, it points.
    ASSERT_TRUE(PointAt(12));
}

// A notch is the user's act: over a column, it turns that column even where the pointer came in
// with no motion the view saw (a flick, a warp, a tablet).
TEST_F(ShapingTest, ANotchTurnsTheColumnUnderAPointerThatHasNotMoved)
{
    const wxRect view = m_viewer->GetScreenRect();
    ASSERT_TRUE(MovePointer(*m_input, view.GetPosition() + view.GetSize() / 2));
    CloseWindow(m_frame);
    m_frame = OpenMainWindow();
    m_viewer = m_frame->GetViewer();
    Pump(300);
    ASSERT_EQ(m_viewer->GetPointedCell(), std::nullopt) << "the start-up picture is kept";

    ASSERT_TRUE(TurnWheelAtOnce(2));
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame)[12] == 11; }));
    EXPECT_EQ(m_viewer->GetPointedCell(), 12);
}

TEST_F(ShapingTest, NothingIsPointedWhileAButtonIsHeld)
{
    ASSERT_TRUE(PointAt(12));
    ASSERT_TRUE(PressLeft(*m_input));
    EXPECT_TRUE(WaitUntil([&] { return !m_viewer->GetPointedCell(); }));
    ASSERT_TRUE(ReleaseLeft(*m_input));
    EXPECT_TRUE(WaitUntil([&] { return m_viewer->GetPointedCell() == 12; }))
        << "worked out again on release";
}

TEST_F(ShapingTest, ASliderOrItsLabelMarksItsColumn)
{
    for (int cell : {1, 17})
        for (wxWindow* window :
             {static_cast<wxWindow*>(m_frame->GetSlider(cell / GRID_SIZE, cell % GRID_SIZE)),
              m_frame->GetSlider(cell / GRID_SIZE, cell % GRID_SIZE)->GetPrevSibling()})
        {
            const wxRect rect = window->GetScreenRect();
            ASSERT_TRUE(BringPointer(*m_input, rect.GetPosition() + rect.GetSize() / 2));
            EXPECT_TRUE(WaitUntil([&] { return m_viewer->GetMarkedCell() == cell; }))
                << "cell " << cell << ", " << window->GetClassInfo()->GetClassName();
            EXPECT_TRUE(WaitUntilIdle());
            EXPECT_GT(OutlinedPixels(), 100);
        }
    ASSERT_TRUE(ParkPointer(*m_input, m_frame));
    EXPECT_TRUE(WaitUntil([&] { return !m_viewer->GetMarkedCell(); }));
}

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
#ifdef __WXGTK__ // wine shows no GL child window's frames (tests/windows_screen_test.sh)
    EXPECT_TRUE(SameImage(CaptureWindow(m_viewer), m_viewer->DrawToImage(ViewMarks::AsOnScreen)));
#endif
    ASSERT_TRUE(TurnWheelAtOnce(1));
    Pump(200);
    EXPECT_EQ(GridOf(m_frame)[12], 19);
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 1u);
}

// GTK sends the wheel to the window under the pointer; Windows does where its setting "Scroll
// inactive windows when I hover over them" is on (its default), and wine does so always.
TEST_F(ShapingTest, TheWheelTurnsTheColumnUnderThePointerWhileASliderHasTheFocus)
{
    wxSlider* const focused = m_frame->GetSlider(0, 0);
    focused->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == focused; }));
    ASSERT_TRUE(PointAt(12));
    ASSERT_TRUE(TurnWheelAtOnce(2));
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame)[12] == 11; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(focused->GetValue(), 9) << "the focused slider stays";
    EXPECT_EQ(SlidersOf(m_frame)[12], 11);
    EXPECT_EQ(wxWindow::FindFocus(), focused);
}

TEST_F(ShapingTest, FlipsAndTurnsFromTheirKeysAreEachOneStepAndKeepTheView)
{
    const wxString path = m_folder.Path("mixed.txt");
    WriteBytes(path, HeightText(MIXED_GRID));
    m_frame->LoadHeights(path);
    TurnTo(m_viewer, -30.0f, 20.0f);
    const auto steps = [&] { return m_frame->GetHistory().UndoSteps(); };
    const std::size_t start = steps();

    // The view's own letters, on the focused view.
    m_viewer->SetFocus();
    ASSERT_TRUE(ParkPointer(*m_input, m_frame));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == m_viewer; }));
    HeightGrid expected = MIXED_GRID;
    struct Press
    {
        const char* name;
        int key;
        int modifiers;
        HeightGrid (*turn)(const HeightGrid&);
    };
    const std::vector<Press> presses{
        {"H", 'H', wxMOD_NONE, FlipLeftToRight},
        {"V", 'V', wxMOD_NONE, FlipTopToBottom},
        {"Shift+H", 'H', wxMOD_SHIFT, FlipLeftToRight},
        {"Ctrl+R", 'R', wxMOD_CONTROL, RotateClockwise},
        {"Ctrl+Shift+R", 'R', wxMOD_CONTROL | wxMOD_SHIFT, RotateAnticlockwise},
        {"Ctrl+]", ']', wxMOD_CONTROL, RotateClockwise},
        {"Ctrl+[", '[', wxMOD_CONTROL, RotateAnticlockwise},
    };
    // Rotations first so that each press gives a grid unlike the last.
    for (const Press& press : presses)
    {
        expected = press.turn(expected);
        const std::size_t before = steps();
        m_input->Char(press.key, press.modifiers);
        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == expected; })) << press.name;
        ASSERT_TRUE(WaitUntilIdle());
        ExpectShows(m_frame, expected);
        EXPECT_EQ(steps(), before + 1) << press.name;
        EXPECT_TRUE(m_viewer->GetDescription().Contains(
            wxString::Format("Row 1: %d ", static_cast<int>(expected[0]))))
            << press.name;
    }
    EXPECT_EQ(m_viewer->GetRotX(), -30.0f);
    EXPECT_EQ(m_viewer->GetRotZ(), 20.0f);

    // On a slider, H is nothing new; Ctrl+R works wherever the focus is.
    wxSlider* slider = m_frame->GetSlider(0, 0);
    slider->SetFocus();
    ASSERT_TRUE(ParkPointer(*m_input, m_frame));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == slider; }));
    const std::size_t before = steps();
    m_input->Char('H');
    Pump(200);
    EXPECT_EQ(GridOf(m_frame), expected);
    expected = RotateClockwise(expected);
    m_input->Char('R', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == expected; }));
    EXPECT_EQ(steps(), before + 1);
    EXPECT_GT(steps(), start);
}

namespace
{
const wxString IMPORT_FILTER = "Pictures (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|"
                               "*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.PNG;*.JPG;*.JPEG;*.BMP;*.GIF";

// Five grey bands across, black at the left to white at the right; each band 3 pixels wide.
wxImage Bands()
{
    wxImage image(15, 5);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 5; ++y)
        {
            const auto grey = static_cast<unsigned char>(x / 3 * 255 / 4);
            image.SetRGB(x, y, grey, grey, grey);
        }
    return image;
}

// 0, 63, 127, 191, 255 give 0, 4.7, 9.5, 14.2, 19 -> 0, 5, 9, 14, 19 in every row.
HeightGrid BandHeights()
{
    HeightGrid grid{};
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        grid[cell] = std::array<unsigned char, 5>{0, 5, 9, 14, 19}[cell % GRID_SIZE];
    return grid;
}
} // namespace

TEST_F(ShapingTest, ImportHeightsFromPictureFromItsKeyIsOneStep)
{
    const wxString bmp = m_folder.Path("bands.bmp");
    {
        wxFileOutputStream out(bmp);
        wxBMPHandler handler;
        wxImage image = Bands();
        ASSERT_TRUE(handler.SaveFile(&image, out, false));
    }
    ASSERT_TRUE(ParkPointer(*m_input, m_frame));
    wxTEST_DIALOG(
        {
            m_input->Char('I', wxMOD_CONTROL);
            EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == BandHeights(); }));
        },
        ExpectFileDialog("Import Heights from Picture", wxFD_OPEN | wxFD_FILE_MUST_EXIST, bmp,
                         IMPORT_FILTER));
    ASSERT_TRUE(WaitUntilIdle());
    ExpectShows(m_frame, BandHeights());
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 1u);
    EXPECT_TRUE(m_viewer->GetDescription().Contains("Row 5: 0 5 9 14 19."));
}

TEST_F(ShapingTest, ImportRefusesWhatItCannotReadWithOneBoxAndChangesNothing)
{
    const wxString text = m_folder.Path("heights.txt");
    WriteBytes(text, HeightText(MIXED_GRID));
    // A PNG header claiming 20000 x 20000 pixels, and nothing after it.
    const wxString huge = m_folder.Path("huge.png");
    const std::string zeros(3, '\0');
    // 0x4E20 = 20000, big-endian, after two zero bytes.
    const std::string side = zeros.substr(0, 2) + "N ";
    WriteBytes(huge, "\x89PNG\r\n\x1a\n" + zeros + "\x0dIHDR" + side + side + "\x08\x02" + zeros);
    // A GIF cut short in its header.
    const wxString broken = m_folder.Path("broken.gif");
    WriteBytes(broken, "GIF89a\x05");
    for (const wxString& path : {text, huge, broken})
    {
        wxTEST_DIALOG(
            {
                wxCommandEvent command(wxEVT_MENU, ID_IMPORT_PICTURE);
                m_frame->ProcessWindowEvent(command);
            },
            ExpectFileDialog("Import Heights from Picture", wxFD_OPEN | wxFD_FILE_MUST_EXIST, path,
                             IMPORT_FILTER),
            ExpectErrorBox(path + " is not a picture the editor can read."));
        ExpectShows(m_frame, Filled(9));
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 0u);
    }
}

TEST_F(ShapingTest, ImportReadsPngWithAlpha)
{
    // White, half transparent over black: 128 -> 9.5 -> 10.
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 255, 255, 255);
    image.SetAlpha();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetAlpha(x, y, 128);
    const wxString png = m_folder.Path("Half.PNG");
    {
        wxFileOutputStream out(png);
        wxPNGHandler handler;
        ASSERT_TRUE(handler.SaveFile(&image, out, false));
    }
    wxTEST_DIALOG(
        {
            wxCommandEvent command(wxEVT_MENU, ID_IMPORT_PICTURE);
            m_frame->ProcessWindowEvent(command);
        },
        ExpectFileDialog("Import Heights from Picture", wxFD_OPEN | wxFD_FILE_MUST_EXIST, png,
                         IMPORT_FILTER));
    ExpectShows(m_frame, Filled(10));
}

#ifdef __WXGTK3__
namespace
{
// The picture dialog, answered with a file GTK's chooser selects by its own name, as a click
// would (the toolkit's SetPath and GetPath take no name that is not valid UTF-8). The file must
// pass the picture filter as the chooser judges its list: by the name it shows and its content
// type.
class ExpectPictureChosen : public wxExpectModalBase<wxFileDialog, ExpectPictureChosen>
{
public:
    explicit ExpectPictureChosen(std::string path) : m_path(std::move(path)) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Import Heights from Picture");
        EXPECT_EQ(dialog->GetWildcard(), IMPORT_FILTER);
        auto* chooser = GTK_FILE_CHOOSER(dialog->GetHandle());
        GFile* file = g_file_new_for_path(m_path.c_str());
        GFileInfo* info = g_file_query_info(
            file, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME "," G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
            G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
        EXPECT_NE(info, nullptr);
        if (info != nullptr)
        {
            char* uri = g_file_get_uri(file);
            GtkFileFilterInfo shown{};
            shown.contains = static_cast<GtkFileFilterFlags>(
                GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_URI | GTK_FILE_FILTER_DISPLAY_NAME |
                GTK_FILE_FILTER_MIME_TYPE);
            shown.filename = m_path.c_str();
            shown.uri = uri;
            shown.display_name = g_file_info_get_display_name(info);
            shown.mime_type = g_file_info_get_content_type(info);
            GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
            EXPECT_TRUE(filter != nullptr && gtk_file_filter_filter(filter, &shown))
                << shown.display_name << " (" << shown.mime_type << ") is not shown";
            g_free(uri);
            g_object_unref(info);
        }
        g_object_unref(file);

        gtk_file_chooser_set_filename(chooser, m_path.c_str());
        const auto chosen = [&]
        {
            gchar* name = gtk_file_chooser_get_filename(chooser);
            const bool same = name != nullptr && m_path == name;
            g_free(name);
            return same;
        };
        for (wxStopWatch watch; !chosen() && watch.Time() < 3000;)
        {
            wxYield();
            wxMilliSleep(5);
        }
        EXPECT_TRUE(chosen());
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "picture dialog"; }

private:
    std::string m_path;
};
} // namespace

TEST_F(ShapingTest, ImportDialogShowsPicturesWhateverTheirNames)
{
    // An ending in mixed case, and a name that is not valid UTF-8 (GTK shows it with a note
    // after it): the picture filter shows both, and each is chosen and read. The second is the
    // first mirrored, so that each import shows.
    const std::string folder(m_folder.Path("").fn_str());
    const std::vector<std::string> names{"Mixed.Png", "caf\xE9.bmp"};
    for (const std::string& name : names)
    {
        const bool mirrored = name != names.front();
        const std::string raw = folder + name;
        {
            wxFileOutputStream out(wxString(raw.c_str(), *wxConvFileName));
            ASSERT_TRUE(out.IsOk()) << name;
            wxImage image = mirrored ? Bands().Mirror() : Bands();
            if (mirrored)
                ASSERT_TRUE(wxBMPHandler().SaveFile(&image, out, false));
            else
                ASSERT_TRUE(wxPNGHandler().SaveFile(&image, out, false));
        }
        wxTEST_DIALOG(
            {
                wxCommandEvent command(wxEVT_MENU, ID_IMPORT_PICTURE);
                m_frame->ProcessWindowEvent(command);
            },
            ExpectPictureChosen(raw));
        ExpectShows(m_frame, mirrored ? FlipLeftToRight(BandHeights()) : BandHeights());
        std::remove(raw.c_str());
    }
}
#endif
