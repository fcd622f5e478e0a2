// The main window's toolbar: the file tools and the four height presets.
#include "editor/main_frame.h"

#include <wx/artprov.h>
#include <wx/toolbar.h>

#include "editor/icons/max_heights.xpm"
#include "editor/icons/mid_heights.xpm"
#include "editor/icons/min_heights.xpm"
#include "editor/icons/random_heights.xpm"

namespace
{
// What wxFrame::CreateToolBar uses when given no style.
constexpr long TOOLBAR_STYLE = long{wxNO_BORDER} | long{wxTB_FLAT} | long{wxTB_HORIZONTAL};

// With no size asked for, the picture comes in whatever size the art provider gives it.
wxBitmap StockBitmap(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_OTHER, wxDefaultSize);
}
} // namespace

// No handler is bound here: a click sends a command event with the tool's id, which travels up
// from the toolbar to the frame.
void wxTevunFrame::BuildToolBar()
{
    // The frame is the parent and so destroys the toolbar; the member needs no delete.
    m_toolBar =
        new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, TOOLBAR_STYLE, "toolbar");

    // The style has no wxTB_TEXT, so the label stays hidden and the icon shows alone; the last two
    // texts are the tooltip and the longer help for a status bar. The null bitmap leaves the
    // disabled look to the toolkit.
    m_toolBar->AddTool(wxID_OPEN, "Open", StockBitmap(wxART_FILE_OPEN), wxNullBitmap, wxITEM_NORMAL,
                       "Open", "Open a Height Definition file", nullptr);
    m_toolBar->AddTool(wxID_SAVE, "Save", StockBitmap(wxART_FILE_SAVE), wxNullBitmap, wxITEM_NORMAL,
                       "Save", "Save the current configuration to a file", nullptr);
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(ID_MAX_HEIGHTS, "Max", wxBitmap(max_heights_xpm), wxNullBitmap,
                       wxITEM_NORMAL, "Max Heights", "Set columns to max height", nullptr);
    m_toolBar->AddTool(ID_MID_HEIGHTS, "Med", wxBitmap(mid_heights_xpm), wxNullBitmap,
                       wxITEM_NORMAL, "Mid Heights", "Set columns to medium height", nullptr);
    m_toolBar->AddTool(ID_MIN_HEIGHTS, "Min", wxBitmap(min_heights_xpm), wxNullBitmap,
                       wxITEM_NORMAL, "Min Heights", "Set columns to minimum height", nullptr);
    m_toolBar->AddTool(ID_RANDOM_HEIGHTS, "Random", wxBitmap(random_heights_xpm), wxNullBitmap,
                       wxITEM_NORMAL, "Randomize Heights", "Randomize column heights", nullptr);
    // Must follow the last AddTool: tools added later would not show properly until it is called
    // again.
    m_toolBar->Realize();
    // Hands the bar to the frame's layout, which keeps it out of the client area.
    SetToolBar(m_toolBar);
}
