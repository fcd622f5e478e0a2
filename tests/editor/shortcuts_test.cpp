/*
 * Sends simulated keys and direct file drops to the main window and checks what each does to the
 * heights. Before each test the fixture writes one file that loads and one that is refused. The
 * keyboard tests put both the focus and the pointer on the target before they send a key. A key or
 * drop takes effect only when events are processed, so the tests wait for a state or run the
 * pending events before they compare. The grid, the sliders and the undo count are separate views
 * of one change, and a test that changes heights looks at more than one of them.
 */
#include <wx/dnd.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/main_frame.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_test.h"
#include "viewer/viewer.h"

namespace
{
class ShortcutsTest : public MainWindowTest
{
protected:
    // Googletest builds a new fixture object for each test, so no test sees files that an earlier
    // one saved.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteBytes(m_folder.Path("good.txt"), HeightText(MIXED_GRID));
        WriteBytes(m_folder.Path("bad.txt"), "1\r\n2\r\n");
    }

    TempFolder m_folder;
};
} // namespace

TEST_F(ShortcutsTest, CtrlOAndCtrlSRunOpenAndSaveWithASliderFocused)
{
    // Give slider 12 the focus the way a user does: click it (which also moves it), then
    // keep the pointer there, since keys go to the window under it.
    wxUIActionSimulator input;
    wxSlider* slider = m_frame->GetSlider(2, 2);
    const wxRect rect = slider->GetScreenRect();
    // Three quarters along is to the right of a thumb resting at 9 in a range of 0 to 19, so the
    // click raises the height. The test asks only for more than 9, not for an exact value.
    MovePointer(input, wxPoint(rect.x + rect.width * 3 / 4, rect.y + rect.height / 2));
    PressLeft(input);
    ReleaseLeft(input);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == slider; }));
    ASSERT_TRUE(WaitUntil([&] { return GridOf(m_frame)[12] > 9; })) << "the click moved it";
    // The click's own step must be in the history before Open runs, or the count of 2 below would
    // not tell the two apart.
    ASSERT_TRUE(WaitUntil([&] { return m_frame->GetHistory().UndoSteps() == 1; }));
    const HeightGrid clicked = GridOf(m_frame);

    const wxString open = m_folder.Path("good.txt");
    // The wait belongs inside the macro: the key only queues input, and the dialog opens while the
    // wait processes events. The expected answer is in force only while this block runs.
    wxTEST_DIALOG(
        {
            input.Char('O', wxMOD_CONTROL);
            EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == MIXED_GRID; }));
        },
        ExpectFileDialog("Open Height File", wxFD_OPEN | wxFD_FILE_MUST_EXIST, open));
    EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(MIXED_GRID));
    EXPECT_EQ(wxWindow::FindFocus(), slider) << "the focus stayed on the slider";
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 2U) << "the click and the Open";

    const wxString save = m_folder.Path("saved.txt");
    wxTEST_DIALOG(
        {
            input.Char('S', wxMOD_CONTROL);
            EXPECT_TRUE(WaitUntil([&] { return ReadBytes(save) == HeightText(MIXED_GRID); }));
        },
        ExpectFileDialog("Save Height File", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, save));
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(MIXED_GRID))
        << "the slider did not take the keys";

    // A cancelled chooser changes nothing, as with the tools.
    wxTEST_DIALOG(
        {
            input.Char('O', wxMOD_CONTROL);
            WaitUntilIdle();
        },
        ExpectFileDialog("Open Height File", wxFD_OPEN, ""));
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(MIXED_GRID));
    // Had the click happened to give the mixed grid, the checks above would pass even if Open had
    // loaded nothing.
    EXPECT_NE(ShowGrid(clicked), ShowGrid(MIXED_GRID));
}

TEST_F(ShortcutsTest, TabMovesThroughTheSlidersInRowOrder)
{
    wxUIActionSimulator input;
    m_frame->GetSlider(0, 0)->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == m_frame->GetSlider(0, 0); }));
    const wxRect rect = m_frame->GetSlider(0, 0)->GetParent()->GetScreenRect();
    MovePointer(input, rect.GetPosition() + rect.GetSize() / 2);
    // Slider 0 already has the focus, so 24 Tabs visit the rest. At k = 5 the focus must go from
    // the end of the first row, (0, 4), to (1, 0).
    for (int k = 1; k < CELL_COUNT; ++k)
    {
        wxSlider* next = m_frame->GetSlider(k / GRID_SIZE, k % GRID_SIZE);
        input.Char(WXK_TAB);
        EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == next; }))
            << "Tab leads to slider " << k;
    }
    EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(SlidersOf(m_frame)));
}

