// wxTevunApp: the application object; it only creates and shows the main window.
#pragma once

#include <wx/app.h>

class wxTevunApp : public wxApp
{
public:
    wxTevunApp();

    bool OnInit() override;
};

wxDECLARE_APP(wxTevunApp);
