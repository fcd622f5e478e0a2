// The view's context menu: copy and paste of the grid, and exporting it as a picture or a mesh.
#include "editor/main_frame.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <vector>

#include "editor/clipboard_text.h"
#include "editor/editor_keys.h"
#include "editor/export_files.h"
#include "editor/file_messages.h"
#include "editor/gtk_clipboard.h"
#include "viewer/viewer.h"

namespace
{
const wxString PICTURE_FILTER = "PNG Images|*.png";
const wxString MESH_FILTER = "STL Meshes|*.stl|OBJ Meshes|*.obj";
const char* const NOT_HEIGHTS = "The clipboard does not hold 25 heights from 0 to 19.";
const char* const CANNOT_WRITE_CLIPBOARD = "The clipboard cannot be written.";

// The files an export replaces that its dialog has not asked about: the dialog's overwrite
// prompt saw only the name typed, not an extension the program adds nor a material file.
bool MayReplace(wxWindow* parent, const wxString& title, const std::vector<wxString>& files)
{
    std::vector<wxString> existing;
    for (const wxString& file : files)
        if (wxFileExists(file))
            existing.push_back(wxFileName(file).GetFullName());
    if (existing.empty())
        return true;
    const wxString message =
        existing.size() == 1
            ? wxString::Format("%s already exists. Do you want to replace it?", existing[0])
            : wxString::Format("%s and %s already exist. Do you want to replace them?", existing[0],
                               existing[1]);
    wxMessageDialog question(parent, message, title, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

wxString WithExtension(const wxString& path, const wxString& extension)
{
    return path + "." + extension;
}
} // namespace

void wxTevunFrame::FillViewMenu(wxMenu& menu)
{
    for (const EditorKey& key : EDITOR_KEYS)
    {
        if (key.label == nullptr)
            continue;
        if (key.separator == Separator::Before)
            menu.AppendSeparator();
        menu.Append(key.command, ViewMenuLabel(key));
    }
}

void wxTevunFrame::OnViewContextMenu(wxContextMenuEvent& event)
{
    if (event.GetEventObject() != m_viewer)
    {
        event.Skip();
        return;
    }
    // Under a held button the menu would take the button's release for a choice. A right click
    // opens it with its own button down.
    const wxMouseState mouse = wxGetMouseState();
    const bool fromRightClick = event.GetPosition() != wxDefaultPosition;
    if (mouse.LeftIsDown() || mouse.MiddleIsDown() || mouse.Aux1IsDown() || mouse.Aux2IsDown() ||
        (mouse.RightIsDown() && !fromRightClick))
        return;
    // From the keyboard there is no pointer position: the menu opens over the view's middle.
    wxPoint at = event.GetPosition();
    at = at == wxDefaultPosition
             ? wxPoint(m_viewer->GetClientSize().x / 2, m_viewer->GetClientSize().y / 2)
             : m_viewer->ScreenToClient(at);
    wxMenu menu;
    FillViewMenu(menu);
    m_viewer->PopupMenu(&menu, at);
}

void wxTevunFrame::OnCopyHeights(wxCommandEvent& WXUNUSED(event))
{
    if (!WriteClipboardText(FormatCopiedHeights(GetGrid())))
        ShowErrorBox(CANNOT_WRITE_CLIPBOARD);
}

void wxTevunFrame::OnPasteHeights(wxCommandEvent& WXUNUSED(event))
{
    m_paste.Start([this](const std::optional<std::string>& utf8) { FinishPaste(utf8); });
}

void wxTevunFrame::FinishPaste(const std::optional<std::string>& utf8)
{
    const std::optional<HeightGrid> heights = utf8 ? ParsePastedText(*utf8) : std::nullopt;
    if (!heights)
    {
        ShowErrorBox(NOT_HEIGHTS);
        return;
    }
    SetAndShowGrid(*heights);
    RecordChange();
}

void wxTevunFrame::OnPasteTimeLimit(wxTimerEvent& WXUNUSED(event))
{
    if (m_paste.GiveUp())
        ShowErrorBox(NOT_HEIGHTS);
}

void wxTevunFrame::OnExportPicture(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, "Export Picture", wxEmptyString, wxEmptyString, PICTURE_FILTER,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    if (ExportTypeOf(path) != ExportType::Png)
    {
        path = WithExtension(path, "png");
        if (!MayReplace(this, "Export Picture", {path}))
            return;
    }
    const ExportResult result = WritePicture(path, m_viewer->DrawToImage());
    if (result.status != WriteStatus::Ok)
        ShowErrorBox(WriteErrorText(result.status, result.path));
}

void wxTevunFrame::OnExportMesh(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, "Export Mesh", wxEmptyString, wxEmptyString, MESH_FILTER,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    ExportType type = ExportTypeOf(path);
    std::vector<wxString> unasked;
    if (type != ExportType::Stl && type != ExportType::Obj)
    {
        type = dialog.GetFilterIndex() == 1 ? ExportType::Obj : ExportType::Stl;
        path = WithExtension(path, type == ExportType::Obj ? "obj" : "stl");
        unasked.push_back(path);
    }
    if (type == ExportType::Obj)
        unasked.push_back(MaterialFileOf(path));
    if (!MayReplace(this, "Export Mesh", unasked))
        return;
    const ExportResult result = WriteMesh(path, type, GetGrid());
    if (result.status != WriteStatus::Ok)
        ShowErrorBox(WriteErrorText(result.status, result.path));
}

void wxTevunFrame::OnResetView(wxCommandEvent& WXUNUSED(event))
{
    m_viewer->ResetView();
}
