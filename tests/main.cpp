// Runs GoogleTest inside the toolkit, with asserts and stray dialogs turned into test failures.
#include <wx/log.h>

#include <gtest/gtest.h>

#include "tests/support/dialogs.h"
#include "tests/support/host.h"

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assert in " << func << ": " << cond << " " << msg;
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display

    wxSetAssertHandler(FailOnAssert);
    if (!StartToolkit(argv[0]))
        return 2;
    UnexpectedDialogGuard guard;
    guard.Register();

    const int result = RUN_ALL_TESTS();

    StopToolkit();
    return result;
}
