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

// Only regular files and devices hold data to merge: a folder, a named pipe or a socket does not,
// and a pipe would wait for a writer or a reader that may never come.
bool HoldsData(mode_t Mode)
{
    return S_ISREG(Mode) || S_ISCHR(Mode) || S_ISBLK(Mode);
}

// Opens without ever waiting on what the path names: a named pipe would block open() until its
// other end is opened, and block read() or write() later. Whatever holds no data is refused;
// the rest is made blocking again for plain reads and writes.
IoResult<NativeFile> OpenWithoutWaiting(const std::string& Path, int Flags)
{
    // Read and write for everyone, as the umask allows: the modes a new file usually gets.
    constexpr mode_t NewFileMode = 0666;
    const int fd = open(Path.c_str(), Flags | O_CLOEXEC | O_NONBLOCK, NewFileMode);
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

IoResult<NativeFile> CreateNewFile(const std::string& Path)
{
    IoResult<NativeFile> created = OpenWithoutWaiting(Path, O_RDWR | O_CREAT | O_EXCL);
    if (created.Code() == CodeOfErrno(EEXIST))
        return IoCode::FileExists;
    return created;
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
    if (chmod(Replacement.c_str(), old.st_mode & ModeBits) != 0)
        return ReplaceFailed(CodeOfErrno(errno));
    // Only the owner's own groups, or root, may hand a file over; otherwise it stays the user's.
    [[maybe_unused]] const int ignored = chown(Replacement.c_str(), old.st_uid, old.st_gid);
    if (rename(Replacement.c_str(), Replaced.c_str()) != 0)
        return ReplaceFailed(CodeOfErrno(errno));
    // The new name is stored with the folder: sync it where the file system lets a folder be synced.
    const int folder = open(ParentFolder(Replaced).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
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
