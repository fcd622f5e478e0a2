// What the file command tests share, on every platform and on POSIX systems alone: the program's
// texts, a second grid, and a fixture that sees what the user sees of the grid.
#pragma once

#include <wx/filedlg.h>

#include <gtest/gtest.h>

#ifndef __WINDOWS__
#include <sys/stat.h>
#endif

#include <optional>
#include <string>
#include <vector>

#include "editor/height_file.h"
#include "tests/support/dialogs.h"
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
inline void ToolCommand(wxTevunFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

inline wxString Message(const char* format, const wxString& path)
{
    return wxString::Format(format, path);
}

// A directory entry as far as a refused save may touch it: which file, and of what kind.
struct FileEntry
{
    unsigned long long id;
    unsigned mode;

    bool operator==(const FileEntry& other) const { return id == other.id && mode == other.mode; }
};

// The entry at `path` itself, not what a link names; none where there is nothing.
inline std::optional<FileEntry> EntryAt(const wxString& path)
{
#ifdef __WINDOWS__
    if (!wxFileName::Exists(path, wxFILE_EXISTS_ANY))
        return std::nullopt;
    return FileEntry{0, 0};
#else
    struct stat entry
    {
    };
    if (lstat(path.fn_str(), &entry) != 0)
        return std::nullopt;
    return FileEntry{entry.st_ino, entry.st_mode};
#endif
}

// A file the load refuses, with the box it is refused with.
struct RefusedLoad
{
    const char* name;
    std::optional<std::string> bytes; // written to a file of the case's name; else `path`
    wxString path;
    const char* message;
    // Where given, loaded without the dialog, which reads files of its own, and the bytes
    // read counted where the system counts them; else through Open.
    std::optional<unsigned long long> mostRead;
};

// The file named on the command line at start-up, and what the window then holds.
struct StartUp
{
    const char* name;
    std::vector<wxString> arguments;
    HeightGrid grid;
    std::optional<wxString> box;
};

// A target the save refuses with "Error opening %s for writing.".
struct RefusedSave
{
    const char* name;
    wxString target;
    bool throughSave; // else as Save would, since its dialog cannot name a missing folder
};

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

    // Opens the window and loads OTHER into it, for refusals to be seen against.
    void OpenWithAValidFile()
    {
        m_frame = OpenMainWindow();
        const wxString valid = m_folder.Path("valid.txt");
        WriteBytes(valid, HeightText(OTHER));
        wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                      ExpectFileDialog("Open Height File", OPEN_STYLE, valid));
        ASSERT_EQ(GridOf(m_frame), OTHER);
    }

    // Each refused with its box, no more read than refusing it takes, and nothing changed.
    void ExpectRefusedLoads(const std::vector<RefusedLoad>& cases)
    {
        for (const RefusedLoad& c : cases)
        {
            SCOPED_TRACE(c.name);
            const wxString path = c.bytes ? m_folder.Path(wxString(c.name) + ".txt") : c.path;
            if (c.bytes)
                WriteBytes(path, *c.bytes);
            const Seen before = Look();
            LogCapture log;
            if (c.mostRead)
            {
                const std::optional<unsigned long long> read = BytesReadIfCounted();
                wxTEST_DIALOG(m_frame->LoadHeights(path), ExpectErrorBox(Message(c.message, path)));
                if (read)
                {
                    EXPECT_LE(*BytesReadIfCounted() - *read, *c.mostRead)
                        << "bytes read to refuse it";
                }
            }
            else
            {
                wxTEST_DIALOG(ToolCommand(m_frame, wxID_OPEN),
                              ExpectFileDialog("Open Height File", OPEN_STYLE, path),
                              ExpectErrorBox(Message(c.message, path)));
            }
            ExpectUnchanged(before);
            EXPECT_EQ(log.Shown(), "") << "one box only: the toolkit's log stays quiet";
        }
        EXPECT_EQ(GridOf(m_frame), OTHER);
    }

    // Each opens a window of its own with its arguments.
    void ExpectStartUps(const std::vector<StartUp>& cases)
    {
        for (const StartUp& c : cases)
        {
            SCOPED_TRACE(c.name);
            LogCapture log;
            if (c.box)
            {
                wxTEST_DIALOG(m_frame = OpenMainWindow(c.arguments), ExpectErrorBox(*c.box, true));
            }
            else
            {
                m_frame = OpenMainWindow(c.arguments); // any box here fails the test
            }
            EXPECT_EQ(GridOf(m_frame), c.grid);
            EXPECT_EQ(SlidersOf(m_frame), c.grid);
            EXPECT_GT(m_frame->GetViewer()->GetFramesDrawn(), 0u);
            EXPECT_EQ(log.Shown(), "");
            CloseWindow(m_frame);
            m_frame = nullptr;
        }
    }

    // Each refused, and nothing changed: neither the entry nor the folder nor what the window
    // shows.
    void ExpectRefusedSaves(const std::vector<RefusedSave>& cases)
    {
        SetGrid(m_frame, OTHER);
        const std::vector<wxString> names = m_folder.Names();
        for (const RefusedSave& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::optional<FileEntry> before = EntryAt(c.target);
            const Seen seen = Look();
            LogCapture log;
            if (c.throughSave)
            {
                wxTEST_DIALOG(ToolCommand(m_frame, wxID_SAVE),
                              ExpectFileDialog("Save Height File", SAVE_STYLE, c.target),
                              ExpectErrorBox(Message(CREATE_ERROR, c.target)));
            }
            else
            {
                wxTEST_DIALOG(m_frame->SaveHeights(c.target),
                              ExpectErrorBox(Message(CREATE_ERROR, c.target)));
            }
            EXPECT_EQ(EntryAt(c.target), before) << "the same entry, or still none";
            EXPECT_EQ(m_folder.Names(), names);
            ExpectUnchanged(seen);
            EXPECT_EQ(log.Shown(), "") << "one box only: the toolkit's log stays quiet";
        }
    }

    TempFolder m_folder;
};
