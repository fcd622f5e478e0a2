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

    // Starts the toolkit; on GTK, GTK's own options are read from the command line's bytes.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
};

wxDECLARE_APP(wxTevunApp);

// Keeps the command line's bytes as `main` received them. The toolkit's own copy is converted
// with the locale's encoding: it drops an argument it cannot convert, moving the next one into
// its place, and garbles a name the locale cannot spell.
void KeepRawCommandLine(std::vector<std::string> arguments);

// Of `raw` (program first), the first argument that is neither one of GTK's own options nor
// such an option's value, in either form (`--class value` or `--class=value`). What the toolkit
// dropped or garbled in its own copy plays no part.
std::optional<std::string> FirstRawArgument(const std::vector<std::string>& raw);

// The first command-line argument as the file name the user typed, byte for byte whatever the
// locale, or nothing when there is none.
std::optional<wxString> FirstArgument();
