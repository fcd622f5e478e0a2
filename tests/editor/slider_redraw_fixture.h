// The fixture of the slider redraw tests: the main window with one slider under test, real key
// and pointer input, in a running main loop.
#pragma once

#include <wx/evtloop.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/gui_test.h"
#include "tests/support/main_window_test.h"

constexpr int ROW = 2;
constexpr int COLUMN = 2;
constexpr int CELL = CellIndex(ROW, COLUMN);

class SliderRedrawTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_slider = m_frame->GetSlider(ROW, COLUMN);
        // Made after the frame, so that it gives the frame the X server's keyboard focus.
        m_input = std::make_unique<wxUIActionSimulator>();
    }

    // Keys go to the focused slider once the pointer is over the window (no window manager).
    bool FocusSlider()
    {
        m_slider->SetFocus();
        return MovePointer(*m_input,
                           m_slider->GetScreenRect().GetPosition() + m_slider->GetSize() / 2);
    }

    unsigned long Frames() const { return m_viewer->GetFramesDrawn(); }

    // As in the running program, whose main loop is active: the toolkit can then tell the view
    // whether more input waits.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};

    wxSlider* m_slider = nullptr;
    std::unique_ptr<wxUIActionSimulator> m_input;
};
