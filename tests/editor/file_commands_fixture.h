// What the file command tests share, on every platform and on POSIX systems alone: the program's
// texts, a second grid, and a fixture that sees what the user sees of the grid.
#pragma once

#include <wx/filedlg.h>

#include <gtest/gtest.h>

#include "editor/height_file.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/grids.h"
#include "tests/support/main_window_test.h"

constexpr HeightGrid OTHER = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7,
                              6,  5,  4,  3,  2,  1,  0,  1,  2,  3,  4, 5};

// The most a refused load may read: the size limit and one read buffer more, however large
// or endless the file.
constexpr unsigned long long READ_BOUND = MAX_HEIGHT_FILE_BYTES + 64ULL * 1024ULL;

constexpr long OPEN_STYLE = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
constexpr long SAVE_STYLE = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

constexpr const char* READ_ERROR = "Error opening %s for reading.";
constexpr const char* NOT_VALID = "%s is not a valid Tevun Height file.";
constexpr const char* CREATE_ERROR = "Error opening %s for writing.";
constexpr const char* WRITE_ERROR = "Error writing %s.";

inline void SetGrid(wxTevunFrame* frame, const HeightGrid& grid)
{
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            frame->GetViewer()->SetHeight(row, column, grid[CellIndex(row, column)]);
    frame->UpdateSliders();
    frame->GetViewer()->Render();
}

// What a click on a tool delivers to the frame.
inline void Command(wxTevunFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

inline wxString Message(const char* format, const wxString& path)
{
    return wxString::Format(format, path);
}

// Each test opens the main window itself, some with arguments; MainWindowTest closes it.
class FileCommands : public MainWindowTest
{
protected:
    void SetUp() override {}

    // Everything the user sees of the grid, for comparing before and after.
    struct Seen
    {
        HeightGrid grid;
        HeightGrid sliders;
        unsigned long frames;
        wxImage view;
    };

    // Taken after a whole paint, so that redraws the toolkit had queued are counted in.
    Seen Look()
    {
        EXPECT_TRUE(WaitForPaintCycle(m_frame));
        return {GridOf(m_frame), SlidersOf(m_frame), m_frame->GetViewer()->GetFramesDrawn(),
                CaptureView(m_frame->GetViewer())};
    }

    void ExpectUnchanged(const Seen& before)
    {
        const Seen now = Look();
        EXPECT_EQ(now.grid, before.grid);
        EXPECT_EQ(now.sliders, before.sliders);
        EXPECT_EQ(now.frames, before.frames) << "the view was not redrawn";
        EXPECT_TRUE(SameImage(now.view, before.view));
    }

    TempFolder m_folder;
};
