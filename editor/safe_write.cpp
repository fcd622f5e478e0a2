#include "editor/safe_write.h"

#include <wx/file.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <fstream>

namespace
{
constexpr int MAX_NAME_ATTEMPTS = 100;
// Enough of the target's name to recognise a leftover, short enough that a target whose own name
// is at the file system's limit still gets a temporary.
constexpr std::size_t TEMPORARY_NAME_STEM = 32;
// The system's own limit on links followed in one path.
constexpr int MAX_LINK_HOPS = 40;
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
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop)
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
// is readable by its owner alone: should the program die before the rename, the copy left
// behind must not be more readable than the file it was to replace.
int CreateTemporary(const std::string& target, std::string& name)
{
    static unsigned long counter = 0;
    const std::string stem = Stem(NameOf(target), TEMPORARY_NAME_STEM);
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt)
    {
        name = FolderOf(target) + "/." + stem + "." + std::to_string(getpid()) + "-" +
               std::to_string(++counter) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
        if (fd >= 0 || errno != EEXIST)
            return fd; // exclusive: never reuses an existing file
    }
    return -1;
}

bool WriteAll(wxFile& file, const std::string& bytes)
{
    return file.Write(bytes.data(), bytes.size()) == bytes.size() && !file.Error() && file.Flush();
}

// Gives the new file what the old one had, or what a new file gets. The owner first: changing it
// clears the set-user and set-group bits that the mode may then set again.
bool TakeOverOwnerAndMode(int fd, const struct stat* old)
{
    if (old == nullptr)
        return fchmod(fd, NewFileMode()) == 0;
    if (old->st_uid != geteuid() || old->st_gid != getegid())
    {
        // Only root may give a file away; a member of the old group may still keep the group.
        // Where neither is allowed the new file is the saver's, as any new file would be.
        if (fchown(fd, old->st_uid, old->st_gid) != 0)
            static_cast<void>(fchown(fd, static_cast<uid_t>(-1), old->st_gid));
    }
    return fchmod(fd, old->st_mode & 07777) == 0;
}
} // namespace

WriteStatus WriteFileAtomically(const wxString& path, const std::string& bytes)
{
    wxLogNull quiet; // the caller shows its own message; a second box would stack over it

    // Renaming over a link would put a file in its place: replace the file it names instead.
    std::string target(path.fn_str());
    if (target.empty() || !FollowLinks(target))
        return WriteStatus::CannotCreate;

    // Only a regular file the user could write is replaced: renaming would replace a FIFO or a
    // device as readily, and would ignore a read-only mode.
    struct stat old
    {
    };
    const bool replacing = lstat(target.c_str(), &old) == 0;
    if (replacing && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0))
        return WriteStatus::CannotCreate;

    std::string temporary;
    wxFile file(CreateTemporary(target, temporary));
    if (!file.IsOpened())
        return WriteStatus::CannotCreate;

    const bool written =
        WriteAll(file, bytes) && TakeOverOwnerAndMode(file.fd(), replacing ? &old : nullptr);
    const bool closed = file.Close();
    // One rename(2): the target is replaced in one step or not at all.
    if (written && closed && rename(temporary.c_str(), target.c_str()) == 0)
        return WriteStatus::Ok;

    unlink(temporary.c_str());
    return WriteStatus::WriteFailed;
}
