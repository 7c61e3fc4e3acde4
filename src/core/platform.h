// SPDX-License-Identifier: GPL-3.0-or-later
// What Splicora needs of the operating system. One implementation per system: the *_posix.cpp
// and the *_win32.cpp files of this folder, chosen by the build.
#pragma once

#include "io_code.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// File and system helpers. None of them throws. An operation whose failure is reported gives back
// an IoCode (IoCode::None when it worked) or an IoResult, its value or the code; a query whose
// failure only means "not known" says so in its value (-1, an empty text, std::nullopt).

// Size of the file the path names, from its directory entry; for a link, that of the file it leads
// to (on Windows the one case where the file is opened, to ask it). -1 when it cannot be read.
std::int64_t GetFileSize64(const std::string& Path);
// Bytes available to the calling user on the volume holding Path; -1 on failure.
std::int64_t GetDiskFree(const std::string& Path);
// The part of a target path whose free space and file system the merge checks. On Windows the
// root of the volume the path reaches, read from its nearest part that exists with links,
// junctions and mount points followed: as the path spells its drive when it is that one ("C:",
// "\\server\share\", behind a \\?\ or \\.\ prefix "C:\" or "\\?\Volume{...}\"), else "D:"
// for another drive or "C:\mnt\stick\" for a volume mounted in a folder. Elsewhere the mount
// point of the file system that will hold the file.
std::string TargetDrive(const std::string& Path);
// Removes a file, or a link to a directory (never the directory behind it, never an ordinary
// directory). IoCode::None once it is gone; on failure, the code of the failed delete itself.
IoCode ForceDeleteFile(const std::string& Path);

// The executable's fixed version block.
struct FileVersion {
    // The block's file flags that its flag mask says are valid (dwFileFlags & dwFileFlagsMask).
    std::uint32_t Flags = 0;
    // The four numbers of the file version joined by dots: "1.1.3.7".
    std::string Text;
};
// Flags 0 and an empty text when the file has no version block.
FileVersion ReadFileVersion(const std::string& Path);
// Hands a document, URL or mail link to the desktop; true when the request was accepted.
bool ShellOpen(const std::string& Target);

namespace platform
{

// Windows language identifier of the system's default language (primary language in the low 8 bits).
std::uint16_t SystemDefaultLangID();
// The user's decimal and time separators, read at each call.
std::string DecimalSeparator();
std::string TimeSeparator();
// The current local date and time in days (only differences are relied on).
double LocalNow();

// Makes exceeding the file-size limit a failed write (a full disk to the file layer) instead of
// a signal that ends the process. Called once at start-up; nothing to do where no such signal exists.
void IgnoreFileSizeLimitSignal();

// Full path of the running executable.
std::string ExecutablePath();

// The year, in local time, of the last write of the file Path names (symbolic links followed);
// empty when it cannot be read.
std::optional<int> LastWriteYear(const std::string& Path);
// This year, in local time.
int CurrentYear();

// '/' or '\\'.
char PathDelimiter();

// Path made full against the current folder, as the file API would take it; unchanged when it
// is full already or cannot be made so.
std::string FullPath(const std::string& Path);
// True when Path names a device rather than a file: on Windows a reserved name such as NUL, CON,
// AUX, COM1 or LPT1 as its last part (any case, also with an extension), or a \\.\ device path
// that is not a drive's or a volume's file (\\.\C:\dir\x.mpg is a file); elsewhere a character
// or block device (links followed), such as /dev/null or a disk.
bool NamesDevice(const std::string& Path);

// The name of the file system at Drive, a drive as TargetDrive gives it: on Windows the volume's
// own ("NTFS", "FAT32", "FAT", "exFAT"), elsewhere the kernel's type from statfs ("vfat", "exfat",
// "ext4", ...). Empty when it cannot be read or the type is none this program knows.
std::string FileSystemName(const std::string& Drive);

// Identity of a file or folder (symbolic links followed): device and inode, or volume serial
// number and file id (128 bits where the system has them). Empty when the path cannot be reached.
struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    std::uint64_t IndexHigh = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& Path);

// What a path names, links followed, read from its directory entry; on Windows a link is opened
// to reach what it leads to. Missing also when the entry cannot be reached (a link to nothing, a
// folder that may not be searched).
enum class PathKind { Missing, Folder, Other };
PathKind KindOfPath(const std::string& Path);

// One entry of a directory search: its name (without the folder) and what it is. Links count as
// what they lead to; a link that leads nowhere is neither a folder nor a file.
struct DirectoryEntry {
    std::string Name;
    bool IsDirectory = false;
    // A file that holds data of its own: a regular file, not a named pipe, socket or device.
    bool IsFile = false;
    bool IsVolumeLabel = false;
};
// Every entry of Folder (a path ending with the delimiter), hidden and system entries included,
// in the order the system returns them. The search is closed before this returns, so a walk holds
// no search open while it goes deeper. Empty when the search cannot start.
std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(const std::string& Folder);

