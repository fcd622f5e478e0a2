// Shaping the grid where it is seen: the wheel over a column, flips and quarter turns, a picture
// read as heights.
#include "editor/main_frame.h"

#include <wx/filedlg.h>
#include <wx/slider.h>

#include "editor/grid_turns.h"
#include "editor/picture_heights.h"
#include "viewer/viewer.h"

namespace
{
// GTK's file filter tells capitals apart.
const wxString PICTURE_FILTER = "Pictures (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|"
                                "*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.PNG;*.JPG;*.JPEG;*.BMP;*.GIF";
} // namespace

void wxTevunFrame::OnWheelHeight(wxCommandEvent& event)
{
    const int cell = event.GetInt();
    m_sliders[cell]->SetValue(m_viewer->GetHeight(cell / GRID_SIZE, cell % GRID_SIZE));
    // The notches of one run are one step.
    const WheelRun run = m_viewer->GetWheelRun();
    m_history.Record(GetGrid(), MergeKey{run.cell, run.number});
}

void wxTevunFrame::ReshapeGrid(HeightGrid (*reshape)(const HeightGrid&))
{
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
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    const PictureImport picture = ImportPictureHeights(path);
    if (picture.status != PictureStatus::Ok)
    {
        ShowErrorBox(PictureErrorText(picture.status, path));
        return;
    }
    SetAndShowGrid(picture.heights);
    RecordChange();
}
