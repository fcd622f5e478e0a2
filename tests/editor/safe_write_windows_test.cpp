// The safe save against what only Windows has: the read-only attribute, a replace that other
// programs hold up or that fails half-way, and wine's drive for the Unix file system.
#include <wx/msw/wrapwin.h>

#include <gtest/gtest.h>

#include <process.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/file_messages.h"
#include "editor/safe_write.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/system_calls.h"

TEST(SafeWrite, FileWithTheReadOnlyAttributeIsRefusedAndKeepsIt)
{
    const TempFolder folder;
    const wxString path = folder.Path("read-only.txt");
    WriteBytes(path, OLD_BYTES);
    ASSERT_TRUE(::SetFileAttributesW(path.wc_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::CannotCreate);
    EXPECT_EQ(ReadBytes(path), OLD_BYTES);
    EXPECT_NE(::GetFileAttributesW(path.wc_str()) & FILE_ATTRIBUTE_READONLY, 0U);
    EXPECT_EQ(folder.Names(), std::vector<wxString>{"read-only.txt"}) << "no temporary left";
    // The folder's removal needs a writable file.
    ::SetFileAttributesW(path.wc_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace
{
// What the replace's fakes do, as the system's documentation describes its failures when no
// backup name is given, and how often they were called.
enum class ReplaceFailure
{
    OldFileGone,      // ERROR_UNABLE_TO_MOVE_REPLACEMENT: the old file is deleted
    OldFileElsewhere, // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the old file is under another name
    HeldTwice,        // ERROR_SHARING_VIOLATION twice, as a scanner's moment, then success
    HeldForEver,      // ERROR_SHARING_VIOLATION every time
};
ReplaceFailure g_failure = ReplaceFailure::OldFileGone;
int g_replaceCalls = 0;
int g_moveCalls = 0;
bool g_moveFails = false;
const wchar_t* const ELSEWHERE = L".old file's other name";

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

BOOL WINAPI FakeReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                        LPVOID exclude, LPVOID reserved)
{
    ++g_replaceCalls;
    DWORD error = ERROR_SHARING_VIOLATION;
    switch (g_failure)
    {
    case ReplaceFailure::OldFileGone:
        ::DeleteFileW(replaced);
        error = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
        break;
    case ReplaceFailure::OldFileElsewhere:
        ::MoveFileW(replaced, (FolderOf(replaced) + ELSEWHERE).c_str());
        error = ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
        break;
    case ReplaceFailure::HeldTwice:
        if (g_replaceCalls > 2)
            return RealSystemCalls().replaceFile(replaced, replacement, backup, flags, exclude,
                                                 reserved);
        break;
    case ReplaceFailure::HeldForEver:
        break;
    }
    ::SetLastError(error);
    return FALSE;
}

BOOL WINAPI FakeMove(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    ++g_moveCalls;
    if (!g_moveFails)
        return RealSystemCalls().moveFileEx(from, to, flags);
    ::SetLastError(ERROR_WRITE_PROTECT); // refused for good: no waiting on it
    return FALSE;
}

// A file with old contents, saved over while the fakes stand in for the system's calls.
class FakedReplace
{
public:
    FakedReplace(ReplaceFailure failure, bool moveFails) : m_path(m_folder.Path("heights.txt"))
    {
        WriteBytes(m_path, OLD_BYTES);
        m_calls->replaceFile = FakeReplace;
        m_calls->moveFileEx = FakeMove;
        g_failure = failure;
        g_moveFails = moveFails;
        g_replaceCalls = g_moveCalls = 0;
    }

    const TempFolder& Folder() const { return m_folder; }
    const wxString& Path() const { return m_path; }

private:
    TempFolder m_folder;
    wxString m_path;
    SwappedSystemCalls m_calls;
};

struct ReplaceCase
{
    const char* name;
    ReplaceFailure failure;
    std::vector<wxString> namesAfter; // besides the saved file
    int replaceCalls;
    int moveCalls;
};
} // namespace

TEST(SafeWrite, ReplaceFailuresEndWithTheNewContentsUnderTheName)
{
    const ReplaceCase cases[] = {
        {"old file gone", ReplaceFailure::OldFileGone, {}, 1, 1},
        {"old file elsewhere", ReplaceFailure::OldFileElsewhere, {ELSEWHERE}, 1, 1},
        {"held for a moment", ReplaceFailure::HeldTwice, {}, 3, 0},
    };
    for (const ReplaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FakedReplace save(c.failure, false);

        EXPECT_EQ(WriteFileAtomically(save.Path(), NEW_BYTES), WriteStatus::Ok);
        EXPECT_EQ(ReadBytes(save.Path()), NEW_BYTES);
        std::vector<wxString> names = c.namesAfter;
        names.emplace_back("heights.txt");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(save.Folder().Names(), names) << "no temporary left";
        EXPECT_EQ(g_replaceCalls, c.replaceCalls);
        EXPECT_EQ(g_moveCalls, c.moveCalls);
    }
}

TEST(SafeWrite, NewContentsThatCannotTakeTheNameAreKeptAndNamed)
{
    const FakedReplace save(ReplaceFailure::OldFileGone, true);

    wxString leftAt;
    EXPECT_EQ(WriteFileAtomically(save.Path(), NEW_BYTES, &leftAt), WriteStatus::LeftAside);
    ASSERT_FALSE(leftAt.empty());
    EXPECT_EQ(ReadBytes(leftAt), NEW_BYTES) << "the only copy of the new contents";
    EXPECT_EQ(save.Folder().Names(), std::vector<wxString>{wxFileName(leftAt).GetFullName()});
    EXPECT_EQ(WriteErrorText(WriteStatus::LeftAside, save.Path(), leftAt),
              "Error writing " + save.Path() + ". Its new contents are in " + leftAt + ".");
}

TEST(SafeWrite, AFileHeldForLongIsGivenUpAfterAboutASecond)
{
    const FakedReplace save(ReplaceFailure::HeldForEver, false);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteFileAtomically(save.Path(), NEW_BYTES), WriteStatus::WriteFailed);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_GT(g_replaceCalls, 2);
    EXPECT_EQ(ReadBytes(save.Path()), OLD_BYTES);
    EXPECT_EQ(save.Folder().Names(), std::vector<wxString>{"heights.txt"}) << "no temporary left";
}

// Held for a moment, the file is replaced once it is let go; held for long, the save gives up
// and leaves it as it was.
TEST(SafeWrite, AFileHeldByAnotherProgramIsWaitedForABoundedTime)
{
    const struct
    {
        unsigned heldForMs;
        WriteStatus status;
        const std::string& contents;
    } cases[] = {{300, WriteStatus::Ok, NEW_BYTES}, {10000, WriteStatus::WriteFailed, OLD_BYTES}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.heldForMs);
        const TempFolder folder;
        const wxString path = folder.Path("heights.txt");
        WriteBytes(path, OLD_BYTES);
        const HeldFile held(path, c.heldForMs);

        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), c.status);
        EXPECT_EQ(ReadBytes(path), c.contents);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"heights.txt"}) << "no temporary left";
    }
}

