// Answering modal dialogs in tests, so that none ever blocks: include this instead of
// wx/testing.h.
#pragma once

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/modalhook.h>

#include <gtest/gtest.h>

// An unexpected or missing dialog fails the current test and is cancelled instead of shown.
class wxTevunTestingHook;
#define wxTEST_DIALOG_HOOK_CLASS wxTevunTestingHook
#include <wx/testing.h>

class wxTevunTestingHook : public wxTestingModalHook
{
public:
    wxTevunTestingHook(const char* file, int line, const char* func)
        : wxTestingModalHook(file, line, func)
    {
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        const int answer = wxTestingModalHook::Enter(dialog);
        return answer == wxID_NONE ? wxID_CANCEL : answer;
    }

    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message; }
};

// The program's error box: the exact message, caption "Error", OK with the error icon. With
// `beforeMainWindow`, it must come while the main window is being built and not yet shown.
class ExpectErrorBox : public wxExpectModalBase<wxMessageDialog, ExpectErrorBox>
{
public:
    explicit ExpectErrorBox(const wxString& message, bool beforeMainWindow = false)
        : m_message(message), m_beforeMainWindow(beforeMainWindow)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;
    wxString GetDefaultDescription() const override { return "error box \"" + m_message + "\""; }

private:
    wxString m_message;
    bool m_beforeMainWindow;
};

// A file dialog with the given title, filter and style, answered with `path` (or cancelled
// when `path` is empty), and with filter `filterIndex` chosen when it is not -1.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog>
{
public:
    ExpectFileDialog(const wxString& title, long style, const wxString& path,
                     const wxString& wildcard = "Height Files|*.txt", int filterIndex = -1)
        : m_title(title), m_style(style), m_path(path), m_wildcard(wildcard),
          m_filterIndex(filterIndex)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override;
    wxString GetDefaultDescription() const override { return "file dialog \"" + m_title + "\""; }

private:
    wxString m_title;
    long m_style;
    wxString m_path;
    wxString m_wildcard;
    int m_filterIndex;
};

// A question box, answered with `answer`, whose text must be `message`.
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion>
{
public:
    ExpectQuestion(const wxString& message, int answer) : m_message(message), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_message);
        EXPECT_EQ(dialog->GetMessageDialogStyle() & wxYES_NO, wxYES_NO);
        return m_answer;
    }
    wxString GetDefaultDescription() const override { return "question \"" + m_message + "\""; }

private:
    wxString m_message;
    int m_answer;
};

// Fails the test for any modal dialog shown outside wxTEST_DIALOG, and cancels it.
class UnexpectedDialogGuard : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override;
};
