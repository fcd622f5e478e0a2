// The solid as the files other programs read: binary STL, and OBJ with its material file.
#pragma once

#include <wx/string.h>

#include <string>

#include "editor/solid_mesh.h"

// Little-endian binary STL: an 80-byte header that names the program (never starting with
// "solid", which readers take for the text form), the count, then each facet with its normal.
std::string FormatStl(const SolidMesh& mesh);

// The OBJ text, naming its material file `materialName` (a bare file name without blanks).
std::string FormatObj(const SolidMesh& mesh, const std::string& materialName);

// The material file: a grey plate and one material per column colour.
std::string FormatMtl();

// The material file beside `objPath`: the same name with `.mtl` in place of its extension,
// every blank, tab, control character and DEL turned into an underscore, since OBJ readers
// split `mtllib` at blanks and a line end would end it.
wxString MaterialFilePath(const wxString& objPath);
