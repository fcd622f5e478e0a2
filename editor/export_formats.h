// Every kind of file an export writes, in one table: the editor's export dialogs, tevun-export
// and its help all read it. A new format is a row here, its writer in `WriteExport` (and any file
// it writes beside the one named in `FilesWrittenBeside`, both in editor/export_files.cpp), and
// the check of its file in tests/editor/export_formats_test.cpp.
#pragma once

#include <wx/string.h>

#include <array>

enum class ExportType
{
    Unknown,
    Png,
    Stl,
    Obj
};

// What a format is made from, and so which of the editor's two export dialogs offers it.
enum class ExportKind
{
    Picture, // the view as drawn
    Mesh     // the solid the grid stands for
};

struct ExportFormat
{
    ExportType type;
    ExportKind kind;
    const char* ending; // after the dot, in lower case; a name is taken with it in any case
    const char* filter; // its entry in its dialog's filter: the label, then the pattern
    const char* help;   // what tevun-export's help says of it; its help indents each line break
};

// In the order the dialogs offer them and the help lists them.
inline constexpr std::array<ExportFormat, 3> EXPORT_FORMATS{{
    {ExportType::Png, ExportKind::Picture, "png", "PNG Images|*.png",
     "the editor's view of the grid, drawn off-screen (no display needed)"},
    {ExportType::Stl, ExportKind::Mesh, "stl", "STL Meshes|*.stl",
     "a binary STL solid: the columns on a 20 x 20 x 1 mm base plate"},
    {ExportType::Obj, ExportKind::Mesh, "obj", "OBJ Meshes|*.obj",
     "the same solid as OBJ, with its colours in a .mtl file beside the file\n"
     "OUTPUT names (through any links), named after it, blanks and control\n"
     "characters turned into underscores"},
}};

// Each dialog offers at least one format.
constexpr bool OffersAnyFormat(ExportKind kind)
{
    for (const ExportFormat& format : EXPORT_FORMATS)
        if (format.kind == kind)
            return true;
    return false;
}
static_assert(OffersAnyFormat(ExportKind::Picture) && OffersAnyFormat(ExportKind::Mesh));

// Whether `path` ends in `suffix`, letters in any case.
bool EndsWithInAnyCase(const wxString& path, const wxString& suffix);

// The format `path` is written in, by how it ends, in any case; a name that is nothing but the
// dot and the ending counts. None for any other name.
const ExportFormat* ExportFormatOf(const wxString& path);
ExportType ExportTypeOf(const wxString& path);

// The filter of the export dialog of `kind`: its formats' entries, in the table's order.
wxString ExportFilter(ExportKind kind);

// The format of entry `index` in that filter; the first for an index that names none.
const ExportFormat& ExportFilterFormat(ExportKind kind, int index);
