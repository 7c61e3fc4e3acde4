// SPDX-License-Identifier: GPL-3.0-or-later
// Raw file operations of the file layer on POSIX: descriptors, errno mapped onto the layer's codes.
#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace splicora::platform
{

namespace
{

// Codes of errors the file layer has no text for, kept clear of its own codes.
constexpr int SystemCodeBase = 10000;
// Largest transfer asked of one system call; Linux moves at most about 2 GiB anyway.
constexpr std::size_t MaxTransfer = std::size_t{1} << 30;

IoCode CodeOfErrno(int Error)
{
    switch (Error) {
    case ENOENT:
        return IoCode::FileNotFound;
    case ENOTDIR:
        return IoCode::PathNotFound;
    case EMFILE:
    case ENFILE:
        return IoCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return IoCode::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return IoCode::DiskFull;
    default:
        return static_cast<IoCode>(SystemCodeBase + Error);
    }
}

std::string ParentFolder(const std::string& Path)
{
    const auto slash = Path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return Path.substr(0, slash);
}

// ENOENT covers a missing folder on the way as well; tell the two apart as the codes do. A
// socket cannot be opened at all (ENXIO): it is no file, so access to it is denied.
IoCode CodeOfOpenErrno(int Error, const std::string& Path)
{
    struct stat info {
    };
    if (Error == ENOENT) {
        if (stat(ParentFolder(Path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return IoCode::PathNotFound;
    }
    if (Error == ENXIO && stat(Path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        return IoCode::AccessDenied;
    return CodeOfErrno(Error);
}

// Read and write for everyone, as the umask allows: the modes a new file usually gets.
constexpr mode_t NewFileMode = 0666;

// The permission bits a file made to replace ModeOf starts with: that file's, so that nobody
// may read the join who could not read the old file; the set-id and sticky bits follow only
// once the join is whole. A file that cannot be asked gives the owner's bits alone.
mode_t StartingMode(const std::string& ModeOf)
{
    if (ModeOf.empty())
        return NewFileMode;
    struct stat old {
    };
    if (stat(ModeOf.c_str(), &old) != 0)
        return 0600;
    return old.st_mode & 0777;
}

// Hands the new file to the old one's owner and group right away, as the replace will, so that
// its group bits mean the same group while it is written. Only root may do so; otherwise it
// stays the caller's.
void TakeOwnerOf(int File, const std::string& ModeOf)
{
    struct stat old {
    };
    if (ModeOf.empty() || stat(ModeOf.c_str(), &old) != 0)
        return;
    [[maybe_unused]] const int ignored = fchown(File, old.st_uid, old.st_gid);
}

// Only regular files and devices hold data to merge: a folder, a named pipe or a socket does not,
// and a pipe would wait for a writer or a reader that may never come.
bool HoldsData(mode_t Mode)
{
    return S_ISREG(Mode) || S_ISCHR(Mode) || S_ISBLK(Mode);
}

// Opens without ever waiting on what the path names: a named pipe would block open() until its
// other end is opened, and block read() or write() later. Whatever holds no data is refused;
// the rest is made blocking again for plain reads and writes.
IoResult<NativeFile> OpenWithoutWaiting(const std::string& Path, int Flags, mode_t Mode = NewFileMode)
{
    const int fd = open(Path.c_str(), Flags | O_CLOEXEC | O_NONBLOCK, Mode);
    if (fd < 0)
        return CodeOfOpenErrno(errno, Path);
    struct stat info {
    };
    if (fstat(fd, &info) != 0) {
        const IoCode code = CodeOfErrno(errno);
        close(fd);
        return code;
    }
    if (!HoldsData(info.st_mode)) {
        close(fd);
        return IoCode::AccessDenied;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const IoCode code = CodeOfErrno(errno);
        close(fd);
        return code;
    }
    return NativeFile{fd};
}

// A replace that left both files as they were.
ReplaceOutcome ReplaceFailed(IoCode Code)
{
    ReplaceOutcome outcome;
    outcome.Code = Code;
    return outcome;
}

int Descriptor(NativeFile File)
{
    return static_cast<int>(File);
}

} // namespace

IoResult<NativeFile> OpenForReading(const std::string& Path)
{
    return OpenWithoutWaiting(Path, O_RDONLY);
}

IoResult<NativeFile> CreateForWriting(const std::string& Path)
{
    // O_TRUNC leaves a named pipe or a device as it is, so nothing is lost before the refusal.
    return OpenWithoutWaiting(Path, O_RDWR | O_CREAT | O_TRUNC);
}

IoResult<std::size_t> ReadSome(NativeFile File, void* Buffer, std::size_t Size)
{
    for (;;) {
        const ssize_t got = read(Descriptor(File), Buffer, std::min(Size, MaxTransfer));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return CodeOfErrno(errno);
    }
}

IoResult<std::size_t> WriteSome(NativeFile File, const void* Buffer, std::size_t Size)
{
    for (;;) {
        const ssize_t put = write(Descriptor(File), Buffer, std::min(Size, MaxTransfer));
        if (put >= 0)
            return static_cast<std::size_t>(put);
        if (errno != EINTR)
            return CodeOfErrno(errno);
    }
}

IoCode CloseFile(NativeFile File)
{
    // On Linux the descriptor is released even when close is interrupted: never retry.
    if (close(Descriptor(File)) != 0 && errno != EINTR)
        return CodeOfErrno(errno);
    return IoCode::None;
}

std::int64_t OpenFileSize(NativeFile File)
{
    struct stat info {
    };
    if (fstat(Descriptor(File), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

IoCode SeekFile(NativeFile File, std::int64_t Offset)
{
    if (lseek(Descriptor(File), static_cast<off_t>(Offset), SEEK_SET) < 0)
        return CodeOfErrno(errno);
    return IoCode::None;
}

std::size_t KernelCopy(NativeFile Source, NativeFile Target, std::size_t Size)
{
    std::size_t moved = 0;
    while (moved < Size) {
        const ssize_t step = copy_file_range(Descriptor(Source), nullptr, Descriptor(Target), nullptr,
                                             std::min(Size - moved, MaxTransfer), 0);
        if (step < 0 && errno == EINTR)
            continue;
        // Refused, failed or end of source: the caller goes on through its own buffer.
        if (step <= 0)
            break;
        moved += static_cast<std::size_t>(step);
    }
    return moved;
}

std::string RegularFileBehind(const std::string& Path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(Path.c_str(), nullptr), &std::free);
    struct stat info {
    };
    if (!resolved || stat(resolved.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return resolved.get();
}

IoCode CheckWritable(const std::string& Path)
{
    const IoResult<NativeFile> opened = OpenWithoutWaiting(Path, O_WRONLY);
    if (opened.Code() == IoCode::None)
        close(Descriptor(*opened));
    return opened.Code();
}

IoResult<NativeFile> CreateNewFile(const std::string& Path, const std::string& ModeOf)
{
    IoResult<NativeFile> created = OpenWithoutWaiting(Path, O_RDWR | O_CREAT | O_EXCL, StartingMode(ModeOf));
    if (created.Code() == CodeOfErrno(EEXIST))
        return IoCode::FileExists;
    if (created.Code() == IoCode::None)
        TakeOwnerOf(Descriptor(*created), ModeOf);
    return created;
}

std::optional<IoResult<NativeFile>> CreateUnnamedFile(const std::string& Beside, const std::string& ModeOf)
{
    const int fd = open(ParentFolder(Beside).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, StartingMode(ModeOf));
    if (fd < 0) {
        // No unnamed files on this file system (EOPNOTSUPP), or on this kernel (EISDIR, EINVAL).
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return IoResult<NativeFile>(CodeOfOpenErrno(errno, Beside));
    }
    TakeOwnerOf(fd, ModeOf);
    return IoResult<NativeFile>(NativeFile{fd});
}

IoCode NameUnnamedFile(NativeFile File, const std::string& Path)
{
    // Through /proc, which any user may do; linking the descriptor itself needs a privilege.
    const std::string opened = "/proc/self/fd/" + std::to_string(Descriptor(File));
    if (linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return IoCode::None;
    const int error = errno;
    if (error == EEXIST)
        return IoCode::FileExists;
    if (linkat(Descriptor(File), "", AT_FDCWD, Path.c_str(), AT_EMPTY_PATH) == 0)
        return IoCode::None;
    return errno == EEXIST ? IoCode::FileExists : CodeOfOpenErrno(error, Path);
}

IoCode SetDeleteOnClose(NativeFile, bool)
{
    // A named file stays when its process ends here; CreateUnnamedFile is the way to leave nothing.
    return IoCode::None;
}

ReplaceOutcome ReplaceFileWith(const std::string& Replaced, const std::string& Replacement)
{
    // One rename: it either happens whole or leaves both names as they were.
    // The permission bits with the set-user-id, set-group-id and sticky bits.
    constexpr mode_t ModeBits = 07777;
    struct stat old {
    };
    if (stat(Replaced.c_str(), &old) != 0)
        return ReplaceFailed(CodeOfOpenErrno(errno, Replaced));
    // The owner first: a change of owner clears the set-id bits.
    [[maybe_unused]] const int ignored = chown(Replacement.c_str(), old.st_uid, old.st_gid);
    if (chmod(Replacement.c_str(), old.st_mode & ModeBits) != 0)
        return ReplaceFailed(CodeOfErrno(errno));
    if (rename(Replacement.c_str(), Replaced.c_str()) != 0)
        return ReplaceFailed(CodeOfErrno(errno));
    return {};
}

IoCode FlushFolderOf(const std::string& Path)
{
    const int folder = open(ParentFolder(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this user may write but not read cannot be opened to be flushed.
    if (folder < 0)
        return errno == EACCES ? IoCode::None : CodeOfErrno(errno);
    int result = 0;
    while ((result = fsync(folder)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    close(folder);
    // Some file systems let no folder be flushed (EINVAL); what they store, they store anyway.
    if (result != 0 && error != EINVAL && error != EROFS && error != EOPNOTSUPP)
        return CodeOfErrno(error);
    return IoCode::None;
}

ReplaceObstacle ObstacleToReplacing(const std::string& Path)
{
    const std::string folderPath = ParentFolder(Path);
    struct stat file {
    };
    struct stat folder {
    };
    if (stat(Path.c_str(), &file) != 0 || stat(folderPath.c_str(), &folder) != 0)
        return ReplaceObstacle::None;
    // A folder that takes no new file (its modes, or immutable) has the join written in place.
    if (faccessat(AT_FDCWD, folderPath.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return ReplaceObstacle::None;
    // rename() fails with EBUSY on a mount point; a bind mount of a file keeps the device number,
    // so the kernel is asked as well.
    struct statx extended {
    };
    const bool mountRoot = statx(AT_FDCWD, Path.c_str(), 0, STATX_BASIC_STATS, &extended) == 0 &&
                           (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                           (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    if (mountRoot || file.st_dev != folder.st_dev)
        return ReplaceObstacle::MountPoint;
    // In a sticky folder only the folder's owner, the file's owner or root may rename the file.
    const uid_t me = geteuid();
    if ((folder.st_mode & S_ISVTX) != 0 && me != 0 && folder.st_uid != me && file.st_uid != me)
        return ReplaceObstacle::StickyFolder;
    return ReplaceObstacle::None;
}

std::string DanglingLinkEnd(const std::string& Path)
{
    // The kernel follows at most 40 links in a row.
    constexpr int MaxLinks = 40;
    struct stat info {
    };
    if (lstat(Path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || stat(Path.c_str(), &info) == 0 ||
        errno != ENOENT)
        return {};
    std::string link = Path;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        std::string end(PATH_MAX, '\0');
        const ssize_t length = readlink(link.c_str(), end.data(), end.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= end.size())
            return {};
        end.resize(static_cast<std::size_t>(length));
        if (end.front() != '/')
            end = ParentFolder(link) + "/" + end;
        if (lstat(end.c_str(), &info) != 0)
            return end;
        if (!S_ISLNK(info.st_mode))
            return {};
        link = end;
    }
    return {};
}

IoCode FlushFile(NativeFile File)
{
    for (;;) {
        if (fsync(Descriptor(File)) == 0)
            return IoCode::None;
        if (errno != EINTR)
            return CodeOfErrno(errno);
    }
}

std::optional<FileIdentity> IdentityOfOpenFile(NativeFile File)
{
    struct stat info {
    };
    if (fstat(Descriptor(File), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::string SystemErrorText(IoCode Code)
{
    if (NumberOf(Code) <= SystemCodeBase)
        return {};
    return std::strerror(NumberOf(Code) - SystemCodeBase);
}

} // namespace splicora::platform

namespace splicora
{

IoCode ForceDeleteFile(const std::string& Path)
{
    // A file's mode does not guard it against removal here, so no mode is ever touched. unlink
    // removes a link to a folder as a link and refuses an ordinary folder.
    return unlink(Path.c_str()) == 0 ? IoCode::None : platform::CodeOfErrno(errno);
}

} // namespace splicora
