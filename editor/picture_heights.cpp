#include "editor/picture_heights.h"

#include <wx/file.h>
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

#include "editor/file_messages.h"

#if TEVUN_JPEG
#include <jpeglib.h>
#include <jerror.h>
#endif

namespace
{
// The largest file read at all: a picture within the limits, stored as plainly as BMP stores
// it, fits with room to spare.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{320} * 1024 * 1024;
constexpr std::size_t READ_CHUNK = std::size_t{1024} * 1024;
// The most of a file held while its headers are walked.
constexpr std::size_t HEADER_WINDOW = std::size_t{64} * 1024;

// A file read a window at a time, seeking over what the headers say to skip.
class FileSource : public ByteSource
{
public:
    explicit FileSource(wxFile& file) : m_file(file) {}

    bool Read(std::uint64_t at, unsigned char* out, std::size_t count) override
    {
        if (count > HEADER_WINDOW)
            return false;
        if (at < m_start || at + count > m_start + m_window.size())
        {
            if (at > static_cast<std::uint64_t>(std::numeric_limits<wxFileOffset>::max()) ||
                m_file.Seek(static_cast<wxFileOffset>(at)) == wxInvalidOffset)
                return false;
            m_window.resize(HEADER_WINDOW);
            const ssize_t got = m_file.Read(m_window.data(), HEADER_WINDOW);
            m_window.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            m_start = at;
            if (count > m_window.size())
                return false;
        }
        std::memcpy(out, m_window.data() + (at - m_start), count);
        return true;
    }

private:
    wxFile& m_file;
    std::vector<unsigned char> m_window;
    std::uint64_t m_start = 0;
};

#if TEVUN_JPEG
struct JpegErrors
{
    jpeg_error_mgr manager; // first, so that the decoder's pointer to it is one to the whole
    std::jmp_buf failed;
};

extern "C" void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

// A warning that the data is damaged or ends early ends the decoding as an error does: the
// decoder would go on and fill what it could not read with grey. Only notes on the headers, and
// bytes to spare once every scan is read, are let pass.
extern "C" void OnJpegMessage(j_common_ptr info, int level)
{
    const jpeg_error_mgr& errors = *info->err;
    const bool harmless =
        level >= 0 || errors.msg_code == JWRN_JFIF_MAJOR || errors.msg_code == JWRN_ADOBE_XFORM ||
        (errors.msg_code == JWRN_EXTRANEOUS_DATA && errors.msg_parm.i[1] == JPEG_EOI);
    if (!harmless)
        OnJpegError(info);
}

// Decoded as the toolkit's own reader decodes, with the same library and settings, so that the
// pixels are the same; but the decoder's warnings are heard, which that reader discards.
bool DecodeJpeg(const std::vector<unsigned char>& bytes, wxImage& image)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    if (setjmp(errors.failed) != 0)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.out_color_space == JCS_CMYK || info.out_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (!image.Create(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                      false))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const JDIMENSION width = info.output_width;
    const JDIMENSION stride = width * (cmyk ? 4 : 3);
    // From the decoder's own pool, which goes with it when an error jumps out.
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, stride, 1);
    unsigned char* out = image.GetData();
    while (info.output_scanline < info.output_height)
    {
        jpeg_read_scanlines(&info, row, 1);
        if (!cmyk)
        {
            std::memcpy(out, row[0], stride);
            out += stride;
            continue;
        }
        // Inverted CMYK, as Adobe writes it, turned into RGB as the toolkit turns it.
        const unsigned char* ink = row[0];
        for (JDIMENSION x = 0; x < width; ++x, ink += 4, out += 3)
        {
            for (int c = 0; c < 3; ++c)
            {
                const int value = (255 - ink[3]) + ink[3] * (255 - ink[c]) / 255;
                out[c] = static_cast<unsigned char>(value > 255 ? 0 : 255 - value);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
#endif

// A decoded picture, and where it lies on the picture it is part of: a GIF's first frame has
// its own place on the GIF's screen, and what it leaves uncovered is transparent.
struct Decoded
{
    wxImage image;
    wxPoint at;
    wxSize canvas;
};

std::optional<Decoded> Decode(PictureFormat format, const std::vector<unsigned char>& bytes)
{
    Decoded decoded;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    switch (format)
    {
    case PictureFormat::Png:
        if (!wxPNGHandler().LoadFile(&decoded.image, stream, false, 0))
            return std::nullopt;
        break;
    case PictureFormat::Bmp:
        if (!wxBMPHandler().LoadFile(&decoded.image, stream, false, 0))
            return std::nullopt;
        break;
    case PictureFormat::Jpeg:
#if TEVUN_JPEG
        if (!DecodeJpeg(bytes, decoded.image))
            return std::nullopt;
        break;
#else
        return std::nullopt;
#endif
    case PictureFormat::Gif:
    {
#if wxUSE_GIF
        // Cut short, the decoder still gives what it read: that is refused like any error.
        wxGIFDecoder decoder;
        if (decoder.LoadGIF(stream) != wxGIF_OK || decoder.GetFrameCount() == 0 ||
            !decoder.ConvertToImage(0, &decoded.image))
            return std::nullopt;
        MemorySource source(bytes.data(), bytes.size());
        std::uint64_t firstData = 0;
        const wxSize frame = decoder.GetFrameSize(0);
        if (!ReadGifHeader(source, &firstData) ||
            GifFramePixels(source, firstData) <
                static_cast<std::uint64_t>(frame.x) * static_cast<std::uint64_t>(frame.y))
            return std::nullopt;
        decoded.at = decoder.GetFramePosition(0);
        decoded.canvas = decoder.GetAnimationSize();
        break;
#else
        return std::nullopt;
#endif
    }
    }
    if (!decoded.image.IsOk())
        return std::nullopt;
    if (decoded.canvas.x <= 0 || decoded.canvas.y <= 0)
        decoded.canvas = {decoded.at.x + decoded.image.GetWidth(),
                          decoded.at.y + decoded.image.GetHeight()};
    return decoded;
}

// The file's bytes from where it stands, up to the bound; nothing if it cannot be read.
std::optional<std::vector<unsigned char>> ReadBytes(wxFile& file, bool& tooLarge)
{
    std::vector<unsigned char> bytes;
    tooLarge = false;
    for (;;)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + READ_CHUNK);
        const ssize_t got = file.Read(bytes.data() + at, READ_CHUNK);
        if (got < 0)
            return std::nullopt;
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            return bytes;
        if (bytes.size() > MAX_FILE_BYTES)
        {
            tooLarge = true; // files under /proc, for one, claim no size and never end
            return bytes;
        }
    }
}
} // namespace

