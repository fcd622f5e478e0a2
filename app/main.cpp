// The program's entry point: answers --help and --version, or registers the application class
// with the toolkit and starts it.
#include "app/application.h"
#include "app/command_line.h"
#include "editor/ending_signals.h"

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#endif

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(wxTevunApp);

namespace
{
// The manual page's synopsis, word for word.
constexpr const char* USAGE = "usage: tevun-editor [GTK options] [--] [heights-file]\n"
                              "       tevun-editor --help | --version\n";

// A Windows program with a window of its own starts with no standard output unless the caller
// redirected it; from a console, its words go to that console.
void ReachTheCallersConsole()
{
#ifdef __WINDOWS__
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN ||
        !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    [[maybe_unused]] const std::FILE* console = std::freopen("CONOUT$", "w", stdout);
#endif
}

// Before the toolkit starts, so that neither needs a display; a failed write fails the program.
int Print(const std::string& text)
{
    ReachTheCallersConsole();
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    std::vector<std::string> raw(argv, argv + argc);
    switch (ReadStartRequest(raw).kind)
    {
    case StartRequest::Kind::Help:
        return Print(USAGE);
    case StartRequest::Kind::Version:
        return Print(std::string("tevun-editor ") + TEVUN_VERSION + "\n");
    case StartRequest::Kind::Open:
        break;
    }
    KeepRawCommandLine(std::move(raw)); // before the toolkit converts the arguments for itself
    HoldEndingSignalsDuringSaves();     // before any thread is started
    return wxEntry(argc, argv);
}
