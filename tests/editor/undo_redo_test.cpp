#include <wx/slider.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/grid_turns.h"
#include "editor/main_frame.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/grids.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_test.h"
#include "viewer/viewer.h"

namespace
{
// 19 where row + column is even, 0 elsewhere.
HeightGrid Checker()
{
    HeightGrid grid{};
    for (int k = 0; k < CELL_COUNT; ++k)
        grid[k] = (k / GRID_SIZE + k % GRID_SIZE) % 2 == 0 ? 19 : 0;
    return grid;
}

HeightGrid With(HeightGrid grid, int cell, unsigned char height)
{
    grid[cell] = height;
    return grid;
}

enum class Action
{
    Max,       // the preset tools, clicked
    Mid,       //
    Min,       //
    OpenGood,  // Open, answered with a valid file: the checker grid
    OpenBad,   // Open, answered with a file whose third line is 20
    DragRight, // slider 7's thumb dragged by the pointer to the right end of its track
    KeyLeft,   // the Left key pressed on slider 7
    TurnView,  // a pointer drag over the view
    Undo,      // Ctrl+Z
    Redo,      // Ctrl+Shift+Z
    RedoY,     // Ctrl+Y
};

const char* ActionName(Action action)
{
    const char* names[] = {"Max",     "Mid",      "Min",  "OpenGood", "OpenBad", "DragRight",
                           "KeyLeft", "TurnView", "Undo", "Redo",     "RedoY"};
    return names[static_cast<int>(action)];
}

constexpr int SLIDER = 7; // row 1, column 2: 0 in the checker grid

// Sits in front of the frame's own handlers and counts the commands that reach it, by id.
class CommandCounter : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU)
            ++counts[event.GetId()];
        return wxEvtHandler::ProcessEvent(event);
    }

    std::map<int, int> counts;
};

class UndoRedoTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteBytes(m_folder.Path("good.txt"), HeightText(Checker()));
        std::string bad = HeightText(Filled(4));
        bad.replace(bad.find("4\r\n", 6), 1, "20"); // the third line
        WriteBytes(m_folder.Path("bad.txt"), bad);
        m_frame->PushEventHandler(&m_commands);
    }

    void TearDown() override
    {
        m_frame->PopEventHandler();
        MainWindowTest::TearDown();
    }

    // Keys go to the window under the pointer: keep it over the slider, which has the focus
    // once it has been used.
    void PressKey(int key, int modifiers = wxMOD_NONE)
    {
        const wxRect slider = m_frame->GetSlider(1, 2)->GetScreenRect();
        MovePointer(m_input, slider.GetPosition() + slider.GetSize() / 2);
        m_input.Char(key, modifiers);
    }

    // A shortcut, pressed for real, once the frame has had its command.
    void PressShortcut(int key, int modifiers, int command)
    {
        const int before = m_commands.counts[command];
        PressKey(key, modifiers);
        EXPECT_TRUE(WaitUntil([&] { return m_commands.counts[command] == before + 1; }))
            << "the shortcut reached the frame";
    }

    // Slider 7's thumb pressed and dragged to the middle of its track, and held there; where the
    // pointer is.
    wxPoint HoldThumbMidTrack()
    {
        wxSlider* slider = m_frame->GetSlider(1, 2);
        const wxRect track = slider->GetScreenRect();
        const int y = track.y + track.height / 2;
#ifdef __WXMSW__
        const int from = KnobOnScreen(slider).x;
#else
        const int from = track.x + 6 + (track.width - 12) * slider->GetValue() / 19;
#endif
        MovePointer(m_input, wxPoint(from, y));
        PressLeft(m_input);
        int x = from;
        for (; x >= track.x + track.width / 2; x -= 10)
            MovePointer(m_input, wxPoint(x, y));
        EXPECT_TRUE(WaitUntil([&] { return slider->GetValue() < 19; })) << "the thumb moved";
        return {x + 10, y};
    }

    // A shortcut pressed while the thumb is held, where the pointer is.
    void PressWhileHeld(int key, int modifiers, int command)
    {
        const int before = m_commands.counts[command];
        m_input.Char(key, modifiers);
        EXPECT_TRUE(WaitUntil([&] { return m_commands.counts[command] == before + 1; }));
        WaitUntilIdle();
    }

    void Do(Action action)
    {
        wxSlider* slider = m_frame->GetSlider(1, 2);
        const wxRect track = slider->GetScreenRect();
        switch (action)
        {
        case Action::Max:
            m_frame->GetToolBar()->OnLeftClick(ID_MAX_HEIGHTS, false);
            break;
        case Action::Mid:
            m_frame->GetToolBar()->OnLeftClick(ID_MID_HEIGHTS, false);
            break;
        case Action::Min:
            m_frame->GetToolBar()->OnLeftClick(ID_MIN_HEIGHTS, false);
            break;
        case Action::OpenGood:
        {
            const wxString path = m_folder.Path("good.txt");
            wxTEST_DIALOG(m_frame->GetToolBar()->OnLeftClick(wxID_OPEN, false),
                          ExpectFileDialog("Open Height File", wxFD_OPEN, path));
            break;
        }
        case Action::OpenBad:
        {
            const wxString path = m_folder.Path("bad.txt");
            wxTEST_DIALOG(m_frame->GetToolBar()->OnLeftClick(wxID_OPEN, false),
                          ExpectFileDialog("Open Height File", wxFD_OPEN, path),
                          ExpectErrorBox(path + " is not a valid Tevun Height file."));
            break;
        }
        case Action::DragRight:
        {
            // From the thumb, wherever the slider's value puts it, past the right end.
#ifdef __WXMSW__
            const int from = KnobOnScreen(slider).x;
#else
            const int from = track.x + 6 + (track.width - 12) * slider->GetValue() / 19;
#endif
            MovePointer(m_input, wxPoint(from, track.y + track.height / 2));
            PressLeft(m_input);
            for (int x = from; x <= track.GetRight() + 20; x += 10)
                MovePointer(m_input, wxPoint(x, track.y + track.height / 2));
            ReleaseLeft(m_input);
            ASSERT_TRUE(WaitUntil([&] { return slider->GetValue() == 19; }));
            break;
        }
        case Action::KeyLeft:
        {
            const int value = slider->GetValue();
            PressKey(WXK_LEFT);
            ASSERT_TRUE(WaitUntil([&] { return slider->GetValue() == value - 1; }));
            break;
        }
        case Action::TurnView:
        {
            const wxRect view = m_viewer->GetScreenRect();
            const wxPoint start = view.GetPosition() + view.GetSize() / 2;
            const float rotZ = m_viewer->GetRotZ();
            MovePointer(m_input, start);
            PressLeft(m_input);
            for (int step = 1; step <= 5; ++step)
                MovePointer(m_input, start + wxPoint(12 * step, -8 * step));
            ReleaseLeft(m_input);
            ASSERT_TRUE(WaitUntil([&] { return m_viewer->GetRotZ() != rotZ; }));
            break;
        }
        case Action::Undo:
            PressShortcut('Z', wxMOD_CONTROL, wxID_UNDO);
            break;
        case Action::Redo:
            PressShortcut('Z', wxMOD_CONTROL | wxMOD_SHIFT, wxID_REDO);
            break;
        case Action::RedoY:
            PressShortcut('Y', wxMOD_CONTROL, wxID_REDO);
            break;
        }
        WaitUntilIdle();
    }

    // The view has presented a frame since `frames`, and what is on screen there is what the
    // grid draws.
    void ExpectViewShowsTheGrid(unsigned long frames)
    {
        EXPECT_TRUE(WaitForNewFrame(m_viewer, frames)) << "the view was redrawn";
#ifdef __WXGTK__
        wxImage drawn;
        wxImage shown;
        const bool same = WaitUntil(
            [&]
            {
                drawn = CaptureView(m_viewer);
                shown = CaptureWindow(m_viewer);
                return drawn.IsOk() && SameImage(drawn, shown);
            });
        EXPECT_TRUE(same) << "the view on screen shows the grid";
#endif
    }

    TempFolder m_folder;
    CommandCounter m_commands;
    wxUIActionSimulator m_input;
};
} // namespace

TEST_F(UndoRedoTest, ActionSequencesMoveThroughTheHistory)
{
    const HeightGrid start = Filled(9);
    const HeightGrid dragged = With(Checker(), SLIDER, 19);
    struct Case
    {
        Action action;
        HeightGrid grid; // grid, sliders and view afterwards
    };
    const std::vector<Case> cases{
        {Action::Undo, start}, // nothing to undo yet
        {Action::Max, Filled(19)},
        {Action::Max, Filled(19)}, // no change, no step
        {Action::Min, Filled(0)},
        {Action::OpenGood, Checker()},
        {Action::OpenBad, Checker()}, // refused: no step
        {Action::DragRight, dragged}, // one step for the whole drag
        {Action::KeyLeft, With(Checker(), SLIDER, 18)},
        {Action::KeyLeft, With(Checker(), SLIDER, 17)},
        {Action::TurnView, With(Checker(), SLIDER, 17)}, // the camera is no step
        {Action::Undo, With(Checker(), SLIDER, 18)},
        {Action::Undo, dragged},
        {Action::Undo, Checker()},
        {Action::Undo, Filled(0)},
        {Action::Undo, Filled(19)},
        {Action::Undo, start},
        {Action::Undo, start}, // past the start: nothing
        {Action::Redo, Filled(19)},
        {Action::RedoY, Filled(0)},
        {Action::Redo, Checker()},
        {Action::Mid, start},   // a new change drops the rest
        {Action::Redo, start},  // nothing left to redo
        {Action::RedoY, start}, //
        {Action::Undo, Checker()},
        {Action::Redo, start},
    };

    float rotX = m_viewer->GetRotX();
    float rotZ = m_viewer->GetRotZ();
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE("step " + std::to_string(i) + ": " + ActionName(c.action));
        const HeightGrid before = GridOf(m_frame);
        const unsigned long frames = m_viewer->GetFramesDrawn();
        Do(c.action);
        if (c.action == Action::TurnView)
        {
            EXPECT_NE(m_viewer->GetRotZ(), rotZ);
            rotX = m_viewer->GetRotX();
            rotZ = m_viewer->GetRotZ();
        }
        ExpectShows(m_frame, c.grid);
        // Undo records the present grid before it steps back, for a thumb still held: a
        // command that forgot its own step would pass unseen there, but not here.
        EXPECT_EQ(ShowGrid(m_frame->GetHistory().Present()), ShowGrid(c.grid))
            << "the command recorded its own step";
        EXPECT_EQ(m_viewer->GetRotX(), rotX) << "undo and redo leave the camera alone";
        EXPECT_EQ(m_viewer->GetRotZ(), rotZ);
        if (c.grid != before)
            ExpectViewShowsTheGrid(frames);
    }
}

