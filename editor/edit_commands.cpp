// The grid as the main window holds it, in the view and the sliders, and its undo history; the
// window's accelerator table and the files dropped on it.
#include "editor/main_frame.h"

#include <wx/slider.h>
#include <wx/accel.h>
#include <wx/dnd.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <wx/utils.h>

#include <vector>

#include "editor/drop_uris.h"
#include "editor/editor_keys.h"
#include "viewer/viewer.h"

namespace
{
#ifdef __WXGTK__
// The dropped files as GTK brings them, a URI list, of which the toolkit would take any file
// URI for a local path, whatever its host.
class wxTevunFileDataObject : public wxFileDataObject
{
public:
    bool SetData(size_t size, const void* buffer) override
    {
        const std::string list = WithoutOtherHostsFiles(
            std::string(static_cast<const char*>(buffer), size),
            {wxGetHostName().ToStdString(), wxGetFullHostName().ToStdString()});
        return wxFileDataObject::SetData(list.size(), list.data());
    }
};
#endif

// Loads the first of the files dropped anywhere on the window, as Open would.
class wxTevunDropTarget : public wxFileDropTarget
{
public:
    explicit wxTevunDropTarget(wxTevunFrame* frame) : m_frame(frame)
    {
#ifdef __WXGTK__
        SetDataObject(new wxTevunFileDataObject);
#endif
    }

    bool OnDropFiles(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), const wxArrayString& files) override
    {
        if (files.empty())
            return false;
        // Once the drop is over: an error box must not hold the dragging program waiting.
        wxTevunFrame* frame = m_frame;
        frame->CallAfter([frame, path = files[0]] { frame->LoadHeights(path); });
        return true;
    }

private:
    wxTevunFrame* m_frame;
};
} // namespace

void wxTevunFrame::BindShortcutsAndDrops()
{
    // On the frame, so that they work whichever child has the focus; the file and preset
    // shortcuts reach the same handlers as the tools.
    const std::vector<wxAcceleratorEntry> entries = FrameAccelerators();
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    // GTK takes drops per widget: the frame's covers its client area, the splitter and both
    // panes; the toolbar and the status bar lie outside it.
    SetDropTarget(new wxTevunDropTarget(this));
    m_toolBar->SetDropTarget(new wxTevunDropTarget(this));
    m_statusBar->SetDropTarget(new wxTevunDropTarget(this));
}

HeightGrid wxTevunFrame::GetGrid() const
{
    HeightGrid heights{};
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            heights[CellIndex(row, column)] = m_viewer->GetHeight(row, column);
    return heights;
}

void wxTevunFrame::SetGrid(const HeightGrid& heights)
{
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
            m_viewer->SetHeight(row, column, heights[CellIndex(row, column)]);
}

void wxTevunFrame::RecordChange()
{
    // Recorded with no key, it also closes the wheel's step: the next notch starts one of its
    // own.
    m_history.Record(GetGrid());
}

void wxTevunFrame::RecordHeldDrag()
{
    // The sliders still show the grid as the drag left it: a notch of the wheel has changed the
    // view's grid already when it is recorded.
    HeightGrid dragged{};
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        dragged[cell] = static_cast<unsigned char>(m_sliders[cell]->GetValue());
    if (dragged != m_history.Present())
        m_history.Record(dragged);
}

void wxTevunFrame::RecordSliderChange(const wxScrollEvent& event)
{
    if (event.GetEventType() != wxEVT_SCROLL_THUMBTRACK)
        RecordChange();
}

void wxTevunFrame::SetAndShowGrid(const HeightGrid& heights)
{
    SetGrid(heights);
    UpdateSliders();
    m_viewer->Render();
}

void wxTevunFrame::OnUndo(wxCommandEvent& WXUNUSED(event))
{
    // A thumb still held down has changed the grid already: that change is the one undone.
    RecordChange();
    if (const std::optional<HeightGrid> heights = m_history.Undo())
        SetAndShowGrid(*heights);
}

void wxTevunFrame::OnRedo(wxCommandEvent& WXUNUSED(event))
{
    // The same held change, recorded, is the newest step: nothing is left to redo over it.
    RecordChange();
    if (const std::optional<HeightGrid> heights = m_history.Redo())
        SetAndShowGrid(*heights);
}
