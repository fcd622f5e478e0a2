// The safe save against what only Windows has: the read-only attribute.
#include <wx/msw/wrapwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/safe_write.h"
#include "tests/support/file_fixtures.h"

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
