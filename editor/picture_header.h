// A picture's header checked before it is decoded, and its decoded pixels averaged over the
// 5 x 5 areas of the grid: the parts of the picture import that need neither file nor toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "viewer/height_grid.h"

// Beyond these a picture is refused before it is decoded: a few kilobytes of file can claim
// gigabytes of pixels.
constexpr std::uint32_t MAX_IMPORTED_PICTURE_SIDE = 16384;
constexpr std::uint64_t MAX_PICTURE_PIXELS = 64000000;

enum class PictureFormat
{
    Png,
    Jpeg,
    Bmp,
    Gif
};

struct PictureHeader
{
    PictureFormat format;
    std::uint32_t width;  // the widest the decoder will make any frame
    std::uint32_t height; // the tallest
    std::uint64_t pixels; // all the decoder will hold at once, over every frame it keeps
};

// Where the headers are read from: the file itself, a window of it at a time, or bytes already
// in memory. Nothing when the bytes asked for are not all there.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual bool Read(std::uint64_t at, unsigned char* out, std::size_t count) = 0;

    std::optional<unsigned char> Byte(std::uint64_t at)
    {
        unsigned char byte = 0;
        if (!Read(at, &byte, 1))
            return std::nullopt;
        return byte;
    }
};

class MemorySource : public ByteSource
{
public:
    MemorySource(const unsigned char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    bool Read(std::uint64_t at, unsigned char* out, std::size_t count) override;

private:
    const unsigned char* m_bytes;
    std::size_t m_size;
};

// The format and the size the file's headers claim, read from its first bytes without decoding
// it; nothing for another format or headers cut short. A GIF's frames are all walked: the
// toolkit's reader decodes every frame of the file.
std::optional<PictureHeader> ReadPictureHeader(ByteSource& source);
std::optional<PictureHeader> ReadPictureHeader(const unsigned char* bytes, std::size_t size);

// A GIF's header alone; `firstData`, where given, is set to where the first frame's data begins
// (its codes' size).
std::optional<PictureHeader> ReadGifHeader(ByteSource& source, std::uint64_t* firstData = nullptr);

// How many pixels a GIF frame's data at `at` gives, its codes followed without keeping what they
// stand for: a frame whose data ends early, but in good order, gives fewer than it covers, which
// the toolkit's reader does not tell.
std::uint64_t GifFramePixels(ByteSource& source, std::uint64_t at);

bool WithinPictureLimits(const PictureHeader& header);

// Decoded pixels: `rgb` holds three bytes a pixel, row by row from the top; `alpha`, where there
// is one, a byte a pixel; pixels of the `mask` colour, where there is one, are transparent. They
// lie at (`left`, `top`) on a canvas of the size given, where one is (a GIF's screen, for its
// first frame); what they leave of it is transparent, and what of them is off it is not seen.
struct PicturePixels
{
    int width;
    int height;
    const unsigned char* rgb;
    const unsigned char* alpha;
    std::optional<std::array<unsigned char, 3>> mask;
    int left = 0;
    int top = 0;
    int canvasWidth = 0; // 0: the pixels' own size
    int canvasHeight = 0;
};

// Each cell's height from the mean brightness (0.299 R + 0.587 G + 0.114 B, laid over black)
// of its area of the picture, each pixel weighted by how much of it lies inside the area,
// scaled to 0 to 19 and rounded half up. Computed exactly, so that a mean half-way between two
// heights always goes up.
HeightGrid HeightsFromPicture(const PicturePixels& picture);
