// Runs GoogleTest inside the toolkit, with asserts and stray dialogs turned into test failures.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/dialogs.h"
#include "tests/support/gui_test.h"

namespace
{
wxAppConsole* CreateTestApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tevun tests");
    return new wxTevunTestApp;
}

const wxAppInitializer registerTestApp(CreateTestApp);

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assert in " << func << ": " << cond << " " << msg;
}
} // namespace

wxTevunApp& wxGetApp()
{
    return *static_cast<wxTevunApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display

    wxSetAssertHandler(FailOnAssert);
    char* toolkitArgv[] = {argv[0], nullptr};
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is there an X display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    UnexpectedDialogGuard guard;
    guard.Register();

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
