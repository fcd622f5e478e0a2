#include "editor/export_files.h"

#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "editor/solid_mesh.h"

std::string EncodePng(const wxImage& image)
{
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
}

ExportResult WritePicture(const wxString& path, const wxImage& image)
{
    const std::string bytes = EncodePng(image);
    if (bytes.empty())
        return {WriteStatus::WriteFailed, path};
    return {WriteFileAtomically(path, bytes), path};
}

ExportResult WriteMesh(const wxString& path, ExportType type, const HeightGrid& heights)
{
    const SolidMesh mesh = BuildSolid(heights);
    if (type != ExportType::Obj)
        return {WriteFileAtomically(path, FormatStl(mesh)), path};

    const wxString materials = MaterialFilePath(path);
    const WriteStatus status = WriteFileAtomically(materials, FormatMtl());
    if (status != WriteStatus::Ok)
        return {status, materials};
    const std::string materialName(wxFileName(materials).GetFullName().utf8_str());
    return {WriteFileAtomically(path, FormatObj(mesh, materialName)), path};
}

wxString WriteErrorText(const ExportResult& result)
{
    switch (result.status)
    {
    case WriteStatus::CannotCreate:
        return wxString::Format("Error opening %s for writing.", result.path);
    case WriteStatus::WriteFailed:
        return wxString::Format("Error writing %s.", result.path);
    case WriteStatus::Ok:
        break;
    }
    return {};
}
