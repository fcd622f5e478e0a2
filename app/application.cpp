#include "app/application.h"

#include <wx/utils.h>

#ifdef __WXGTK3__
#include <clocale>
#endif

#include "app/command_line.h"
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

bool wxTevunApp::Initialize(int& argc, wxChar** argv)
{
#ifdef __WXGTK3__
    // The toolkit hands GTK its own copy of the arguments, converted with the locale's encoding
    // and back, and GTK reads the values of its options (`--class é名`) in the locale's
    // encoding too: ASCII in a program that sets no locale, where a value it cannot convert
    // stops GTK's start half-way, without its theme. So GTK is given the command line's own
    // bytes and reads them as UTF-8; bytes that are not UTF-8 reach it as an empty argument.
    std::vector<std::wstring> own;
    for (const std::string& argument : RawCommandLine())
        own.emplace_back(wxString::FromUTF8(argument.data(), argument.size()).ToStdWstring());
    std::vector<wxChar*> pointers;
    pointers.reserve(own.size() + 1);
    for (std::wstring& argument : own)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = static_cast<int>(own.size());
    if (own.empty()) // started without `main`, as the tests start it
    {
        count = argc;
        pointers.assign(argv, argv + argc + 1);
    }
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const bool started = wxApp::Initialize(count, pointers.data());
    std::setlocale(LC_CTYPE, locale.c_str());
    wxUpdateLocaleIsUtf8();
    return started;
#else
    return wxApp::Initialize(argc, argv);
#endif
}

bool wxTevunApp::OnInit()
{
    // The base OnInit is not called on purpose: the toolkit's option parser would reject or
    // consume arguments, and every argument but `main`'s three options is a height file path
    // whatever it looks like.
    auto* frame = new wxTevunFrame(this);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
