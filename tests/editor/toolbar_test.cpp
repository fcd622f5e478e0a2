/*
 * Checks the main window's toolbar: the order and texts of its tools, the pictures on them, and
 * their agreement with the table of keys. The fixture brings up the window through its base class
 * and hands each test the frame's live toolbar, which the tests only inspect. Pictures are judged
 * in two ways: the file tools against the toolkit's art provider, and the presets against
 * character drawings kept here, with decoded pixels turned into the same characters row by row.
 */
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>

#include "editor/editor_keys.h"
#include "tests/support/main_window_test.h"

namespace
{
class ToolbarTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() returns only from that function. The macro makes
        // this one return too, so m_frame is not used after a failed start.
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        m_toolBar = m_frame->GetToolBar();
        // Fatal, because gtest skips the test body when SetUp() fails this way; the tests can
        // therefore use m_toolBar without a null check.
        ASSERT_NE(m_toolBar, nullptr);
    }

    // Borrowed from the frame, so the fixture does not delete it.
    wxToolBar* m_toolBar = nullptr;
};

using Picture = std::array<const char*, 16>;

// The pictures as the user is meant to see them: ' ' transparent, 'X' black, '.' light grey.
// Written out here rather than read from the icon files, so a damaged icon shows.
constexpr Picture MAX_PICTURE{
    "                ", " XXXX XXXX XXXX ", " X..X X..X X..X ", " X..X X..X X..X ",
    " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ",
    " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ",
    " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ", "                "};
constexpr Picture MID_PICTURE{
    "                ", "                ", "                ", "                ",
    "                ", "                ", " XXXX XXXX XXXX ", " X..X X..X X..X ",
    " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ",
    " X..X X..X X..X ", " X..X X..X X..X ", " X..X X..X X..X ", "                "};
constexpr Picture MIN_PICTURE{
    "                ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
    " XXXX XXXX XXXX ", " X..X X..X X..X ", " X..X X..X X..X ", "                "};
// Mixes the three preset heights: the left column starts at row 6 as in MID_PICTURE, the middle
// one at row 1 as in MAX_PICTURE, the right one at row 12 as in MIN_PICTURE.
constexpr Picture RANDOM_PICTURE{
    "                ", "      XXXX      ", "      X..X      ", "      X..X      ",
    "      X..X      ", "      X..X      ", " XXXX X..X      ", " X..X X..X      ",
    " X..X X..X      ", " X..X X..X      ", " X..X X..X      ", " X..X X..X      ",
    " X..X X..X XXXX ", " X..X X..X X..X ", " X..X X..X X..X ", "                "};

// One pixel of a decoded image in the pictures' alphabet; '?' for anything else.
char PictureCode(const wxImage& image, int x, int y)
{
    // Must come before the colour tests: a transparent pixel still has RGB values, and a black one
    // would otherwise read as 'X'.
    if (image.IsTransparent(x, y))
        return ' ';
    const wxColour colour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    if (colour == wxColour(0, 0, 0))
        return 'X';
    if (colour == wxColour(0xC0, 0xC0, 0xC0))
        return '.';
    // No picture contains '?', so a pixel of an unexpected colour always fails its row.
    return '?';
}
} // namespace

