/*
 * Turns a solid mesh into the contents of an STL, OBJ or MTL file, returned as strings for the
 * caller to write. STL is built byte by byte through the Put functions, the two text forms through
 * Number. The OBJ and its MTL are tied together by name: both take their material names from
 * MaterialName, and the OBJ's `mtllib` line has to name the file that MaterialFilePath gives.
 */
#include "editor/mesh_files.h"

#include <wx/filename.h>

#include <charconv>
#include <cstring>

#include "editor/export_formats.h"

namespace
{
constexpr std::size_t STL_HEADER_SIZE = 80;
const char* const STL_HEADER = "Tevun Editor binary STL";
const Rgb PLATE_COLOUR{0.6f, 0.6f, 0.6f};

// Lowest byte first whatever the machine's own order: 12 becomes 0C 00 00 00.
void PutUint32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFFU);
}

// Writes the float's bit pattern, copied by memcpy since reading it through a cast pointer would
// be undefined: 1.0 is 3F800000, stored as 00 00 80 3F.
void PutFloat(std::string& out, float value)
{
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    PutUint32(out, bits);
}

void PutVec(std::string& out, const Vec3& v)
{
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

// The shortest text that reads back to the same float, whatever the locale.
std::string Number(float value)
{
    // The shortest form of a float takes fewer than 20 characters, so the buffer cannot run out.
    // to_chars writes no terminating zero, hence the end pointer below.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// Row and column count from 1: cell 7 is row 1, column 2 from zero, so "column_2_3".
std::string MaterialName(int material)
{
    if (material == PLATE_MATERIAL)
        return "plate";
    return "column_" + std::to_string(material / GRID_SIZE + 1) + "_" +
           std::to_string(material % GRID_SIZE + 1);
}

// The six directions the solid's faces look in, in the order the OBJ lists them.
constexpr std::array<Vec3, 6> DIRECTIONS{{{1.0f, 0.0f, 0.0f},
                                          {-1.0f, 0.0f, 0.0f},
                                          {0.0f, 1.0f, 0.0f},
                                          {0.0f, -1.0f, 0.0f},
                                          {0.0f, 0.0f, 1.0f},
                                          {0.0f, 0.0f, -1.0f}}};

// Compares exactly, so the mesh's normals must be these very unit vectors; -0.0 still equals 0.0.
// Any other normal gets index 0.
std::size_t DirectionIndex(const Vec3& normal)
{
    for (std::size_t k = 0; k < DIRECTIONS.size(); ++k)
        if (DIRECTIONS[k].x == normal.x && DIRECTIONS[k].y == normal.y &&
            DIRECTIONS[k].z == normal.z)
            return k;
    return 0;
}

std::string Colour(const Rgb& colour)
{
    return Number(colour.red) + " " + Number(colour.green) + " " + Number(colour.blue);
}
} // namespace

// 84 bytes, then 50 for each triangle: 12 triangles make 684.
std::string FormatStl(const SolidMesh& mesh)
{
    std::string out(STL_HEADER);
    // Pads the header, or would cut a longer one, so that the count starts at byte 80.
    out.resize(STL_HEADER_SIZE, ' ');
    PutUint32(out, static_cast<std::uint32_t>(mesh.triangles.size()));
    for (const MeshTriangle& triangle : mesh.triangles)
    {
        PutVec(out, triangle.normal);
        for (const std::uint32_t corner : triangle.corners)
            PutVec(out, mesh.vertices[corner]);
        // Built by length: a "\0\0" literal would append nothing, as it ends at its first zero.
        out += std::string(2, '\0'); // attribute byte count
    }
    return out;
}

std::string FormatObj(const SolidMesh& mesh, const std::string& materialName)
{
    std::string out = "# Tevun Editor\nmtllib " + materialName + "\n";
    for (const Vec3& v : mesh.vertices)
        out += "v " + Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + "\n";
    for (const Vec3& n : DIRECTIONS)
        out += "vn " + Number(n.x) + " " + Number(n.y) + " " + Number(n.z) + "\n";
    // Differs from the plate's number, so a mesh that begins with the plate still gets its
    // `usemtl` line.
    int material = PLATE_MATERIAL - 1;
    for (const MeshTriangle& triangle : mesh.triangles)
    {
        if (triangle.material != material)
        {
            material = triangle.material;
            out += "usemtl " + MaterialName(material) + "\n";
        }
        // OBJ counts vertices and normals from 1. Corners 0, 1, 2 facing +z, which is index 4,
        // give "f 1//5 2//5 3//5"; the gap between the slashes is the absent texture coordinate.
        const std::string normal = std::to_string(DirectionIndex(triangle.normal) + 1);
        out += "f";
        for (const std::uint32_t corner : triangle.corners)
            out += " " + std::to_string(corner + 1) + "//" + normal;
        out += "\n";
    }
    return out;
}

// Lists the plate and all the cells without looking at a mesh, so it suits every OBJ written here.
std::string FormatMtl()
{
    std::string out = "# Tevun Editor\n";
    const auto material = [&out](const std::string& name, const Rgb& colour) {
        out += "newmtl " + name + "\nKa 0 0 0\nKd " + Colour(colour) + "\nKs 0 0 0\nd 1\nillum 1\n";
    };
    material(MaterialName(PLATE_MATERIAL), PLATE_COLOUR);
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        material(MaterialName(cell), ColumnColour(cell / GRID_SIZE, cell % GRID_SIZE));
    return out;
}

wxString MaterialFilePath(const wxString& objPath)
{
    wxFileName name(objPath);
    wxString base = name.GetFullName();
    // "My part.OBJ" becomes "My_part.mtl"; a name with another extension, such as "tower.v2",
    // loses that one and becomes "tower.mtl".
    if (EndsWithInAnyCase(base, ".obj"))
        base.RemoveLast(4);
    else
        base = name.GetName();
    // A reader takes the rest of the `mtllib` line as names split at blanks: no byte that would
    // end the line or split the name.
    for (auto&& c : base)
    {
        const wxUniChar::value_type code = wxUniChar(c).GetValue();
        if (code == ' ' || code < 0x20 || code == 0x7F)
            c = '_';
    }
    name.SetFullName(base + ".mtl");
    return name.GetFullPath();
}
