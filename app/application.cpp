#include "app/application.h"

#include <wx/utils.h>

#include "editor/main_frame.h"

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
