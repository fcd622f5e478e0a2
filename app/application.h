// wxTevunApp: the application object; it only creates and shows the main window.
#pragma once

#include <wx/app.h>

class wxTevunApp : public wxApp
{
public:
    wxTevunApp();

    // Starts the toolkit; on GTK, GTK's own options are read from the command line's bytes.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
};

wxDECLARE_APP(wxTevunApp);
