#include "editor/safe_write.h"

#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <fstream>

#include "editor/ending_signals.h"
#include "editor/file_system.h"
#include "editor/temporary_names.h"

namespace
{
// Linux's limit on links followed in one path, where the system does not say its own.
constexpr long LINUX_LINK_HOPS = 40;
constexpr mode_t NEW_FILE_MODE = 0666;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the path they finally name, which need not exist yet. False for a
// loop, or a link that cannot be read.
bool FollowLinks(std::string& path)
{
    // As many as the system follows itself: a chain of exactly that many still names a file.
    const long systemHops = sysconf(_SC_SYMLOOP_MAX);
    const long hops = systemHops > 0 ? systemHops : LINUX_LINK_HOPS;
    for (long hop = 0; hop <= hops; ++hop)
    {
        struct stat info
        {
        };
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t size = readlink(path.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<std::size_t>(size) == target.size())
            return false;
        target.resize(static_cast<std::size_t>(size));
        // A relative target is relative to the link's own folder.
        if (target[0] != '/')
            target.insert(0, "/").insert(0, FolderOf(path));
        path = target;
    }
    return false;
}

// The mode an ordinary create gives a new file.
mode_t NewFileMode()
{
    // Read where the system shows it: setting the mask to learn it would change it for every
    // thread until it is set back.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind("Umask:", 0) != 0)
            continue;
        const char* digits = line.c_str() + 6;
        char* end = nullptr;
        const unsigned long mask = std::strtoul(digits, &end, 8);
        if (end != digits)
            return NEW_FILE_MODE & ~static_cast<mode_t>(mask);
    }
    const mode_t mask = umask(0);
    umask(mask);
    return NEW_FILE_MODE & ~mask;
}

// Cuts a name to at most `size` bytes without splitting a UTF-8 character.
std::string Stem(const std::string& name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size;
    return name.substr(0, size);
}

// Creates a temporary in the target's folder, so the final rename stays on one filesystem. It
// is always a new file, readable by its owner alone until it takes the old file's mode.
int CreateTemporary(int folder, const std::string& target, std::string& name)
{
    static unsigned long counter = 0;
    const std::string stem = Stem(target, TEMPORARY_NAME_STEM);
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt)
    {
        name =
            "." + stem + "." + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const int fd = FileSystemCalls().openat(
            folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            S_IRUSR | S_IWUSR);
        if (fd >= 0 || errno != EEXIST)
            return fd; // exclusive: never writes through, or removes, what sits at that name
    }
    return -1;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t count = FileSystemCalls().write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Gives the new file what the old one had, or what a new file gets. The owner first: changing it
// clears the set-user and set-group bits that the mode may then set again.
bool TakeOverOwnerAndMode(int fd, const struct stat* old)
{
    const SystemCalls& calls = FileSystemCalls();
    if (old == nullptr)
        return calls.fchmod(fd, NewFileMode()) == 0;
    if (old->st_uid != geteuid() || old->st_gid != getegid())
    {
        // Only root may give a file away; a member of the old group may still keep the group.
        // Where neither is allowed the new file is the saver's, as any new file would be.
        if (calls.fchown(fd, old->st_uid, old->st_gid) != 0)
            static_cast<void>(calls.fchown(fd, static_cast<uid_t>(-1), old->st_gid));
    }
    return calls.fchmod(fd, old->st_mode & 07777) == 0;
}

// The target's folder, open for the calls made relative to it: a path near the system's limit
// leaves no room for the temporary's longer name, and the folder itself is synced.
class Folder
{
public:
    explicit Folder(const std::string& path)
        : m_fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

wxString FileLinksLeadTo(const wxString& path)
{
    std::string target(path.fn_str());
    if (!FollowLinks(target))
        return path;
    return {target.c_str(), *wxConvFileName};
}

WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes, wxString*)
{
    wxLogNull quiet; // the caller shows its own message; a second box would stack over it

    // Renaming over a link would put a file in its place: replace the file it names instead.
    std::string target(path.fn_str());
    if (target.empty() || !FollowLinks(target))
        return WriteStatus::CannotCreate;
    const std::string name = NameOf(target);
    const Folder folder(FolderOf(target));
    if (name.empty() || folder.fd() < 0)
        return WriteStatus::CannotCreate;

    // Only a regular file the user could write is replaced: renaming would replace a FIFO or a
    // device as readily, and would ignore a read-only mode. A target that cannot even be looked
    // at is no new file either.
    struct stat old
    {
    };
    const bool replacing = fstatat(folder.fd(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT)
        return WriteStatus::CannotCreate;
    if (replacing && (!S_ISREG(old.st_mode) || faccessat(folder.fd(), name.c_str(), W_OK, 0) != 0))
        return WriteStatus::CannotCreate;

    const SystemCalls& calls = FileSystemCalls();
    const EndingSignalsHeld held; // from the temporary's creation to the rename or its removal
    std::string temporary;
    const int fd = CreateTemporary(folder.fd(), name, temporary);
    if (fd < 0)
        return WriteStatus::CannotCreate;

    // Whole, with its final mode, on the disk before it takes the old file's place; and the
    // folder after, or a power cut could still undo the rename.
    const bool written = WriteAll(fd, bytes) &&
                         TakeOverOwnerAndMode(fd, replacing ? &old : nullptr) &&
                         calls.fsync(fd) == 0;
    const bool closed = calls.close(fd) == 0;
    if (!written || !closed ||
        calls.renameat(folder.fd(), temporary.c_str(), folder.fd(), name.c_str()) != 0)
    {
        calls.unlinkat(folder.fd(), temporary.c_str(), 0);
        return WriteStatus::WriteFailed;
    }
    // The new file is in place, but might not outlive a power cut.
    return calls.fsync(folder.fd()) == 0 ? WriteStatus::Ok : WriteStatus::WriteFailed;
}
