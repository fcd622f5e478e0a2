// The safe save against what POSIX systems have: modes and the umask, owners and users, links,
// FIFOs and devices, file size limits and signals.
#include <wx/dir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "editor/safe_write.h"
#include "tests/support/child_process.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/odd_files.h"

namespace
{
// Sets the process's umask while alive.
class Umask
{
public:
    // umask() sets the new mask and returns the old one in the same call, so one call both changes
    // the mask and saves what the destructor puts back.
    explicit Umask(mode_t mask) : m_old(umask(mask)) {}
    // A copy would restore the mask a second time when it ended, perhaps in the middle of another
    // object's lifetime.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { umask(m_old); }

private:
    // The mask belongs to the whole process and passes to forked children, so nested objects have
    // to end in the reverse order of their making.
    mode_t m_old;
};

// The user a check of file permissions runs as: root may write any file, so root's tests run
// as nobody; any other user as themselves.
struct User
{
    uid_t uid;
    gid_t gid;
};

User PlainUser()
{
    // The effective id is the one that file access is checked against, so it decides whether
    // root's exemption applies.
    if (geteuid() != 0)
        return {geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    EXPECT_NE(nobody, nullptr);
    // Without an entry for nobody the test has already failed above; the fallback ids just let it
    // go on without a null pointer.
    return nobody != nullptr ? User{nobody->pw_uid, nobody->pw_gid} : User{65534, 65534};
}

// Becomes `user`, in a child process; false when the system refuses.
bool Become(const User& user)
{
    // Dropping the groups needs privilege even when nothing would change, so an ordinary user has
    // to return before it.
    if (geteuid() == user.uid)
        return true;
    // The order matters: once setuid() has given up root, neither the groups nor the group id
    // could be changed. From root it sets the real, effective and saved ids together, so there is
    // no way back, and the caller must be a process that can be thrown away.
    return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0;
}

// Every entry under `folder`, with a trailing slash for folders, relative to it.
std::vector<std::string> AllEntries(const std::string& folder, const std::string& prefix = "")
{
    std::vector<std::string> entries;
    wxDir dir(folder);
    wxString name;
    // wxDIR_HIDDEN brings in names that start with a dot, so a temporary named that way is seen
    // too. Without wxDIR_DOTDOT the entries "." and ".." stay out, which the recursion below
    // relies on to end.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
    {
        const std::string entry = prefix + name.ToStdString();
        const std::string full = folder + "/" + name.ToStdString();
        struct stat info
        {
        };
        // lstat() looks at the entry itself, so a link to a folder is listed as a plain entry and
        // not entered; links that lead back up cannot make this run for ever.
        if (lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        {
            entries.push_back(entry + "/");
            // The prefix carries the way down, so a folder "a" holding "new.txt" gives "a/" and
            // "a/new.txt".
            const std::vector<std::string> inner = AllEntries(full, entry + "/");
            entries.insert(entries.end(), inner.begin(), inner.end());
        }
        else
        {
            entries.push_back(entry);
        }
    }
    // The system lists entries in no promised order; sorted lists can be compared with ==.
    std::sort(entries.begin(), entries.end());
    return entries;
}
} // namespace

TEST(SafeWrite, NewFileGetsTheBytesAndTheUmaskDefault)
{
    struct Case
    {
        mode_t mask;
        unsigned mode;
    };
    // The expected modes are 0666 less the bits of the mask: 0666 & ~022 is 0644, and 0666 & ~077
    // is 0600.
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}})
    {
        SCOPED_TRACE(c.mask);
        const TempFolder folder;
        const wxString path = folder.Path("new.txt");
        {
            // The mask is in force for the save alone and is back to the old one before the
            // results are read.
            const Umask mask(c.mask);
            EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        }
        EXPECT_EQ(ReadBytes(path), NEW_BYTES);
        EXPECT_EQ(PermissionBits(path), c.mode);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"new.txt"});
    }
}

TEST(SafeWrite, ReplacedFileKeepsItsPermissionBits)
{
    // None of these is 0644, which a new file gets under the common umask 022, so passing all four
    // takes the old file's own bits.
    for (const unsigned mode : {0640u, 0600u, 0664u, 0755u})
    {
        SCOPED_TRACE(mode);
        const TempFolder folder;
        const wxString path = folder.Path("old.txt");
        WriteBytes(path, OLD_BYTES);
        // chmod() ignores the umask, so the file starts with exactly these bits.
        ASSERT_EQ(chmod(path.fn_str(), mode), 0);

        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        EXPECT_EQ(ReadBytes(path), NEW_BYTES) << "replaced whole, no tail of the old file left";
        EXPECT_EQ(PermissionBits(path), mode);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"old.txt"});
    }
}

