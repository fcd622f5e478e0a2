// The view's menu, copy and paste, and the export dialogs, through real input.
#include <wx/clipbrd.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/clipboard_text.h"
#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"
#include "tests/support/skip.h"

namespace
{
// The one message for every refused paste, whether the clipboard holds wrong text, too much text,
// an image or nothing.
const char* const NOT_HEIGHTS = "The clipboard does not hold 25 heights from 0 to 19.";

// Runs `action` once, from inside whatever event loop runs then: a popup menu's own included.
class Later : public wxTimer
{
public:
    // The action runs when the timer fires in the event loop, so whatever it captures by reference
    // must still exist then. StartOnce can arm the same object again.
    explicit Later(std::function<void()> action) : m_action(std::move(action)) {}
    void Notify() override { m_action(); }

private:
    std::function<void()> m_action;
};

// Takes ownership of `data`; null empties the clipboard. The pointer is released only in the call
// that hands it over, so a clipboard that cannot be opened, where the assertion returns early,
// does not leak it.
void PutOnClipboard(wxDataObject* data)
{
    std::unique_ptr<wxDataObject> owned(data); // until the clipboard takes it
    wxClipboardLocker clipboard;
    ASSERT_TRUE(!!clipboard);
    // Chooses the clipboard that Ctrl+C and Ctrl+V use, not the X11 selection that follows marked
    // text.
    wxTheClipboard->UsePrimarySelection(false);
    if (owned == nullptr)
        wxTheClipboard->Clear();
    else
        wxTheClipboard->SetData(owned.release());
}

// Gives an empty string both when the clipboard cannot be opened and when it holds no text. Tests
// that wait for a copy call it repeatedly, so a clipboard that is busy for a moment is simply
// asked again.
std::string ClipboardText()
{
    wxClipboardLocker clipboard;
    wxTextDataObject text;
    if (!clipboard || !wxTheClipboard->GetData(text))
        return {};
    return {text.GetText().utf8_str().data()};
}

// Starts each test from MIXED_GRID, loaded from a file. Tests give the focus with FocusOn, then
// send real keys with Press; RunTool goes straight to the frame where the keyboard is not the
// point.
class ExportCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // Goes first, because the loading below already uses m_frame.
        MainWindowTest::SetUp();
        WriteBytes(m_folder.Path("grid.txt"), HeightText(MIXED_GRID));
        m_frame->LoadHeights(m_folder.Path("grid.txt"));
        ASSERT_EQ(GridOf(m_frame), MIXED_GRID);
    }

    // Gives the focus to a slider or to the view, with the pointer over the window, since keys
    // go to the window under it.
    void FocusOn(wxWindow* window)
    {
        window->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window; }));
        ParkPointer(m_input, m_frame);
    }

    // Sends the key to whatever has the focus, so FocusOn comes first. Idle does not mean that a
    // clipboard exchange is over; tests that need its result wait for that themselves.
    void Press(int key, int modifiers = wxMOD_NONE)
    {
        m_input.Char(key, modifiers);
        WaitUntilIdle();
    }

    // Ctrl+V, and the wait for its answer: the clipboard's owner may be another program.
    void PasteByKey()
    {
        Press('V', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return !m_frame->IsPasteWaiting(); }));
    }

    // A toolbar tool, as its click sends it.
    void RunTool(int id)
    {
        // The handler runs inside ProcessWindowEvent, so a modal dialog it opens is shown and
        // answered before RunTool returns.
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    // The two kinds of focus a shortcut must work from: a slider, which handles some keys itself,
    // and the view.
    std::vector<wxWindow*> Focuses() { return {m_frame->GetSlider(1, 3), m_viewer}; }

    wxUIActionSimulator m_input;
    TempFolder m_folder;
};
} // namespace

