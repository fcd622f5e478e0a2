// Windows' own file calls for saving, with the same promise as safe_write.cpp keeps on POSIX
// systems: the new contents are written beside the file and moved over it in one step.
#include "editor/safe_write.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <wx/msw/wrapwin.h>

#include <cstddef>

namespace
{
constexpr int MAX_NAME_ATTEMPTS = 100;
// Enough of the target's name to recognise a leftover, short enough that a target whose own name
// is at the file system's limit still gets a temporary.
constexpr std::size_t TEMPORARY_NAME_STEM = 32;

// Creates a temporary in the target's folder, so that the move stays on one volume.
bool CreateTemporary(const wxString& target, wxFile& file, wxString& name)
{
    static unsigned long counter = 0;
    const wxFileName targetName(target);
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt)
    {
        name = wxFileName(targetName.GetPath(),
                          wxString::Format(".%s.%lu-%lu.tmp",
                                           targetName.GetFullName().Left(TEMPORARY_NAME_STEM),
                                           wxGetProcessId(), ++counter))
                   .GetFullPath();
        if (file.Create(name, false, wxS_DEFAULT)) // exclusive: never reuses an existing file
            return true;
        if (!wxFileExists(name))
            return false; // the folder refuses new files
    }
    return false;
}
} // namespace

// Windows ends a program by other means than these signals.
void HoldEndingSignalsDuringSaves() {}

// Links there need a privilege to make, and a save replaces what the path names.
wxString FileLinksLeadTo(const wxString& path)
{
    return path;
}

WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes)
{
    wxLogNull quiet; // the caller shows its own message; a second box would stack over it

    // Only a file the user may write is replaced: not a folder or a device, not a read-only file,
    // which the move would replace as readily.
    const DWORD attributes = ::GetFileAttributesW(path.wc_str());
    constexpr DWORD NOT_REPLACED =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
    if (path.empty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & NOT_REPLACED)))
        return WriteStatus::CannotCreate;
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;

    wxFile file;
    wxString temporary;
    if (!CreateTemporary(path, file, temporary))
        return WriteStatus::CannotCreate;

    // Flush is the C library's _commit: the bytes are on the disk before the move.
    const bool written =
        file.Write(bytes.data(), bytes.size()) == bytes.size() && !file.Error() && file.Flush();
    const bool closed = file.Close();
    // ReplaceFileW keeps the old file's access rights, attributes and creation time; a new file
    // is moved into place. wxRename is _wrename here, which refuses an existing target.
    const bool moved =
        written && closed &&
        (replacing ? ::ReplaceFileW(path.wc_str(), temporary.wc_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                   : ::MoveFileExW(temporary.wc_str(), path.wc_str(), MOVEFILE_WRITE_THROUGH) != 0);
    if (moved)
        return WriteStatus::Ok;

    wxRemoveFile(temporary);
    return WriteStatus::WriteFailed;
}
