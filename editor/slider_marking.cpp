#include "editor/slider_marking.h"

#include <wx/slider.h>

#include "viewer/viewer.h"

void wxTevunSliderMarking::Watch(const std::array<wxSlider*, CELL_COUNT>& sliders,
                                 wxTevunViewer* viewer)
{
    m_sliders = sliders;
    m_viewer = viewer;
    // Bound at run time, as the only events that are: a window's enter, leave and motion events
    // are not command events, so they never travel up to the frame's static table. GTK gives a
    // label no window of its own, and so no enter or leave event: the motion over it, and over
    // the panel around it, tells where the pointer is.
    for (wxSlider* slider : m_sliders)
    {
        slider->Bind(wxEVT_ENTER_WINDOW, &wxTevunSliderMarking::OnSliderPointer, this);
        slider->Bind(wxEVT_LEAVE_WINDOW, &wxTevunSliderMarking::OnSliderPointer, this);
        slider->Bind(wxEVT_MOTION, &wxTevunSliderMarking::OnSliderPointer, this);
        wxWindow* label = slider->GetPrevSibling();
        label->Bind(wxEVT_ENTER_WINDOW, &wxTevunSliderMarking::OnSliderPointer, this);
        label->Bind(wxEVT_LEAVE_WINDOW, &wxTevunSliderMarking::OnSliderPointer, this);
        label->Bind(wxEVT_MOTION, &wxTevunSliderMarking::OnSliderPointer, this);
    }
    wxWindow* panel = m_sliders[0]->GetParent();
    panel->Bind(wxEVT_MOTION, &wxTevunSliderMarking::OnSliderPointer, this);
    panel->Bind(wxEVT_LEAVE_WINDOW, &wxTevunSliderMarking::OnSliderPointer, this);
}

void wxTevunSliderMarking::OnSliderPointer(wxMouseEvent& event)
{
    event.Skip();
    const auto* window = static_cast<wxWindow*>(event.GetEventObject());
    // A pointer resting where the window opens is reported too: only once it has moved on the
    // screen does it mark a column. Entering and leaving may show that it has, as a motion does.
    if (!m_pointerRest.HasMoved(true, [&] { return window->ClientToScreen(event.GetPosition()); }))
        return;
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
