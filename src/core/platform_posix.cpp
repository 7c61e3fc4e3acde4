// SPDX-License-Identifier: GPL-3.0-or-later
// File-system and process helpers on POSIX.
#include "platform.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace splicora
{

namespace
{

std::string CurrentFolder()
{
    std::vector<char> buffer(PATH_MAX);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string ParentOf(const std::string& Path)
{
    const auto slash = Path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return Path.substr(0, slash);
}

std::string RealPath(const std::string& Path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(Path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

struct DirCloser {
    void operator()(DIR* Search) const { closedir(Search); }
};

bool IsFolder(const std::string& Path)
{
    struct stat info {
    };
    return stat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What a symbolic link holds, unresolved; empty when Path is no link.
std::string LinkText(const std::string& Path)
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink(Path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

// The path a file created at Path gets: creating follows a symbolic link even when what it
// names does not exist yet, so the file lands where the last link of the chain points.
std::string LandingPath(std::string Path)
{
    // The system's own bound on links followed in one lookup.
    constexpr int MaxLinks = 40;
    for (int followed = 0; followed < MaxLinks; ++followed) {
        struct stat info {
        };
        if (lstat(Path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return Path;
        const std::string target = LinkText(Path);
        if (target.empty())
            return Path;
        const std::string folder = ParentOf(Path);
        Path = target.front() == '/' ? target : (folder == "/" ? "" : folder) + "/" + target;
    }
    return Path;
}

// The canonical folder that will hold Path: its own folder when the file exists (links
// followed, as creating it follows them), else the nearest existing ancestor of where it will land.
std::string HoldingFolder(const std::string& Path)
{
    const std::string landing = LandingPath(Path);
    if (const std::string file = RealPath(landing); !file.empty() && !IsFolder(file))
        return ParentOf(file);
    std::string folder = ParentOf(landing);
    while (folder != "/" && !IsFolder(folder))
        folder = ParentOf(folder);
    const std::string real = RealPath(folder);
    return real.empty() ? folder : real;
}

} // namespace

std::int64_t GetFileSize64(const std::string& Path)
{
    struct stat info {
    };
    if (stat(Path.c_str(), &info) != 0)
        return -1;
    // A folder's entry records no size of its own.
    if (S_ISDIR(info.st_mode))
        return 0;
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t GetDiskFree(const std::string& Path)
{
    struct statvfs info {
    };
    if (Path.empty() || statvfs(Path.c_str(), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

std::string TargetDrive(const std::string& Path)
{
    std::string full = Path;
    if (full.empty() || full.front() != '/') {
        const std::string current = CurrentFolder();
        if (current.empty())
            return {};
        full = current + "/" + full;
    }
    std::string folder = HoldingFolder(full);
    struct stat info {
    };
    if (stat(folder.c_str(), &info) != 0)
        return {};
    const dev_t device = info.st_dev;
    while (folder != "/") {
        const std::string parent = ParentOf(folder);
        if (stat(parent.c_str(), &info) != 0 || info.st_dev != device)
            break;
        folder = parent;
    }
    return folder;
}

namespace platform
{

void IgnoreFileSizeLimitSignal()
{
    // Past the limit, write() then fails with EFBIG, which the file layer reports as a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string ExecutablePath()
{
    return LinkText("/proc/self/exe");
}

char PathDelimiter()
{
    return '/';
}

std::string FullPath(const std::string& Path)
{
    if (Path.empty() || Path.front() == '/')
        return Path;
    const std::string current = CurrentFolder();
    if (current.empty())
        return Path;
    return (current == "/" ? "" : current) + "/" + Path;
}

bool NamesDevice(const std::string& Path)
{
    // No file name is reserved here; what a path leads to decides. Writing to /dev/null loses the
    // join, writing to a disk destroys what it holds, and deleting a cancelled target would remove
    // the device's node.
    struct stat info {
    };
    return stat(Path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
}

std::string FileSystemName(const std::string& Drive)
{
    struct statfs info {
    };
    if (Drive.empty() || statfs(Drive.c_str(), &info) != 0)
        return {};
    // The kernel's magic numbers (linux/magic.h); the FAT drivers "vfat" and "msdos" share theirs,
    // as ext2, ext3 and ext4 do.
    static const struct {
        unsigned long Magic;
        const char* Name;
    } known[] = {
        {0x4d44, "vfat"},        {0x2011BAB0, "exfat"}, {0x5346544e, "ntfs"},  {0x7366746e, "ntfs3"},
        {0xEF53, "ext4"},        {0x58465342, "xfs"},   {0x9123683E, "btrfs"}, {0x01021994, "tmpfs"},
        {0x794c7630, "overlay"}, {0xF2F52010, "f2fs"},  {0x6969, "nfs"},       {0xFF534D42, "cifs"},
        {0xFE534D42, "smb2"},    {0x65735546, "fuse"},  {0x2fc12fc1, "zfs"},   {0x9660, "iso9660"},
        {0x15013346, "udf"},
    };
    // f_type is signed on some architectures: compare its low 32 bits.
    const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul;
    for (const auto& type : known)
        if (type.Magic == magic)
            return type.Name;
    return {};
}

std::optional<FileIdentity> IdentityOf(const std::string& Path)
{
    struct stat info {
    };
    if (stat(Path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

PathKind KindOfPath(const std::string& Path)
{
    struct stat info {
    };
    if (stat(Path.c_str(), &info) != 0)
        return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(const std::string& Folder)
{
    const std::unique_ptr<DIR, DirCloser> search(opendir(Folder.c_str()));
    if (!search)
        return std::nullopt;
    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = readdir(search.get())) {
        DirectoryEntry found;
        found.Name = entry->d_name;
        if (entry->d_type == DT_DIR)
            found.IsDirectory = true;
        else if (entry->d_type == DT_REG)
            found.IsFile = true;
        else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // stat follows the link without opening anything, so no kind of file can make it wait.
            struct stat info {
            };
            if (stat((Folder + found.Name).c_str(), &info) == 0) {
                found.IsDirectory = S_ISDIR(info.st_mode);
                found.IsFile = S_ISREG(info.st_mode);
            }
        }
        entries.push_back(std::move(found));
    }
    return entries;
}

} // namespace platform
} // namespace splicora
