// Shaping the grid where it is seen: the wheel over a column, flips and quarter turns, a picture
// read as heights, and the sliders that mark their columns in the view.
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
    m_sliders[cell]->SetValue(m_viewer->GetHeight(cell / GRID_SIZE, cell % GRID_SIZE));
    // The notches on one column are one step: each takes back the step the last one recorded
    // and records the column as it now stands, or nothing once it is back where it began.
    if (event.GetExtraLong() == 0 || cell != m_wheelCell)
    {
        m_wheelCell = cell;
        m_wheelRecorded = false;
    }
    if (m_wheelRecorded)
        m_history.Retract();
    m_wheelRecorded = m_history.Record(GetGrid());
}

void wxTevunFrame::ReshapeGrid(HeightGrid (*reshape)(const HeightGrid&))
{
    RestoreGrid(reshape(GetGrid()));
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
    RestoreGrid(picture.heights);
    RecordChange();
}

void wxTevunFrame::BindSliderPointer()
{
    // Bound here, at run time, as the only events that are: a window's enter, leave and motion
    // events are not command events, so they never travel up to the frame's static table. GTK
    // gives a label no window of its own, and so no enter or leave event: the motion over it,
    // and over the panel around it, tells where the pointer is.
    for (wxSlider* slider : m_sliders)
    {
        slider->Bind(wxEVT_ENTER_WINDOW, &wxTevunFrame::OnSliderPointer, this);
        slider->Bind(wxEVT_LEAVE_WINDOW, &wxTevunFrame::OnSliderPointer, this);
        slider->Bind(wxEVT_MOTION, &wxTevunFrame::OnSliderPointer, this);
        wxWindow* label = slider->GetPrevSibling();
        label->Bind(wxEVT_ENTER_WINDOW, &wxTevunFrame::OnSliderPointer, this);
        label->Bind(wxEVT_LEAVE_WINDOW, &wxTevunFrame::OnSliderPointer, this);
        label->Bind(wxEVT_MOTION, &wxTevunFrame::OnSliderPointer, this);
    }
    wxWindow* panel = m_sliders[0]->GetParent();
    panel->Bind(wxEVT_MOTION, &wxTevunFrame::OnSliderPointer, this);
    panel->Bind(wxEVT_LEAVE_WINDOW, &wxTevunFrame::OnSliderPointer, this);
}

void wxTevunFrame::OnSliderPointer(wxMouseEvent& event)
{
    event.Skip();
    const auto* window = static_cast<wxWindow*>(event.GetEventObject());
    // A pointer resting where the window opens is reported too: only once it has moved on the
    // screen does it mark a column, so that the start-up picture stays as it is.
    if (!m_sliderPointerMoved)
    {
        const wxPoint onScreen = window->ClientToScreen(event.GetPosition());
        if (!m_sliderPointerFirstSeen || onScreen == *m_sliderPointerFirstSeen)
        {
            m_sliderPointerFirstSeen = onScreen;
            return;
        }
        m_sliderPointerMoved = true;
    }
    const wxWindow* panel = m_sliders[0]->GetParent();
    std::optional<int> cell;
    bool overSlider = false;
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        const wxWindow* label = m_sliders[k]->GetPrevSibling();
        overSlider = overSlider || window == m_sliders[k];
        if (window == m_sliders[k] || window == label ||
            (window == panel && label->GetRect().Contains(event.GetPosition())))
            cell = k;
    }
    if (cell && !event.Leaving())
    {
        m_viewer->MarkCell(cell);
        m_markedByLabel = !overSlider;
    }
    else if (overSlider ? m_viewer->GetMarkedCell() == cell : m_markedByLabel)
    {
        m_viewer->MarkCell(std::nullopt);
        m_markedByLabel = false;
    }
}