TEST_F(ShortcutsTest, PresetShortcutsWorkWithTheViewOrASliderFocused)
{
    struct Case
    {
        bool onView; // else on slider (3, 3)
        char key;
        int height; // -1: the Random preset's
    };
    // Neighbouring cases give different grids, starting from 9 everywhere. A repeated height would
    // satisfy the wait before the key was handled.
    const std::vector<Case> cases{{true, '1', 19}, {true, '2', 9},   {true, '3', 0},
                                  {true, '4', -1}, {false, '1', 19}, {false, '4', -1},
                                  {false, '3', 0}, {false, '2', 9}};
    wxUIActionSimulator input;
    // Angles set here let the checks at the end of each case show that a preset leaves the view as
    // it was turned.
    TurnTo(m_viewer, -30, 45);
    for (const Case& c : cases)
    {
        const std::string what =
            std::string("Ctrl+") + c.key + (c.onView ? " on the view" : " on a slider");
        wxWindow* focused = c.onView ? static_cast<wxWindow*>(m_viewer) : m_frame->GetSlider(2, 2);
        focused->SetFocus();
        const wxRect rect = focused->GetScreenRect();
        ASSERT_TRUE(MovePointer(input, rect.GetPosition() + rect.GetSize() / 2));
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == focused; })) << what;

        HeightGrid expected{};
        constexpr unsigned SEED = 1234;
        // The expected random grid is drawn here first, cell by cell; for a fixed height the seed
        // plays no part.
        std::srand(SEED);
        for (unsigned char& height : expected)
            height =
                static_cast<unsigned char>(c.height >= 0 ? c.height : std::rand() % HEIGHT_LEVELS);
        // Seeding again rewinds the sequence, so the preset draws the same numbers. Another call
        // to std::rand before the key is handled would shift them.
        std::srand(SEED);
        const std::size_t steps = m_frame->GetHistory().UndoSteps();

        input.Char(c.key, wxMOD_CONTROL);

        EXPECT_TRUE(WaitUntil([&] { return GridOf(m_frame) == expected; })) << what;
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(expected)) << what;
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(expected)) << what;
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + 1) << what << ": one undo step";
        EXPECT_EQ(wxWindow::FindFocus(), focused) << what;
        EXPECT_EQ(m_viewer->GetRotX(), -30.0f) << what;
        EXPECT_EQ(m_viewer->GetRotZ(), 45.0f) << what;
    }
}

namespace
{
const char* const NOT_VALID_ENDING = " is not a valid Tevun Height file.";
} // namespace

TEST_F(ShortcutsTest, DroppedFilesLoadLikeOpen)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> files;
        const char* error; // the file named in the error box, or none
        bool loads;
    };
    // The pairs show that the first file alone decides: a valid one loads with no box for the
    // second, and an invalid one is refused without the second being tried.
    const std::vector<Case> cases{
        {"a valid file", {"good.txt"}, nullptr, true},
        {"an invalid file", {"bad.txt"}, "bad.txt", false},
        {"a missing file", {"gone.txt"}, nullptr, false},
        {"two files, the valid one first", {"good.txt", "bad.txt"}, nullptr, true},
        {"two files, the invalid one first", {"bad.txt", "good.txt"}, "bad.txt", false},
    };

    // The cast gives null both for no drop target and for one of another kind, and the next line
    // stops the test before it is used.
    auto* target = dynamic_cast<wxFileDropTarget*>(m_frame->GetDropTarget());
    ASSERT_NE(target, nullptr) << "the window takes dropped files";
    const HeightGrid start = GridOf(m_frame);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_frame->UpdateSliders();
        wxArrayString files;
        for (const char* name : c.files)
            files.push_back(m_folder.Path(name));
        const std::size_t steps = m_frame->GetHistory().UndoSteps();

        // The drop is accepted even for a file that is refused later. An error box appears only
        // while the pending events run, so both calls must happen inside the dialog macro.
        auto drop = [&]
        {
            EXPECT_TRUE(target->OnDropFiles(10, 10, files));
            wxTheApp->ProcessPendingEvents(); // the load follows once the drop is over
        };
        // A missing file has neither an error name nor a load, which leads to the second branch
        // and its different message.
        if (c.error != nullptr)
        {
            wxTEST_DIALOG(drop(), ExpectErrorBox(m_folder.Path(c.error) + NOT_VALID_ENDING));
        }
        else if (!c.loads)
        {
            wxTEST_DIALOG(drop(), ExpectErrorBox("Error opening " + files[0] + " for reading."));
        }
        else
        {
            drop();
        }

        const HeightGrid expected = c.loads ? MIXED_GRID : start;
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(expected));
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(expected));
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), steps + (c.loads ? 1 : 0))
            << "one undo step for a loaded file, none for a refused one";

        // Back to the start for the next case, through the history.
        if (c.loads)
        {
            // Refused files changed nothing and need no undo. A failure here ends the test, since
            // later cases compare with the same starting grid.
            wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
            m_frame->ProcessWindowEvent(undo);
            ASSERT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(start));
        }
    }
}