TEST(SafeWrite, WriteFailingPartWayLeavesTheOldFileAndNoTemporary)
{
    const TempFolder folder;
    const wxString path = folder.Path("old.txt");
    // Written before the limit is set, so the old file is complete whatever its length.
    WriteBytes(path, OLD_BYTES);
    const std::string longer(1000, '7'); // past the limit below, so the write fails part-way

    WriteStatus status = WriteStatus::Ok;
    LogCapture log;
    {
        // The inner block ends the limit before the checks run.
        const FileSizeLimit limit(10);
        status = WriteFileAtomically(path, longer);
    }
    EXPECT_EQ(status, WriteStatus::WriteFailed);
    EXPECT_EQ(ReadBytes(path), OLD_BYTES);
    EXPECT_EQ(folder.Names(), std::vector<wxString>{"old.txt"});
    // The caller learns of the failure from the status; no message may come up as well.
    EXPECT_EQ(log.Shown(), "");
}

TEST(SafeWrite, LinksStayLinksAndTheFileTheyNameIsReplaced)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> folders;
        std::map<std::string, std::string> links; // name, target
        std::map<std::string, std::string> files; // name, bytes
        std::string path;                         // written through, from the folder
        WriteStatus status;
        std::map<std::string, std::string> after; // every file afterwards, links aside
    };
    // A relative target is resolved from the folder that holds the link, not from the starting
    // folder. In the chain, "../b/third.txt" read in a/ leads to b/third.txt, and "../c/real.txt"
    // read there leads to c/real.txt. Resolved from the working folder instead, these targets
    // would miss the file.
    const std::vector<Case> cases{
        {"a link to a file beside it",
         {},
         {{"link.txt", "real.txt"}},
         {{"real.txt", OLD_BYTES}},
         "link.txt",
         WriteStatus::Ok,
         {{"real.txt", NEW_BYTES}}},
        {"a chain of links with relative targets into other folders",
         {"a", "b", "c"},
         {{"first.txt", "a/second.txt"},
          {"a/second.txt", "../b/third.txt"},
          {"b/third.txt", "../c/real.txt"}},
         {{"c/real.txt", OLD_BYTES}},
         "first.txt",
         WriteStatus::Ok,
         {{"c/real.txt", NEW_BYTES}}},
        {"a link to a file that does not exist yet",
         {"a"},
         {{"link.txt", "a/new.txt"}},
         {},
         "link.txt",
         WriteStatus::Ok,
         {{"a/new.txt", NEW_BYTES}}},
        {"a link into a folder that does not exist",
         {},
         {{"link.txt", "missing/new.txt"}},
         {},
         "link.txt",
         WriteStatus::CannotCreate,
         {}},
        {"links that name each other",
         {},
         {{"one.txt", "two.txt"}, {"two.txt", "one.txt"}},
         {},
         "one.txt",
         WriteStatus::CannotCreate,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        // Folders come first, since files and links are made inside them. A link stores its target
        // as mere text, so it can be made while the target is missing.
        for (const std::string& name : c.folders)
            ASSERT_TRUE(wxFileName::Mkdir(folder.Path(name)));
        for (const auto& [name, bytes] : c.files)
            WriteBytes(folder.Path(name), bytes);
        for (const auto& [name, target] : c.links)
            ASSERT_TRUE(MakeLink(target, folder.Path(name)));
        const std::vector<std::string> before = AllEntries(folder.Path("").ToStdString());

        EXPECT_EQ(WriteFileAtomically(folder.Path(c.path), NEW_BYTES), c.status);
        // A save that renamed its temporary over the link would leave a regular file here in the
        // link's place.
        for (const auto& [name, target] : c.links)
            EXPECT_EQ(LinkTarget(folder.Path(name)), target) << name;
        for (const auto& [name, bytes] : c.after)
            EXPECT_EQ(ReadBytes(folder.Path(name)), bytes) << name;
        std::vector<std::string> expected = before;
        // A name in `after` but not in `files` was created by the save through a dangling link, as
        // a/new.txt is. In the refused cases `after` is empty, so the listing must equal the one
        // from before.
        for (const auto& [name, bytes] : c.after)
            if (c.files.count(name) == 0)
                expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(AllEntries(folder.Path("").ToStdString()), expected) << "no temporary left";
    }
}

