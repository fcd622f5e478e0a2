// tevun-export.exe run as its own process, as a Windows user runs it: its pictures are the Linux
// program's.
#include <process.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/picture_fixtures.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/images.h"

namespace
{
// The exit status; the C library joins the arguments with blanks, so each is quoted.
int RunExport(const std::vector<std::string>& arguments)
{
    std::vector<std::string> quoted{std::string("\"") + TEVUN_EXPORT_PROGRAM + "\""};
    for (const std::string& argument : arguments)
        quoted.push_back("\"" + argument + "\"");
    std::vector<const char*> argv;
    for (const std::string& argument : quoted)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return static_cast<int>(_spawnv(_P_WAIT, TEVUN_EXPORT_PROGRAM, argv.data()));
}
} // namespace

TEST(ExportProgramWindowsTest, PicturesAreTheLinuxProgramsOnes)
{
    const TempFolder folder;
    for (const PictureFixture& fixture : PICTURE_FIXTURES)
    {
        SCOPED_TRACE(fixture.file);
        const std::string made = folder.Path(fixture.file).ToStdString();
        std::vector<std::string> arguments{PictureFixturePath("heights.txt"), made};
        arguments.insert(arguments.end(), fixture.options.begin(), fixture.options.end());
        ASSERT_EQ(RunExport(arguments), 0);
        ExpectSamePicture(ReadPng(made), ReadPng(PictureFixturePath(fixture.file)));
    }
}

// Wine maps the Unix file system to a drive of its own: an export replaces a file there as on any
// other drive, named in full or relative to the current folder.
TEST(ExportProgramWindowsTest, ReplacesAMeshOnWinesUnixDrive)
{
    const UnixDriveFolder folder;
    if (folder.Path().empty())
        GTEST_SKIP() << "only wine maps the Unix file system to a drive";
    const std::string heights = PictureFixturePath("heights.txt");
    const std::string mesh = (folder.Path() + "\\columns.stl").ToStdString();
    ASSERT_EQ(RunExport({heights, mesh}), 0);
    const std::string first = ReadBytes(mesh);
    for (const std::string& output : {mesh, std::string("columns.stl")})
    {
        SCOPED_TRACE(output);
        WriteBytes(mesh, OLD_BYTES);
        EXPECT_EQ(RunExport({heights, output}), 0);
        EXPECT_EQ(ReadBytes(mesh), first);
    }
}
