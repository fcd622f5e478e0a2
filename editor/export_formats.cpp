/*
 * Looks formats up by walking EXPORT_FORMATS in order, so a dialog's filter text and the index it
 * hands back count the same rows.
 */
#include "editor/export_formats.h"

bool EndsWithInAnyCase(const wxString& path, const wxString& suffix)
{
    return path.length() >= suffix.length() && path.Right(suffix.length()).IsSameAs(suffix, false);
}

const ExportFormat* ExportFormatOf(const wxString& path)
{
    for (const ExportFormat& format : EXPORT_FORMATS)
        if (EndsWithInAnyCase(path, wxString(".") + format.ending))
            return &format;
    return nullptr;
}

ExportType ExportTypeOf(const wxString& path)
{
    const ExportFormat* format = ExportFormatOf(path);
    return format != nullptr ? format->type : ExportType::Unknown;
}

wxString ExportFilter(ExportKind kind)
{
    wxString filter;
    // Mesh gives "STL Meshes|*.stl|OBJ Meshes|*.obj", with a bar only between entries.
    for (const ExportFormat& format : EXPORT_FORMATS)
        if (format.kind == kind)
            filter += (filter.empty() ? "" : "|") + wxString(format.filter);
    return filter;
}

const ExportFormat& ExportFilterFormat(ExportKind kind, int index)
{
    int entries = 0;
    for (const ExportFormat& format : EXPORT_FORMATS)
        entries += format.kind == kind ? 1 : 0;
    const int wanted = index >= 0 && index < entries ? index : 0;
    int entry = 0;
    // The && keeps entry from advancing on rows of another kind: Mesh with index 1 skips PNG,
    // passes STL at 0 and returns OBJ at 1. Index -1 or 2 was turned into 0, which gives STL.
    for (const ExportFormat& format : EXPORT_FORMATS)
        if (format.kind == kind && entry++ == wanted)
            return format;
    return EXPORT_FORMATS.front(); // not reached: every dialog offers a format
}