TEST(SafeWrite, AnotherHardLinkToTheReplacedFileKeepsTheOldBytes)
{
    // Known and kept: the replacement is a new file, as with every editor that saves safely.
    const TempFolder folder;
    const wxString path = folder.Path("heights.txt");
    const wxString other = folder.Path("other-name.txt");
    WriteBytes(path, OLD_BYTES);
    ASSERT_EQ(link(path.fn_str(), other.fn_str()), 0);
    EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
    EXPECT_EQ(ReadBytes(path), NEW_BYTES);
    // Both names started on one inode, so a save that wrote in place would show the new bytes
    // here.
    EXPECT_EQ(ReadBytes(other), OLD_BYTES);
}

TEST(SafeWrite, WhatIsNotARegularFileIsRefusedAndLeftAlone)
{
    const TempFolder folder;
    const wxString fifo = folder.Path("fifo");
    // Opening a FIFO for writing waits until a reader comes, so a save that simply opened its
    // target could hang here.
    ASSERT_TRUE(MakeFifo(fifo, 0666));
    const wxString socketPath = folder.Path("socket");
    const BoundSocket listener(socketPath);
    ASSERT_TRUE(listener.IsBound());
    std::vector<wxString> paths{fifo, socketPath};
    // A device, alone and through a link: one of its own where this user may make one. Else the
    // system's null device through a link, which only root could replace: never root's own.
    const wxString device = folder.Path("device");
    const wxString deviceLink = folder.Path("device-link");
    if (mknod(device.fn_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    {
        // The target is relative and so is found beside the link.
        ASSERT_TRUE(MakeLink("device", deviceLink));
        paths.insert(paths.end(), {device, deviceLink});
    }
    else if (geteuid() != 0)
    {
        ASSERT_TRUE(MakeLink("/dev/null", deviceLink));
        paths.push_back(deviceLink);
    }
    else
    {
        // geteuid() cannot fail, so errno still holds the reason mknod() gave.
        std::printf("no device tried: mknod refused (%s)\n", std::strerror(errno));
    }

    for (const wxString& path : paths)
    {
        SCOPED_TRACE(path);
        struct stat before
        {
        };
        struct stat beforeTarget
        {
        };
        // lstat() describes the entry and stat() what it leads to. They differ for the device
        // link, where either one could be replaced without the other.
        ASSERT_EQ(lstat(path.fn_str(), &before), 0);
        ASSERT_EQ(stat(path.fn_str(), &beforeTarget), 0);
        const std::vector<wxString> names = folder.Names();

        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::CannotCreate);
        struct stat after
        {
        };
        struct stat afterTarget
        {
        };
        ASSERT_EQ(lstat(path.fn_str(), &after), 0);
        ASSERT_EQ(stat(path.fn_str(), &afterTarget), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the same entry";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(afterTarget.st_ino, beforeTarget.st_ino) << "what it names, the same";
        EXPECT_EQ(afterTarget.st_mode, beforeTarget.st_mode);
        // The device number is compared too, since another device could have the same type and
        // permissions.
        EXPECT_EQ(afterTarget.st_rdev, beforeTarget.st_rdev);
        EXPECT_EQ(folder.Names(), names);
    }
}

TEST(SafeWrite, FileTheUserMayNotWriteIsRefusedAndUntouched)
{
    const User user = PlainUser();
    const TempFolder folder;
    // Creating and renaming files takes write permission on the folder, not on the file. With the
    // folder theirs, this user could rename a new file over a read-only one, so the refusal has to
    // come from a check of the file itself.
    ASSERT_EQ(chown(folder.Path("").fn_str(), user.uid, user.gid), 0);

    struct Case
    {
        const char* name;
        unsigned mode;
        WriteStatus status;
        std::string after;
    };
    // The writable one shows that this user may replace files in this folder at all.
    for (const Case& c : {Case{"read-only", 0444, WriteStatus::CannotCreate, OLD_BYTES},
                          Case{"writable", 0644, WriteStatus::Ok, NEW_BYTES}})
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.Path(wxString(c.name) + ".txt");
        WriteBytes(path, OLD_BYTES);
        ASSERT_EQ(chown(path.fn_str(), user.uid, user.gid), 0);
        ASSERT_EQ(chmod(path.fn_str(), c.mode), 0);
        const std::vector<wxString> names = folder.Names();

        // The switch of user cannot be undone, so the save runs in a child and the parent keeps
        // its rights for the checks. The status comes back as the exit code; 99 reports that the
        // switch was refused.
        const int status = StatusOfChild(
            [&]
            { return Become(user) ? static_cast<int>(WriteFileAtomically(path, NEW_BYTES)) : 99; });
        // A child ended by a signal has no exit code, so this is checked before reading it.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.status));
        EXPECT_EQ(ReadBytes(path), c.after);
        EXPECT_EQ(PermissionBits(path), c.mode);
        EXPECT_EQ(folder.Names(), names);
    }
}

TEST(SafeWrite, ReplacedFileKeepsItsSetIdAndStickyBitsWhenItsOwnerSaves)
{
    // Saved by an ordinary user who owns the file: no change of owner clears these bits here,
    // so only the mode given back keeps them.
    const User user = PlainUser();
    // The leading digit holds the special bits: 4 is set-user, 2 set-group, 1 sticky, and 7 the
    // three together.
    for (const unsigned mode : {04755u, 02750u, 01644u, 07700u})
    {
        SCOPED_TRACE(mode);
        const TempFolder folder;
        ASSERT_EQ(chown(folder.Path("").fn_str(), user.uid, user.gid), 0);
        const wxString path = folder.Path("mine.txt");
        WriteBytes(path, OLD_BYTES);
        // The owner is set before the mode because chown() may clear the set-id bits. The group
        // matters as well: the system drops the set-group bit when an ordinary user sets it on a
        // file of a group they are not in.
        ASSERT_EQ(chown(path.fn_str(), user.uid, user.gid), 0);
        ASSERT_EQ(chmod(path.fn_str(), mode), 0);

        const int status = StatusOfChild(
            [&]
            { return Become(user) ? static_cast<int>(WriteFileAtomically(path, NEW_BYTES)) : 99; });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(WriteStatus::Ok));
        EXPECT_EQ(ReadBytes(path), NEW_BYTES);
        // A write by an ordinary user can clear the set-id bits too, so a mode given before the
        // bytes would not last.
        EXPECT_EQ(PermissionBits(path), mode);
        EXPECT_EQ(folder.Names(), std::vector<wxString>{"mine.txt"});
    }
}

