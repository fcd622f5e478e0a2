#include "editor/solid_mesh.h"

#include <map>
#include <tuple>

namespace
{
// Where the plate's top is cut: its edges and each column's two sides, as far apart between
// columns as the view draws them.
constexpr int CUTS = 2 * GRID_SIZE + 2;

// The view's columns, FACE_INSET in from the edges of their cells; the same floats here give the
// same corners every time they are asked for.
std::array<float, CUTS> Cuts()
{
    std::array<float, CUTS> cuts{};
    cuts[0] = 0.0f;
    for (int k = 0; k < GRID_SIZE; ++k)
    {
        const double cell = static_cast<double>(CELL_SIZE) * k;
        cuts[1 + 2 * k] = static_cast<float>(cell + FACE_INSET);
        cuts[2 + 2 * k] = static_cast<float>(cell + FACE_FAR);
    }
    cuts[CUTS - 1] = PLATE_SIDE;
    return cuts;
}

class MeshBuilder
{
public:
    std::uint32_t Vertex(float x, float y, float z)
    {
        const auto [place, added] = m_index.try_emplace(
            std::make_tuple(x, y, z), static_cast<std::uint32_t>(m_mesh.vertices.size()));
        if (added)
            m_mesh.vertices.push_back({x, y, z});
        return place->second;
    }

    // A rectangle given counter-clockwise as seen from outside.
    void Quad(const std::array<Vec3, 4>& corners, Vec3 normal, int material)
    {
        std::array<std::uint32_t, 4> index{};
        for (std::size_t k = 0; k < corners.size(); ++k)
            index[k] = Vertex(corners[k].x, corners[k].y, corners[k].z);
        m_mesh.triangles.push_back({{index[0], index[1], index[2]}, normal, material});
        m_mesh.triangles.push_back({{index[0], index[2], index[3]}, normal, material});
    }

    SolidMesh Take() { return std::move(m_mesh); }

private:
    SolidMesh m_mesh;
    std::map<std::tuple<float, float, float>, std::uint32_t> m_index;
};

constexpr Vec3 UP{0.0f, 0.0f, 1.0f};
constexpr Vec3 DOWN{0.0f, 0.0f, -1.0f};
constexpr Vec3 EAST{1.0f, 0.0f, 0.0f};
constexpr Vec3 WEST{-1.0f, 0.0f, 0.0f};
constexpr Vec3 NORTH{0.0f, 1.0f, 0.0f};
constexpr Vec3 SOUTH{0.0f, -1.0f, 0.0f};

// A box's four sides and its top between x0..x1, y0..y1, z0..z1, and its bottom when asked.
void Walls(MeshBuilder& mesh, float x0, float x1, float y0, float y1, float z0, float z1,
           int material)
{
    mesh.Quad({{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}}, SOUTH, material);
    mesh.Quad({{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}, EAST, material);
    mesh.Quad({{{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}}, NORTH, material);
    mesh.Quad({{{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}}, WEST, material);
}

// The column whose footprint is the cut cell (i, j), or -1 where the plate's top shows.
int CellAt(int i, int j)
{
    if (i % 2 == 0 || j % 2 == 0)
        return -1;
    const int column = i / 2;
    const int row = GRID_SIZE - 1 - j / 2;
    return CellIndex(row, column);
}
} // namespace

SolidMesh BuildSolid(const HeightGrid& heights)
{
    const std::array<float, CUTS> cuts = Cuts();
    MeshBuilder mesh;

    // The plate's top and bottom are cut along the same lines, and its sides at the same
    // points, so no corner of one face lies inside another face's edge.
    for (int i = 0; i + 1 < CUTS; ++i)
        for (int j = 0; j + 1 < CUTS; ++j)
        {
            const float x0 = cuts[i];
            const float x1 = cuts[i + 1];
            const float y0 = cuts[j];
            const float y1 = cuts[j + 1];
            mesh.Quad({{{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}}}, DOWN,
                      PLATE_MATERIAL);
            if (CellAt(i, j) < 0)
                mesh.Quad({{{x0, y0, PLATE_THICKNESS},
                            {x1, y0, PLATE_THICKNESS},
                            {x1, y1, PLATE_THICKNESS},
                            {x0, y1, PLATE_THICKNESS}}},
                          UP, PLATE_MATERIAL);
        }
    for (int k = 0; k + 1 < CUTS; ++k)
    {
        const float a = cuts[k];
        const float b = cuts[k + 1];
        constexpr float LOW = 0.0f;
        constexpr float HIGH = PLATE_THICKNESS;
        mesh.Quad({{{a, 0.0f, LOW}, {b, 0.0f, LOW}, {b, 0.0f, HIGH}, {a, 0.0f, HIGH}}}, SOUTH,
                  PLATE_MATERIAL);
        mesh.Quad({{{b, PLATE_SIDE, LOW},
                    {a, PLATE_SIDE, LOW},
                    {a, PLATE_SIDE, HIGH},
                    {b, PLATE_SIDE, HIGH}}},
                  NORTH, PLATE_MATERIAL);
        mesh.Quad({{{PLATE_SIDE, a, LOW},
                    {PLATE_SIDE, b, LOW},
                    {PLATE_SIDE, b, HIGH},
                    {PLATE_SIDE, a, HIGH}}},
                  EAST, PLATE_MATERIAL);
        mesh.Quad({{{0.0f, b, LOW}, {0.0f, a, LOW}, {0.0f, a, HIGH}, {0.0f, b, HIGH}}}, WEST,
                  PLATE_MATERIAL);
    }

    for (int i = 1; i + 1 < CUTS; i += 2)
        for (int j = 1; j + 1 < CUTS; j += 2)
        {
            const int cell = CellAt(i, j);
            const float x0 = cuts[i];
            const float x1 = cuts[i + 1];
            const float y0 = cuts[j];
            const float y1 = cuts[j + 1];
            // As tall above the plate as the view's column is above its base.
            const float top = PLATE_THICKNESS + (ColumnTop(heights[cell]) - COLUMN_BASE);
            Walls(mesh, x0, x1, y0, y1, PLATE_THICKNESS, top, cell);
            mesh.Quad({{{x0, y0, top}, {x1, y0, top}, {x1, y1, top}, {x0, y1, top}}}, UP, cell);
        }
    return mesh.Take();
}