TEST_F(ExportCommandsTest, ViewMenuHoldsItsItemsInOrder)
{
    wxMenu menu;
    // Fills a bare menu without opening it. Other tests choose items by counting presses of Down,
    // so a change of order here means new counts there.
    wxTevunFrame::FillViewMenu(menu);
    const std::vector<std::pair<int, wxString>> expected{
        {ID_COPY_HEIGHTS, "Copy Heights\tCtrl+C"},
        {ID_PASTE_HEIGHTS, "Paste Heights\tCtrl+V"},
        {ID_IMPORT_PICTURE, "Import Heights from Picture...\tCtrl+I"},
        {wxID_SEPARATOR, ""},
        {ID_EXPORT_PICTURE, "Export Picture...\tCtrl+E"},
        {ID_EXPORT_MESH, "Export Mesh...\tCtrl+Shift+E"},
        {wxID_SEPARATOR, ""},
        {ID_RESET_VIEW, "Reset View\tHome"},
        {ID_MAX_HEIGHTS_COMMAND, "Max Heights\tCtrl+1"},
        {ID_MID_HEIGHTS, "Mid Heights\tCtrl+2"},
        {ID_MIN_HEIGHTS, "Min Heights\tCtrl+3"},
        {ID_RANDOM_HEIGHTS, "Randomize Heights\tCtrl+4"},
        {wxID_SEPARATOR, ""},
        {ID_FLIP_LEFT_TO_RIGHT, "Flip Left to Right\tH"},
        {ID_FLIP_TOP_TO_BOTTOM, "Flip Top to Bottom\tV"},
        {ID_ROTATE_CLOCKWISE, "Rotate Clockwise\tCtrl+R"},
        {ID_ROTATE_ANTICLOCKWISE, "Rotate Anticlockwise\tCtrl+Shift+R"}};
    // Must hold before the loop, which asks the menu for an item at each expected position.
    ASSERT_EQ(menu.GetMenuItemCount(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
    {
        const wxMenuItem* item = menu.FindItemByPosition(k);
        EXPECT_EQ(item->IsSeparator() ? wxID_SEPARATOR : item->GetId(), expected[k].first) << k;
        if (!item->IsSeparator())
        {
            EXPECT_EQ(item->GetItemLabel(), expected[k].second);
        }
    }
}

TEST_F(ExportCommandsTest, RightClickOpensTheMenuWithoutTurningTheView)
{
    // Angles other than zero, so that a right click that turned or reset the view would show in
    // the checks at the end.
    TurnTo(m_viewer, -30.0f, 20.0f);
    const wxRect rect = m_viewer->GetScreenRect();
    MovePointer(m_input, rect.GetPosition() + rect.GetSize() / 2);
    // The menu's first item, chosen from the keyboard once the menu is open.
    Later choose(
        [this]
        {
            m_input.Char(WXK_DOWN);
            m_input.Char(WXK_RETURN);
        });
    // Text that Copy Heights cannot produce, so the wait below ends only if the menu item really
    // ran.
    PutOnClipboard(new wxTextDataObject("not heights"));
    // Armed before the click, because the open menu may run its own event loop and hold up the
    // code after it; the timer still fires inside that loop.
    choose.StartOnce(500);
    m_input.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == FormatCopiedHeights(MIXED_GRID); }))
        << "Copy Heights ran from the menu";
    EXPECT_EQ(m_viewer->GetRotX(), -30.0f);
    EXPECT_EQ(m_viewer->GetRotZ(), 20.0f);
}

// The simulator names the context-menu key WXK_WINDOWS_MENU on MSW, where WXK_MENU does not open
// the menu (measured under wine).
#ifdef __WINDOWS__
constexpr wxKeyCode MENU_KEY = WXK_WINDOWS_MENU;
#else
constexpr wxKeyCode MENU_KEY = WXK_MENU;
#endif

