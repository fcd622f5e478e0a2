#include "editor/export_files.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "editor/solid_mesh.h"

namespace
{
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
        return {WriteStatus::WriteFailed, path, {}};
    ExportResult result{WriteStatus::Ok, path, {}};
    result.status = WriteFileAtomically(path, bytes, &result.leftAt);
    return result;
}

wxString MaterialFileOf(const wxString& objPath)
{
    return MaterialFilePath(FileLinksLeadTo(objPath));
}

ExportResult WriteMesh(const wxString& path, ExportType type, const HeightGrid& heights)
{
    const SolidMesh mesh = BuildSolid(heights);
    ExportResult result{WriteStatus::Ok, path, {}};
    if (type != ExportType::Obj)
    {
        result.status = WriteFileAtomically(path, FormatStl(mesh), &result.leftAt);
        return result;
    }

    const wxString materials = MaterialFileOf(path);
    const wxString materialsFile = FileLinksLeadTo(materials);
    const bool newMaterials =
        !wxFileName::Exists(materialsFile, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
    result.status = WriteFileAtomically(materials, FormatMtl(), &result.leftAt);
    if (result.status != WriteStatus::Ok)
    {
        result.path = materials;
        return result;
    }
    result.status = WriteFileAtomically(
        path, FormatObj(mesh, FileNameBytes(wxFileName(materials).GetFullName())), &result.leftAt);
    if (result.status != WriteStatus::Ok && newMaterials)
    {
        const wxLogNull quiet; // the OBJ's failure is the one reported
        wxRemoveFile(materialsFile);
    }
    return result;
}
