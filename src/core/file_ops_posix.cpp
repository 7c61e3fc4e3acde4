// SPDX-License-Identifier: GPL-3.0-or-later
// Raw file operations of the file layer on POSIX: descriptors, errno mapped onto the layer's codes.
#include "file_io.h"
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

int CodeOfErrno(int Error)
{
    switch (Error) {
    case ENOENT:
        return IoFileNotFound;
    case ENOTDIR:
        return IoPathNotFound;
    case EMFILE:
    case ENFILE:
        return IoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return IoAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return IoDiskFull;
    default:
        return SystemCodeBase + Error;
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
int CodeOfOpenErrno(int Error, const std::string& Path)
{
    struct stat info {
    };
    if (Error == ENOENT) {
        if (stat(ParentFolder(Path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return IoPathNotFound;
    }
    if (Error == ENXIO && stat(Path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        return IoAccessDenied;
    return CodeOfErrno(Error);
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
int OpenWithoutWaiting(const std::string& Path, int Flags, NativeFile& File)
{
    const int fd = open(Path.c_str(), Flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return CodeOfOpenErrno(errno, Path);
    struct stat info {
    };
    if (fstat(fd, &info) != 0) {
        const int code = CodeOfErrno(errno);
        close(fd);
        return code;
    }
    if (!HoldsData(info.st_mode)) {
        close(fd);
        return IoAccessDenied;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int code = CodeOfErrno(errno);
        close(fd);
        return code;
    }
    File = fd;
    return 0;
}

int Descriptor(NativeFile File)
{
    return static_cast<int>(File);
}

} // namespace

int OpenForReading(const std::string& Path, NativeFile& File)
{
    return OpenWithoutWaiting(Path, O_RDONLY, File);
}

int CreateForWriting(const std::string& Path, NativeFile& File)
{
    // O_TRUNC leaves a named pipe or a device as it is, so nothing is lost before the refusal.
    return OpenWithoutWaiting(Path, O_RDWR | O_CREAT | O_TRUNC, File);
}

int ReadSome(NativeFile File, void* Buffer, std::size_t Size, std::size_t& Count)
{
    Count = 0;
    for (;;) {
        const ssize_t got = read(Descriptor(File), Buffer, std::min(Size, MaxTransfer));
        if (got >= 0) {
            Count = static_cast<std::size_t>(got);
            return 0;
        }
        if (errno != EINTR)
            return CodeOfErrno(errno);
    }
}

int WriteSome(NativeFile File, const void* Buffer, std::size_t Size, std::size_t& Count)
{
    Count = 0;
    for (;;) {
        const ssize_t put = write(Descriptor(File), Buffer, std::min(Size, MaxTransfer));
        if (put >= 0) {
            Count = static_cast<std::size_t>(put);
            return 0;
        }
        if (errno != EINTR)
            return CodeOfErrno(errno);
    }
}

int CloseFile(NativeFile File)
{
    // On Linux the descriptor is released even when close is interrupted: never retry.
    if (close(Descriptor(File)) != 0 && errno != EINTR)
        return CodeOfErrno(errno);
    return 0;
}

std::int64_t OpenFileSize(NativeFile File)
{
    struct stat info {
    };
    if (fstat(Descriptor(File), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.st_size);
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

int CheckWritable(const std::string& Path)
{
    NativeFile file = -1;
    if (const int code = OpenWithoutWaiting(Path, O_WRONLY, file); code != 0)
        return code;
    close(Descriptor(file));
    return 0;
}

int CreateNewFile(const std::string& Path, NativeFile& File)
{
    const int code = OpenWithoutWaiting(Path, O_RDWR | O_CREAT | O_EXCL, File);
    return code == SystemCodeBase + EEXIST ? IoFileExists : code;
}

int ReplaceFileWith(const std::string& Replaced, const std::string& Replacement)
{
    struct stat old {
    };
    if (stat(Replaced.c_str(), &old) != 0)
        return CodeOfOpenErrno(errno, Replaced);
    if (chmod(Replacement.c_str(), old.st_mode & 07777) != 0)
        return CodeOfErrno(errno);
    // Only the owner's own groups, or root, may hand a file over; otherwise it stays the user's.
    [[maybe_unused]] const int ignored = chown(Replacement.c_str(), old.st_uid, old.st_gid);
    if (rename(Replacement.c_str(), Replaced.c_str()) != 0)
        return CodeOfErrno(errno);
    // The new name is stored with the folder: sync it where the file system lets a folder be synced.
    const int folder = open(ParentFolder(Replaced).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return 0;
}

int FlushFile(NativeFile File)
{
    for (;;) {
        if (fsync(Descriptor(File)) == 0)
            return 0;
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

std::string SystemErrorText(int Code)
{
    if (Code <= SystemCodeBase)
        return {};
    return std::strerror(Code - SystemCodeBase);
}

} // namespace splicora::platform