TEST_F(ExportCommandsTest, ShiftF10AndTheMenuKeyOpenTheMenuFromTheKeyboard)
{
    for (const auto& [key, modifiers] :
         {std::pair{WXK_F10, wxMOD_SHIFT}, std::pair{MENU_KEY, wxMOD_NONE}})
    {
        SCOPED_TRACE(key == MENU_KEY ? "Menu" : "Shift+F10");
        // Done anew for each key, since the round before left both angles at zero and Reset View
        // would have nothing to change.
        TurnTo(m_viewer, -30.0f, 20.0f);
        FocusOn(m_viewer);
        // Reset View, the eighth item, by the keyboard alone.
        Later choose(
            [this]
            {
                // Down passes over separators, so six presses go through Copy, Paste, Import,
                // Export Picture and Export Mesh to Reset View.
                for (int k = 0; k < 6; ++k)
                    m_input.Char(WXK_DOWN);
                m_input.Char(WXK_RETURN);
            });
        choose.StartOnce(500);
        m_input.Char(key, modifiers);
        EXPECT_TRUE(
            WaitUntil([&] { return m_viewer->GetRotX() == 0.0f && m_viewer->GetRotZ() == 0.0f; }));
        // A miscount that landed on one of the height presets next to Reset View would show here.
        EXPECT_EQ(GridOf(m_frame), MIXED_GRID);
    }

    // The menu gave Home to no one else: a focused slider still takes it.
    wxSlider* slider = m_frame->GetSlider(0, 2);
    FocusOn(slider);
    // Turned away from zero again: if Home still ran Reset View, the angle checked below would
    // change as well as the slider.
    TurnTo(m_viewer, -10.0f, 5.0f);
    Press(WXK_HOME);
    EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() == 0; }));
    EXPECT_EQ(m_viewer->GetRotX(), -10.0f);
}

TEST_F(ExportCommandsTest, TheMenuDoesNotOpenWhileAButtonIsHeldOnTheView)
{
    int opened = 0;
    // Counts openings as the view reports them; Skip lets the usual handling of the event go on.
    const auto countMenu = [&](wxMenuEvent& event)
    {
        ++opened;
        event.Skip();
    };
    m_viewer->Bind(wxEVT_MENU_OPEN, countMenu);
    // A menu that opens all the same is closed without a choice.
    Later close([this] { m_input.Char(WXK_ESCAPE); });
    FocusOn(m_viewer);
    // The grid, the undo steps and the clipboard are compared at the end, so a command that ran
    // without a counted opening is noticed too.
    const std::size_t steps = m_frame->GetHistory().UndoSteps();
    PutOnClipboard(new wxTextDataObject("not heights"));

    const struct
    {
        const char* what;
        std::function<void()> ask;
    } asks[] = {
        {"Shift+F10", [this] { m_input.Char(WXK_F10, wxMOD_SHIFT); }},
        {"the Menu key", [this] { m_input.Char(MENU_KEY); }},
        {"a right click", [this] { m_input.MouseClick(wxMOUSE_BTN_RIGHT); }},
    };
    for (const auto& ask : asks)
    {
        SCOPED_TRACE(ask.what);
        // The button stays down while the menu is asked for, and each round releases it before the
        // next begins.
        ASSERT_TRUE(PressLeft(m_input));
        // Closes a menu that opens against expectation; without it the open menu could hold the
        // test up for good.
        close.StartOnce(1000);
        ask.ask();
        EXPECT_TRUE(WaitUntilIdle());
        EXPECT_EQ(opened, 0) << "the menu opened under the held button";
        EXPECT_TRUE(ReleaseLeft(m_input));
        // Stopped once the round is over, so that an Escape still pending is not sent during the
        // next one.
        close.Stop();
        EXPECT_TRUE(WaitUntilIdle());
    }
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(MIXED_GRID));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps);
    EXPECT_EQ(ClipboardText(), "not heights") << "Copy Heights ran";

    // Released, the keys open it again.
    close.StartOnce(500);
    m_input.Char(WXK_F10, wxMOD_SHIFT);
    // Shows that the keys do reach the view, so the zero counts above come from the held button.
    // The timer's Escape closes this menu without a choice.
    EXPECT_TRUE(WaitUntil([&] { return opened == 1; }));
    EXPECT_TRUE(WaitUntilIdle());
    // The handler refers to the local `opened`, so it is taken off before that goes out of scope.
    m_viewer->Unbind(wxEVT_MENU_OPEN, countMenu);
}

