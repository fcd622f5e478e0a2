/*
 * Picks a sentence by status and formats the path into it; Ok leaves the switch and yields the
 * empty string.
 */
#include "editor/file_messages.h"

wxString ReadErrorText(HeightFileStatus status, const wxString& path)
{
    switch (status)
    {
    case HeightFileStatus::CannotRead:
        return wxString::Format("Error opening %s for reading.", path);
    case HeightFileStatus::Invalid:
        return wxString::Format("%s is not a valid Tevun Height file.", path);
    case HeightFileStatus::Ok:
        break;
    }
    return {};
}

wxString WriteErrorText(WriteStatus status, const wxString& path, const wxString& leftAt)
{
    switch (status)
    {
    case WriteStatus::CannotCreate:
        return wxString::Format("Error opening %s for writing.", path);
    case WriteStatus::WriteFailed:
        return wxString::Format("Error writing %s.", path);
    // The one status that uses leftAt: a caller that relies on its empty default would get a
    // sentence naming no file.
    case WriteStatus::LeftAside:
        return wxString::Format("Error writing %s. Its new contents are in %s.", path, leftAt);
    case WriteStatus::Ok:
        break;
    }
    return {};
}
