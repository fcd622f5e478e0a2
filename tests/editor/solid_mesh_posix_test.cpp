// The exported STL judged by a mesh checker, admesh, run through a POSIX pipe.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/editor/solid_mesh_grids.h"
#include "tests/support/file_fixtures.h"

namespace
{
// popen hands the command to the shell, and its standard output is read until fread returns 0. The
// exit status is dropped and a pipe that cannot be opened gives an empty string, so callers must
// judge the text itself.
std::string RunAndRead(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r"))
    {
        std::array<char, 4096> buffer{};
        while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), count);
        pclose(pipe);
    }
    return output;
}

// A figure admesh prints after `label :`. (No std::regex: GCC's sanitizer build warns inside it.)
double AdmeshFigure(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    // A missing label carries npos through to the next check, which answers -1. No figure the test
    // expects is negative, so a line admesh did not print fails its comparison.
    const std::size_t colon = at == std::string::npos ? at : report.find(':', at + label.size());
    if (colon == std::string::npos)
        return -1.0;
    const char* start = report.c_str() + colon + 1;
    char* end = nullptr;
    const double figure = std::strtod(start, &end);
    return end == start ? -1.0 : figure;
}
} // namespace

TEST(SolidMeshTest, TheMeshCheckerFindsNothingToRepair)
{
    TempFolder folder;
    for (const GridCase& grid : GRIDS)
    {
        SCOPED_TRACE(grid.name);
        const wxString path = folder.Path("solid.stl");
        WriteBytes(path, FormatStl(BuildSolid(grid.heights)));
        // The redirection puts error messages in the report too, so a shell that cannot find
        // admesh says so in the failure text.
        const std::string report = RunAndRead("admesh '" + path.ToStdString() + "' 2>&1");
        ASSERT_NE(report.find("Number of parts"), std::string::npos) << report;
        EXPECT_EQ(AdmeshFigure(report, "Number of parts"), 1.0) << report;
        for (const char* repair :
             {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
              "Facets reversed", "Backwards edges", "Normals fixed"})
            EXPECT_EQ(AdmeshFigure(report, repair), 0.0) << repair << "\n" << report;
        // For the grid of all 0 this is 400 + 25 x 14.44 = 761.
        EXPECT_NEAR(AdmeshFigure(report, "Volume"), ExpectedVolume(grid.heights), 0.01);
    }
}
