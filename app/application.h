// wxTevunApp: the application object; it only creates and shows the main window.
#pragma once

#include <wx/app.h>

#include <optional>
#include <string>
#include <vector>

class wxTevunApp : public wxApp
{
public:
    wxTevunApp();

    bool OnInit() override;
};

wxDECLARE_APP(wxTevunApp);

// Keeps the command line's bytes as `main` received them. The toolkit's own copy is converted
// with the locale's encoding: it drops an argument it cannot convert, moving the next one into
// its place, and garbles a name the locale cannot spell.
void KeepRawCommandLine(std::vector<std::string> arguments);

// Of `raw` (program first), the first argument the toolkit kept in `kept` (program first):
// the toolkit drops what `conversion` cannot convert, and GTK then takes its own options (such
// as --class or --display) out of the rest.
std::optional<std::string> FirstRawArgument(const std::vector<std::string>& raw,
                                            const wxArrayString& kept, const wxMBConv& conversion);

// The first command-line argument as the file name the user typed, byte for byte whatever the
// locale, or nothing when there is none.
std::optional<wxString> FirstArgument(const wxAppConsole& app);
