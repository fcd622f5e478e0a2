/*
 * Holds EXPORT_FORMATS and the functions around it to each other. Paths and endings must lead to
 * the right type or table entry, each entry must turn up once in its dialog's filter, and
 * WriteExport must produce for each a file that reads back as the picture or mesh it came from.
 * Two of the tests loop over the table itself, so a format added there is tested without a new
 * case, except that the last one needs a row in `checks`.
 */
#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/export_files.h"
#include "editor/export_formats.h"
#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/grids.h"
#include "tests/support/images.h"
#include "tests/support/mesh_check.h"

TEST(ExportFormatsTest, ExportTypeFollowsTheExtensionInAnyCase)
{
    // Only the last ending counts: "a.jpg.png" is a PNG, while "a.stl.txt" is unknown. The dot is
    // needed, so "stl" and "apng" are unknown too, yet a name that is all ending, such as ".png",
    // is taken.
    const struct
    {
        const char* path;
        ExportType type;
    } cases[] = {{"a.png", ExportType::Png},         {"a.PNG", ExportType::Png},
                 {"a.stl", ExportType::Stl},         {"b/a.StL", ExportType::Stl},
                 {"a.obj", ExportType::Obj},         {"a.OBJ", ExportType::Obj},
                 {"a", ExportType::Unknown},         {"a.txt", ExportType::Unknown},
                 {"a.stl.txt", ExportType::Unknown}, {"stl", ExportType::Unknown},
                 {".png", ExportType::Png},          {"b/.OBJ", ExportType::Obj},
                 {"a.jpg.png", ExportType::Png},     {"a.", ExportType::Unknown},
                 {"a.png.", ExportType::Unknown},    {"apng", ExportType::Unknown}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportTypeOf(c.path), c.type) << c.path;
}

TEST(ExportFormatsTest, EachFormatIsTakenByItsEndingAndOfferedByItsDialog)
{
    for (const ExportFormat& format : EXPORT_FORMATS)
    {
        SCOPED_TRACE(format.ending);
        const wxString ending = wxString(".") + format.ending;
        EXPECT_EQ(ending.Lower(), ending);
        for (const wxString& name : {"a" + ending, "b/A" + ending.Upper(), ending})
            EXPECT_EQ(ExportFormatOf(name), &format) << name;

        // Its dialog's filter lists it, by its own ending, at the entry that gives it back.
        const wxArrayString filter = wxSplit(ExportFilter(format.kind), '|', '\0');
        // The filter alternates descriptions and patterns, so with an odd count filter[k + 1]
        // would run past the end below.
        ASSERT_EQ(filter.size() % 2, 0U);
        int entries = 0;
        for (std::size_t k = 0; k < filter.size(); k += 2)
            if (filter[k + 1] == "*" + ending)
            {
                EXPECT_EQ(filter[k] + "|" + filter[k + 1], format.filter);
                // Pairs start at even places, so k = 2 is entry 1. Comparing addresses asks for
                // the table's own entry, not an equal copy.
                EXPECT_EQ(&ExportFilterFormat(format.kind, static_cast<int>(k / 2)), &format);
                ++entries;
            }
        EXPECT_EQ(entries, 1);
    }
    // An entry the filter does not have, as when none was chosen, gives its first format.
    for (const ExportKind kind : {ExportKind::Picture, ExportKind::Mesh})
    {
        const auto first = std::find_if(EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(),
                                        [kind](const ExportFormat& f) { return f.kind == kind; });
        ASSERT_NE(first, EXPORT_FORMATS.end());
        EXPECT_EQ(&ExportFilterFormat(kind, -1), &*first);
        EXPECT_EQ(&ExportFilterFormat(kind, 99), &*first);
    }
}

TEST(ExportFormatsTest, EachWriterWritesAFileItsReaderTakes)
{
    wxImage picture(6, 4);
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            picture.SetRGB(x, y, static_cast<unsigned char>(40 * x),
                           static_cast<unsigned char>(60 * y), static_cast<unsigned char>(x ^ y));
    // Built from the same grid WriteExport gets below, so the checks can compare its files with
    // this mesh.
    const SolidMesh mesh = BuildSolid(MIXED_GRID);
    // One row a format: what its file must hold, read back.
    const struct
    {
        ExportType type;
        std::function<void(const TempFolder&, const wxString&)> check;
    } checks[] = {
        {ExportType::Png, [&](const TempFolder&, const wxString& path)
         { EXPECT_TRUE(SameImage(ReadPng(path), picture)); }},
        {ExportType::Stl,
         [&](const TempFolder&, const wxString& path)
         {
             std::vector<Triangle> triangles;
             std::vector<Vec3> normals;
             std::string header;
             ASSERT_TRUE(ReadBinaryStl(ReadBytes(path), triangles, normals, header));
             EXPECT_EQ(triangles.size(), mesh.triangles.size());
             // No open edges means that the triangles read back still close into a solid.
             EXPECT_EQ(JudgeSolid(triangles, normals).openEdges, 0U);
         }},
        {ExportType::Obj,
         [&](const TempFolder& folder, const wxString& path)
         {
             // The material file takes its name from the mesh's, x.obj giving x.mtl, and the OBJ
             // text must refer to it by that name without a folder.
             EXPECT_EQ(ReadBytes(path), FormatObj(mesh, "x.mtl"));
             EXPECT_EQ(ReadBytes(folder.Path("x.mtl")), FormatMtl());
         }},
    };
    for (const ExportFormat& format : EXPORT_FORMATS)
    {
        SCOPED_TRACE(format.ending);
        // Starts empty for each format, so one without a row in `checks` stops at the assertion
        // instead of running the check of the format before.
        std::function<void(const TempFolder&, const wxString&)> check;
        for (const auto& c : checks)
            if (c.type == format.type)
                check = c.check;
        ASSERT_TRUE(check) << "a format with no check of its file";
        const TempFolder folder;
        const wxString path = folder.Path(wxString("x.") + format.ending);
        const ExportResult result = WriteExport(format.type, path, MIXED_GRID, picture);
        ASSERT_EQ(result.status, WriteStatus::Ok) << result.path;
        check(folder, path);
        // Nothing written but the file named and those said to be written beside it.
        const std::vector<wxString> beside = FilesWrittenBeside(format.type, path);
        // The folder is new for each format, so its count is this export's alone: an OBJ makes 2,
        // x.obj and x.mtl.
        EXPECT_EQ(folder.Names().size(), 1 + beside.size());
        for (const wxString& file : beside)
            EXPECT_TRUE(wxFileExists(file)) << file;
    }
}