TEST(SafeWrite, ReplacedFileKeepsItsOwnerAndGroupWhenRootSaves)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const User user = PlainUser();
    // The set-user and set-group bits go when the owner changes: the mode must come after.
    for (const unsigned mode : {0640u, 06750u})
    {
        SCOPED_TRACE(mode);
        const TempFolder folder;
        const wxString path = folder.Path("theirs.txt");
        WriteBytes(path, OLD_BYTES);
        ASSERT_EQ(chown(path.fn_str(), user.uid, user.gid), 0);
        ASSERT_EQ(chmod(path.fn_str(), mode), 0);

        EXPECT_EQ(WriteFileAtomically(path, NEW_BYTES), WriteStatus::Ok);
        struct stat info
        {
        };
        ASSERT_EQ(stat(path.fn_str(), &info), 0);
        EXPECT_EQ(ReadBytes(path), NEW_BYTES);
        // A file that root creates belongs to root at first, so a match shows that the replacement
        // was given to the old owner.
        EXPECT_EQ(info.st_uid, user.uid);
        EXPECT_EQ(info.st_gid, user.gid);
        // st_mode holds the file type too, which 07777 masks off. Had the mode been set before the
        // owner, 06750 would come out as 0750.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST(SafeWrite, SaveKilledPartWayLeavesTheOldFileAndAnOwnerOnlyTemporary)
{
    struct Case
    {
        const char* name;
        bool existing;
        mode_t mask;
    };
    // Under these masks a temporary created with the usual 0666 would show as 0644 and 0666, so
    // finding 0600 in both cases means it was made owner-only from the start.
    for (const Case& c : {Case{"over a 0644 file", true, 022}, Case{"a new file", false, 0}})
    {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const wxString path = folder.Path("heights.txt");
        if (c.existing)
        {
            WriteBytes(path, OLD_BYTES);
            ASSERT_EQ(chmod(path.fn_str(), 0644), 0);
        }
        const Umask mask(c.mask);
        const int status = StatusOfChild(
            [&]
            {
                // The first byte written passes this limit, and the system ends the process
                // there as a kill would.
                const rlimit none{0, 0};
                // The default action of SIGXFSZ dumps core; this limit keeps a core file from
                // being written.
                setrlimit(RLIMIT_CORE, &none);
                // The limit stops bytes, not the creation of an empty file, so the temporary can
                // exist by the time the process ends.
                setrlimit(RLIMIT_FSIZE, &none);
                // A child inherits ignored signals, and with this one ignored the write would
                // merely fail and the save could tidy up.
                std::signal(SIGXFSZ, SIG_DFL);
                WriteFileAtomically(path, NEW_BYTES);
                return 0;
            });
        // A save that outlived the limit would return 0 from the child and fail here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

        std::vector<wxString> temporaries = folder.Names();
        // Whatever is left besides the target's own name is the temporary; for a new file there is
        // nothing to take out.
        temporaries.erase(std::remove(temporaries.begin(), temporaries.end(), "heights.txt"),
                          temporaries.end());
        ASSERT_EQ(temporaries.size(), 1u);
        EXPECT_EQ(PermissionBits(folder.Path(temporaries[0])), 0600u) << temporaries[0];
        if (c.existing)
        {
            EXPECT_EQ(ReadBytes(path), OLD_BYTES);
            EXPECT_EQ(PermissionBits(path), 0644u);
        }
    }
}

TEST(SafeWrite, AChainOfAsManyLinksAsTheSystemFollowsIsFollowed)
{
    // Linux follows 40 links in one path and refuses a 41st.
    for (const int links : {40, 41})
    {
        SCOPED_TRACE(links);
        const TempFolder folder;
        const wxString real = folder.Path("real.txt");
        WriteBytes(real, OLD_BYTES);
        for (int k = 1; k <= links; ++k)
        {
            // link1 names link2 and so on, and the last one names the file: with 40 links, link40
            // names real.txt.
            const std::string target = k == links ? "real.txt" : "link" + std::to_string(k + 1);
            ASSERT_TRUE(MakeLink(target, folder.Path(wxString::Format("link%d", k))));
        }
        const wxString first = folder.Path("link1");
        // Opening the first link asks the system itself whether it follows the chain, and the save
        // is then held to that answer.
        const int fd = open(first.fn_str(), O_RDONLY);
        const bool systemFollows = fd >= 0;
        if (fd >= 0)
            close(fd);
        ASSERT_EQ(systemFollows, links == 40) << "the system's own limit";

        EXPECT_EQ(WriteFileAtomically(first, NEW_BYTES),
                  systemFollows ? WriteStatus::Ok : WriteStatus::CannotCreate);
        EXPECT_EQ(ReadBytes(real), systemFollows ? NEW_BYTES : OLD_BYTES);
        EXPECT_EQ(LinkTarget(first), "link2");
        // The links and real.txt together: 41 names for 40 links.
        EXPECT_EQ(folder.Names().size(), static_cast<std::size_t>(links + 1)) << "no temporary";
    }
}

TEST(SafeWrite, FileWhosePathNearlyFillsTheSystemsLimitIsSavedThroughALink)
{
    // The temporary's own path would pass PATH_MAX; relative to its folder it is short.
    const TempFolder folder;
    wxString deep = folder.Path("");
    // The trailing separator goes, so that the one added with the next part is not doubled and the
    // lengths add up.
    deep.RemoveLast();
    const wxString name = "heights.txt";
    // This leaves room for a slash and the 11 characters of the name. With a PATH_MAX of 4096 the
    // folder takes 4078 and the whole path 4090. The limit counts the closing null, so a file
    // beside it with a name of more than 16 characters would have too long a path.
    const std::size_t folderLength = PATH_MAX - 6 - 1 - name.length();
    // Every step adds a slash and 200 characters, well within the 255 that a single name may have.
    while (deep.length() + 201 <= folderLength)
    {
        deep += "/" + wxString(200, 'd');
        ASSERT_TRUE(wxMkdir(deep)) << deep.length();
    }
    // The last part fills what is left. From a folder path of 20 characters and the 4078 above, 20
    // steps reach 4040, and a slash with 37 more makes 4078.
    deep += "/" + wxString(folderLength - deep.length() - 1, 'e');
    ASSERT_TRUE(wxMkdir(deep)) << deep.length();
    const wxString file = deep + "/" + name;
    ASSERT_EQ(file.length(), static_cast<std::size_t>(PATH_MAX - 6));
    WriteBytes(file, OLD_BYTES);
    const wxString link = folder.Path("link.txt");
    // The path given to the save is short; the long one appears when the link is resolved.
    ASSERT_TRUE(MakeLink(file, link));

    EXPECT_EQ(WriteFileAtomically(link, NEW_BYTES), WriteStatus::Ok);
    EXPECT_EQ(ReadBytes(file), NEW_BYTES);
    EXPECT_EQ(LinkTarget(link), file.ToStdString());
    wxArrayString inDeep;
    // Hidden files are counted too, so a temporary whose name starts with a dot would make this 2.
    EXPECT_EQ(wxDir::GetAllFiles(deep, &inDeep, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u)
        << "no temporary left";
    wxRemoveFile(file);
}