TEST_F(ExportCommandsTest, TheMenusPresetsDoWhatTheirToolsDo)
{
    struct Case
    {
        const char* item;
        int downs; // from the menu's top, separators not counted
        HeightGrid expected;
    };
    // Reset View takes six presses of Down, so the presets after it take 7, 8 and 9. Each preset
    // gives a grid unlike the one before, so every case has a change to see.
    const std::array<Case, 3> cases{{{"Max Heights", 7, Filled(19)},
                                     {"Mid Heights", 8, Filled(9)},
                                     {"Min Heights", 9, Filled(0)}}};
    FocusOn(m_viewer);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        // Read again for each case, as the case before has added a step of its own.
        const std::size_t steps = m_frame->GetHistory().UndoSteps();
        Later choose(
            [this, downs = c.downs]
            {
                for (int k = 0; k < downs; ++k)
                    m_input.Char(WXK_DOWN);
                m_input.Char(WXK_RETURN);
            });
        choose.StartOnce(500);
        // Opens the menu by keyboard, with the highlight starting above the first item, so that
        // the first Down lands on it.
        m_input.Char(WXK_F10, wxMOD_SHIFT);
        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == c.expected; }));
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 1);
    }
}

TEST_F(ExportCommandsTest, CopyThenPasteWithEitherFocusIsOneUndoStep)
{
    for (wxWindow* focus : Focuses())
    {
        SCOPED_TRACE(focus == m_viewer ? "view focused" : "slider focused");
        FocusOn(focus);
        // Replaces what the round before copied, which would otherwise pass for this round's copy.
        PutOnClipboard(new wxTextDataObject("not heights"));
        Press('C', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == FormatCopiedHeights(MIXED_GRID); }));

        // Sets the heights to zero so that the paste has something to change. The undo steps are
        // counted after it, so the one step more belongs to the paste alone.
        RunTool(ID_MIN_HEIGHTS);
        const std::size_t steps = m_frame->GetHistory().UndoSteps();
        const unsigned long frames = m_viewer->GetFramesDrawn();
        Press('V', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == MIXED_GRID; }));
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(MIXED_GRID));
        EXPECT_GT(m_viewer->GetFramesDrawn(), frames) << "the view follows";
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 1);
        Press('Z', wxMOD_CONTROL);
        // Undo goes back to the zeros of Min Heights; two cells far apart stand for the grid.
        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame)[0] == 0 && GridOf(m_frame)[17] == 0; }))
            << "one undo takes the whole paste back";
        // Redo also brings MIXED_GRID back, which the next focus's round expects to copy.
        Press('Y', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == MIXED_GRID; }));
    }
}

