// The view's menu and the frame's handlers of its commands, which keys reach as well: copying
// and pasting the heights, exporting a picture or a mesh, resetting the view.
#include "editor/main_frame.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <optional>
#include <vector>

#include "editor/clipboard_text.h"
#include "editor/editor_keys.h"
#include "editor/export_files.h"
#include "editor/export_formats.h"
#include "editor/file_messages.h"
#include "editor/clipboard.h"
#include "viewer/viewer.h"

namespace
{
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

struct ExportTarget
{
    wxString path;   // cppcheck-suppress unusedStructMember
    ExportType type; // cppcheck-suppress unusedStructMember
};

// Where the export dialog of `kind` writes and in which format: the one the name ends in, or else
// the filter's, its ending then added. None when the dialog is cancelled or a file it did not
// ask about is not to be replaced.
std::optional<ExportTarget> AskExportTarget(wxWindow* parent, ExportKind kind,
                                            const wxString& title)
{
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, ExportFilter(kind),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    wxString path = dialog.GetPath();
    const ExportFormat* format = ExportFormatOf(path);
    std::vector<wxString> unasked;
    if (format == nullptr || format->kind != kind)
    {
        format = &ExportFilterFormat(kind, dialog.GetFilterIndex());
        path += wxString(".") + format->ending;
        unasked.push_back(path);
    }
    for (const wxString& beside : FilesWrittenBeside(format->type, path))
        unasked.push_back(beside);
    if (!MayReplace(parent, title, unasked))
        return std::nullopt;
    return ExportTarget{path, format->type};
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
    RecordHeldDrag();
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
    const std::optional<ExportTarget> target =
        AskExportTarget(this, ExportKind::Picture, "Export Picture");
    if (!target)
        return;
    const ExportResult result =
        WriteExport(target->type, target->path, GetGrid(), m_viewer->DrawToImage());
    if (result.status != WriteStatus::Ok)
        ShowErrorBox(WriteErrorText(result.status, result.path, result.leftAt));
}

void wxTevunFrame::OnExportMesh(wxCommandEvent& WXUNUSED(event))
{
    const std::optional<ExportTarget> target =
        AskExportTarget(this, ExportKind::Mesh, "Export Mesh");
    if (!target)
        return;
    const ExportResult result = WriteExport(target->type, target->path, GetGrid(), wxImage());
    if (result.status != WriteStatus::Ok)
        ShowErrorBox(WriteErrorText(result.status, result.path, result.leftAt));
}

void wxTevunFrame::OnResetView(wxCommandEvent& WXUNUSED(event))
{
    m_viewer->ResetView();
}
