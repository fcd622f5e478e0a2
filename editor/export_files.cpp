#include "editor/export_files.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>

#include "editor/solid_mesh.h"

namespace
{
constexpr std::size_t MAX_STORED_BLOCK = 65535;

std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes)
    {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return crc ^ 0xFFFFFFFFU;
}

void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFFU);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    out += typed;
    PutBigEndian(out, Crc32(typed));
}
// The name as the file system spells it, so that a reader opening it finds the file.
std::string FileNameBytes(const wxString& name)
{
#ifdef __WINDOWS__
    return {name.utf8_str()};
#else
    return {name.fn_str()};
#endif
}
} // namespace

std::string EncodeStoredPng(const wxImage& image)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool alpha = image.HasAlpha();
    std::string rows;
    for (int y = 0; y < height; ++y)
    {
        rows += '\0'; // no filter
        for (int x = 0; x < width; ++x)
        {
            rows += static_cast<char>(image.GetRed(x, y));
            rows += static_cast<char>(image.GetGreen(x, y));
            rows += static_cast<char>(image.GetBlue(x, y));
            if (alpha)
                rows += static_cast<char>(image.GetAlpha(x, y));
        }
    }
    // A zlib stream of stored deflate blocks, then the Adler-32 of the rows.
    std::string zlib("\x78\x01", 2);
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t at = 0; at < rows.size() || at == 0; at += MAX_STORED_BLOCK)
    {
        const std::size_t size = std::min(MAX_STORED_BLOCK, rows.size() - at);
        zlib += static_cast<char>(at + size >= rows.size() ? 1 : 0);
        zlib += static_cast<char>(size & 0xFFU);
        zlib += static_cast<char>(size >> 8);
        zlib += static_cast<char>(~size & 0xFFU);
        zlib += static_cast<char>((~size >> 8) & 0xFFU);
        zlib += rows.substr(at, size);
        if (rows.empty())
            break;
    }
    for (const char byte : rows)
    {
        a = (a + static_cast<unsigned char>(byte)) % 65521U;
        b = (b + a) % 65521U;
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits, RGB or RGBA, the standard methods, no interlace.
    header += std::string{8, static_cast<char>(alpha ? 6 : 2), 0, 0, 0};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

std::string EncodePng(const wxImage& image)
{
#if !wxUSE_LIBPNG
    return EncodeStoredPng(image);
#else
    wxImage picture = image;
    picture.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_COLOUR); // never grey or a palette
    picture.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, 8);
    wxMemoryOutputStream stream;
    wxPNGHandler handler;
    if (!handler.SaveFile(&picture, stream, false))
        return {};
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
#endif
}

ExportResult WritePicture(const wxString& path, const wxImage& image)
{
    const std::string bytes = EncodePng(image);
    if (bytes.empty())
        return {WriteStatus::WriteFailed, path};
    return {WriteFileAtomically(path, bytes), path};
}

wxString MaterialFileOf(const wxString& objPath)
{
    return MaterialFilePath(FileLinksLeadTo(objPath));
}

ExportResult WriteMesh(const wxString& path, ExportType type, const HeightGrid& heights)
{
    const SolidMesh mesh = BuildSolid(heights);
    if (type != ExportType::Obj)
        return {WriteFileAtomically(path, FormatStl(mesh)), path};

    const wxString materials = MaterialFileOf(path);
    const wxString materialsFile = FileLinksLeadTo(materials);
    const bool newMaterials =
        !wxFileName::Exists(materialsFile, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
    const WriteStatus status = WriteFileAtomically(materials, FormatMtl());
    if (status != WriteStatus::Ok)
        return {status, materials};
    const WriteStatus objStatus = WriteFileAtomically(
        path, FormatObj(mesh, FileNameBytes(wxFileName(materials).GetFullName())));
    if (objStatus != WriteStatus::Ok && newMaterials)
    {
        const wxLogNull quiet; // the OBJ's failure is the one reported
        wxRemoveFile(materialsFile);
    }
    return {objStatus, path};
}
