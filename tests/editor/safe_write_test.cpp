#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/safe_write.h"
#include "tests/support/file_fixtures.h"

namespace
{
const std::string OLD_BYTES = "the old file, longer than what replaces it\n";
const std::string NEW_BYTES = "1\r\n2\r\n";

// Sets the process's umask while alive.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_old(umask(mask)) {}
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { umask(m_old); }

private:
    mode_t m_old;
};
} // namespace

TEST(SafeWrite, NewFileGetsTheBytesAndTheUmaskDefault)
{
    struct Case
    {
        mode_t mask;
        unsigned mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}})
    {
        SCOPED_TRACE(c.mask);
        const TempFolder folder;
        const wxString path = folder.Path("new.txt");
        {
            const Umask mask(c.mask);
            EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        }
        EXPECT_EQ(ReadBytes(path), NEW_BYTES);
        EXPECT_EQ(PermissionBits(path), c.mode);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"new.txt"});
    }
}

TEST(SafeWrite, ReplacedFileKeepsItsPermissionBits)
{
    for (const unsigned mode : {0640u, 0600u, 0664u, 0444u})
    {
        SCOPED_TRACE(mode);
        const TempFolder folder;
        const wxString path = folder.Path("old.txt");
        WriteBytes(path, OLD_BYTES);
        ASSERT_EQ(chmod(path.fn_str(), mode), 0);

        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        EXPECT_EQ(ReadBytes(path), NEW_BYTES) << "replaced whole, no tail of the old file left";
        EXPECT_EQ(PermissionBits(path), mode);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"old.txt"});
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
    EXPECT_EQ(folder.Names(), std::vector<wxString>{"sub"});
    EXPECT_EQ(log.Shown(), "");
}

TEST(SafeWrite, WriteFailingPartWayLeavesTheOldFileAndNoTemporary)
{
    const TempFolder folder;
    const wxString path = folder.Path("old.txt");
    WriteBytes(path, OLD_BYTES);
    const std::string longer(1000, '7'); // past the limit below, so the write fails part-way

    WriteStatus status = WriteStatus::Ok;
    LogCapture log;
    {
        const FileSizeLimit limit(10);
        status = WriteFileAtomically(path, longer);
    }
    EXPECT_EQ(status, WriteStatus::WriteFailed);
    EXPECT_EQ(ReadBytes(path), OLD_BYTES);
    EXPECT_EQ(folder.Names(), std::vector<wxString>{"old.txt"});
    EXPECT_EQ(log.Shown(), "");
}

TEST(SafeWrite, TargetNamedAtTheFileSystemLimitCanBeWritten)
{
    const TempFolder folder;
    const wxString name(255, 'n');
    const wxString path = folder.Path(name);
    EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
    EXPECT_EQ(ReadBytes(path), NEW_BYTES);
    EXPECT_EQ(folder.Names(), std::vector<wxString>{name});
}