TEST_F(ExportCommandsTest, PasteTakesEachFormAndRefusesTheRest)
{
    FocusOn(m_frame->GetSlider(4, 4));
    const std::string block = FormatCopiedHeights(MIXED_GRID);
    // Made from the copied block by turning its tabs into commas, so the CSV case holds the same
    // heights.
    std::string csv = block;
    for (char& c : csv)
        c = c == '\t' ? ',' : c;
    const HeightGrid nines = []
    {
        HeightGrid g{};
        g.fill(9);
        return g;
    }();
    // The semicolon case has spaces after the separators in one row and before them in another,
    // and one row with a separator at its end. All of these must give the same nines.
    const struct
    {
        const char* name;
        std::string text;
        HeightGrid heights;
    } accepted[] = {
        {"what Copy writes", block, MIXED_GRID},
        {"a CSV with CR LF and trailing commas", "\r\n" + wxString(csv).ToStdString() + "\r\n",
         MIXED_GRID},
        {"semicolons", "9; 9; 9; 9; 9\n9;9;9;9;9\n9 ;9 ;9 ;9 ;9\n9;9;9;9;9;\n9;9;9;9;9\n", nines},
        {"a height file", HeightText(MIXED_GRID), MIXED_GRID},
        {"the last row ends in a lone CR", block.substr(0, block.size() - 1) + "\r", MIXED_GRID},
        {"a lone CR after the block", block + "\r", MIXED_GRID},
        {"a height file with a byte-order mark", "\xEF\xBB\xBF" + HeightText(MIXED_GRID),
         MIXED_GRID},
    };
    for (const auto& c : accepted)
    {
        SCOPED_TRACE(c.name);
        // Every height becomes 19, which none of the expected grids is, so a match shows that this
        // paste was taken and not left from the case before.
        RunTool(ID_MAX_HEIGHTS);
        // Read as UTF-8 so that the three bytes of the byte-order mark reach the clipboard as one
        // character.
        PutOnClipboard(new wxTextDataObject(wxString::FromUTF8(c.text)));
        Press('V', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == c.heights; }));
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(c.heights));
    }

    // The toolkit's clipboard carries images as PNG.
    wxInitAllImageHandlers();
    wxImage picture(8, 8);
    // Most cases are one step from a valid paste. Dropping 3 characters removes the first height
    // with its CR LF and leaves 24; putting 20 in its place makes 25 again, with one out of range.
    // The long text begins with a valid block, so its size alone must refuse it.
    const struct
    {
        const char* name;
        wxDataObject* data;
    } refused[] = {
        {"other text", new wxTextDataObject("hello")},
        {"a value out of range", new wxTextDataObject("20\n" + HeightText(MIXED_GRID).substr(3))},
        {"24 heights", new wxTextDataObject(HeightText(MIXED_GRID).substr(3))},
        {"26 heights", new wxTextDataObject(HeightText(MIXED_GRID) + "1\r\n")},
        {"more than 1 MiB", new wxTextDataObject(block + std::string(MAX_PASTE_BYTES, '\n'))},
        {"an image", new wxBitmapDataObject(wxBitmap(picture))},
        {"an empty clipboard", nullptr},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.name);
        // Hands the object over, so each entry of the table can be used only once.
        PutOnClipboard(c.data);
        const HeightGrid before = GridOf(m_frame);
        const std::size_t steps = m_frame->GetHistory().UndoSteps();
        // The wait belongs inside the macro: the answer may come after the key press has been
        // handled, and the box opens only then.
        wxTEST_DIALOG(PasteByKey(), ExpectErrorBox(NOT_HEIGHTS));
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(before));
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(before));
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps);
        // A paste that was applied and then undone would restore the grid but leave a step to
        // redo.
        EXPECT_EQ(m_frame->GetHistory().RedoSteps(), 0U);
    }
}

