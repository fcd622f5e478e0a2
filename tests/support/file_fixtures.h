// Files on disk for the file tests: a private folder, raw bytes in and out, a write limit that
// makes writes fail part-way, and a log target that shows whether the toolkit logged anything.
#pragma once

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wxcrt.h>

#include <gtest/gtest.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>

#include <process.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/grids.h"

// A file a save replaces, and what the save writes: shorter, so that old bytes left beyond the
// new ones would show.
inline const std::string OLD_BYTES = "the old file, longer than what replaces it\n";
inline const std::string NEW_BYTES = "1\r\n2\r\n";

// Creates a new, empty folder under the system's temporary folder; "" if it cannot.
inline wxString NewTempFolder()
{
#ifdef __WINDOWS__
    // No mkdtemp there; creating a folder fails if the name is taken (wine reuses process ids
    // from one run to the next, so a name can be taken by a folder left over).
    static unsigned long counter = 0;
    const wxLogNull quiet;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString name = wxString::Format("%s/tevun-%lu-%lu", wxFileName::GetTempDir(),
                                               wxGetProcessId(), ++counter);
        if (!wxDirExists(name) && wxMkdir(name))
            return name;
    }
    return "";
#else
    std::string pattern = (wxFileName::GetTempDir() + "/tevun-XXXXXX").ToStdString();
    return mkdtemp(pattern.data()) != nullptr ? wxString(pattern) : wxString();
#endif
}

// A fresh folder under the system's temporary folder, removed with its contents afterwards.
class TempFolder
{
public:
    TempFolder() : m_path(NewTempFolder())
    {
        EXPECT_FALSE(m_path.empty()) << "cannot create a temporary folder";
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        if (m_path.empty())
            return;
        // Files one by one first: on Windows the recursive removal goes through the shell,
        // which leaves behind a file whose path is longer than MAX_PATH.
        for (const wxString& name : Names())
            if (wxFileExists(Path(name)))
                wxRemoveFile(Path(name));
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }

    wxString Path(const wxString& name) const { return m_path + "/" + name; }

    // The names in the folder, dot files included, in sorted order.
    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        wxDir dir(m_path);
        wxString name;
        for (bool more =
                 dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name))
            names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    wxString m_path;
};

#ifdef __WINDOWS__
// Under wine, a fresh folder on the drive that maps the Unix file system, the current folder
// while alive, removed with its files afterwards; no folder ("") elsewhere.
class UnixDriveFolder
{
public:
    UnixDriveFolder() : m_oldCwd(wxGetCwd())
    {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        if (ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr)
            return;
        const wxString path = wxString::Format("Z:\\tmp\\tevun-%lu", wxGetProcessId());
        if ((wxDirExists(path) || wxMkdir(path)) && wxSetWorkingDirectory(path))
            m_path = path;
    }
    UnixDriveFolder(const UnixDriveFolder&) = delete;
    UnixDriveFolder& operator=(const UnixDriveFolder&) = delete;
    ~UnixDriveFolder()
    {
        wxSetWorkingDirectory(m_oldCwd);
        if (!m_path.empty())
            wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }

    const wxString& Path() const { return m_path; }

private:
    wxString m_oldCwd;
    wxString m_path;
};

#ifdef TEVUN_HOLD_FILE_PROGRAM
// Another program holding a file open without delete sharing, from construction until
// `milliseconds` have passed.
class HeldFile
{
public:
    HeldFile(const wxString& path, unsigned milliseconds)
    {
        const std::string program = TEVUN_HOLD_FILE_PROGRAM;
        const std::string quotedProgram = "\"" + program + "\"";
        const std::string quotedPath = "\"" + path.ToStdString() + "\"";
        const std::string time = std::to_string(milliseconds);
        const char* argv[] = {quotedProgram.c_str(), quotedPath.c_str(), time.c_str(), nullptr};
        m_process = _spawnv(_P_NOWAIT, program.c_str(), argv);
        EXPECT_NE(m_process, -1) << "cannot start " << program;
        // Held once a delete-sharing open is refused. Wine starts a program slowly on a busy
        // machine: the test waits for the hold, and the time held counts from it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_process != -1 && std::chrono::steady_clock::now() < deadline)
        {
            const HANDLE probe = ::CreateFileW(
                path.wc_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (probe == INVALID_HANDLE_VALUE)
                return;
            ::CloseHandle(probe);
            ::Sleep(10);
        }
        ADD_FAILURE() << "the file was never held";
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile()
    {
        if (m_process == -1)
            return;
        ::TerminateProcess(reinterpret_cast<HANDLE>(m_process), 0);
        int status = 0;
        _cwait(&status, m_process, 0);
    }

private:
    intptr_t m_process = -1;
};
#endif
#endif

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::FILE* file = wxFopen(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

inline std::string ReadBytes(const wxString& path)
{
    std::string bytes;
    std::FILE* file = wxFopen(path, "rb");
    if (file == nullptr)
        return "<missing>";
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

inline unsigned PermissionBits(const wxString& path)
{
    wxStructStat info{};
    EXPECT_EQ(wxStat(path, &info), 0) << path;
    return info.st_mode & 07777;
}

#ifndef __WINDOWS__
// While alive, no regular file may grow past `bytes`: writes beyond fail with EFBIG instead of
// killing the process with SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_old), 0);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
#endif

// Bytes the calling thread has read so far through read calls, as the kernel counts them.
inline unsigned long long BytesReadByThisThread()
{
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    unsigned long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    ADD_FAILURE() << "no read count in /proc/thread-self/io";
    return 0;
}

// The same where the system keeps that count; none on Windows.
inline std::optional<unsigned long long> BytesReadIfCounted()
{
#ifdef __WINDOWS__
    return std::nullopt;
#else
    return BytesReadByThisThread();
#endif
}

// Takes the toolkit's log while alive and keeps every message a GUI program would show in a
// box of its own (messages, warnings and errors).
class LogCapture : public wxLog
{
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

    // What was logged so far, one message a line.
    wxString Shown()
    {
        wxLog::FlushActive();
        return m_shown;
    }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level <= wxLOG_Message)
            m_shown += text + "\n";
    }

private:
    wxLog* m_previous;
    wxString m_shown;
};
