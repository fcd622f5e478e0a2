// The writers of the export formats (editor/export_formats.h), each file through the safe save.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "editor/export_formats.h"
#include "editor/safe_write.h"
#include "viewer/height_grid.h"

struct ExportResult
{
    WriteStatus status;
    wxString path;   // the file that could not be written
    wxString leftAt; // where its new contents are, with LeftAside
};

// The image as an 8-bit PNG: RGB, or RGBA when the image has an alpha channel.
std::string EncodePng(const wxImage& image);

ExportResult WritePicture(const wxString& path, const wxImage& image);

// The material file an OBJ written to `objPath` names: beside the file that symbolic links at
// `objPath` lead to, named after it.
wxString MaterialFileOf(const wxString& objPath);

// A binary STL of the solid.
ExportResult WriteStl(const wxString& path, const HeightGrid& heights);

// An OBJ with its material file beside it. The material file is written first, so that an OBJ
// never names materials that are not there; when the OBJ then fails, a material file the export
// made is removed again (one it replaced stays replaced).
ExportResult WriteObj(const wxString& path, const HeightGrid& heights);

// The file of a known `type` at `path`: made from `heights`, or for a picture from `picture`,
// the view as drawn, which the other formats never look at.
ExportResult WriteExport(ExportType type, const wxString& path, const HeightGrid& heights,
                         const wxImage& picture);

// What an export to `path` writes besides that file, such as the OBJ's material file.
std::vector<wxString> FilesWrittenBeside(ExportType type, const wxString& path);
