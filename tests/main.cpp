// Runs GoogleTest inside the toolkit, with asserts and stray dialogs turned into test failures.
#include <wx/evtloop.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

// Names every skipped test with its reason at the end, where the summary names them bare.
class SkipReasons : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        m_current = std::string(test.test_suite_name()) + "." + test.name();
    }

    // Not current_test_info() here: GoogleTest calls this holding the lock that one takes, which
    // is not recursive with POSIX threads.
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.skipped())
            m_skipped.emplace_back(m_current, result.message());
    }

    void OnTestProgramEnd(const ::testing::UnitTest& /*unit*/) override
    {
        for (const auto& [name, reason] : m_skipped)
            std::printf("[  SKIPPED ] %s: %s\n", name.c_str(), reason.c_str());
    }

    std::string m_current;
    std::vector<std::pair<std::string, std::string>> m_skipped;
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipReasons); // GoogleTest owns it

    wxSetAssertHandler(FailOnAssert);
    if (!StartToolkit(argv[0]))
        return 2;
    UnexpectedDialogGuard guard;
    guard.Register();

    int result = 0;
    {
#ifdef __WXMSW__
        // wxYield dispatches nothing on MSW unless an event loop is active.
        wxEventLoop loop;
        wxEventLoopActivator activeLoop(&loop);
#endif
        result = RUN_ALL_TESTS();
    }

    StopToolkit();
    return result;
}