PictureImport ImportPictureHeights(const wxString& path)
{
    // Failures are the program's to report, in one box of its own.
    const wxLogNull quiet;
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return {PictureStatus::CannotRead, {}};
    // The headers first, walked a window at a time: a file that is no picture, or one too
    // large, is refused before the rest of it is read.
    std::optional<PictureHeader> header;
    {
        FileSource source(file);
        header = ReadPictureHeader(source);
    }
    if (!header || !WithinPictureLimits(*header) || file.Seek(0) == wxInvalidOffset)
        return {PictureStatus::NotAPicture, {}};
    bool tooLarge = false;
    const std::optional<std::vector<unsigned char>> bytes = ReadBytes(file, tooLarge);
    if (!bytes)
        return {PictureStatus::CannotRead, {}};
    // The very bytes decoded are the ones whose header is checked: the file may have changed.
    const std::optional<PictureHeader> read = ReadPictureHeader(bytes->data(), bytes->size());
    if (tooLarge || !read || read->format != header->format || read->width != header->width ||
        read->height != header->height || read->pixels != header->pixels)
        return {PictureStatus::NotAPicture, {}};

    const std::optional<Decoded> decoded = Decode(read->format, *bytes);
    if (!decoded)
        return {PictureStatus::NotAPicture, {}};
    const wxImage& image = decoded->image;
    PicturePixels pixels{image.GetWidth(), image.GetHeight(), image.GetData(),
                         image.HasAlpha() ? image.GetAlpha() : nullptr, std::nullopt};
    if (image.HasMask())
        pixels.mask = {image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
    pixels.left = decoded->at.x;
    pixels.top = decoded->at.y;
    pixels.canvasWidth = decoded->canvas.x;
    pixels.canvasHeight = decoded->canvas.y;
    return {PictureStatus::Ok, HeightsFromPicture(pixels)};
}

wxString PictureErrorText(PictureStatus status, const wxString& path)
{
    switch (status)
    {
    case PictureStatus::CannotRead:
        return ReadErrorText(HeightFileStatus::CannotRead, path);
    case PictureStatus::NotAPicture:
        return wxString::Format("%s is not a picture the editor can read.", path);
    case PictureStatus::Ok:
        break;
    }
    return {};
}