TEST_F(ExportCommandsTest, ExportPictureWritesTheViewAsAnRgbPng)
{
    // A turned view, so that a picture drawn from the default angles would not match.
    TurnTo(m_viewer, -40.0f, 25.0f);
    for (wxWindow* focus : Focuses())
    {
        SCOPED_TRACE(focus == m_viewer ? "view focused" : "slider focused");
        FocusOn(focus);
        const wxString name = m_folder.Path(focus == m_viewer ? "view" : "slider");
        wxTEST_DIALOG(Press('E', wxMOD_CONTROL),
                      ExpectFileDialog("Export Picture", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, name,
                                       "PNG Images|*.png"));
        const std::string bytes = ReadBytes(name + ".png");
        ASSERT_GT(bytes.size(), 26U) << "a name without an extension gets .png";
        // In a PNG, 8 bytes of signature, 8 of chunk length and type, and 4 each for width and
        // height come first, so the bit depth is byte 24 and the colour type byte 25.
        EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
        EXPECT_EQ(bytes[25], 2) << "RGB, no alpha";
        const wxImage written = ReadPng(name + ".png");
        const wxImage shown = CaptureView(m_viewer);
        // Must hold before the loops, which read both images at the same coordinates.
        ASSERT_EQ(written.GetSize(), shown.GetSize());
        // Compressed, as PNGs are: the view is mostly flat colour.
        EXPECT_LT(bytes.size(), std::size_t{3} * static_cast<std::size_t>(shown.GetWidth()) *
                                    static_cast<std::size_t>(shown.GetHeight()) / 4);
        // What the screen shows, but for the focus frame at the edges, which is left out.
        const int edge = static_cast<int>(std::ceil(2 * m_viewer->GetContentScaleFactor()));
        int interiorDiffers = 0;
        int edgeDiffers = 0;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
            {
                const bool same = written.GetRed(x, y) == shown.GetRed(x, y) &&
                                  written.GetGreen(x, y) == shown.GetGreen(x, y) &&
                                  written.GetBlue(x, y) == shown.GetBlue(x, y);
                // The margin is 2 units scaled and rounded up: at a scale of 1.25 it is 3 pixels,
                // so columns 0 to 2 and the last three count as edge.
                const bool atEdge = x < edge || y < edge || x >= shown.GetWidth() - edge ||
                                    y >= shown.GetHeight() - edge;
                if (!same)
                    ++(atEdge ? edgeDiffers : interiorDiffers);
            }
        EXPECT_EQ(interiorDiffers, 0);
        // With a slider focused the view shows no frame, so the screen and the file must agree at
        // the edges as well.
        if (focus == m_viewer)
            EXPECT_GT(edgeDiffers, 0) << "the focus frame is on screen but not in the picture";
        else
            EXPECT_EQ(edgeDiffers, 0);
        // The screen cannot vouch for the edges while the frame covers them, so the file is also
        // compared whole with a drawing made without marks.
        const wxImage unframed = m_viewer->DrawToImage(ViewMarks::Unmarked);
        ASSERT_EQ(written.GetSize(), unframed.GetSize());
        EXPECT_TRUE(SameImage(written, unframed));
    }
}