TEST_F(UndoRedoTest, UndoRedrawsAtOnceAndSavingKeepsTheHistory)
{
    m_frame->GetToolBar()->OnLeftClick(ID_MAX_HEIGHTS, false);
    const wxString path = m_folder.Path("saved.txt");
    wxTEST_DIALOG(m_frame->GetToolBar()->OnLeftClick(wxID_SAVE, false),
                  ExpectFileDialog("Save Height File", wxFD_SAVE, path));
    EXPECT_EQ(ReadBytes(path), HeightText(Filled(19)));
    EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 1U);

    const unsigned long frames = m_viewer->GetFramesDrawn();
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    m_frame->ProcessWindowEvent(undo);
    EXPECT_EQ(m_viewer->GetFramesDrawn(), frames + 1) << "redrawn at once, once";
    ExpectShows(m_frame, Filled(9));
}

TEST_F(UndoRedoTest, UndoOrRedoWhileTheThumbIsHeldKeepsThatDragOneStep)
{
    struct Case
    {
        const char* name;
        Action pressed; // while the thumb is held
        bool undone;    // the drag undone; else kept, with nothing left to redo
    };
    for (const Case& c : {Case{"Ctrl+Z", Action::Undo, true}, Case{"Ctrl+Y", Action::RedoY, false}})
    {
        SCOPED_TRACE(c.name);
        Do(Action::Max); // a step before the drag, which stays
        Do(Action::Mid);
        Do(Action::Undo); // and one to redo, for Ctrl+Y to pass over
        HoldThumbMidTrack();
        const HeightGrid dragged = GridOf(m_frame);

        PressWhileHeld(c.pressed == Action::Undo ? 'Z' : 'Y', wxMOD_CONTROL,
                       c.pressed == Action::Undo ? wxID_UNDO : wxID_REDO);
        ReleaseLeft(m_input);
        WaitUntilIdle();
        const HeightGrid after = c.undone ? Filled(19) : dragged;
        ExpectShows(m_frame, after);

        Do(Action::Redo);
        {
            SCOPED_TRACE("the drag is there");
            ExpectShows(m_frame, dragged);
        }
        Do(Action::Undo);
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(Filled(19))) << "one step for the drag";
    }
}

// A command that changes the heights while the thumb is held comes after the drag so far, as a
// step of its own; the rest of the drag is a step after it.
TEST_F(UndoRedoTest, ACommandWhileTheThumbIsHeldComesAfterTheDragSoFar)
{
    struct Case
    {
        const char* name;
        int key;
        int command;
        HeightGrid (*reshape)(const HeightGrid&);
    };
    const Case cases[] = {
        {"Ctrl+R", 'R', ID_ROTATE_CLOCKWISE, RotateClockwise},
        {"Ctrl+3", '3', ID_MIN_HEIGHTS, [](const HeightGrid&) { return Filled(0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Do(Action::Max); // the grid the drag starts from
        Do(Action::Mid);
        Do(Action::Undo); // as a user would reach it, the pointer over the slider
        const wxPoint held = HoldThumbMidTrack();
        const HeightGrid firstHalf = GridOf(m_frame);
        ASSERT_NE(firstHalf, Filled(19));

        PressWhileHeld(c.key, wxMOD_CONTROL, c.command);
        const HeightGrid commanded = c.reshape(firstHalf);
        ExpectShows(m_frame, commanded);
        // On, away from where the command put the thumb, and let go.
        const int away = m_frame->GetSlider(1, 2)->GetValue() >= 10 ? -40 : 40;
        MovePointer(m_input, held + wxPoint(away / 2, 0));
        MovePointer(m_input, held + wxPoint(away, 0));
        WaitUntilIdle();
        ReleaseLeft(m_input);
        WaitUntilIdle();
        const HeightGrid secondHalf = GridOf(m_frame);

        std::vector<HeightGrid> steps{commanded, firstHalf, Filled(19)};
        if (secondHalf == commanded)
            steps.erase(steps.begin());
        for (const HeightGrid& step : steps)
        {
            Do(Action::Undo);
            EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(step));
        }
    }
}
