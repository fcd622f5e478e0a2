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

const ExportFormat& ExportFormatOf(ExportType type)
{
    for (const ExportFormat& format : EXPORT_FORMATS)
        if (format.type == type)
            return format;
    wxFAIL_MSG("an export type without its row");
    return EXPORT_FORMATS.front();
}

wxString ExportFilter(ExportKind kind)
{
    wxString filter;
    for (const ExportFormat& format : EXPORT_FORMATS)
        if (format.kind == kind)
            filter += (filter.empty() ? "" : "|") + wxString(format.filter);
    return filter;
}

const ExportFormat& ExportFilterFormat(ExportKind kind, int index)
{
    const ExportFormat* first = nullptr;
    int entry = 0;
    for (const ExportFormat& format : EXPORT_FORMATS)
    {
        if (format.kind != kind)
            continue;
        if (entry++ == index)
            return format;
        if (first == nullptr)
            first = &format;
    }
    wxASSERT(first != nullptr);
    return *first;
}
