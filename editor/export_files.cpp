/*
 * Each writer builds the full contents of its file in memory and then hands them to
 * WriteFileAtomically, whose status and leftover path come back in an ExportResult. WriteExport
 * chooses the writer by type: both mesh formats start from BuildSolid, a picture from EncodePng.
 * An OBJ export writes two files in a fixed order, and FilesWrittenBeside takes the second name
 * from the same MaterialFileOf that WriteObj uses, so the two agree.
 */
#include "editor/export_files.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"

namespace
{
// The name as the file system spells it, so that a reader opening it finds the file.
std::string FileNameBytes(const wxString& name)
{
#ifdef __WINDOWS__
    // On Windows fn_str gives wide characters, so the bytes are UTF-8 there.
    return {name.utf8_str()};
#else
    return {name.fn_str()};
#endif
}
} // namespace

std::string EncodePng(const wxImage& image)
{
    // The options go on a copy, so the caller's image keeps its own.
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
    // A PNG is never empty, so no bytes means the encoder failed; whatever is at the path stays
    // untouched.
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

ExportResult WriteStl(const wxString& path, const HeightGrid& heights)
{
    ExportResult result{WriteStatus::Ok, path, {}};
    result.status = WriteFileAtomically(path, FormatStl(BuildSolid(heights)), &result.leftAt);
    return result;
}

ExportResult WriteObj(const wxString& path, const HeightGrid& heights)
{
    const SolidMesh mesh = BuildSolid(heights);
    ExportResult result{WriteStatus::Ok, path, {}};
    const wxString materials = MaterialFileOf(path);
    const wxString materialsFile = FileLinksLeadTo(materials);
    // Looked up before the write, after which the file would exist either way. With links not
    // followed, a dangling link counts as existing and is not removed later.
    const bool newMaterials =
        !wxFileName::Exists(materialsFile, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
    result.status = WriteFileAtomically(materials, FormatMtl(), &result.leftAt);
    if (result.status != WriteStatus::Ok)
    {
        // The message must name the material file, since the OBJ was not attempted.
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

ExportResult WriteExport(ExportType type, const wxString& path, const HeightGrid& heights,
                         const wxImage& picture)
{
    switch (type)
    {
    case ExportType::Png:
        return WritePicture(path, picture);
    case ExportType::Stl:
        return WriteStl(path, heights);
    case ExportType::Obj:
        return WriteObj(path, heights);
    case ExportType::Unknown:
        break;
    }
    // Only a type without a writer gets here, and nothing has been written.
    wxFAIL_MSG("an export of no known format");
    return {WriteStatus::WriteFailed, path, {}};
}

std::vector<wxString> FilesWrittenBeside(ExportType type, const wxString& path)
{
    if (type == ExportType::Obj)
        return {MaterialFileOf(path)};
    return {};
}