// What the system answers a replace of a held file, for the record.
TEST(SafeWrite, TheSystemRefusesToReplaceAHeldFile)
{
    const TempFolder folder;
    const wxString path = folder.Path("heights.txt");
    const wxString replacement = folder.Path("replacement");
    WriteBytes(path, OLD_BYTES);
    WriteBytes(replacement, NEW_BYTES);
    const HeldFile held(path, 10000);

    const BOOL replaced = ::ReplaceFileW(path.wc_str(), replacement.wc_str(), nullptr,
                                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    const DWORD error = ::GetLastError();
    RecordProperty("replace_error_when_held", static_cast<int>(error));
    std::printf("ReplaceFileW on a held file: %s, error %lu\n", replaced ? "replaced" : "refused",
                static_cast<unsigned long>(error));
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadBytes(path), OLD_BYTES);
}

// However the path is written: wine's replace alone refuses a path without a drive letter.
TEST(SafeWrite, AFileOnWinesUnixDriveIsReplacedWhateverThePathsForm)
{
    const UnixDriveFolder folder;
    if (folder.Path().empty())
        GTEST_SKIP() << "only wine maps the Unix file system to a drive";
    const wxString full = folder.Path() + "\\heights.txt";
    for (const wxString& path : {full, full.Mid(2), wxString("heights.txt")})
    {
        SCOPED_TRACE(path.ToStdString());
        WriteBytes(full, OLD_BYTES);
        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        EXPECT_EQ(ReadBytes(full), NEW_BYTES);
    }
}
