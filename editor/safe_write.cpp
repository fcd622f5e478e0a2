#include "editor/safe_write.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wxcrt.h>

#include <cstddef>

namespace
{
constexpr int MAX_NAME_ATTEMPTS = 100;
// Enough of the target's name to recognise a leftover, short enough that a target whose own name
// is at the file system's limit still gets a temporary.
constexpr std::size_t TEMPORARY_NAME_STEM = 32;

// Creates a temporary in the target's folder, so the final rename stays on one filesystem.
// wxFileName::CreateTempFileName would do, but it always creates with mode 0600.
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

bool WriteAll(wxFile& file, const std::string& bytes)
{
    return file.Write(bytes.data(), bytes.size()) == bytes.size() && !file.Error() && file.Flush();
}

bool KeepMode(const wxString& from, const wxString& to)
{
    wxStructStat old;
    if (wxStat(from, &old) != 0)
        return true; // a new file: the create already gave the ordinary mode
    return wxFileName(to).SetPermissions(static_cast<int>(old.st_mode & 07777));
}
} // namespace

WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes)
{
    wxLogNull quiet; // the caller shows its own message; a second box would stack over it

    if (wxDirExists(path))
        return WriteStatus::CannotCreate;

    wxFile file;
    wxString temporary;
    if (!CreateTemporary(path, file, temporary))
        return WriteStatus::CannotCreate;

    const bool written = WriteAll(file, bytes);
    const bool closed = file.Close();
    // wxRename is one rename(2); wxRenameFile would fall back to copying over the target.
    if (written && closed && KeepMode(path, temporary) && wxRename(temporary, path) == 0)
        return WriteStatus::Ok;

    wxRemoveFile(temporary);
    return WriteStatus::WriteFailed;
}
