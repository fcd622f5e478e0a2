/*
 * Checks a dialog against what a test expects and returns the button id that its modal call then
 * yields, so no user is needed. The checks are non-fatal: a mismatch fails the test, yet the
 * answer is still given and the calling code runs on. Dialogs met outside an expectation are
 * reported and cancelled by the guard.
 */
#include "tests/support/dialogs.h"

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "editor/main_frame.h"

int ExpectErrorBox::OnInvoked(wxMessageDialog* dialog) const
{
    EXPECT_EQ(dialog->GetMessage(), m_message);
    EXPECT_EQ(dialog->GetTitle(), "Error");
    // Masked so that other style bits are ignored, while an added Cancel or Yes/No button still
    // fails.
    EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
              wxOK | wxICON_ERROR);
    // No parent check: GTK's message dialog adopts the active top-level window when given none.
    if (m_beforeMainWindow)
    {
        int frames = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<wxTevunFrame*>(window) != nullptr)
            {
                ++frames;
                EXPECT_FALSE(window->IsShown()) << "the box comes before the main window";
            }
        EXPECT_EQ(frames, 1) << "the box comes while the main window is being built";
    }
    return wxID_OK;
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dialog) const
{
    EXPECT_EQ(dialog->GetMessage(), m_title);
    EXPECT_EQ(dialog->GetWildcard(), m_wildcard);
    // Only the expected bits must be set; extra ones pass.
    EXPECT_EQ(dialog->GetWindowStyle() & m_style, m_style);
    if (m_path.empty())
        return wxID_CANCEL;

    // GTK's chooser takes the path asynchronously: wait until it reports it back.
    dialog->SetPath(m_path);
    // Yielding lets GTK's events run; after 3 seconds the check below reports the failure instead
    // of hanging.
    for (wxStopWatch watch; dialog->GetPath() != m_path && watch.Time() < 3000;)
    {
        wxYield();
        wxMilliSleep(5);
    }
    EXPECT_EQ(dialog->GetPath(), m_path);
    if (m_filterIndex >= 0)
    {
        dialog->SetFilterIndex(m_filterIndex);
        for (wxStopWatch watch; dialog->GetFilterIndex() != m_filterIndex && watch.Time() < 3000;)
        {
            wxYield();
            wxMilliSleep(5);
        }
        EXPECT_EQ(dialog->GetFilterIndex(), m_filterIndex);
    }
    return wxID_OK;
}

int UnexpectedDialogGuard::Enter(wxDialog* dialog)
{
    ADD_FAILURE() << "Unexpected dialog \"" << dialog->GetTitle() << "\"";
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        ADD_FAILURE() << "  saying \"" << box->GetMessage() << "\"";
    // Any value but wxID_NONE keeps the dialog from being shown.
    return wxID_CANCEL;
}