// Raw file operations for the file layer: their value or the code of the failure. FileNotFound,
// PathNotFound, TooManyOpenFiles, AccessDenied and DiskFull stand for the situations they name;
// any other failure gives the system's own code (on POSIX one that cannot be mistaken for those).
using NativeFile = std::intptr_t;
[[nodiscard]] IoResult<NativeFile> OpenForReading(const std::string& Path);
[[nodiscard]] IoResult<NativeFile> CreateForWriting(const std::string& Path);
// One read or write of at most Size bytes; interrupted calls are retried. The bytes moved; 0 on a
// read is the end of the file.
[[nodiscard]] IoResult<std::size_t> ReadSome(NativeFile File, void* Buffer, std::size_t Size);
[[nodiscard]] IoResult<std::size_t> WriteSome(NativeFile File, const void* Buffer, std::size_t Size);
[[nodiscard]] IoCode CloseFile(NativeFile File);
// Size in bytes of an open file; -1 when it cannot be read.
std::int64_t OpenFileSize(NativeFile File);
// Moves File's position to Offset bytes from its start.
[[nodiscard]] IoCode SeekFile(NativeFile File, std::int64_t Offset);
// Moves up to Size bytes from Source's position to Target's position inside the kernel, advancing
// both. Returns the bytes moved; fewer than Size (0 included) when the kernel cannot or will not
// move more, and the caller copies the rest itself, meeting any error there.
std::size_t KernelCopy(NativeFile Source, NativeFile Target, std::size_t Size);
// The system's own description of a code that is none of the file layer's own; empty when none.
std::string SystemErrorText(IoCode Code);

// Replacing a file without losing it: the new content is written to a file of its own beside the
// old one, stored, and only then put in the old one's place.

// The regular file Path leads to, links followed, as a full path the file API takes; empty when
// Path leads to nothing, to no regular file (a folder, a device, a pipe) or cannot be reached.
std::string RegularFileBehind(const std::string& Path);
// IoCode::None when the existing file Path may be opened for writing, as replacing it needs; it
// is opened and closed at once, nothing in it changes. Else the failure (AccessDenied for a
// read-only file).
[[nodiscard]] IoCode CheckWritable(const std::string& Path);
// Creates a file that did not exist, for reading and writing; fails with IoCode::FileExists when
// something is there already (a link that leads nowhere included). With ModeOf, the path of the
// file it is to replace, it gets that file's permission bits and owner where the system has them
// (never wider: a private file's join stays private); else the bits a new file usually gets.
[[nodiscard]] IoResult<NativeFile> CreateNewFile(const std::string& Path, const std::string& ModeOf = {});
// The same as an unnamed file in the folder of Beside (Linux: O_TMPFILE): it has no name until
// NameUnnamedFile gives it one, so a job that ends any other way, killed included, leaves nothing.
// std::nullopt where the file system or the system has no unnamed files.
std::optional<IoResult<NativeFile>> CreateUnnamedFile(const std::string& Beside, const std::string& ModeOf);
// Gives the unnamed file File the name Path; IoCode::FileExists when something has it already.
[[nodiscard]] IoCode NameUnnamedFile(NativeFile File, const std::string& Path);
// Marks File, created by this process, to be deleted when its handle closes (Windows), so a
// process that ends mid-job leaves nothing of it; Delete false clears the mark. Nothing to do
// where a named file cannot go by itself (POSIX, where unnamed files serve instead).
[[nodiscard]] IoCode SetDeleteOnClose(NativeFile File, bool Delete);
// What a replace left where. Code is IoCode::None once Replacement has Replaced's name. On
// failure the old file keeps its name and Replacement may go, unless the fields say otherwise.
struct ReplaceOutcome {
    IoCode Code = IoCode::None;
    // Replacement's path when the old file no longer has its name and Replacement could not take
    // it either: the new content's only copy, which must stay. Empty otherwise.
    std::string ReplacementKeptAt;
    // The path of the backup beside Replaced that still holds the old file; empty when there is none.
    std::string ReplacedKeptAt;
};
// Puts the closed file Replacement in the place of the file Replaced. The old file's permission
// bits carry over (Windows: its attributes and security, through ReplaceFileW). Nothing is ever
// deleted that holds the only copy of either file: on Windows the old file is moved to a backup
// beside it and removed only once Replacement has its name; a replace that stops halfway is
// finished by a move, or undone from the backup.
[[nodiscard]] ReplaceOutcome ReplaceFileWith(const std::string& Replaced, const std::string& Replacement);
// Stores on the medium the folder entry of the file Path, just made or renamed: without it a
// power cut may lose the name of a file whose bytes were stored.
[[nodiscard]] IoCode FlushFolderOf(const std::string& Path);
// What refuses, before any byte is written, the rename that would put a join in the place of the
// regular file Path, when its folder lets a file be made beside it (else the join is written
// into Path itself and nothing is renamed).
enum class ReplaceObstacle {
    None,
    // A sticky folder of another user's, and the file is not the caller's either.
    StickyFolder,
    // A file system (a bind mount included) is mounted on the file.
    MountPoint,
};
ReplaceObstacle ObstacleToReplacing(const std::string& Path);
// The path a symbolic link that leads to nothing would create its file at, links followed; empty
// when Path is no such link.
std::string DanglingLinkEnd(const std::string& Path);
// Makes everything written to File stored on its medium (fsync, FlushFileBuffers).
[[nodiscard]] IoCode FlushFile(NativeFile File);
// Identity of an open file, as IdentityOf gives it for a path.
std::optional<FileIdentity> IdentityOfOpenFile(NativeFile File);

} // namespace platform
} // namespace splicora
