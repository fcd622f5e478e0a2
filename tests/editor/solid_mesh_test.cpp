// The solid the mesh exports are made of, judged on its own, as STL and as OBJ; the mesh checker
// that judges it too runs in solid_mesh_posix_test.cpp.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/editor/solid_mesh_grids.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/mesh_check.h"

namespace
{
constexpr const HeightGrid& MIXED = MIXED_GRID;

unsigned char Highest(const HeightGrid& heights)
{
    unsigned char highest = 0;
    for (const unsigned char height : heights)
        highest = std::max(highest, height);
    return highest;
}

// Replaces corner indices by the corners' coordinates, the form JudgeSolid takes. Normals are
// appended in the same order, so entry i of both lists belongs to one triangle as long as the
// caller passes an empty list.
std::vector<Triangle> TrianglesOf(const SolidMesh& mesh, std::vector<Vec3>& normals)
{
    std::vector<Triangle> triangles;
    for (const MeshTriangle& triangle : mesh.triangles)
    {
        triangles.push_back({mesh.vertices[triangle.corners[0]], mesh.vertices[triangle.corners[1]],
                             mesh.vertices[triangle.corners[2]]});
        normals.push_back(triangle.normal);
    }
    return triangles;
}

void ExpectClosedSolid(const SolidReport& report, const HeightGrid& heights)
{
    EXPECT_GT(report.triangles, 0U);
    EXPECT_EQ(report.openEdges, 0U);
    EXPECT_EQ(report.degenerate, 0U);
    EXPECT_EQ(report.repeated, 0U);
    EXPECT_EQ(report.wrongNormals, 0U);
    // Within float32's rounding of the corners.
    EXPECT_NEAR(report.volume, ExpectedVolume(heights), ExpectedVolume(heights) * 1e-6);
    // Small whole numbers are exact in float32, so the box needs no tolerance. Five cells of 4
    // make 20 in x and y; the top is 1 for the plate plus h + 1 for the highest column: 2 for all
    // 0, 21 for all 19.
    EXPECT_EQ(report.low.x, 0.0f);
    EXPECT_EQ(report.low.y, 0.0f);
    EXPECT_EQ(report.low.z, 0.0f);
    EXPECT_EQ(report.high.x, 20.0f);
    EXPECT_EQ(report.high.y, 20.0f);
    EXPECT_EQ(report.high.z, Highest(heights) + 2.0f);
}
} // namespace

TEST(SolidMeshTest, EachGridIsOneClosedOutwardSolidOfTheRightVolume)
{
    for (const GridCase& grid : GRIDS)
    {
        SCOPED_TRACE(grid.name);
        const SolidMesh mesh = BuildSolid(grid.heights);
        std::vector<Vec3> normals;
        ExpectClosedSolid(JudgeSolid(TrianglesOf(mesh, normals), normals), grid.heights);
        EXPECT_NEAR(SolidVolume(grid.heights), ExpectedVolume(grid.heights), 1e-9);

        // The set merges points whose three coordinates are equal, so a vertex listed twice makes
        // it smaller than the list.
        std::set<std::tuple<float, float, float>> points;
        for (const Vec3& v : mesh.vertices)
            points.insert({v.x, v.y, v.z});
        EXPECT_EQ(points.size(), mesh.vertices.size()) << "each point is listed once";
    }
}

