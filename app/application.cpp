#include "app/application.h"

#include <wx/utils.h>

#include "editor/main_frame.h"

#include <utility>

namespace
{
std::vector<std::string>& RawCommandLine()
{
    static std::vector<std::string> arguments;
    return arguments;
}
} // namespace

wxTevunApp::wxTevunApp()
{
#ifdef __WXGTK__
    // The application object is made before GTK starts. The toolkit's GL library allows GDK
    // only its X11 backend, so a desktop that asks for Wayland would leave GTK none at all;
    // there X11 means XWayland, which serves the GL canvas as any X server does.
    wxSetEnv("GDK_BACKEND", "x11");
#endif
}

bool wxTevunApp::OnInit()
{
    // The base OnInit is not called on purpose: the toolkit's option parser would reject or
    // consume arguments, and the first argument is a height file path whatever it looks like.
    auto* frame = new wxTevunFrame(this);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

void KeepRawCommandLine(std::vector<std::string> arguments)
{
    RawCommandLine() = std::move(arguments);
}

std::optional<std::string> FirstRawArgument(const std::vector<std::string>& raw,
                                            const wxArrayString& kept, const wxMBConv& conversion)
{
    for (std::size_t i = 1; i < raw.size(); ++i)
    {
        const wxWCharBuffer converted = conversion.cMB2WC(raw[i].c_str());
        // One the toolkit dropped never reached GTK either; one it kept but that is not the
        // first left over was GTK's.
        if (converted.data() == nullptr || (kept.size() > 1 && kept[1] == converted.data()))
            return raw[i];
    }
    return std::nullopt;
}

std::optional<wxString> FirstArgument(const wxAppConsole& app)
{
    // The toolkit converted its own copy with the locale's encoding.
    const std::optional<std::string> raw =
        FirstRawArgument(RawCommandLine(), app.argv.GetArguments(), wxConvLocal);
    if (!raw)
        return std::nullopt;
    return wxString(raw->c_str(), *wxConvFileName);
}
