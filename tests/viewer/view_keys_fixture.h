// The fixture of the view key tests: the main window under real key and pointer input, in a
// running main loop, counting the keys the view is given.
#pragma once

#include <wx/evtloop.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/gui_test.h"
#include "tests/support/main_window_test.h"

class ViewKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Made after the frame, so that it gives the frame the X server's keyboard focus.
        m_input = std::make_unique<wxUIActionSimulator>();
        m_viewer->Bind(wxEVT_KEY_DOWN, &ViewKeysTest::OnViewKey, this);
        m_start = GridOf(m_frame);
    }

    void TearDown() override
    {
        m_viewer->Unbind(wxEVT_KEY_DOWN, &ViewKeysTest::OnViewKey, this);
        MainWindowTest::TearDown();
    }

    wxPoint ViewCentre() const
    {
        const wxRect rect = m_viewer->GetScreenRect();
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    // Keys go to the focused window once the pointer is over the frame (no window manager); it
    // rests where it marks no column.
    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        return ParkPointer(*m_input, m_frame) &&
               WaitUntil([&] { return wxWindow::FindFocus() == window; });
    }

    // One press on the focused view; returns once the view has handled it and drawn what it
    // caused.
    bool PressOnView(int key, int modifiers = wxMOD_NONE)
    {
        const int seen = m_viewKeys;
        m_input->Char(key, modifiers);
        return WaitUntil([&] { return m_viewKeys > seen; }) && WaitUntilIdle();
    }

    // A left-button drag over the view by `by` pixels, through the X server. Each starts away
    // from where the last one did: two presses in one spot would make a double-click.
    bool Drag(const wxPoint& by)
    {
        const wxPoint from = ViewCentre() + wxPoint(0, m_drags++ % 2 == 0 ? -60 : 60);
        return MovePointer(*m_input, from) && PressLeft(*m_input) &&
               MovePointer(*m_input, from + by) && ReleaseLeft(*m_input) &&
               WaitUntil([&] { return m_viewer->GetLastMouse() == wxDefaultPosition; }) &&
               ParkPointer(*m_input, m_frame) && WaitUntilIdle();
    }

    void ExpectAngles(float rotX, float rotZ, const std::string& when) const
    {
        EXPECT_EQ(m_viewer->GetRotX(), rotX) << when;
        EXPECT_EQ(m_viewer->GetRotZ(), rotZ) << when;
    }

    // The heights, the sliders and the undo history are the view keys' business in no case.
    void ExpectDesignUntouched(const std::string& when) const
    {
        EXPECT_EQ(ShowGrid(GridOf(m_frame)), ShowGrid(m_start)) << when;
        EXPECT_EQ(ShowGrid(SlidersOf(m_frame)), ShowGrid(m_start)) << when;
        EXPECT_EQ(m_frame->GetHistory().UndoSteps(), 0U) << when;
    }

    // What the screen shows is the last state's picture with the focus frame at its edges.
    void ExpectFramedPictureShown(const std::string& when) const
    {
#ifdef __WXGTK__
        const wxImage shown = CaptureWindow(m_viewer);
        EXPECT_TRUE(SameImage(shown, m_viewer->DrawToImage(ViewMarks::AsOnScreen))) << when;
        const wxColour focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const int right = shown.GetWidth() - 1;
        const int bottom = shown.GetHeight() - 1;
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(1, 1), wxPoint(right, bottom),
                                 wxPoint(right - 1, bottom - 1), wxPoint(right, 0)})
            EXPECT_TRUE(PixelIs(shown, p.x, p.y, focus, 0))
                << when << ": pixel " << p.x << "," << p.y;
#else
        (void)when;
#endif
    }

    unsigned long Frames() const
    {
        return m_viewer->GetFramesDrawn();
    }

    // As in the running program, whose main loop is active: the toolkit can then tell the view
    // whether more input waits.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};

    std::unique_ptr<wxUIActionSimulator> m_input;
    HeightGrid m_start{};

private:
    void OnViewKey(wxKeyEvent& event)
    {
        switch (event.GetKeyCode())
        {
        case WXK_SHIFT:
        case WXK_CONTROL:
            break;
        default:
            ++m_viewKeys;
            m_lastViewKey = event.GetKeyCode();
        }
        event.Skip();
    }

    int m_viewKeys = 0;
    int m_drags = 0;

protected:
    int m_lastViewKey = 0; // the code of the last key the view was given
};
