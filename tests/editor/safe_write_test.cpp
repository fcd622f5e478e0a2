// The safe save where every platform behaves alike; safe_write_posix_test.cpp and
// safe_write_windows_test.cpp hold what only one of them has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/safe_write.h"
#include "tests/support/file_fixtures.h"

TEST(SafeWrite, ReplacesAnExistingFileWhole)
{
    // An empty file exists all the same and must be replaced like a full one.
    for (const std::string& old : {OLD_BYTES, std::string()})
    {
        SCOPED_TRACE(old.size());
        const TempFolder folder;
        const wxString path = folder.Path("old.txt");
        WriteBytes(path, old);
        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        EXPECT_EQ(ReadBytes(path), NEW_BYTES);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"old.txt"}) << "no temporary left";
    }
}

TEST(SafeWrite, NothingCanBeCreatedInAMissingFolderOrOverAFolder)
{
    const TempFolder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.Path("sub")));
    LogCapture log;
    EXPECT_EQ(WriteFileAtomically(folder.Path("missing/new.txt"), NEW_BYTES),
              WriteStatus::CannotCreate);
    EXPECT_EQ(WriteFileAtomically(folder.Path("sub"), NEW_BYTES), WriteStatus::CannotCreate);
    // The folder is still there under its name, and neither refused save has left a temporary
    // beside it.
    EXPECT_EQ(folder.Names(), std::vector<wxString>{"sub"});
    EXPECT_EQ(log.Shown(), "");
}

TEST(SafeWrite, TargetNamedAtTheFileSystemLimitCanBeWritten)
{
    const TempFolder folder;
    // 255 is the longest name that common file systems allow. A temporary named by adding to the
    // target's name would be too long to create, so its name must not grow with the target's.
    const wxString name(255, 'n');
    const wxString path = folder.Path(name);
    EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
    EXPECT_EQ(ReadBytes(path), NEW_BYTES);
    // The long name comes back uncut and alone.
    EXPECT_EQ(folder.Names(), std::vector<wxString>{name});
}
