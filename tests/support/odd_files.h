// Files that misbehave for the file tests: FIFOs, sockets and links to refuse, ones that grow
// while they are read, and a measure of how much memory reading took.
#pragma once

#include <wx/string.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/inotify.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

// A FIFO at `path`; true when made.
inline bool MakeFifo(const wxString& path, mode_t mode = 0600)
{
    return mkfifo(path.fn_str(), mode) == 0;
}

// A symbolic link at `path` that holds `target`; true when made.
inline bool MakeLink(const wxString& target, const wxString& path)
{
    return symlink(target.fn_str(), path.fn_str()) == 0;
}

// A socket bound at `path`, closed when this goes, whatever failed meanwhile.
class BoundSocket
{
public:
    explicit BoundSocket(const wxString& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.fn_str(), sizeof address.sun_path - 1);
        m_bound = m_fd >= 0 &&
                  bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    ~BoundSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    bool IsBound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// Whether anything opened the FIFO at `path` for reading while this watched: a writer can open
// a FIFO without blocking only while a reader has it open, and so lets that reader go on
// instead of waiting for ever.
class FifoReaderWatch
{
public:
    explicit FifoReaderWatch(const wxString& path)
        : m_path(path.fn_str()), m_watcher([this] { Watch(); })
    {
    }
    FifoReaderWatch(const FifoReaderWatch&) = delete;
    FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;
    ~FifoReaderWatch() { Stop(); }

    // Stops watching first, so that nothing opened before is missed.
    bool Opened()
    {
        Stop();
        return m_opened;
    }

private:
    void Watch()
    {
        while (!m_done)
        {
            const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                m_opened = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Stop()
    {
        m_done = true;
        if (m_watcher.joinable())
            m_watcher.join();
    }

    std::string m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher; // last, so that it starts once the rest is made
};

// What the symbolic link at `path` holds, or "<not a link>".
inline std::string LinkTarget(const wxString& path)
{
    std::array<char, 4096> target{};
    const ssize_t size = readlink(path.fn_str(), target.data(), target.size());
    return size < 0 ? "<not a link>" : std::string(target.data(), static_cast<std::size_t>(size));
}

// The most memory the process has held since this was made, less what it held then, in bytes.
class PeakMemoryGrowth
{
public:
    PeakMemoryGrowth()
    {
        // Writing 5 sets the peak back to what is held now.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5" << std::flush;
        EXPECT_TRUE(reset.good()) << "the peak could not be reset";
        m_start = Field("VmHWM:");
    }

    long long Bytes() const { return Field("VmHWM:") - m_start; }

private:
    static long long Field(const std::string& name)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(name, 0) == 0)
                return std::stoll(line.substr(name.size())) * 1024; // given in kB
        ADD_FAILURE() << "no " << name << " in /proc/self/status";
        return 0;
    }

    long long m_start = 0;
};

// A file that is empty until something opens it, and then grows a mebibyte at a time up to
// `limit` bytes: a size checked before reading says nothing about what the reading will find.
class FileGrowingOnOpen
{
public:
    FileGrowingOnOpen(const wxString& path, off_t limit)
    {
        const std::string name(path.fn_str());
        m_fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        m_watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(m_watch, 0);
        EXPECT_GE(inotify_add_watch(m_watch, name.c_str(), IN_OPEN), 0);
        m_grower = std::thread([this, limit] { Grow(limit); });
    }
    FileGrowingOnOpen(const FileGrowingOnOpen&) = delete;
    FileGrowingOnOpen& operator=(const FileGrowingOnOpen&) = delete;
    ~FileGrowingOnOpen()
    {
        m_stop = true;
        m_grower.join();
        close(m_watch);
        close(m_fd);
    }

    // How large the file grew.
    off_t Size() const { return m_size; }

private:
    void Grow(off_t limit)
    {
        pollfd opened{m_watch, POLLIN, 0};
        while (!m_stop && poll(&opened, 1, 10) == 0)
        {
        }
        constexpr off_t STEP = off_t{1024} * 1024;
        // Zeros, without taking the disk: the holes of a sparse file.
        while (!m_stop && m_size < limit && ftruncate(m_fd, m_size + STEP) == 0)
            m_size += STEP;
    }

    int m_fd = -1;
    int m_watch = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<off_t> m_size{0};
    std::thread m_grower;
};