TEST(SolidMeshTest, ColumnsStandWhereTheViewShowsThemAndThePlateHasTheirHoles)
{
    const SolidMesh mesh = BuildSolid(MIXED);
    double plateTop = 0.0;
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int column = 0; column < GRID_SIZE; ++column)
        {
            SCOPED_TRACE("row " + std::to_string(row + 1) + ", column " +
                         std::to_string(column + 1));
            // Both start beyond any corner, so the first one found replaces them. A cell with no
            // triangles keeps these values and fails the checks below.
            Vec3 low{1e9f, 1e9f, 1e9f};
            Vec3 high{-1e9f, -1e9f, -1e9f};
            for (const MeshTriangle& triangle : mesh.triangles)
                if (triangle.material == CellIndex(row, column))
                    for (const std::uint32_t corner : triangle.corners)
                    {
                        const Vec3& v = mesh.vertices[corner];
                        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
                        high = {std::max(high.x, v.x), std::max(high.y, v.y),
                                std::max(high.z, v.z)};
                    }
            // Column 1 at the smallest x, row 1 at the largest y; 3.8 wide, 0.2 apart.
            EXPECT_NEAR(low.x, 4.0 * column + 0.1, 1e-6);
            EXPECT_NEAR(high.x, 4.0 * column + 3.9, 1e-6);
            // Rows run against y: row 0 spans 16.1 to 19.9, row 4 spans 0.1 to 3.9.
            EXPECT_NEAR(low.y, 4.0 * (GRID_SIZE - 1 - row) + 0.1, 1e-6);
            EXPECT_NEAR(high.y, 4.0 * (GRID_SIZE - 1 - row) + 3.9, 1e-6);
            // Columns start on the plate's top at z = 1, so one of height 0 ends at 2.
            EXPECT_EQ(low.z, 1.0f);
            EXPECT_EQ(high.z, MIXED[CellIndex(row, column)] + 2.0f);
        }
    for (const MeshTriangle& triangle : mesh.triangles)
    {
        // Keeps the plate's upward faces; its underside and side walls have other normals.
        if (triangle.material != PLATE_MATERIAL || triangle.normal.z != 1.0f)
            continue;
        const Vec3& a = mesh.vertices[triangle.corners[0]];
        const Vec3& b = mesh.vertices[triangle.corners[1]];
        const Vec3& c = mesh.vertices[triangle.corners[2]];
        EXPECT_EQ(a.z, 1.0f);
        // Half the z part of the cross product of two edges: the triangle's area seen from above.
        // It is positive for counter-clockwise corners, so a triangle wound the other way would
        // lower the sum.
        plateTop += 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    // 400 - 25 x 14.44 = 39. Plate faces left under the columns would push the sum above this.
    EXPECT_NEAR(plateTop, 400.0 - 25 * 3.8 * 3.8, 1e-3) << "the plate's top shows around the holes";
}

TEST(SolidMeshTest, StlIsBinaryLittleEndianWithAHeaderNamingTheProgram)
{
    for (const GridCase& grid : GRIDS)
    {
        SCOPED_TRACE(grid.name);
        const SolidMesh mesh = BuildSolid(grid.heights);
        std::vector<Triangle> triangles;
        std::vector<Vec3> normals;
        std::string header;
        ASSERT_TRUE(ReadBinaryStl(FormatStl(mesh), triangles, normals, header));
        // With position 0, rfind can match at the very start and nowhere else, so the word may
        // still appear later in the header.
        EXPECT_NE(header.rfind("solid", 0), 0U) << "readers take \"solid\" for the text form";
        EXPECT_NE(header.find("Tevun Editor"), std::string::npos);
        EXPECT_EQ(triangles.size(), mesh.triangles.size());
        ExpectClosedSolid(JudgeSolid(triangles, normals), grid.heights);
    }
}

namespace
{
// `directions` holds the file's `vn` lines as listed; `normals` holds the one looked up for each
// triangle, in step with `triangles`.
struct ParsedObj
{
    std::string materialLibrary;
    std::vector<Vec3> vertices;
    std::vector<Vec3> directions;
    std::vector<Triangle> triangles;
    std::vector<Vec3> normals;
    std::set<std::string> materialsUsed;
    bool wellFormed = true;
};

// Goes through the text once, skipping lines whose keyword it does not know. A face may therefore
// refer only to vertices and normals listed above it; an index past those read so far ends the
// parse with wellFormed false.
ParsedObj ReadObj(const std::string& text)
{
    ParsedObj obj;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "mtllib")
            fields >> obj.materialLibrary;
        else if (kind == "usemtl")
        {
            std::string name;
            fields >> name;
            obj.materialsUsed.insert(name);
        }
        else if (kind == "v" || kind == "vn")
        {
            Vec3 v{};
            fields >> v.x >> v.y >> v.z;
            (kind == "v" ? obj.vertices : obj.directions).push_back(v);
        }
        else if (kind == "f")
        {
            Triangle triangle{};
            std::size_t normal = 0;
            for (Vec3& corner : triangle)
            {
                std::size_t vertex = 0;
                char slash = 0;
                // Corners have the form vertex//normal: "3//1" gives 3 and 1. A corner with a
                // texture index, such as "3/2/1", puts the 2 into slash and then fails to read
                // "/1" as a number.
                fields >> vertex >> slash >> slash >> normal;
                if (!fields || vertex == 0 || vertex > obj.vertices.size() || normal == 0 ||
                    normal > obj.directions.size())
                {
                    obj.wellFormed = false;
                    return obj;
                }
                // OBJ counts from 1, which is also why an index of 0 was refused above.
                corner = obj.vertices[vertex - 1];
            }
            std::string more;
            // Anything left after the third corner, such as a fourth one, marks the file as
            // malformed.
            obj.wellFormed = obj.wellFormed && !(fields >> more);
            obj.triangles.push_back(triangle);
            obj.normals.push_back(obj.directions[normal - 1]);
        }
    }
    return obj;
}
} // namespace

