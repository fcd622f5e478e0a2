// The main window's Open and Save commands and the height file they read and write.
#include "editor/main_frame.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "editor/file_messages.h"
#include "editor/height_file.h"
#include "editor/safe_write.h"
#include "viewer/viewer.h"

namespace
{
const wxString HEIGHT_FILE_FILTER = "Height Files|*.txt";
} // namespace

void wxTevunFrame::LoadHeights(const wxString& path)
{
    // The grid changes only once the whole file has proved valid: a bad line must not leave
    // half a file mixed into the user's design.
    const HeightFileContents contents = ReadHeightFile(path);
    if (contents.status != HeightFileStatus::Ok)
    {
        ShowErrorBox(ReadErrorText(contents.status, path));
        return;
    }

    SetGrid(contents.heights);
    UpdateSliders();
    Refresh(true);
    RecordChange();
}

void wxTevunFrame::SaveHeights(const wxString& path)
{
    wxString leftAt;
    const WriteStatus status = WriteFileAtomically(path, FormatHeightFile(GetGrid()), &leftAt);
    if (status != WriteStatus::Ok)
        ShowErrorBox(WriteErrorText(status, path, leftAt));
}

void wxTevunFrame::ShowErrorBox(const wxString& message)
{
    wxMessageBox(message, "Error", wxOK | wxICON_ERROR);
}

void wxTevunFrame::OnOpen(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, "Open Height File", wxEmptyString, wxEmptyString, HEIGHT_FILE_FILTER,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        LoadHeights(dialog.GetPath());
}

void wxTevunFrame::OnSave(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, "Save Height File", wxEmptyString, wxEmptyString, HEIGHT_FILE_FILTER,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        SaveHeights(dialog.GetPath());
}
