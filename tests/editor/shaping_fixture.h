// The fixture of the shaping tests: the main window under real pointer, wheel and key input, in
// a running main loop, with a folder for files.
#pragma once

#include <wx/evtloop.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"
#include "viewer/picking.h"

class ShapingTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_input = std::make_unique<wxUIActionSimulator>();
    }

    // A point on screen that the view shows `cell` at, well inside the column's picture.
    std::optional<wxPoint> ScreenOf(int cell) const
    {
        const wxSize size = m_viewer->GetClientSize();
        HeightGrid grid = GridOf(m_frame);
        const auto shows = [&](int x, int y)
        {
            return CellAtPixel(grid, m_viewer->GetRotX(), m_viewer->GetRotZ(), size.x, size.y, x,
                               y) == cell;
        };
        for (int y = 4; y < size.y - 4; y += 2)
            for (int x = 4; x < size.x - 4; x += 2)
                if (shows(x, y) && shows(x - 4, y - 4) && shows(x + 4, y + 4) &&
                    shows(x - 4, y + 4) && shows(x + 4, y - 4))
                    return m_viewer->ClientToScreen(wxPoint(x, y));
        return std::nullopt;
    }

    bool PointAt(int cell)
    {
        const std::optional<wxPoint> at = ScreenOf(cell);
        return at && BringPointer(*m_input, *at) &&
               WaitUntil([&] { return m_viewer->GetPointedCell() == cell; }) && WaitUntilIdle();
    }

    wxString ToolTip() const
    {
        return m_viewer->GetToolTip() != nullptr ? m_viewer->GetToolTip()->GetTip() : wxString();
    }

    // The pixels the screen shows in the focus colour that an export does not show.
    int OutlinedPixels()
    {
        const wxImage shown = m_viewer->DrawToImage(ViewMarks::AsOnScreen);
        const wxImage exported = m_viewer->DrawToImage();
        const wxColour focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        int count = 0;
        for (int y = 3; y < shown.GetHeight() - 3; ++y) // the focus frame aside
            for (int x = 3; x < shown.GetWidth() - 3; ++x)
                if (PixelIs(shown, x, y, focus, 0) && !PixelIs(exported, x, y, focus, 0))
                    ++count;
        return count;
    }

    // As in the running program, whose main loop is active: the toolkit can then tell the view
    // whether more input waits.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};
    std::unique_ptr<wxUIActionSimulator> m_input;
    TempFolder m_folder;
};
