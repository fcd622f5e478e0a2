// The main window's Open and Save commands and the height file they read and write.
#include "editor/main_frame.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "editor/height_file.h"
#include "editor/safe_write.h"
#include "viewer/viewer.h"

namespace
{
const wxString HEIGHT_FILE_FILTER = "Height Files|*.txt";

void ShowError(const wxString& format, const wxString& path)
{
    wxMessageBox(wxString::Format(format, path), "Error", wxOK | wxICON_ERROR);
}
} // namespace

void wxTevunFrame::LoadHeights(const wxString& path)
{
    // The grid changes only once the whole file has proved valid: a bad line must not leave
    // half a file mixed into the user's design.
    const HeightFileContents contents = ReadHeightFile(path);
    switch (contents.status)
    {
    case HeightFileStatus::CannotRead:
        ShowError("Error opening %s for reading.", path);
        return;
    case HeightFileStatus::Invalid:
        ShowError("%s is not a valid Tevun Height file.", path);
        return;
    case HeightFileStatus::Ok:
        break;
    }

    SetGrid(contents.heights);
    UpdateSliders();
    Refresh(true);
    RecordChange();
}

void wxTevunFrame::SaveHeights(const wxString& path)
{
    switch (WriteFileAtomically(path, FormatHeightFile(GetGrid())))
    {
    case WriteStatus::CannotCreate:
        ShowError("Error opening %s for writing.", path);
        break;
    case WriteStatus::WriteFailed:
        ShowError("Error writing %s.", path);
        break;
    case WriteStatus::Ok:
        break;
    }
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
