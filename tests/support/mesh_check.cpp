/*
 * Judges a triangle soup as a solid and reads one from the bytes of a binary STL. ReadBinaryStl
 * fills the two lists JudgeSolid takes, one normal for each triangle. JudgeSolid counts what is
 * wrong into its report instead of stopping at the first fault, and sums a signed volume that can
 * be held against SolidVolume's figure for a height grid.
 */
#include "tests/support/mesh_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "editor/solid_mesh.h"

namespace
{
using Point = std::tuple<float, float, float>;

// Corners are matched by their exact floats: two that differ in the last bit are different points,
// and the edges between them count as open.
Point Key(const Vec3& v)
{
    return {v.x, v.y, v.z};
}

std::uint32_t Uint32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Built from the highest byte down, so the host's byte order plays no part: the bytes 1, 2, 0,
    // 0 give 2 * 256 + 1 = 513. The cast keeps bytes from 0x80 up from being sign-extended.
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

Vec3 VecAt(const std::string& bytes, std::size_t at)
{
    std::array<float, 3> xyz{};
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::uint32_t bits = Uint32At(bytes, at + 4 * k);
        std::memcpy(&xyz[k], &bits, sizeof bits);
    }
    return {xyz[0], xyz[1], xyz[2]};
}
} // namespace

SolidReport JudgeSolid(const std::vector<Triangle>& triangles, const std::vector<Vec3>& normals)
{
    SolidReport report;
    report.triangles = triangles.size();
    // Far outside any expected corner, so the first one replaces both; without triangles they stay
    // as they are.
    report.low = {1e30f, 1e30f, 1e30f};
    report.high = {-1e30f, -1e30f, -1e30f};
    std::map<std::pair<Point, Point>, int> edges;
    std::set<std::array<Point, 3>> seen;
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const Triangle& tri = triangles[t];
        for (std::size_t k = 0; k < 3; ++k)
        {
            // Edges are directed: corners 0, 1, 2 give 0-1, 1-2 and 2-0.
            ++edges[{Key(tri[k]), Key(tri[(k + 1) % 3])}];
            report.low = {std::min(report.low.x, tri[k].x), std::min(report.low.y, tri[k].y),
                          std::min(report.low.z, tri[k].z)};
            report.high = {std::max(report.high.x, tri[k].x), std::max(report.high.y, tri[k].y),
                           std::max(report.high.z, tri[k].z)};
        }
        // Sorted, so that a triangle listed from another corner or turned the other way still
        // counts as a repeat.
        std::array<Point, 3> corners{Key(tri[0]), Key(tri[1]), Key(tri[2])};
        std::sort(corners.begin(), corners.end());
        if (!seen.insert(corners).second)
            ++report.repeated;

        const double ax = tri[1].x - tri[0].x, ay = tri[1].y - tri[0].y, az = tri[1].z - tri[0].z;
        const double bx = tri[2].x - tri[0].x, by = tri[2].y - tri[0].y, bz = tri[2].z - tri[0].z;
        const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
        const double length = std::sqrt(cx * cx + cy * cy + cz * cz);
        // The cross product is twice the triangle's area long. A degenerate triangle has no
        // direction to check a normal against, but its edges and corners are counted by now.
        if (length < 1e-9)
        {
            ++report.degenerate;
            continue;
        }
        if (!normals.empty())
        {
            // A list that is not empty must hold a normal for every triangle.
            const Vec3& n = normals[t];
            const double unit =
                std::sqrt(double{n.x} * n.x + double{n.y} * n.y + double{n.z} * n.z);
            if (std::fabs(unit - 1.0) > 1e-6 || std::fabs(n.x - cx / length) > 1e-5 ||
                std::fabs(n.y - cy / length) > 1e-5 || std::fabs(n.z - cz / length) > 1e-5)
                ++report.wrongNormals;
        }
        // The divergence theorem: each face adds the signed volume of its cone to the origin.
        report.volume += (tri[0].x * (double{tri[1].y} * tri[2].z - double{tri[1].z} * tri[2].y) -
                          tri[0].y * (double{tri[1].x} * tri[2].z - double{tri[1].z} * tri[2].x) +
                          tri[0].z * (double{tri[1].x} * tri[2].y - double{tri[1].y} * tri[2].x)) /
                         6.0;
    }
    // Closed and consistently turned: every edge runs once each way.
    for (const auto& [edge, count] : edges)
    {
        // Neighbouring faces run their shared edge in opposite directions. A count of 2 one way
        // means that a face is turned over or that more than two meet there.
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            ++report.openEdges;
    }
    return report;
}

bool ReadBinaryStl(const std::string& bytes, std::vector<Triangle>& triangles,
                   std::vector<Vec3>& normals, std::string& header)
{
    constexpr std::size_t HEADER = 80;
    constexpr std::size_t FACET = 50;
    if (bytes.size() < HEADER + 4)
        return false;
    header = bytes.substr(0, HEADER);
    const std::uint32_t count = Uint32At(bytes, HEADER);
    // The size must match to the byte: two facets take 80 + 4 + 2 * 50 = 184.
    if (bytes.size() != HEADER + 4 + FACET * count)
        return false;
    for (std::size_t f = 0; f < count; ++f)
    {
        const std::size_t at = HEADER + 4 + FACET * f;
        // Facets are appended to what the lists already hold, and those read before a failure stay
        // in them.
        normals.push_back(VecAt(bytes, at));
        triangles.push_back({VecAt(bytes, at + 12), VecAt(bytes, at + 24), VecAt(bytes, at + 36)});
        if (bytes[at + 48] != 0 || bytes[at + 49] != 0)
            return false;
    }
    return true;
}

double SolidVolume(const HeightGrid& heights)
{
    double volume = static_cast<double>(PLATE_SIDE) * PLATE_SIDE * PLATE_THICKNESS;
    // A height of 0 still adds 3.8 * 3.8 * 1 = 14.44, and 9 adds 144.4.
    for (const unsigned char height : heights)
        volume += 3.8 * 3.8 * (height + 1);
    return volume;
}