TEST(SolidMeshTest, ObjIsTheSameSolidWithSharedVerticesAndItsMaterials)
{
    const std::string mtl = FormatMtl();
    for (const GridCase& grid : GRIDS)
    {
        SCOPED_TRACE(grid.name);
        const SolidMesh mesh = BuildSolid(grid.heights);
        const ParsedObj obj = ReadObj(FormatObj(mesh, "my_design.mtl"));
        ASSERT_TRUE(obj.wellFormed);
        EXPECT_EQ(obj.materialLibrary, "my_design.mtl");
        EXPECT_EQ(obj.vertices.size(), mesh.vertices.size()) << "each corner listed once";
        EXPECT_EQ(obj.triangles.size(), mesh.triangles.size());
        ExpectClosedSolid(JudgeSolid(obj.triangles, obj.normals), grid.heights);
        EXPECT_EQ(obj.materialsUsed.size(), 26U) << "the plate and each column";
        // The line end in the search keeps a name from matching the beginning of a longer one.
        for (const std::string& name : obj.materialsUsed)
            EXPECT_NE(mtl.find("newmtl " + name + "\n"), std::string::npos) << name;
    }

    // The column colours are the view's faces'.
    std::istringstream lines(mtl);
    std::string current;
    int columns = 0;
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "newmtl")
            fields >> current;
        int row = 0;
        int column = 0;
        // `current` keeps the last newmtl name, so a Kd line belongs to the material above it.
        // sscanf returns 2 only if both numbers were read, which passes over materials not named
        // like a column. The names count from 1: column_1_1 is compared with ColumnColour(0, 0).
        if (kind != "Kd" || std::sscanf(current.c_str(), "column_%d_%d", &row, &column) != 2)
            continue;
        Rgb kd{};
        fields >> kd.red >> kd.green >> kd.blue;
        const Rgb face = ColumnColour(row - 1, column - 1);
        EXPECT_EQ(kd.red, face.red) << current;
        EXPECT_EQ(kd.green, face.green) << current;
        EXPECT_EQ(kd.blue, face.blue) << current;
        ++columns;
    }
    // Without this count, a material file with no column colours at all would pass the loop.
    EXPECT_EQ(columns, CELL_COUNT);
}

// The last extension is replaced, whatever its case, and in the file name each blank or control
// character becomes one underscore: the carriage return and the space after "cr" give two. The
// folder keeps its blanks, and letters outside ASCII stay as they are.
TEST(SolidMeshTest, MaterialFileSitsBesideTheObjWithoutBlanks)
{
    const struct
    {
        const char* obj;
        const char* mtl;
    } cases[] = {
        {"/tmp/a/design.obj", "/tmp/a/design.mtl"},
        {"/tmp/a/Design.OBJ", "/tmp/a/Design.mtl"},
        {"/tmp/my folder/my design 2.obj", "/tmp/my folder/my_design_2.mtl"},
        {"/tmp/a/tab\there.obj", "/tmp/a/tab_here.mtl"},
        {"/tmp/a/v1.2.obj", "/tmp/a/v1.2.mtl"},
        // Nothing that would end the `mtllib` line or split the name there.
        {"/tmp/a/two\nlines model.obj", "/tmp/a/two_lines_model.mtl"},
        {"/tmp/a/cr\r nul\x01 del\x7F.obj", "/tmp/a/cr__nul__del_.mtl"},
        {"/tmp/a/.obj", "/tmp/a/.mtl"},
        {"/tmp/a/caf\xC3\xA9.obj", "/tmp/a/caf\xC3\xA9.mtl"},
    };
    // The expected path goes through wxFileName as well, so that both sides use the platform's own
    // separators.
    for (const auto& c : cases)
        EXPECT_EQ(MaterialFilePath(wxString::FromUTF8(c.obj)),
                  wxFileName(wxString::FromUTF8(c.mtl)).GetFullPath())
            << c.obj;
}
