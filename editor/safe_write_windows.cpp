// Windows' own file calls for saving, with the same promise as safe_write_posix.cpp keeps on
// POSIX systems: the new contents are written beside the file and moved over it in one step.
#include "editor/safe_write.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <wx/msw/wrapwin.h>

#include "editor/file_system.h"
#include "editor/temporary_names.h"

#include <chrono>
#include <string>
#include <thread>

namespace
{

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

// Virus scanners, indexers and sync clients open a file just written, or about to be replaced,
// for a moment without delete sharing, and the system then refuses the replace at once.
constexpr auto HELD_FILE_PATIENCE = std::chrono::milliseconds(1000);
constexpr auto HELD_FILE_PAUSE = std::chrono::milliseconds(50);

bool HeldByAnother(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Calls `call` (a move, or the check before one) again while another program holds the file, for
// a bounded time: its last error, ERROR_SUCCESS once it succeeded.
template <typename Call> DWORD WhileHeld(Call call)
{
    const auto deadline = std::chrono::steady_clock::now() + HELD_FILE_PATIENCE;
    for (;;)
    {
        if (call())
            return ERROR_SUCCESS;
        const DWORD error = ::GetLastError();
        if (!HeldByAnother(error) || std::chrono::steady_clock::now() >= deadline)
            return error;
        std::this_thread::sleep_for(HELD_FILE_PAUSE);
    }
}

// A new file is moved into place. wxRename is _wrename here, which refuses an existing target.
bool MoveInto(const wxString& path, const wxString& temporary, DWORD flags)
{
    return WhileHeld(
               [&]
               {
                   return FileSystemCalls().moveFileEx(temporary.wc_str(), path.wc_str(),
                                                       flags | MOVEFILE_WRITE_THROUGH) != 0;
               }) == ERROR_SUCCESS;
}

// Whether no other program holds the file open without sharing its deletion, which is what a
// replace needs; with the reason in GetLastError where one does.
bool FreeToReplace(const wxString& path)
{
    const HANDLE handle =
        ::CreateFileW(path.wc_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

// ReplaceFileW keeps the old file's access rights, attributes and creation time. It is called
// once the file is free: wine's leaves a file of its own behind each time it refuses a held one
// ("rf….tmp"). With no backup name, two of its failures come after the old file has left its
// name (gone, or under another one): then the new contents are moved there the plain way.
bool Replace(const wxString& path, const wxString& temporary)
{
    if (WhileHeld([&] { return FreeToReplace(path); }) != ERROR_SUCCESS)
        return false;
    const DWORD error = WhileHeld(
        [&]
        {
            return FileSystemCalls().replaceFile(path.wc_str(), temporary.wc_str(), nullptr,
                                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                                 nullptr) != 0;
        });
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        return MoveInto(path, temporary, MOVEFILE_REPLACE_EXISTING);
    return error == ERROR_SUCCESS;
}

// The path with its drive and folders spelled out. Wine's ReplaceFileW refuses a path without a
// drive letter (ERROR_DIRECTORY: "/tmp/x.txt", "x.txt"), which its other calls take as relative
// to the current drive or folder.
wxString FullPath(const wxString& path)
{
    const DWORD size = ::GetFullPathNameW(path.wc_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.wc_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    return full;
}
} // namespace

// Links there need a privilege to make, and a save replaces what the path names.
wxString FileLinksLeadTo(const wxString& path)
{
    return path;
}

WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes, wxString* leftAt)
{
    wxLogNull quiet; // the caller shows its own message; a second box would stack over it
    if (path.empty())
        return WriteStatus::CannotCreate;
    const wxString target = FullPath(path);

    // Only a file the user may write is replaced: not a folder or a device, not a read-only file,
    // which the move would replace as readily.
    const DWORD attributes = ::GetFileAttributesW(target.wc_str());
    constexpr DWORD NOT_REPLACED =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & NOT_REPLACED))
        return WriteStatus::CannotCreate;
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;

    wxFile file;
    wxString temporary;
    if (!CreateTemporary(target, file, temporary))
        return WriteStatus::CannotCreate;

    // Flush is the C library's _commit: the bytes are on the disk before the move.
    const bool written =
        file.Write(bytes.data(), bytes.size()) == bytes.size() && !file.Error() && file.Flush();
    const bool closed = file.Close();
    if (!written || !closed)
    {
        wxRemoveFile(temporary);
        return WriteStatus::WriteFailed;
    }
    if (replacing ? Replace(target, temporary) : MoveInto(target, temporary, 0))
        return WriteStatus::Ok;
    // The temporary goes only while the old file is known to stand under its own name: a replace
    // that failed half-way may have taken that name away, and then the new contents are all
    // there is.
    if (::GetFileAttributesW(target.wc_str()) != INVALID_FILE_ATTRIBUTES || !replacing)
    {
        wxRemoveFile(temporary);
        return WriteStatus::WriteFailed;
    }
    if (leftAt != nullptr)
        *leftAt = temporary;
    return WriteStatus::LeftAside;
}