TEST_F(ToolbarTest, HoldsFileToolsSeparatorAndPresetsInOrder)
{
    // Compared as a whole below, so an extra style flag fails just as a missing one does.
    constexpr long expectedStyle = long{wxNO_BORDER} | long{wxTB_FLAT} | long{wxTB_HORIZONTAL};
    EXPECT_EQ(m_toolBar->GetWindowStyleFlag(), expectedStyle);
    EXPECT_EQ(m_toolBar->GetName(), "toolbar");
    EXPECT_LT(m_toolBar->GetId(), 0) << "the toolbar itself was made with wxID_ANY";

    struct Tool
    {
        int id;
        const char* label;
        const char* shortHelp;
        const char* longHelp;
    };
    // Marks the separator's row in the table. It is not an id to look for: the loop tests for it
    // first and skips the id and text checks.
    constexpr int SEPARATOR = -999;
    const std::array<Tool, 7> expected{{
        {5000, "Open", "Open", "Open a Height Definition file"},
        {5003, "Save", "Save", "Save the current configuration to a file"},
        {SEPARATOR, "", "", ""},
        {0, "Max", "Max Heights", "Set columns to max height"},
        {1, "Med", "Mid Heights", "Set columns to medium height"},
        {2, "Min", "Min Heights", "Set columns to minimum height"},
        {3, "Random", "Randomize Heights", "Randomize column heights"},
    }};
    // The table holds plain numbers, so these lines tie them to the constants; a renumbered id
    // shows up here by name.
    EXPECT_EQ(wxID_OPEN, 5000);
    EXPECT_EQ(wxID_SAVE, 5003);
    EXPECT_EQ(ID_MAX_HEIGHTS, 0);
    EXPECT_EQ(ID_MID_HEIGHTS, 1);
    EXPECT_EQ(ID_MIN_HEIGHTS, 2);
    EXPECT_EQ(ID_RANDOM_HEIGHTS, 3);

    // Fatal, since the loop dereferences the tool at each expected position.
    ASSERT_EQ(m_toolBar->GetToolsCount(), expected.size());
    for (size_t pos = 0; pos < expected.size(); ++pos)
    {
        SCOPED_TRACE("tool at position " + std::to_string(pos));
        const wxToolBarToolBase* tool = m_toolBar->GetToolByPos(static_cast<int>(pos));
        const Tool& want = expected[pos];
        if (want.id == SEPARATOR)
        {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_FALSE(tool->IsSeparator());
        EXPECT_TRUE(tool->IsButton());
        EXPECT_EQ(tool->GetId(), want.id);
        EXPECT_EQ(tool->GetLabel(), want.label);
        EXPECT_EQ(tool->GetShortHelp(), want.shortHelp);
        EXPECT_EQ(tool->GetLongHelp(), want.longHelp);
        EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
        EXPECT_TRUE(tool->IsEnabled());
        EXPECT_FALSE(tool->IsToggled());
        EXPECT_EQ(tool->GetClientData(), nullptr);
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << "every tool shows a picture";
        // Looking the id up must lead back to this very object, which a later tool sharing an
        // earlier one's id would fail.
        EXPECT_EQ(m_toolBar->FindById(want.id), tool);
    }
}

TEST_F(ToolbarTest, FileToolsShowTheToolkitsStockPictures)
{
    const std::array<std::pair<int, wxArtID>, 2> cases{
        {{wxID_OPEN, wxART_FILE_OPEN}, {wxID_SAVE, wxART_FILE_SAVE}}};
    for (const auto& [id, art] : cases)
    {
        const wxImage stock = wxArtProvider::GetBitmap(art, wxART_OTHER).ConvertToImage();
        const wxImage shown = m_toolBar->FindById(id)->GetNormalBitmap().ConvertToImage();
        ASSERT_TRUE(stock.IsOk());
        // The sizes must agree before the pixels are worth comparing; a mismatch ends the test.
        ASSERT_EQ(shown.GetSize(), stock.GetSize()) << art;
        EXPECT_TRUE(SameImage(shown, stock)) << art;
    }
}

TEST_F(ToolbarTest, PresetToolsShowTheirColumnPictures)
{
    struct Case
    {
        int id;
        const Picture& picture;
    };
    const std::array<Case, 4> cases{{{ID_MAX_HEIGHTS, MAX_PICTURE},
                                     {ID_MID_HEIGHTS, MID_PICTURE},
                                     {ID_MIN_HEIGHTS, MIN_PICTURE},
                                     {ID_RANDOM_HEIGHTS, RANDOM_PICTURE}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("tool " + std::to_string(c.id));
        const wxToolBarToolBase* tool = m_toolBar->FindById(c.id);
        ASSERT_NE(tool, nullptr);
        const wxImage image = tool->GetNormalBitmap().ConvertToImage();
        // The loops below read x and y from 0 to 15, so any other size has to stop the test first.
        ASSERT_EQ(image.GetSize(), wxSize(16, 16));
        ASSERT_TRUE(image.HasMask() || image.HasAlpha()) << "the blanks must stay transparent";
        for (int y = 0; y < 16; ++y)
        {
            // Collects a whole row before comparing, so a failure prints the 16 characters beside
            // the drawn ones and the damage can be seen in place.
            std::string row(16, '?');
            for (int x = 0; x < 16; ++x)
                row[x] = PictureCode(image, x, y);
            EXPECT_EQ(row, c.picture[y]) << "pixel row " << y;
        }
    }
}

TEST_F(ToolbarTest, EveryToolHasItsShortcutInTheListOfKeys)
{
    for (size_t pos = 0; pos < m_toolBar->GetToolsCount(); ++pos)
    {
        const wxToolBarToolBase* tool = m_toolBar->GetToolByPos(static_cast<int>(pos));
        if (tool->IsSeparator())
            continue;
        // One matching entry is enough, so a tool may have several keys. An entry with the tool's
        // id but an owner other than the frame does not count.
        bool listed = false;
        for (const EditorKey& key : EDITOR_KEYS)
            listed = listed || (key.tool == tool->GetId() && key.owner == KeyOwner::Frame);
        EXPECT_TRUE(listed) << tool->GetShortHelp() << " has a shortcut";
    }
    // The reverse direction: an entry that names a tool must name one on this toolbar, whoever
    // owns the key. Entries with wxID_NONE have no tool to find.
    for (const EditorKey& key : EDITOR_KEYS)
        if (key.tool != wxID_NONE)
        {
            EXPECT_NE(m_toolBar->FindById(key.tool), nullptr) << key.keys << "'s tool";
        }
}
