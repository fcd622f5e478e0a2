/*
 * Builds the editor's window and keeps the sliders, the view and the undo history on the same 25
 * heights. A slider scroll copies the sliders into the view, while a preset changes the view first
 * and the sliders are then set from it; either way the finished change goes to the history as one
 * step. The constructor depends on its order: the sliders and the view are made first, then a file
 * named on the command line is loaded, and the history starts last, from the result.
 */
#include "editor/main_frame.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "app/application.h"
#include "app/command_line.h"
#include "editor/sliders.h"
#include "viewer/accessible.h"
#include "viewer/view_description.h"
#include "viewer/viewer.h"

namespace
{
// Less than MIN_PANE_WIDTH, so the minimum pane size set after the split is what decides where the
// sash first stands.
constexpr int SASH_POSITION = 100;
constexpr int SIZER_GAP = 4;
const wxSize FRAME_SIZE(800, 680);
const wxSize SLIDER_SIZE(120, 20);
const wxSize VIEWER_SIZE(200, -1);
constexpr int MIN_PANE_WIDTH = 150;
} // namespace

// clang-format off
BEGIN_EVENT_TABLE(wxTevunFrame, wxFrame)
    EVT_TOOL    (wxID_OPEN,         wxTevunFrame::OnOpen)
    EVT_TOOL    (wxID_SAVE,         wxTevunFrame::OnSave)
    EVT_TOOL    (ID_MIN_HEIGHTS,    wxTevunFrame::OnMinHeights)
    EVT_TOOL    (ID_MID_HEIGHTS,    wxTevunFrame::OnMidHeights)
    EVT_TOOL    (ID_MAX_HEIGHTS,    wxTevunFrame::OnMaxHeights)
    EVT_TOOL    (ID_RANDOM_HEIGHTS, wxTevunFrame::OnRandomHeights)
    EVT_SCROLL  (                   wxTevunFrame::OnSliderScroll)
    EVT_MENU    (wxID_UNDO,         wxTevunFrame::OnUndo)
    EVT_MENU    (wxID_REDO,         wxTevunFrame::OnRedo)
    EVT_CONTEXT_MENU(               wxTevunFrame::OnViewContextMenu)
    EVT_MENU    (ID_COPY_HEIGHTS,   wxTevunFrame::OnCopyHeights)
    EVT_MENU    (ID_PASTE_HEIGHTS,  wxTevunFrame::OnPasteHeights)
    EVT_MENU    (ID_EXPORT_PICTURE, wxTevunFrame::OnExportPicture)
    EVT_MENU    (ID_EXPORT_MESH,    wxTevunFrame::OnExportMesh)
    EVT_MENU    (ID_RESET_VIEW,     wxTevunFrame::OnResetView)
    EVT_MENU    (ID_MAX_HEIGHTS_COMMAND, wxTevunFrame::OnMaxHeights)
    EVT_TIMER   (PasteWait::TIMER_ID, wxTevunFrame::OnPasteTimeLimit)
    EVT_COMMAND (wxID_ANY, wxEVT_TEVUN_WHEEL_HEIGHT, wxTevunFrame::OnWheelHeight)
    EVT_MENU    (ID_FLIP_LEFT_TO_RIGHT,   wxTevunFrame::OnFlipLeftToRight)
    EVT_MENU    (ID_FLIP_TOP_TO_BOTTOM,   wxTevunFrame::OnFlipTopToBottom)
    EVT_MENU    (ID_ROTATE_CLOCKWISE,     wxTevunFrame::OnRotateClockwise)
    EVT_MENU    (ID_ROTATE_ANTICLOCKWISE, wxTevunFrame::OnRotateAnticlockwise)
    EVT_MENU    (ID_IMPORT_PICTURE,       wxTevunFrame::OnImportPicture)
END_EVENT_TABLE()
// clang-format on

