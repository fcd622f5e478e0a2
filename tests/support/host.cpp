/*
 * Registers a factory for the test application during static initialisation, so that wxEntryStart
 * finds it and builds the object; StartToolkit then runs its OnInit, and StopToolkit calls OnExit
 * before the toolkit is torn down.
 */
#include "tests/support/host.h"

#include <wx/init.h>

#include <cstdio>

namespace
{
wxAppConsole* CreateTestApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tevun tests");
    return new wxTevunTestApp;
}

const wxAppInitializer registerTestApp(CreateTestApp);
} // namespace

wxTevunApp& wxGetApp()
{
    return *static_cast<wxTevunApp*>(wxApp::GetInstance());
}

bool StartToolkit(char* programName)
{
    char* toolkitArgv[] = {programName, nullptr};
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is there an X display?)\n");
        return false;
    }
    // wxEntryStart creates the application but does not call its OnInit.
    wxTheApp->CallOnInit();
    return true;
}

void StopToolkit()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
