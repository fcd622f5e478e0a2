// Writing what is exported, each file through the safe save: pictures, meshes, material files.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <string>

#include "editor/mesh_files.h"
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

// An STL, or an OBJ with its material file beside it. The material file is written first, so
// that an OBJ never names materials that are not there; when the OBJ then fails, a material
// file the export made is removed again (one it replaced stays replaced).
ExportResult WriteMesh(const wxString& path, ExportType type, const HeightGrid& heights);
