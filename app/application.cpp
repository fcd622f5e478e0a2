#include "app/application.h"

#include "editor/main_frame.h"

bool wxTevunApp::OnInit()
{
    // The base OnInit is not called on purpose: the toolkit's option parser would reject or
    // consume arguments, and the first argument is a height file path whatever it looks like.
    auto* frame = new wxTevunFrame(this);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
