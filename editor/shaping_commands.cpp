// Shaping the grid where it is seen: the wheel over a column, flips and quarter turns, a picture
// read as heights.
#include "editor/main_frame.h"

#include <wx/filedlg.h>
#include <wx/slider.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include "editor/grid_turns.h"
#include "editor/picture_heights.h"
#include "viewer/viewer.h"

namespace
{
// GTK's file filter tells capitals apart.
const wxString PICTURE_FILTER = "Pictures (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|"
                                "*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.PNG;*.JPG;*.JPEG;*.BMP;*.GIF";

#ifdef __WXGTK3__
// GTK matches the filter's patterns against the name it shows, capitals and all, and shows a
// name that is not valid UTF-8 with a note after it, which no ending matches. A content type is
// judged from the file's own name, its ending in any case, and so lets both through; the
// patterns in any case keep the dialog right where no content types are installed.
void LetEveryPictureThrough(wxFileDialog& dialog)
{
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog.GetHandle()));
    if (filter == nullptr)
        return;
    for (const char* type : {"image/png", "image/jpeg", "image/bmp", "image/gif"})
        gtk_file_filter_add_mime_type(filter, type);
    for (const char* ending : {"*.[pP][nN][gG]", "*.[jJ][pP][gG]", "*.[jJ][pP][eE][gG]",
                               "*.[bB][mM][pP]", "*.[gG][iI][fF]"})
        gtk_file_filter_add_pattern(filter, ending);
}
#endif

// The file chosen. The toolkit takes GTK's name for it as UTF-8 and gives nothing for one that is
// not; converted as the toolkit converts the names of files it opens, it is the file chosen.
wxString ChosenPath(const wxFileDialog& dialog)
{
#ifdef __WXGTK3__
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog.GetHandle())))
    {
        const wxString path(name, *wxConvFileName);
        g_free(name);
        if (!path.empty())
            return path;
    }
#endif
    return dialog.GetPath();
}
} // namespace

void wxTevunFrame::OnWheelHeight(wxCommandEvent& event)
{
    const int cell = event.GetInt();
    RecordHeldDrag();
    m_sliders[cell]->SetValue(m_viewer->GetHeight(cell / GRID_SIZE, cell % GRID_SIZE));
    // The notches of one run are one step.
    const WheelRun run = m_viewer->GetWheelRun();
    m_history.Record(GetGrid(), MergeKey{run.cell, run.number});
}

void wxTevunFrame::ReshapeGrid(HeightGrid (*reshape)(const HeightGrid&))
{
    RecordHeldDrag();
    SetAndShowGrid(reshape(GetGrid()));
    RecordChange();
}

void wxTevunFrame::OnFlipLeftToRight(wxCommandEvent& WXUNUSED(event))
{
    ReshapeGrid(FlipLeftToRight);
}

void wxTevunFrame::OnFlipTopToBottom(wxCommandEvent& WXUNUSED(event))
{
    ReshapeGrid(FlipTopToBottom);
}

void wxTevunFrame::OnRotateClockwise(wxCommandEvent& WXUNUSED(event))
{
    ReshapeGrid(RotateClockwise);
}

void wxTevunFrame::OnRotateAnticlockwise(wxCommandEvent& WXUNUSED(event))
{
    ReshapeGrid(RotateAnticlockwise);
}

void wxTevunFrame::OnImportPicture(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, "Import Heights from Picture", wxEmptyString, wxEmptyString,
                        PICTURE_FILTER, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
#ifdef __WXGTK3__
    LetEveryPictureThrough(dialog);
#endif
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = ChosenPath(dialog);
    const PictureImport picture = ImportPictureHeights(path);
    if (picture.status != PictureStatus::Ok)
    {
        ShowErrorBox(PictureErrorText(picture.status, path));
        return;
    }
    RecordHeldDrag();
    SetAndShowGrid(picture.heights);
    RecordChange();
}