TEST_F(ExportCommandsTest, PictureNameThatDoesNotEndInPngGetsIt)
{
    const long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString filter = "PNG Images|*.png";
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    const struct
    {
        const char* typed;
        // Only a final .png, in any case, counts as the extension. Otherwise .png is added to the
        // name as typed, so "view.jpg" keeps its .jpg and "view." ends up with two dots.
        const char* written;
    } cases[] = {{"view", "view.png"},     {"view.jpg", "view.jpg.png"},
                 {"view.", "view..png"},   {".png", ".png"},
                 {"VIEW.PnG", "VIEW.PnG"}, {"view.png.txt", "view.png.txt.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // A new folder for each case: no earlier file can bring up the question about replacing,
        // and the names in it are exactly what this export wrote.
        const TempFolder folder;
        wxTEST_DIALOG(RunTool(ID_EXPORT_PICTURE),
                      ExpectFileDialog("Export Picture", style, folder.Path(c.typed), filter));
        EXPECT_EQ(folder.Names(), std::vector<wxString>{c.written});
        EXPECT_EQ(ReadBytes(folder.Path(c.written)).substr(0, signature.size()), signature);
    }

    // The added .png was not the dialog's to ask about: the program asks, and No keeps the file.
    for (const wxString typed : {"view", "view.jpg"})
    {
        SCOPED_TRACE(typed);
        const TempFolder folder;
        const wxString written = typed + ".png";
        // Not a PNG, so the content alone tells whether the file was kept or replaced.
        WriteBytes(folder.Path(written), "the old picture");
        const wxString question = written + " already exists. Do you want to replace it?";
        wxTEST_DIALOG(RunTool(ID_EXPORT_PICTURE),
                      ExpectFileDialog("Export Picture", style, folder.Path(typed), filter),
                      ExpectQuestion(question, wxID_NO));
        EXPECT_EQ(ReadBytes(folder.Path(written)), "the old picture");
        EXPECT_EQ(folder.Names(), std::vector<wxString>{written});
        wxTEST_DIALOG(RunTool(ID_EXPORT_PICTURE),
                      ExpectFileDialog("Export Picture", style, folder.Path(typed), filter),
                      ExpectQuestion(question, wxID_YES));
        EXPECT_EQ(ReadBytes(folder.Path(written)).substr(0, signature.size()), signature);
        // One name only: the export left nothing under the name as typed, nor any helper file.
        EXPECT_EQ(folder.Names(), std::vector<wxString>{written});
    }
}

TEST_F(ExportCommandsTest, ExportMeshByExtensionOrFilterAndAsksBeforeReplacing)
{
    // Built once from the first grid and kept as the reference for the old content, even after the
    // heights change further down.
    const SolidMesh mesh = BuildSolid(MIXED_GRID);
    // The dialog's own overwrite prompt covers just the name it returns. For names the program
    // derives from it, the program has to ask.
    const long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString filter = "STL Meshes|*.stl|OBJ Meshes|*.obj";
    FocusOn(m_viewer);

    // The extension typed wins over the filter, in any case.
    wxTEST_DIALOG(Press('E', wxMOD_CONTROL | wxMOD_SHIFT),
                  ExpectFileDialog("Export Mesh", style, m_folder.Path("typed.STL"), filter, 1));
    // The filter index counts from 0, so 1 is OBJ; the file is STL all the same, because of the
    // typed extension.
    EXPECT_EQ(ReadBytes(m_folder.Path("typed.STL")), FormatStl(mesh));

    // No extension: the filter's, and the OBJ's materials beside it.
    FocusOn(m_frame->GetSlider(2, 2));
    wxTEST_DIALOG(Press('E', wxMOD_CONTROL | wxMOD_SHIFT),
                  ExpectFileDialog("Export Mesh", style, m_folder.Path("my part"), filter, 1));
    // The mesh keeps the space in its name, but the material file gets an underscore, and the OBJ
    // must refer to it by that name.
    EXPECT_EQ(ReadBytes(m_folder.Path("my part.obj")), FormatObj(mesh, "my_part.mtl"));
    EXPECT_EQ(ReadBytes(m_folder.Path("my_part.mtl")), FormatMtl());

    // Again: the added extension and the material file were not the dialog's to ask about.
    RunTool(ID_MIN_HEIGHTS);
    // The heights are all zero by now, so a replaced OBJ would differ from the one on disk. One
    // question covers both files.
    wxTEST_DIALOG(Press('E', wxMOD_CONTROL | wxMOD_SHIFT),
                  ExpectFileDialog("Export Mesh", style, m_folder.Path("my part"), filter, 1),
                  ExpectQuestion("my part.obj and my_part.mtl already exist. Do you want to "
                                 "replace them?",
                                 wxID_NO));
    // After No the mesh is still that of MIXED_GRID.
    EXPECT_EQ(ReadBytes(m_folder.Path("my part.obj")), FormatObj(mesh, "my_part.mtl"));
    wxTEST_DIALOG(Press('E', wxMOD_CONTROL | wxMOD_SHIFT),
                  ExpectFileDialog("Export Mesh", style, m_folder.Path("my part"), filter, 1),
                  ExpectQuestion("my part.obj and my_part.mtl already exist. Do you want to "
                                 "replace them?",
                                 wxID_YES));
    // After Yes the file holds the heights as they are now, with the material file's name
    // unchanged.
    EXPECT_EQ(ReadBytes(m_folder.Path("my part.obj")),
              FormatObj(BuildSolid(GridOf(m_frame)), "my_part.mtl"));

#ifndef __WINDOWS__
    // A target that cannot be written: one box, nothing written.
    wxTEST_DIALOG(Press('E', wxMOD_CONTROL | wxMOD_SHIFT),
                  ExpectFileDialog("Export Mesh", style, "/proc/part.obj", filter, 0),
                  ExpectErrorBox("Error opening /proc/part.mtl for writing."));
    // The error box above names the .mtl, so that file is tried before the .obj and its failure
    // ends the export. A picture has no second file, and the box names the PNG itself.
    wxTEST_DIALOG(Press('E', wxMOD_CONTROL),
                  ExpectFileDialog("Export Picture", style, "/proc/part.png", "PNG Images|*.png"),
                  ExpectErrorBox("Error opening /proc/part.png for writing."));
    // The mesh must not appear once its material file has failed.
    EXPECT_FALSE(wxFileExists("/proc/part.obj"));
#endif
}
