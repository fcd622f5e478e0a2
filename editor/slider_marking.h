// The sliders mark their columns in the view: the column of the slider or label under the
// pointer is outlined there, as the column under the pointer in the view is.
#pragma once

#include <wx/event.h>

#include <array>
#include <optional>

#include "viewer/height_grid.h"
#include "viewer/pointer_rest.h"

class wxSlider;
class wxTevunViewer;

class wxTevunSliderMarking : public wxEvtHandler
{
public:
    // Follows the pointer over `sliders`, over the label before each and over the panel that
    // holds them, and marks the column pointed at in `viewer`.
    void Watch(const std::array<wxSlider*, CELL_COUNT>& sliders, wxTevunViewer* viewer);

private:
    void OnSliderPointer(wxMouseEvent& event);

    std::array<wxSlider*, CELL_COUNT> m_sliders{};
    wxTevunViewer* m_viewer = nullptr;
    bool m_markedByLabel = false; // the view's marked column is the one of the label pointed at
    PointerAtRest m_pointerRest;
};
