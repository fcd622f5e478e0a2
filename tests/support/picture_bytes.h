// Pictures made byte by byte, as small as their headers allow: what the header walkers and
// the file imports are given. No window needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

using PictureBytes = std::vector<unsigned char>;

inline void Put32(PictureBytes& b, std::size_t at, std::uint32_t v, bool big)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(v >> (big ? 24 - 8 * i : 8 * i));
}

inline void Put16(PictureBytes& b, std::size_t at, std::uint32_t v, bool big)
{
    b[at] = static_cast<unsigned char>(big ? v >> 8 : v);
    b[at + 1] = static_cast<unsigned char>(big ? v : v >> 8);
}

inline PictureBytes Png(std::uint32_t width, std::uint32_t height)
{
    PictureBytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    b.resize(33);
    Put32(b, 16, width, true);
    Put32(b, 20, height, true);
    return b;
}

// A comment segment first, as cameras write theirs, then the frame.
inline PictureBytes Jpeg(std::uint32_t width, std::uint32_t height)
{
    PictureBytes b{0xFF, 0xD8, 0xFF, 0xE0, 0, 6,   'J', 'F', 'I',
                   'F',  0xFF, 0xFE, 0,    5, 'h', 'i', '!'};
    const std::size_t sof = b.size();
    b.resize(sof + 11);
    b[sof] = 0xFF;
    b[sof + 1] = 0xC2;
    Put16(b, sof + 2, 11, true);
    b[sof + 4] = 8;
    Put16(b, sof + 5, height, true);
    Put16(b, sof + 7, width, true);
    return b;
}

inline PictureBytes Bmp(std::int32_t width, std::int32_t height)
{
    PictureBytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 14, 40, false);
    Put32(b, 18, static_cast<std::uint32_t>(width), false);
    Put32(b, 22, static_cast<std::uint32_t>(height), false);
    return b;
}

// A screen, an extension, then frames of the given sizes, each with an empty data run.
inline PictureBytes Gif(std::uint32_t width, std::uint32_t height,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& frames)
{
    PictureBytes b{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0};
    Put16(b, 6, width, false);
    Put16(b, 8, height, false);
    b.insert(b.end(), 6, 0); // global colour table of 2 entries
    b.insert(b.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});
    for (const auto& [w, h] : frames)
    {
        const std::size_t at = b.size();
        b.resize(at + 10, 0);
        b[at] = 0x2C;
        Put16(b, at + 5, w, false);
        Put16(b, at + 7, h, false);
        b.insert(b.end(), {2, 1, 0, 0});
    }
    b.push_back(0x3B);
    return b;
}