wxTevunFrame::wxTevunFrame(wxTevunApp* app)
    : wxFrame(nullptr, wxID_ANY, "Tevun Editor", wxDefaultPosition, FRAME_SIZE,
              wxDEFAULT_FRAME_STYLE, "frame"),
      m_app(app)
{
    // Windows made with `new` belong to their wx parent, which deletes them: the members hold
    // plain pointers and must not free them.
    auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
    auto* panel = new wxPanel(splitter, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");

    auto* sizer = new wxFlexGridSizer(CELL_COUNT, 2, SIZER_GAP, SIZER_GAP);
    for (int k = 0; k < CELL_COUNT; ++k)
    {
        const wxString name = ColumnName(k);
        sizer->Add(new wxStaticText(panel, wxID_ANY, name + ": ", wxDefaultPosition, wxDefaultSize,
                                    0, "staticText"),
                   0, 0, 0);
        // The range is that of a height, 0 to HEIGHT_LEVELS - 1, so a slider's value goes into the
        // grid unconverted.
        m_sliders[k] = new wxSlider(panel, wxID_ANY, 0, 0, HEIGHT_LEVELS - 1, wxDefaultPosition,
                                    SLIDER_SIZE, wxSL_HORIZONTAL, wxDefaultValidator, "slider");
        MakeSliderCompact(m_sliders[k]);
        KeepSliderWhole(m_sliders[k]);
        SetAccessibleName(m_sliders[k], name); // its value is the slider's own
        sizer->Add(m_sliders[k], 0, 0, 0);
    }
    // Must follow the last row added: the fit also sets the panel's minimum size, from which the
    // window's own minimum is worked out below.
    panel->SetSizerAndFit(sizer, true);

    m_viewer = new wxTevunViewer(splitter, wxID_ANY, wxDefaultPosition, VIEWER_SIZE, 0, "Viewer");
    m_viewer->SetBackgroundColour(GetBackgroundColour());
    splitter->SplitVertically(panel, m_viewer, SASH_POSITION);
    // Neither pane can be dragged or double-clicked away: nothing would bring it back.
    splitter->SetMinimumPaneSize(MIN_PANE_WIDTH);

    BuildToolBar();

    m_statusBar = new wxStatusBar(this, wxID_ANY, wxST_SIZEGRIP, "statusBar");
    SetStatusBar(m_statusBar);
    SetStatusText("TevunEdit 1.0 by Quillmore", 0);
    // However small the window is made, every slider stays on screen beside a usable view. The
    // splitter gives the view at least its own minimum, which its initial size set.
    const wxSize sliders = panel->GetMinSize();
    const int view = std::max(MIN_PANE_WIDTH, m_viewer->GetMinSize().x);
    SetMinClientSize(wxSize(sliders.x + splitter->GetSashSize() + view, sliders.y));

    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // A missing argument or a path that is no file is passed over without a message, and the view
    // keeps the heights it started with.
    const std::optional<wxString> path = FirstArgument();
    if (path && wxFileExists(*path))
        LoadHeights(*path);
    // Needed without a file too: the sliders were made at 0, whatever heights the view has.
    UpdateSliders();

    BindShortcutsAndDrops();
    m_sliderMarking.Watch(m_sliders, m_viewer);
    // After the load, so that undo ends at the loaded grid and cannot go back to the one before
    // it.
    m_history.Reset(GetGrid());
}

// View to sliders. Call it after changing the view's heights in any other way than by a slider:
// the next scroll copies all the sliders back, and stale ones would wipe out the change.
void wxTevunFrame::UpdateSliders()
{
    // SetValue sends no scroll event, so this never echoes back into the grid.
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            m_sliders[CellIndex(row, column)]->SetValue(m_viewer->GetHeight(row, column));
}

void wxTevunFrame::OnSliderScroll(wxScrollEvent& event)
{
    // All 25 are copied, not just the one that moved, so the grid always ends up equal to the
    // sliders, even after a load left the two apart.
    bool changed = false;
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            const auto height =
                static_cast<unsigned char>(m_sliders[CellIndex(row, column)]->GetValue());
            // Compared before SetHeight, after which the two would be equal.
            changed = changed || height != m_viewer->GetHeight(row, column);
            m_viewer->SetHeight(row, column, height);
        }
    // A key press sends two scroll events for one move: only the first changes what is shown.
    if (changed)
        m_viewer->RenderAfterQueuedInput();
    // Called even when no height changed: releasing the thumb may bring no new value, yet it is
    // what turns the drag into a step.
    RecordSliderChange(event);
}

// Takes the preset as a pointer to a member function of the view, so that each preset command
// shares this one order of steps.
void wxTevunFrame::ApplyPreset(void (wxTevunViewer::*preset)())
{
    // Before the preset runs: afterwards the drag's heights would be gone, and one undo would take
    // back both changes.
    RecordHeldDrag();
    (m_viewer->*preset)();
    UpdateSliders();
    // A preset that leaves the grid as it was, such as minimum pressed twice, adds no step.
    RecordChange();
}

void wxTevunFrame::OnMinHeights(wxCommandEvent& WXUNUSED(event))
{
    ApplyPreset(&wxTevunViewer::SetMinHeights);
}

void wxTevunFrame::OnMidHeights(wxCommandEvent& WXUNUSED(event))
{
    ApplyPreset(&wxTevunViewer::SetMidHeights);
}

// Reached from two ids, ID_MAX_HEIGHTS and ID_MAX_HEIGHTS_COMMAND.
void wxTevunFrame::OnMaxHeights(wxCommandEvent& WXUNUSED(event))
{
    ApplyPreset(&wxTevunViewer::SetMaxHeights);
}

// The history keeps the grid and not the command, so redo brings back the same random heights.
void wxTevunFrame::OnRandomHeights(wxCommandEvent& WXUNUSED(event))
{
    ApplyPreset(&wxTevunViewer::RandomizeHeights);
}
